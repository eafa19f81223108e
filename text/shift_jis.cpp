#include "text/shift_jis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "core/errors.h"

namespace nuvelo {

namespace {

// One conversion with glibc's iconv; false when the input holds a character the target cannot hold
// or a byte sequence that is not valid in the source.
bool Convert(const char* to, const char* from, std::string_view input, std::string& output) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("文字コード変換 ") + from + " → " + to + " を利用できません。");
  }
  output.clear();
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    ok = iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
  }
  iconv_close(cd);
  return ok;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string ToShiftJis(std::string_view utf8) {
  std::string bytes;
  if (!Convert("CP932", "UTF-8", utf8, bytes)) {
    throw InputError("「" + std::string(utf8) + "」には Shift-JIS（コードページ 932）で表せない文字が含まれています。");
  }
  return bytes;
}

std::optional<std::string> TryFromShiftJis(std::string_view bytes) {
  std::string utf8;
  if (!Convert("UTF-8", "CP932", bytes, utf8)) return std::nullopt;
  return utf8;
}

std::string FromShiftJis(std::string_view bytes) {
  std::optional<std::string> utf8 = TryFromShiftJis(bytes);
  if (!utf8) throw InputError("Shift-JIS（コードページ 932）として読めないバイト列です。");
  return *std::move(utf8);
}

std::size_t ShiftJisLength(std::string_view utf8) { return ToShiftJis(utf8).size(); }

std::string FitStationName(std::string_view utf8) {
  std::string bytes = ToShiftJis(std::string(utf8) + "　　　　");
  // Walk whole characters; a double-byte character that does not fit in the 8 bytes is cut to a blank.
  std::size_t end = 0;
  while (end < 8) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
    if (end + width > 8) break;
    end += width;
  }
  bytes.resize(end);
  if (end < 8) bytes += ' ';
  return FromShiftJis(bytes);
}

}  // namespace nuvelo
