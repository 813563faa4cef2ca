#pragma once

// Printing comes from a module of its own (libholidays_print.so), which alone links Qt's print
// support: it is loaded on the first print, so that a start of the window loads none of it.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace holidaycal {
struct TCalendarSettings;
} // namespace holidaycal

namespace holidays {

// Paints a page into the printer's page rectangle.
using TPagePainter = std::function<void(QPainter& painter, const QRectF& page)>;

// What the print dialog starts with, and what the user chose in it. Paper is a QPageSize id and
// orientation a QPageLayout one, each -1 for the default: the locale's paper (A4 or Letter), the
// orientation the caller asks for.
struct TPrintJob
{
    QString Name; // the job's name and the PDF's title
    QString FileName; // where printing to a file goes unless the user says otherwise
    int Paper = -1;
    int Orientation = -1;
    bool Printed = false; // set when the dialog was accepted and the pages went out
    QString PrintedToFile; // the file printed to; empty for a printer
};

// The printed list: a heading, then one line a line.
struct TPrintedList
{
    QString Heading;
    QStringList Lines;
};

// Shows the print dialog, then prints one page, landscape unless the user chose otherwise.
// `fileName` is what the dialog offers for printing to a file. The paper and orientation chosen,
// and the folder of a file printed to (as the PDF folder), are remembered for the next print.
// Throws std::runtime_error when the print module cannot be loaded.
void PrintPage(
    QWidget* parent, const QString& name, const QString& fileName, const TPagePainter& paint);
// The same for the list, portrait unless the user chose otherwise, in the font (which has a point
// size, so that it prints as large at any resolution), over as many pages as it needs.
void PrintText(QWidget* parent, const QString& name, const QString& fileName,
    const TPrintedList& list, const QFont& font);

// Where a PDF of a listing goes unless the user says otherwise, for Save as PDF and for printing
// to a file alike: the name SuggestedFileName gives, in the PDF folder last used (the working
// folder before any, or when it is gone).
QString SuggestedPdfPath(const holidaycal::TCalendarSettings& settings, std::int32_t year);
// Remembers the folder of a PDF written.
void RememberPdfFolder(const QString& file);

} // namespace holidays

// The module's entry points, resolved by name.
extern "C" {
using THolidaysPrintPage = void (*)(QWidget*, holidays::TPrintJob*, const holidays::TPagePainter*);
using THolidaysPrintText = void (*)(
    QWidget*, holidays::TPrintJob*, const holidays::TPrintedList*, const QFont*);
}
