#include "Modes.h"

#include "Cli.h"

#include <holidaycal/Export.h>
#include <holidaycal/FileWriter.h>
#include <holidaycal/FormatSettings.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace holidaycal::cli {
namespace {

// The date settings an export needs: the user's for text lines; none for CSV, JSON and
// iCalendar, whose dates are ISO, so that they never load the locale's date data.
TFormatSettings DatesFor(TExportFormat format)
{
    return format == TExportFormat::Text ? FormatSettings() : TFormatSettings {};
}

std::string CalendarName(const TCalendarSettings& listing, const TYearRange& years)
{
    const TRegion* region = FindRegion(listing.Country, listing.Region);
    return ExportName(listing.Country, region != nullptr ? region->Code : std::string_view {},
        years.From, years.To);
}

TCalendarProperties CalendarProperties(const TCalendarSettings& listing, const TYearRange& years)
{
    return {.Name = CalendarName(listing, years),
        .Description =
            ExportDescription(listing.Country, FindRegion(listing.Country, listing.Region),
                listing.Rules, listing.Kinds, years.From, years.To)};
}

// A mode's output, to standard output or, with -o, to a file written completely or not at all;
// the exit status `write` gives.
int WriteOutput(
    const TRequest& request, std::ostream& out, const std::function<int(std::ostream&)>& write)
{
    if (request.Output.empty())
        return write(out);
    int status = kExitOk;
    WriteFileAtomically(request.Output, [&](std::ostream& stream) { status = write(stream); });
    return status;
}

// The work calendar the arguments give: the base, and the own days of --calendar and --closed.
TWorkCalendarDescription DescriptionOf(const TRequest& request)
{
    return {request.Listing, request.Weekend, request.OwnDays};
}

TWorkCalendar WorkCalendarOf(const TRequest& request)
{
    return TWorkCalendar(DescriptionOf(request));
}

// A work calendar's own day on a date as a record of its own.
TExportRecord OwnRecord(const TCalendarSettings& listing, TDateTime date, const TOwnDay& own)
{
    TExportRecord record {listing.Country, date, own.Name, own.Name, listing.Rules};
    record.Own = own.Working ? TOwnMark::Open : TOwnMark::Closed;
    record.Source = own.Source;
    return record;
}

// The holidays of the first day on or after `from` that has any, in list order; none when no
// year up to 9999 has one.
std::vector<TExportRecord> NextHolidays(const TCalendarSettings& listing, TDateTime from)
{
    TStdDato calendar;
    calendar.SetSettings(listing);
    for (std::int32_t year = SplitDate(from).Year; year <= kLastYear; ++year) {
        calendar.SetYear(year);
        std::optional<TDateTime> first;
        for (const THoliDay& h : calendar) {
            if (h.Date() >= from && (!first || h.Date() < *first))
                first = h.Date();
        }
        if (!first)
            continue;
        std::vector<TExportRecord> records;
        for (const THoliDay& h : calendar) {
            if (h.Date() == *first)
                records.push_back(ExportRecordOf(calendar, h));
        }
        return records;
    }
    return {};
}

// The holidays of the years, one record after another, so that a long range keeps flat memory.
int ListHolidays(const TRequest& request, std::ostream& out)
{
    return WriteOutput(request, out, [&](std::ostream& stream) {
        TExportWriter writer(stream, request.Format, request.Language,
            CalendarProperties(request.Listing, request.Years), DatesFor(request.Format));
        TStdDato calendar;
        calendar.SetSettings(request.Listing);
        // Own days among the holidays, after those of their day; at the year's end under the
        // fixed tables, which are in no date order.
        std::optional<TWorkCalendar> own;
        if (!request.OwnDays.empty())
            own.emplace(DescriptionOf(request));
        const bool inDateOrder = request.Listing.Rules == TRules::Law;
        for (std::int32_t year = request.Years.From; year <= request.Years.To && stream; ++year) {
            calendar.SetYear(year);
            const std::vector<TOwnDayOn> owns =
                own ? own->OwnDaysIn(year) : std::vector<TOwnDayOn> {};
            std::size_t next = 0;
            for (const THoliDay& h : calendar) {
                for (; inDateOrder && next < owns.size() && owns[next].Date < h.Date(); ++next)
                    writer.Write(OwnRecord(request.Listing, owns[next].Date, *owns[next].Own));
                writer.Write(ExportRecordOf(calendar, h));
            }
            for (; next < owns.size(); ++next)
                writer.Write(OwnRecord(request.Listing, owns[next].Date, *owns[next].Own));
        }
        writer.Finish();
        return kExitOk;
    });
}

// The holidays of one day; status 1 for a day without any.
int ListOneDay(const TRequest& request, std::ostream& out)
{
    TCalendarSettings listing = request.Listing;
    listing.MarkSunday = false;
    const std::int32_t year = SplitDate(request.Day).Year;
    const TStdDato calendar(listing, year);
    std::vector<TExportRecord> records;
    for (const THoliDay& h : calendar) {
        if (h.Date() == request.Day)
            records.push_back(ExportRecordOf(calendar, h));
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportHolidaysOfDay(
            stream, request.Format, request.Language, records, CalendarName(listing, {year, year}));
        return records.empty() ? kExitNoHoliday : kExitOk;
    });
}

int ListNext(const TRequest& request, std::ostream& out, std::ostream& err)
{
    TCalendarSettings listing = request.Listing;
    listing.MarkSunday = false;
    const std::vector<TExportRecord> records = NextHolidays(listing, request.Day);
    if (records.empty()) {
        err << "holidaycal: no holiday from " << IsoDateText(request.Day)
            << " to the end of 9999\n";
        return kExitNoHoliday;
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        Export(stream, request.Format, request.Language, records, "Holidays",
            DatesFor(request.Format));
        return kExitOk;
    });
}

