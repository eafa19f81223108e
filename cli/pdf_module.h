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

// MonthSheetsPdf, drawn by the PDF module found from `programFolder` (PdfModulePlaces): the first place
// where something stands. Before the loader maps it, the file is opened without blocking and checked:
// a regular file of a sane size, a shared object of this machine whose headers and loaded segments lie
// within the file. It is opened on the first call and stays loaded (Qt, once started in a process, is
// not unloaded). Throws InputError as MonthSheetsPdf does, and FileError saying what stands in the way
// when the module is missing, cannot be read, is not a regular file, is cut short or not a shared
// object, cannot be loaded, is of another build, or cannot draw the pages.
std::string ModuleMonthSheetsPdf(const std::filesystem::path& programFolder, const std::vector<MonthSheet>& sheets);

// The same from the running program's folder: what nuvelo-cli uses in place of MonthSheetsPdf.
std::string LoadedMonthSheetsPdf(const std::vector<MonthSheet>& sheets);

}  // namespace nuvelo
