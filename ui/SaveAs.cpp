/*
 * Saves a listed year to a file and remembers where and in which format. SaveListingDialog gets
 * its starting path and filter from SaveDialogStart, turns the answer into a path and format with
 * SaveTargetOf, and passes both to SaveListing, which rebuilds the calendar and writes it. Only a
 * successful save updates the two settings that SaveDialogStart reads next time. Export format
 * values serve as indexes into ExportFormats(), so the order of that table has to match the enum.
 */
#include "SaveAs.h"

#include "Application.h"
#include "Saving.h"
#include "Utf8.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace holidays {
namespace {

using holidaycal::TExportFormat;

const QString kSaveFolderKey = QStringLiteral("save/folder");
const QString kSaveFormatKey = QStringLiteral("save/format");

// A save dialog's filter for an export format: "CSV (*.csv)".
QString SaveFilter(const holidaycal::TExportFormatInfo& format)
{
    return FromUtf8(format.Label) + QStringLiteral(" (*.") + FromUtf8(format.Suffix)
        + QLatin1Char(')');
}

} // namespace

bool SaveListing(const TListed& listing, const QString& path, TExportFormat format)
{
    bool saved = false;
    // A throw while building or writing ends the lambda before saved is set, so a failed save
    // leaves the remembered folder and format alone.
    Guarded([&] {
        const auto calendar = BuildCalendar(listing.Settings, listing.Year);
        const auto records = holidaycal::ExportRecordsOf(*calendar);
        const auto language = listing.Command == TListCommand::English
            ? holidaycal::TLanguage::hdEnglish
            : holidaycal::TLanguage::hdNative;
        const std::string name = holidaycal::ExportName(
            listing.Settings.Country, listing.Settings.Region, listing.Year, listing.Year);
        SaveExport(QFile::encodeName(path).toStdString(), format, language, records, name);
        saved = true;
    })();
    if (saved) { // the next save starts there, in that format
        const auto settings = Remembered();
        settings->setValue(kSaveFolderKey, QFileInfo(path).absolutePath());
        settings->setValue(kSaveFormatKey, FromUtf8(holidaycal::ExportFormatName(format)));
    }
    return saved;
}

TSaveStart SaveDialogStart(const TListed* listing)
{
    const auto formats = holidaycal::ExportFormats();
    const auto settings = Remembered();
    // An absent or unknown name yields no format, and Text stands in.
    const auto format =
        holidaycal::ExportFormatFromName(settings->value(kSaveFormatKey).toString().toStdString())
            .value_or(TExportFormat::Text);
    const holidaycal::TExportFormatInfo& info = formats[static_cast<std::size_t>(format)];
    const QString name = FromUtf8(
        SuggestedFileName(listing != nullptr ? listing->Settings : holidaycal::TCalendarSettings {},
            listing != nullptr ? listing->Year : 0, info.Suffix));
    const QString folder = settings->value(kSaveFolderKey).toString();
    return {folder.isEmpty() || !QFileInfo(folder).isDir() ? name : QDir(folder).filePath(name),
        SaveFilter(info)};
}

void SaveListingDialog(QWidget* parent, const TListed& listing)
{
    const auto formats = holidaycal::ExportFormats();
    QStringList filters;
    for (const holidaycal::TExportFormatInfo& format : formats)
        filters << SaveFilter(format);
    LoadQtTranslations();
    const TSaveStart start = SaveDialogStart(&listing);
    // Goes in as the filter shown first and comes back as the one left chosen; filters keep the
    // order of formats, so an index into one fits the other.
    QString selected = start.Filter;
    const QString path = QFileDialog::getSaveFileName(parent,
        QCoreApplication::translate("holidays::TMainForm", "Save as"), start.Path,
        filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    // indexOf gives -1 for a filter that is not in the list, which max turns into 0, the first
    // format.
    const qsizetype chosen = std::max<qsizetype>(filters.indexOf(selected), 0);
    const TSaveTarget target = SaveTargetOf(path, formats[static_cast<std::size_t>(chosen)].Format);
    SaveListing(listing, target.Path, target.Format);
}

TSaveTarget SaveTargetOf(const QString& path, TExportFormat chosen)
{
    const auto formats = holidaycal::ExportFormats();
    // suffix() is what follows the last dot, so "plan.2024" has the suffix "2024" and gets no
    // ".csv" added.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return {
            path + QLatin1Char('.') + FromUtf8(formats[static_cast<std::size_t>(chosen)].Suffix),
            chosen};
    for (const holidaycal::TExportFormatInfo& format : formats) {
        // With the Text filter chosen, "plan.CSV" keeps its path but is written as CSV.
        if (suffix.compare(FromUtf8(format.Suffix), Qt::CaseInsensitive) == 0)
            return {path, format.Format};
    }
    return {path, chosen};
}

} // namespace holidays
