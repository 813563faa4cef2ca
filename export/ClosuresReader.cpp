// The closures reader: each VEVENT of an iCalendar file, expanded by libical, as own days off.
#include <holidaycal/WorkCalendarFile.h>

#include <holidaycal/DateOps.h>

#include "FileReading.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <libical/ical.h>

namespace holidaycal {
namespace {

using detail::Fail;
using detail::Lower;
using detail::ReadGivenFile;

// libical's recurrence iterator stops here (its time_t range), and makes none that starts later.
constexpr int kLastRepeatedYear = 2582;

struct TComponentDeleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentDeleter>;

struct TRecurDeleter
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// The physical line on which each VEVENT begins, in order: libical gives no line numbers. Checks
// too that every BEGIN has its END, which libical would only warn of on standard error.
std::vector<std::size_t> EventLines(std::string_view text, std::string_view name)
{
    std::vector<std::size_t> lines;
    std::vector<std::pair<std::string, std::size_t>> open; // BEGIN:s not yet ended
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        at = end + 1;
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        const std::string lower = Lower(content);
        if (lower.starts_with("begin:")) {
            open.emplace_back(lower.substr(6), line);
            if (lower == "begin:vevent")
                lines.push_back(line);
        } else if (lower.starts_with("end:")) {
            if (open.empty() || open.back().first != lower.substr(4))
                Fail(name, line, std::string(content) + " without its BEGIN");
            open.pop_back();
        }
    }
    if (!open.empty())
        Fail(name, open.back().second, "BEGIN:" + open.back().first + " without its END");
    return lines;
}

// A day of an iCalendar time as written; empty outside 0001..9999.
std::optional<TDateTime> DayOf(const icaltimetype& t)
{
    if (t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1)
        return std::nullopt;
    try {
        return ComposeDate(static_cast<std::uint16_t>(t.year), static_cast<std::uint16_t>(t.month),
            static_cast<std::uint16_t>(t.day));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The first and last day an occurrence from `start` lasting `length` seconds (an all-day one's
// days, as many as it lasts) covers.
std::optional<std::pair<TDateTime, TDateTime>> DaysOf(const icaltimetype& start, int length)
{
    const std::optional<TDateTime> first = DayOf(start);
    if (!first)
        return std::nullopt;
    if (start.is_date)
        return std::pair(*first, *first + std::max(1, length / 86400) - 1);
    // A timed event: the days it touches; an end at midnight touches no more day.
    const int startSecond = start.hour * 3600 + start.minute * 60 + start.second;
    const int lastSecond = startSecond + std::max(length, 1) - 1;
    return std::pair(*first, *first + lastSecond / 86400);
}

// The calendar's years as the messages give them: "0001..9999".
std::string Years()
{
    return detail::YearText(kFirstYear) + ".." + detail::YearText(kLastYear);
}

// libical's errors are reported, not fatal. The mode is the process's and setting it is not
// thread-safe, so it is set once, by the first read.
void ReportLibicalErrors()
{
    static const bool set = (icalerror_set_errors_are_fatal(0), true);
    (void)set;
}

} // namespace

std::vector<TOwnDay> ParseClosures(std::string_view text, std::string_view name)
{
    const std::vector<std::size_t> lines = EventLines(text, name);
    ReportLibicalErrors();
    const std::string copy(text); // libical reads a C string
    TComponent root(icalparser_parse_string(copy.c_str()));
    if (!root)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<icalcomponent*> events;
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        events.push_back(root.get());
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    if (events.empty() && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<TOwnDay> closures;
    for (std::size_t n = 0; n < events.size(); ++n) {
        icalcomponent* event = events[n];
        const std::size_t line = n < lines.size() ? lines[n] : 1;
        if (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY))
            Fail(name, line,
                std::string("the event is malformed: ") + icalproperty_get_xlicerror(error));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
            Fail(name, line, "the event has no start (DTSTART)");
        if (!DayOf(start))
            Fail(name, line, "the event starts outside " + Years());
        const icaltimetype end = icalcomponent_get_dtend(event);
        int length = start.is_date ? 86400 : 0;
        if (!icaltime_is_null_time(end)) {
            const icaltimetype s = start, e = end;
            const std::optional<TDateTime> a = DayOf(s), b = DayOf(e);
            if (!b)
                Fail(name, line, "the event ends outside " + Years());
            const double seconds = (*b - *a) * 86400.0
                + ((e.is_date ? 0 : e.hour * 3600 + e.minute * 60 + e.second)
                    - (s.is_date ? 0 : s.hour * 3600 + s.minute * 60 + s.second));
            if (seconds < 0)
                Fail(name, line, "the event ends before it starts");
            length = static_cast<int>(std::min(seconds, 400.0 * 86400));
            if (start.is_date && length == 0)
                length = 86400;
        }
        const char* summary = icalcomponent_get_summary(event);
        const char* uid = icalcomponent_get_uid(event);
        TOwnDay base;
        base.Name = summary != nullptr && *summary != '\0' ? summary : "(no summary)";
        base.Source = std::string(name) + " line " + std::to_string(line);
        if (uid != nullptr && *uid != '\0')
            base.Source += std::string(", UID ") + uid;
        // The occurrences' starts: DTSTART, the RRULE's, the RDATEs, less the EXDATEs.
        std::set<std::pair<TDateTime, int>> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (const auto day = DayOf(t))
                excluded.insert({*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second});
        }
        const auto isExcluded = [&](const icaltimetype& t) {
            const auto day = DayOf(t);
            return day
                && (excluded.contains({*day, -1})
                    || excluded.contains(
                        {*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second}));
        };
        std::vector<icaltimetype> starts;
        icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        if (rrule == nullptr) {
            starts.push_back(start);
        } else {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
            if (recurrence.freq == ICAL_NO_RECURRENCE)
                Fail(name, line, "the event's RRULE is malformed");
            std::unique_ptr<icalrecur_iterator, TRecurDeleter> it(
                icalrecur_iterator_new(recurrence, start));
            if (!it)
                Fail(name, line,
                    "the event's RRULE cannot be expanded: libical repeats events up to the year "
                        + std::to_string(kLastRepeatedYear) + " only");
            for (icaltimetype t = icalrecur_iterator_next(it.get());
                 !icaltime_is_null_time(t) && t.year <= kLastYear;
                 t = icalrecur_iterator_next(it.get())) {
                if (starts.size() + closures.size() >= kMostImportedDays)
                    Fail(name, line,
                        "the event repeats on more than " + std::to_string(kMostImportedDays)
                            + " days: give its RRULE an UNTIL or COUNT");
                starts.push_back(t);
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(rdate.time))
                starts.push_back(rdate.time);
        }
        for (const icaltimetype& t : starts) {
            if (isExcluded(t))
                continue;
            const auto days = DaysOf(t, length);
            if (!days || days->second > ComposeDate(kLastYear, 12, 31))
                continue; // an occurrence past 9999 is no day of the calendar
            TOwnDay own = base;
            own.When.First = days->first;
            own.When.Last = days->second;
            closures.push_back(std::move(own));
            if (closures.size() > kMostImportedDays)
                Fail(name, line,
                    "the file gives more than " + std::to_string(kMostImportedDays) + " days");
        }
    }
    return closures;
}

std::vector<TOwnDay> ReadClosures(const std::filesystem::path& path)
{
    return ParseClosures(ReadGivenFile(path), path.string());
}

} // namespace holidaycal
