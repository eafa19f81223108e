#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/month_sheets.h"
#include "version/version.h"

// The boundary between nuvelo-cli and the module that draws its PDF files (nuvelo-pdf.so, built from the
// drawing library). nuvelo-cli loads no Qt library of its own; it opens the module only when a PDF is
// asked for. Both sides are built from the same headers by the same compiler, which the key below
// checks before anything else crosses: the module touches the sheets and the strings only when the
// caller's key is its own. No exception crosses the boundary: the result says what happened.

namespace nuvelo {

// The module's file name. Where it lies beside the program that loads it is the loader's to say.
inline constexpr char kPdfModuleFileName[] = "nuvelo-pdf.so";

// The name of the module's one entry, a PdfModuleEntry.
inline constexpr char kPdfModuleEntryName[] = "nuvelo_month_sheets_pdf";

// What the entry did.
enum class PdfModuleResult : int {
  Done = 0,         // `bytes` holds the PDF file
  InputFailed = 1,  // `error` says why (no month to draw): an InputError
  FileFailed = 2,   // `error` says why (the pages could not be drawn): a FileError
  OtherBuild = 3,   // the key is not the module's own: nothing was touched
};

// The build's key: the version, the compiler and the size of what crosses.
#define NUVELO_PDF_MODULE_KEY "nuvelo " NUVELO_VERSION " / " __VERSION__
inline constexpr std::size_t kPdfModuleSheetSize = sizeof(MonthSheet);

// Makes the PDF of `sheets` (as MonthSheetsPdf) into `bytes`, or the reason it could not into `error`.
using PdfModuleEntry = int (*)(const char* key, std::size_t sheetSize, const std::vector<MonthSheet>* sheets,
                               std::string* bytes, std::string* error);

}  // namespace nuvelo
