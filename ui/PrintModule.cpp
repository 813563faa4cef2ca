// The print module: Qt's print dialog and printer, loaded by the window on its first print.
#include "Printing.h"

#include <QLocale>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using holidays::TPrintJob;

// Only the US imperial system gives Letter; a UK locale, which Qt reports as a separate value,
// gets A4.
QPageSize PaperOf(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

// Sets the printer up from the job and shows the dialog; false when the user cancelled.
bool Ask(QPrinter& printer, QWidget* parent, TPrintJob& job, QPageLayout::Orientation orientation)
{
    const QPageSize paper = job.Paper >= 0 && job.Paper <= QPageSize::LastPageSize
        ? QPageSize(static_cast<QPageSize::PageSizeId>(job.Paper))
        : PaperOf(QLocale());
    printer.setPageSize(paper);
    printer.setPageOrientation(job.Orientation == QPageLayout::Portrait ? QPageLayout::Portrait
            : job.Orientation == QPageLayout::Landscape                 ? QPageLayout::Landscape
                                                                        : orientation);
    printer.setDocName(job.Name);
    // The dialog offers the output file name only for printing to a file; with no printer to
    // choose that is the one way out, so it starts there, at the name Save as PDF suggests. Where
    // there are printers the default printer stays chosen.
    if (!job.FileName.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(job.FileName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    job.Paper = printer.pageLayout().pageSize().id();
    job.Orientation = printer.pageLayout().orientation();
    job.PrintedToFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
}

} // namespace

// Which build of the window this module is for: the window refuses one of another.
extern "C" Q_DECL_EXPORT const char* holidays_module_version()
{
    return HOLIDAYS_MODULE_BUILD;
}

extern "C" Q_DECL_EXPORT void holidays_print_page(
    QWidget* parent, TPrintJob* job, const holidays::TPagePainter* paint)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Ask(printer, parent, *job, QPageLayout::Landscape))
        return;
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    (*paint)(painter, QRectF(QPointF(0, 0), page.size()));
    job->Printed = painter.end();
}

extern "C" Q_DECL_EXPORT void holidays_print_text(
    QWidget* parent, TPrintJob* job, const holidays::TPrintedList* list, const QFont* font)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Ask(printer, parent, *job, QPageLayout::Portrait))
        return;
    QTextDocument document;
    document.setDefaultFont(*font);
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(font->pointSizeF() * 1.4);
    QTextBlockFormat headingBlock;
    headingBlock.setHeadingLevel(1);
    headingBlock.setBottomMargin(font->pointSizeF());
    cursor.setBlockFormat(headingBlock);
    cursor.insertText(list->Heading, heading);
    const QTextCharFormat line;
    for (const QString& text : list->Lines) {
        cursor.insertBlock(QTextBlockFormat(), line);
        cursor.insertText(text, line);
    }
    document.print(&printer);
    job->Printed = true;
}
