#pragma once

// The iCalendar form of an export, from libical. Not installed.

#include <holidaycal/DateOps.h>
#include <holidaycal/Export.h>

#include <string>
#include <string_view>

namespace holidaycal::detail {

// A calendar's own lines: Head opens it and gives its properties (NAME and X-WR-CALNAME,
// DESCRIPTION and X-WR-CALDESC where there is one, SOURCE where known, METHOD:PUBLISH and a daily
// refresh), Tail closes it; the events stream between them.
struct TICalendarFrame
{
    std::string Head, Tail;
};
TICalendarFrame ICalendarFrame(const TCalendarProperties& properties);

// One record's VEVENT on `date`, its day: `name` its summary, `kind` the kind it is written as,
// `where` its location (where a local holiday holds; none when empty).
std::string ICalendarEvent(const TExportRecord& record, const TSplitDate& date,
    std::string_view name, std::string_view kind, std::string_view where);

} // namespace holidaycal::detail
