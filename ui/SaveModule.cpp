// The save module: the export writers, loaded by the window on its first save. Failures come back
// as their message, not as exceptions across the module's edge.
#include "Saving.h"

#include <holidaycal/FileWriter.h>

#include <QtGlobal>

#include <exception>

// Which build of the window this module is for: the window refuses one of another.
extern "C" Q_DECL_EXPORT const char* holidays_module_version()
{
    return HOLIDAYS_MODULE_BUILD;
}

extern "C" Q_DECL_EXPORT bool holidays_save(const std::string* path,
    holidaycal::TExportFormat format, holidaycal::TLanguage language,
    const std::vector<holidaycal::TExportRecord>* records, const std::string* name,
    const holidaycal::TFormatSettings* dates, std::string* failure)
{
    try {
        holidaycal::WriteFileAtomically(*path, [&](std::ostream& out) {
            holidaycal::Export(out, format, language, *records, *name, *dates);
        });
        return true;
    } catch (const std::exception& e) {
        *failure = e.what();
    } catch (...) {
        *failure = "Unknown failure";
    }
    return false;
}
