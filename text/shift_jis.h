#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nuvelo {

// The program keeps its texts in UTF-8 and writes Shift-JIS (code page 932) at its edges; every rule
// that counts bytes (place names, the export file's name stem) counts code page 932 bytes.

// The code page 932 bytes of a UTF-8 text. Throws InputError naming the text when a character has no
// code page 932 form.
std::string ToShiftJis(std::string_view utf8);

// The UTF-8 text of code page 932 bytes. Throws InputError when the bytes are not valid code page 932.
std::string FromShiftJis(std::string_view bytes);

// The UTF-8 text of code page 932 bytes, or nothing when the bytes are not valid code page 932: for
// callers that try code page 932 among other encodings.
std::optional<std::string> TryFromShiftJis(std::string_view bytes);

// The number of code page 932 bytes of a UTF-8 text.
std::size_t ShiftJisLength(std::string_view utf8);

// A place name as it fills the 8-byte name of a table row: the name followed by four ideographic
// spaces, cut to its first 8 code page 932 bytes. A double-byte character cut in half at the end
// becomes an ASCII blank, so that the name keeps its 8 bytes.
std::string FitStationName(std::string_view utf8);

}  // namespace nuvelo
