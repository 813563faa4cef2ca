/*
 * Prints a page or a list through the print module and keeps the user's choices between prints.
 * Each print fills a job from the settings, hands the module pointers to it and to the content,
 * and reads back what the dialog changed. Both kinds of print share the remembered paper, and the
 * PDF folder is also used by SuggestedPdfPath and RememberPdfFolder.
 */
#include "Printing.h"

#include "Application.h"
#include "Commands.h"
#include "Modules.h"
#include "Utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace holidays {
namespace {

const QString kPaperKey = QStringLiteral("print/paper");
const QString kPdfFolderKey = QStringLiteral("pdf/folder");

// The page and the list keep an orientation each: the year fits across, the list down.
TPrintJob StartJob(const QString& name, const QString& fileName, const QString& orientationKey)
{
    const auto settings = Remembered();
    TPrintJob job;
    job.Name = name;
    job.FileName = fileName;
    // An absent key gives -1, which the module's Ask takes as no choice: the paper then follows
    // the locale, the orientation the entry point's default.
    job.Paper = settings->value(kPaperKey, -1).toInt();
    job.Orientation = settings->value(orientationKey, -1).toInt();
    return job;
}

void RememberJob(const TPrintJob& job, const QString& orientationKey)
{
    // Ask fills in paper and orientation before anything is painted, so only Printed tells a
    // finished print from a failed one.
    if (!job.Printed)
        return;
    const auto settings = Remembered();
    settings->setValue(kPaperKey, job.Paper);
    settings->setValue(orientationKey, job.Orientation);
    if (!job.PrintedToFile.isEmpty())
        settings->setValue(kPdfFolderKey, QFileInfo(job.PrintedToFile).absolutePath());
}

} // namespace

void PrintPage(
    QWidget* parent, const QString& name, const QString& fileName, const TPagePainter& paint)
{
    LoadQtTranslations();
    const QString orientation = QStringLiteral("print/pageOrientation");
    TPrintJob job = StartJob(name, fileName, orientation);
    // The module runs the dialog and the printing before it returns, so pointers to these locals
    // stay valid; a throw while loading skips RememberJob.
    ModuleEntry<THolidaysPrintPage>("holidays_print", "holidays_print_page", "Printing")(
        parent, &job, &paint);
    RememberJob(job, orientation);
}

void PrintText(QWidget* parent, const QString& name, const QString& fileName,
    const TPrintedList& list, const QFont& font)
{
    LoadQtTranslations();
    const QString orientation = QStringLiteral("print/listOrientation");
    TPrintJob job = StartJob(name, fileName, orientation);
    ModuleEntry<THolidaysPrintText>("holidays_print", "holidays_print_text", "Printing")(
        parent, &job, &list, &font);
    RememberJob(job, orientation);
}

QString SuggestedPdfPath(const holidaycal::TCalendarSettings& settings, std::int32_t year)
{
    const QString name = FromUtf8(SuggestedFileName(settings, year, "pdf"));
    const QString folder = Remembered()->value(kPdfFolderKey).toString();
    return QDir(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath())
        .filePath(name);
}

void RememberPdfFolder(const QString& file)
{
    Remembered()->setValue(kPdfFolderKey, QFileInfo(file).absolutePath());
}

} // namespace holidays
