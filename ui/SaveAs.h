#pragma once

#include "Commands.h"

#include <holidaycal/Export.h>

#include <QString>

#include <cstdint>

class QWidget;

namespace holidays {

// What a successful command listed, enough to list it again: for "Save as…" and the year at a
// glance.
struct TListed
{
    holidaycal::TCalendarSettings Settings;
    std::int32_t Year;
    TListCommand Command;
};

// Saves the listing (calendar, edition and names as the list shows them) to `path`, completely or
// not at all; a failure goes to the error report. False when the save failed. After a save the
// dialog starts in its folder and format.
bool SaveListing(const TListed& listing, const QString& path, holidaycal::TExportFormat format);

// Where the save dialog starts: the name of what is listed (of nothing, without a listing) in the
// folder of the last save, and the filter of its format (text before any save).
struct TSaveStart
{
    QString Path, Filter;
};
TSaveStart SaveDialogStart(const TListed* listing);

// The file and format a save dialog's answer stands for: a typed suffix that names a known format
// (any case) chooses that format; a name without a suffix gets the chosen filter's; any other
// suffix stays as typed, in the chosen filter's format.
struct TSaveTarget
{
    QString Path;
    holidaycal::TExportFormat Format;
};
TSaveTarget SaveTargetOf(const QString& path, holidaycal::TExportFormat chosen);

// Asks for a file and a format, then saves as SaveListing does, by SaveTargetOf.
void SaveListingDialog(QWidget* parent, const TListed& listing);

} // namespace holidays
