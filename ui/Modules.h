#pragma once

// The window's modules: printing (libholidays_print.so, Qt's print support) and saving
// (libholidays_save.so, the export writers with libical), each loaded on its first use, so that
// a start of the window loads and relocates none of them. For the GUI thread only.

#include <string>

namespace holidays {

// Why a module file was refused, after "<feature> is not available: <path>: ". An unreadable,
// missing or folder path gives the system's own words ("Permission denied").
inline constexpr char kModuleEmpty[] = "The file is empty";
inline constexpr char kModuleNotALibrary[] = "Not a shared library";
inline constexpr char kModuleNotAFile[] = "Not a regular file";
// Followed by " (<its size> bytes)": shorter than its own headers say, as an upgrade cut off
// leaves it.
inline constexpr char kModuleCutShort[] = "The file is cut short";
// Followed by " (<its build>, this window is <HOLIDAYS_MODULE_BUILD>)", its build "unversioned"
// when it says none: its entry points may take other arguments than the window passes.
inline constexpr char kModuleOfAnotherBuild[] = "Module of another build";

// The entry point `entry` of the module `module` ("holidays_print"), found beside the program (the
// build tree), else where the package installs it; loaded once. The first of those places that
// holds anything is the one loaded from or reported, the first place when neither does. Throws
// std::runtime_error, "<feature> is not available: <path>: <reason>", when the module is missing,
// is no whole library (checked before it is mapped, as a file cut short would fault then) or is of
// another build than the window; "<feature> is not available: no <entry>" when it lacks the entry
// point.
using TModuleEntry = void (*)();
TModuleEntry ModuleEntry(const char* module, const char* entry, const char* feature);

template <typename T> T ModuleEntry(const char* module, const char* entry, const char* feature)
{
    return reinterpret_cast<T>(ModuleEntry(module, entry, feature));
}

// Looks for the modules as if the program were in `programFolder` (tests point it at copies of
// them); empty, as at start, is the program's own folder. Modules loaded stay loaded.
void SetModuleProgramFolder(std::string programFolder);

} // namespace holidays
