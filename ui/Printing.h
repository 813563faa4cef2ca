#pragma once

// Printing comes from a module of its own (libholidays_print.so), which alone links Qt's print
// support: it is loaded on the first print, so that a start of the window loads none of it.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;

namespace holidays {

// Paints a page into the printer's page rectangle.
using TPagePainter = std::function<void(QPainter& painter, const QRectF& page)>;

// Shows the print dialog, then prints one page, landscape, on A4 or Letter by the locale.
// Throws std::runtime_error when the print module cannot be loaded.
void PrintPage(QWidget* parent, const QString& name, const TPagePainter& paint);
// Shows the print dialog, then prints the text in the font, over as many pages as it needs.
void PrintText(QWidget* parent, const QString& name, const QString& text, const QFont& font);

} // namespace holidays

// The module's entry points, resolved by name.
extern "C" {
using THolidaysPrintPage = void (*)(QWidget*, const QString*, const holidays::TPagePainter*);
using THolidaysPrintText = void (*)(QWidget*, const QString*, const QString*, const QFont*);
}
