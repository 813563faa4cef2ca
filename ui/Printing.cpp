/*
 * Forwards page and text printing to entry points looked up by name in the print module, passing
 * pointers to the caller's arguments, once LoadQtTranslations has run.
 */
#include "Printing.h"

#include "Application.h"
#include "Modules.h"

namespace holidays {

void PrintPage(QWidget* parent, const QString& name, const TPagePainter& paint)
{
    LoadQtTranslations();
    ModuleEntry<THolidaysPrintPage>("holidays_print", "holidays_print_page", "Printing")(
        parent, &name, &paint);
}

void PrintText(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    LoadQtTranslations();
    ModuleEntry<THolidaysPrintText>("holidays_print", "holidays_print_text", "Printing")(
        parent, &name, &text, &font);
}

} // namespace holidays
