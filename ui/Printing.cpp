#include "Printing.h"

#include "Application.h"

#include <QCoreApplication>
#include <QLibrary>

#include <stdexcept>

namespace holidays {
namespace {

// The module beside the program (the build tree), else where it is installed.
QLibrary& Module()
{
    static QLibrary module;
    if (module.isLoaded())
        return module;
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + QStringLiteral("/libholidays_print.so"),
             folder + QStringLiteral("/" HOLIDAYS_PRINT_MODULE_FROM_BIN "/libholidays_print.so")}) {
        module.setFileName(path);
        if (module.load())
            return module;
    }
    throw std::runtime_error("Printing is not available: " + module.errorString().toStdString());
}

template <typename T> T Entry(const char* name)
{
    auto entry = reinterpret_cast<T>(Module().resolve(name));
    if (entry == nullptr)
        throw std::runtime_error(std::string("Printing is not available: no ") + name);
    return entry;
}

} // namespace

void PrintPage(QWidget* parent, const QString& name, const TPagePainter& paint)
{
    LoadQtTranslations();
    Entry<THolidaysPrintPage>("holidays_print_page")(parent, &name, &paint);
}

void PrintText(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    LoadQtTranslations();
    Entry<THolidaysPrintText>("holidays_print_text")(parent, &name, &text, &font);
}

} // namespace holidays
