#pragma once

// What the command line is asked to do, once its arguments are checked: the one value the modes
// read.

#include <holidaycal/CalendarSettings.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Export.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/WorkCalendar.h>

#include <cstdint>
#include <string>
#include <vector>

namespace holidaycal::cli {

// Input the program refuses; the message is the line it reports.
class EBadInput : public Exception
{
public:
    using Exception::Exception;
};

struct TYearRange
{
    std::int32_t From;
    std::int32_t To;
};

enum class TMode : std::uint8_t {
    List,
    On,
    Next,
    Regions,
    Workdays,
    AddWorkdays,
    Workday,
    LongWeekends,
    Explain,
    DaysOff
};

// What the arguments ask for, checked.
struct TRequest
{
    TMode Mode;
    TCalendarSettings Listing;
    TYearRange Years; // the listing's; --long-weekends' one year
    TExportFormat Format;
    TLanguage Language;
    std::string Output; // empty: standard output
    // --on's, --next's, --workday's and --add-workdays' day; --workdays' and --days-off's FROM.
    TDateTime Day;
    TDateTime LastDay; // --workdays' and --days-off's TO
    std::int64_t WorkingDays; // --add-workdays' N
    std::string WorkingDaysText; // N as it was given, for a message that quotes it
    TWeekend Weekend;
    // The days of one's own of --calendar and --closed, for the working-day modes and listings.
    std::vector<TOwnDay> OwnDays;
};

} // namespace holidaycal::cli
