/*
 * Calls the save module with pointers to the caller's data and turns a false result into a
 * std::runtime_error, since the module reports failure as text, not as an exception.
 */
#include "Saving.h"

#include "Modules.h"

#include <holidaycal/FormatSettings.h>

#include <stdexcept>

namespace holidays {

void SaveExport(const std::string& path, holidaycal::TExportFormat format,
    holidaycal::TLanguage language, const std::vector<holidaycal::TExportRecord>& records,
    const std::string& name)
{
    const auto save = ModuleEntry<THolidaysSave>("holidays_save", "holidays_save", "Saving");
    std::string failure;
    if (!save(&path, format, language, &records, &name, &holidaycal::FormatSettings(), &failure))
        throw std::runtime_error(failure);
}

} // namespace holidays