// The country's regions, or with -r the one it names; a country without any says so.
int ListRegions(const TRequest& request, std::ostream& out, std::ostream& err)
{
    const TCalendarSettings& listing = request.Listing;
    // Each region with its areas after it.
    std::vector<TRegion> regions;
    for (const TRegion& region : Regions(listing.Country)) {
        regions.push_back(region);
        for (const TRegion& area : Areas(listing.Country)) {
            if (area.Parent == region.Code)
                regions.push_back(area);
        }
    }
    if (const TRegion* region = FindRegion(listing.Country, listing.Region))
        regions.assign(1, *region);
    if (regions.empty())
        err << "holidaycal: " << CountryNames[listing.Country] << " has no regions\n";
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportRegions(stream, request.Format, regions);
        return kExitOk;
    });
}

// What took a working day, as a record: the holiday, or the own day off.
TExportRecord RecordOfDayOff(const TCalendarSettings& listing, const TDayOff& off)
{
    const TDayReason& r = off.Reason;
    if (r.Kind == TDayReason::TKind::OwnDayOff)
        return OwnRecord(listing, off.Date, {.Name = r.Name, .Source = r.Source});
    TExportRecord record {listing.Country, off.Date, r.Name, r.EnglishName, listing.Rules, r.Region,
        r.HolidayKind, r.Time};
    record.WhereNative = r.WhereNative;
    record.WhereEnglish = r.WhereEnglish;
    return record;
}

// The working days of a span, with the holidays that took one of them.
int CountWorkdays(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    TWorkingDayCount count {request.Day, request.LastDay, 0, {}};
    count.WorkingDays = calendar.CountWorkingDays(count.From, count.To);
    if (request.Format == TExportFormat::Json) {
        for (const TDayOff& off : calendar.DaysOff(count.From, count.To))
            count.Holidays.push_back(RecordOfDayOff(request.Listing, off));
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportWorkingDayCount(stream, request.Format, request.Language, count);
        return kExitOk;
    });
}

int AddWorkdays(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    TWorkingDaySum sum {request.Day, request.WorkingDays, 0};
    try {
        sum.Date = calendar.AddWorkingDays(sum.From, sum.WorkingDays);
    } catch (const EConvertError&) {
        throw EBadInput("no date " + request.WorkingDaysText + " working days from "
            + IsoDateText(sum.From) + " lies between 0001-01-01 and 9999-12-31");
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportWorkingDaySum(stream, request.Format, sum);
        return kExitOk;
    });
}

// Status 0 for a working day; else 1 and what makes the day one off.
int CheckWorkday(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    TWorkingDayCheck check {request.Day, calendar.IsWorkingDay(request.Day)};
    if (!check.Working) {
        check.DaysOff = calendar.HolidayNames(request.Day, request.Language);
        if (!request.OwnDays.empty()) {
            for (const TDayReason& reason : calendar.Explain(request.Day).Reasons) {
                if (reason.Kind == TDayReason::TKind::OwnDayOff)
                    check.DaysOff.push_back(reason.Name);
            }
        }
    }
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportWorkingDayCheck(stream, request.Format, check);
        return check.Working ? kExitOk : kExitNoHoliday;
    });
}

int ListLongWeekends(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const TLongWeekends weekends = calendar.LongWeekends(request.Years.From);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportLongWeekends(stream, request.Format, request.Years.From, weekends);
        return kExitOk;
    });
}

// Every day of the span that the weekend leaves a working day but is off, a record for each thing
// that makes it one, in date order.
int ListDaysOff(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const std::vector<TDayOff> offs = calendar.DaysOff(request.Day, request.LastDay);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        TExportWriter writer(stream, request.Format, request.Language,
            CalendarName(request.Listing,
                {SplitDate(std::min(request.Day, request.LastDay)).Year,
                    SplitDate(std::max(request.Day, request.LastDay)).Year}),
            DatesFor(request.Format));
        for (const TDayOff& off : offs)
            writer.Write(RecordOfDayOff(request.Listing, off));
        writer.Finish();
        return kExitOk;
    });
}

// The reasons a day is a working day or not; status 0 for a working day, else 1.
int ExplainDay(const TRequest& request, std::ostream& out)
{
    const TWorkCalendar calendar = WorkCalendarOf(request);
    const TDayExplanation explanation = calendar.Explain(request.Day);
    return WriteOutput(request, out, [&](std::ostream& stream) {
        ExportExplanation(stream, request.Format, request.Language, explanation);
        return explanation.WorkingDay ? kExitOk : kExitNoHoliday;
    });
}

} // namespace

int RunMode(const TRequest& request, std::ostream& out, std::ostream& err)
{
    switch (request.Mode) {
    case TMode::List:
        return ListHolidays(request, out);
    case TMode::On:
        return ListOneDay(request, out);
    case TMode::Next:
        return ListNext(request, out, err);
    case TMode::Regions:
        return ListRegions(request, out, err);
    case TMode::Workdays:
        return CountWorkdays(request, out);
    case TMode::AddWorkdays:
        return AddWorkdays(request, out);
    case TMode::Workday:
        return CheckWorkday(request, out);
    case TMode::LongWeekends:
        return ListLongWeekends(request, out);
    case TMode::Explain:
        return ExplainDay(request, out);
    case TMode::DaysOff:
        return ListDaysOff(request, out);
    }
    return kExitBadInput;
}

} // namespace holidaycal::cli
