#pragma once

// The window's modules: printing (libholidays_print.so, Qt's print support) and saving
// (libholidays_save.so, the export writers with libical), each loaded on its first use, so that
// a start of the window loads and relocates none of them.

#include <stdexcept>
#include <string>

namespace holidays {

// The entry point `entry` of the module `module` ("holidays_print"), found beside the program (the
// build tree), else where the package installs it; loaded once. Throws std::runtime_error,
// "<feature> is not available: <reason>", when the module or its entry point cannot be found.
using TModuleEntry = void (*)();
TModuleEntry ModuleEntry(const char* module, const char* entry, const char* feature);

template <typename T> T ModuleEntry(const char* module, const char* entry, const char* feature)
{
    return reinterpret_cast<T>(ModuleEntry(module, entry, feature));
}

} // namespace holidays
