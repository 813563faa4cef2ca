/*
 * Loads shared libraries on demand and hands out their entry points by name. Each library object
 * stays in a static table, so once one has loaded, later calls go straight to the symbol lookup.
 */
#include "Modules.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>

namespace holidays {

TModuleEntry ModuleEntry(const char* module, const char* entry, const char* feature)
{
    static std::map<std::string, QLibrary> modules; // made in place, never moved
    QLibrary& library = modules[module];
    if (!library.isLoaded()) {
        const QString file =
            QStringLiteral("/lib") + QString::fromLatin1(module) + QStringLiteral(".so");
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString& path :
            {folder + file, folder + QStringLiteral("/" HOLIDAYS_MODULES_FROM_BIN) + file}) {
            library.setFileName(path);
            if (library.load())
                break;
        }
        // A failed load leaves the entry unloaded, so the next call tries both folders again; the
        // reason given comes from the second one.
        if (!library.isLoaded())
            throw std::runtime_error(
                std::string(feature) + " is not available: " + library.errorString().toStdString());
    }
    const TModuleEntry found = library.resolve(entry);
    if (found == nullptr)
        throw std::runtime_error(std::string(feature) + " is not available: no " + entry);
    return found;
}

} // namespace holidays
