#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "output/month_sheets.h"

namespace nuvelo {

// The folder of the running program (/proc/self/exe's folder). Throws FileError when the system does
// not say.
std::filesystem::path ProgramFolder();

// Where the PDF module is looked for, in this order: beside the program, then in
// ../NUVELO_PDF_MODULE_DIR from its folder (../lib/x86_64-linux-gnu/nuvelo on Debian: the installed
// layout, and the build tree's). Only these places: never the current folder or a variable of the environment, so
// nothing from outside decides what code the program loads.
std::vector<std::filesystem::path> PdfModulePlaces(const std::filesystem::path& programFolder);

// MonthSheetsPdf, drawn by the PDF module found from `programFolder` (PdfModulePlaces), which is opened
// on the first call and stays loaded (Qt, once started in a process, is not unloaded). Throws
// InputError as MonthSheetsPdf does, and FileError when the module is missing, cannot be loaded, is of
// another build, or cannot draw the pages.
std::string ModuleMonthSheetsPdf(const std::filesystem::path& programFolder, const std::vector<MonthSheet>& sheets);

// The same from the running program's folder: what nuvelo-cli uses in place of MonthSheetsPdf.
std::string LoadedMonthSheetsPdf(const std::vector<MonthSheet>& sheets);

}  // namespace nuvelo
