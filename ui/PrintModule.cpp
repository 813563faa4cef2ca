// The print module: Qt's print dialog and printer, loaded by the window on its first print.
#include "Printing.h"

#include <QLocale>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

QPageSize PaperOf(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

} // namespace

// Which build of the window this module is for: the window refuses one of another.
extern "C" Q_DECL_EXPORT const char* holidays_module_version()
{
    return HOLIDAYS_MODULE_BUILD;
}

extern "C" Q_DECL_EXPORT void holidays_print_page(
    QWidget* parent, const QString* name, const holidays::TPagePainter* paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PaperOf(QLocale()));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(*name);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    (*paint)(painter, QRectF(QPointF(0, 0), page.size()));
}

extern "C" Q_DECL_EXPORT void holidays_print_text(
    QWidget* parent, const QString* name, const QString* text, const QFont* font)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PaperOf(QLocale()));
    printer.setDocName(*name);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument document;
    document.setDefaultFont(*font);
    document.setPlainText(*text);
    document.print(&printer);
}
