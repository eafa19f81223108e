// The module nuvelo-cli opens for --pdf: MonthSheetsPdf behind one C entry (see
// output/month_sheets_pdf_module.h). Everything else in the module is hidden.
#include <cstring>
#include <exception>

#include "core/errors.h"
#include "drawing/month_sheets_pdf.h"
#include "output/month_sheets_pdf_module.h"

extern "C" __attribute__((visibility("default"))) int nuvelo_month_sheets_pdf(
    const char* key, std::size_t sheetSize, const std::vector<nuvelo::MonthSheet>* sheets, std::string* bytes,
    std::string* error) {
  using nuvelo::PdfModuleResult;
  if (key == nullptr || std::strcmp(key, NUVELO_PDF_MODULE_KEY) != 0 || sheetSize != nuvelo::kPdfModuleSheetSize) {
    return static_cast<int>(PdfModuleResult::OtherBuild);
  }
  try {
    *bytes = nuvelo::MonthSheetsPdf(*sheets);
    return static_cast<int>(PdfModuleResult::Done);
  } catch (const nuvelo::InputError& failure) {
    *error = failure.what();
    return static_cast<int>(PdfModuleResult::InputFailed);
  } catch (const std::exception& failure) {
    *error = failure.what();
    return static_cast<int>(PdfModuleResult::FileFailed);
  } catch (...) {
    *error = "PDF を描けません。";
    return static_cast<int>(PdfModuleResult::FileFailed);
  }
}
