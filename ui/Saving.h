#pragma once

// Saving a listing comes from a module of its own (libholidays_save.so), which alone carries the
// export writers and libical: it is loaded on the first save.

#include <holidaycal/Export.h>

#include <string>
#include <vector>

namespace holidays {

// Writes the records to the file at `path` in the format, as one atomic replacement, text lines
// with the long dates of this process's FormatSettings() (the module has a copy of its own). Throws
// std::runtime_error with the writer's message when the file cannot be written, or when the save
// module cannot be loaded.
void SaveExport(const std::string& path, holidaycal::TExportFormat format,
    holidaycal::TLanguage language, const std::vector<holidaycal::TExportRecord>& records,
    const std::string& name);

} // namespace holidays

// The module's entry point, resolved by name: false, with the failure's message in `failure`,
// when the file could not be written.
extern "C" {
using THolidaysSave = bool (*)(const std::string* path, holidaycal::TExportFormat format,
    holidaycal::TLanguage language, const std::vector<holidaycal::TExportRecord>* records,
    const std::string* name, const holidaycal::TFormatSettings* dates, std::string* failure);
}
