#include "Modules.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>
#include <memory>

namespace holidays {

TModuleEntry ModuleEntry(const char* module, const char* entry, const char* feature)
{
    static std::map<std::string, std::unique_ptr<QLibrary>> modules;
    std::unique_ptr<QLibrary>& library = modules[module];
    if (library == nullptr)
        library = std::make_unique<QLibrary>();
    if (!library->isLoaded()) {
        const QString file =
            QStringLiteral("/lib") + QString::fromLatin1(module) + QStringLiteral(".so");
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString& path :
            {folder + file, folder + QStringLiteral("/" HOLIDAYS_MODULES_FROM_BIN) + file}) {
            library->setFileName(path);
            if (library->load())
                break;
        }
        if (!library->isLoaded())
            throw std::runtime_error(std::string(feature)
                + " is not available: " + library->errorString().toStdString());
    }
    const TModuleEntry found = library->resolve(entry);
    if (found == nullptr)
        throw std::runtime_error(std::string(feature) + " is not available: no " + entry);
    return found;
}

} // namespace holidays
