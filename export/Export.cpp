// Every export's dispatch: the text, CSV and JSON writers, the iCalendar one called on, and the
// answers that are no holidays.
#include <holidaycal/Export.h>

#include "CleanText.h"
#include "DateText.h"
#include "ICalendarWriter.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

using detail::CheckedDay;
using detail::CleanText;
using detail::DateText;
using detail::TControls;

// The kind as every format writes it: an own day's "closed" or "open", else the holiday's kind.
std::string KindField(const TExportRecord& record)
{
    // An own mark outranks the holiday kind: when Own is set, Kind is not looked at. The CSV, JSON
    // and iCalendar branches of Write all take the kind from here, so they agree.
    return std::string(
        record.Own == TOwnMark::None ? KindName(record.Kind) : OwnMarkName(record.Own));
}

// Returns a reference into the record, not a copy. LinesOfDay keeps its address, so the record has
// to outlive whatever holds the result.
const std::string& NameOf(const TExportRecord& record, TLanguage language)
{
    return language == TLanguage::hdEnglish ? record.EnglishName : record.NativeName;
}

// A record's kind as a text line writes it among others of its day and name: "public",
// "half 14:00", "local: Stadt Augsburg" (where it holds in the line's language).
std::string KindWords(const TExportRecord& record, TLanguage language)
{
    return KindText(record.Kind, record.Time,
        language == TLanguage::hdEnglish ? record.WhereEnglish : record.WhereNative);
}

// The mark of one day's records of one name: none for public holidays alone, else their kinds in
// one pair of brackets, each once (" [defacto, bank]").
std::string JoinedMark(const std::vector<std::string>& kinds)
{
    // The views point into the strings of kinds, which outlive this call's use of them. A linear
    // search keeps the kinds in the order they first came, which a sorted set would lose.
    std::vector<std::string_view> once;
    for (const std::string& kind : kinds) {
        if (std::find(once.begin(), once.end(), kind) == once.end())
            once.push_back(kind);
    }
    // Only a lone public kind goes unmarked. {"public", "public"} shrinks to one entry and gives
    // an empty mark, while {"public", "bank"} gives " [public, bank]". An empty list would give "
    // []", but LinesOfDay starts each line with one kind.
    if (once.size() == 1 && once[0] == KindName(THolidayKind::Public))
        return {};
    std::string mark = " [";
    for (std::size_t i = 0; i < once.size(); ++i) {
        if (i > 0)
            mark += ", ";
        mark += once[i];
    }
    mark += ']';
    return mark;
}

// One day's records as text lines, name and mark: the records of one name on one line, their
// kinds joined, in the order the names first come; an own day on a line of its own.
std::vector<std::string> LinesOfDay(std::span<const TExportRecord> day, TLanguage language)
{
    // One output line in the making. Name points into the span's records, so the lines may not
    // outlive them. An Own line holds exactly one kind, because nothing is ever joined to it.
    struct TLine
    {
        const std::string* Name;
        std::vector<std::string> Kinds;
        bool Own;
    };
    std::vector<TLine> lines;
    for (const TExportRecord& record : day) {
        const std::string& name = NameOf(record, language);
        const bool own = record.Own != TOwnMark::None;
        // Both sides must be free of an own mark to join: an own day neither joins a holiday's
        // line of the same name nor takes a later record onto its own.
        const auto line = std::find_if(lines.begin(), lines.end(),
            [&](const TLine& l) { return !own && !l.Own && *l.Name == name; });
        if (line != lines.end())
            line->Kinds.push_back(KindWords(record, language));
        else
            lines.push_back({&name, {own ? KindField(record) : KindWords(record, language)}, own});
    }
    std::vector<std::string> text;
    // An own day always shows its mark, while the other lines go through JoinedMark, which may
    // drop it. Kinds[0] exists because each line was created with one kind.
    for (const TLine& line : lines)
        text.push_back(
            *line.Name + (line.Own ? " [" + line.Kinds[0] + "]" : JoinedMark(line.Kinds)));
    return text;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void WriteCsvField(std::ostream& out, std::string_view field)
{
    // Most fields need no quotes and go out as they are. Otherwise a"b becomes "a""b", with the
    // outer quotes added around the doubled inner one.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << field;
        return;
    }
    out << '"';
    for (const char c : field) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

} // namespace

// Holds the state of one export between calls. The constructor writes what stands before the first
// record, Write adds records one at a time, and Finish writes what is still held back. Write
// belongs before Finish.
class TExportWriter::TImpl
{
public:
    TImpl(std::ostream& out, TExportFormat format, TLanguage language,
        const TCalendarProperties& properties, const TFormatSettings& dates)
        : FOut(out)
        , FFormat(format)
        , FLanguage(language)
        , FDates(dates)
    {
        switch (FFormat) {
        case TExportFormat::Text:
        case TExportFormat::Json:
            break;
        case TExportFormat::Csv:
            // The header goes out at once, so an export without records still has it. The column
            // order must match the order of fields in Write.
            FOut << "date,country,region,native,english,kind,time,where,key\r\n";
            break;
        case TExportFormat::ICalendar: {
            // The closing line waits for Finish, so that events stream before it.
            detail::TICalendarFrame frame = detail::ICalendarFrame(properties);
            FOut << frame.Head;
            FCalendarEnd = std::move(frame.Tail);
            break;
        }
        }
    }

    void Write(const TExportRecord& record)
    {
        // Checked before the format is looked at, so a day out of range throws before this record
        // writes or stores anything, even for text, which does not use the split date.
        const TSplitDate date = CheckedDay(record.Date);
        switch (FFormat) {
        case TExportFormat::Text: {
            // A day's records wait for the day's last: they are written as its lines.
            if (!FDay.empty() && FDay.front().Date != record.Date)
                WriteDay();
            // A copy is kept, so the caller may drop or reuse the record as soon as Write returns.
            FDay.push_back(record);
            break;
        }
        case TExportFormat::Csv:
            // The date and the country code go out unquoted; the free text after them passes
            // through CleanText and then WriteCsvField. Both names have a column of their own, so
            // the language plays no part in this format.
            FOut << DateText(date) << ',' << CountryCode(record.Country) << ',';
            WriteCsvField(FOut, CleanText(record.Region, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.NativeName, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.EnglishName, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(KindField(record), TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.Time, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.WhereNative, TControls::Csv));
            FOut << ',';
            WriteCsvField(FOut, CleanText(record.Key, TControls::Csv));
            FOut << "\r\n";
            break;
        case TExportFormat::Json: {
            nlohmann::ordered_json object;
            object["date"] = DateText(date);
            object["country"] = CountryCode(record.Country);
            // Absent values are written as null rather than left out, so region, time, where and
            // key are present in each object. The source is the exception: only own days have that
            // member.
            if (record.Region.empty())
                object["region"] = nullptr;
            else
                object["region"] = CleanText(record.Region, TControls::Json);
            object["native"] = CleanText(record.NativeName, TControls::Json);
            object["english"] = CleanText(record.EnglishName, TControls::Json);
            object["kind"] = CleanText(KindField(record), TControls::Json);
            if (record.Time.empty())
                object["time"] = nullptr;
            else
                object["time"] = CleanText(record.Time, TControls::Json);
            if (record.Own != TOwnMark::None)
                object["source"] = CleanText(record.Source, TControls::Json);
            if (record.WhereNative.empty())
                object["where"] = nullptr;
            else
                object["where"] = CleanText(record.WhereNative, TControls::Json);
            if (record.Key.empty())
                object["key"] = nullptr;
            else
                object["key"] = CleanText(record.Key, TControls::Json);
            // The separator goes before each object, since the writer can't know which record is
            // the last. Two records give "[", the first object, a comma, the second object, and
            // Finish adds the closing bracket. Each object stays on a line of its own.
            FOut << (FCount == 0 ? "[\n  " : ",\n  ") << object.dump();
            break;
        }
        case TExportFormat::ICalendar:
            // An event carries one name and one place, so here the language chooses both, unlike
            // in CSV and JSON.
            FOut << detail::ICalendarEvent(record, date, NameOf(record, FLanguage),
                KindField(record),
                FLanguage == TLanguage::hdEnglish ? record.WhereEnglish : record.WhereNative);
            break;
        }
        // Counted after the writing, so that the first JSON record still sees 0 and opens the
        // array.
        ++FCount;
    }

    void Finish()
    {
        // A second call does nothing. The flag is set before the writing, so a call that throws
        // halfway is not repeated by the next one either.
        if (FFinished)
            return;
        FFinished = true;
        // The last text day has no later record to push it out, so it is written here. For the
        // other formats FDay is empty and this does nothing.
        WriteDay();
        // The opening bracket comes with the first record, so with none the whole array is written
        // here as "[]".
        if (FFormat == TExportFormat::Json)
            FOut << (FCount == 0 ? "[]\n" : "\n]\n");
        else if (FFormat == TExportFormat::ICalendar)
            FOut << FCalendarEnd;
        FOut.flush();
    }

private:
    void WriteDay()
    {
        // Needed for Finish on an export without text records: front() on an empty vector is
        // undefined.
        if (FDay.empty())
            return;
        // All held records share one date, so it is formatted once and repeated before each line
        // of the day.
        const std::string date =
            FormatDate(FDay.front().Date, FDates.LongDateFormat, FDates.Locale);
        for (const std::string& line : LinesOfDay(FDay, FLanguage))
            FOut << date << ' ' << CleanText(line, TControls::Text) << '\n';
        // Write takes an empty FDay as the start of a new day, so the written records must go
        // before the next one is stored.
        FDay.clear();
    }

    // Only referred to, so the stream must outlive the writer.
    std::ostream& FOut;
    TExportFormat FFormat;
    TLanguage FLanguage;
    // A copy, so the caller's settings need not live as long as the writer. Only WriteDay reads
    // them.
    TFormatSettings FDates;
    std::vector<TExportRecord> FDay; // the text records of the last record's day
    // The records written so far; only the JSON brackets and separators depend on it.
    std::size_t FCount = 0;
    bool FFinished = false;
    // Filled by the constructor for iCalendar alone, written by Finish.
    std::string FCalendarEnd;
};

// A bare name becomes properties with only Name set; the other members keep their defaults.
TExportWriter::TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
    std::string_view calendarName, const TFormatSettings& dates)
    : TExportWriter(
        out, format, language, TCalendarProperties {.Name = std::string(calendarName)}, dates)
{ }

TExportWriter::TExportWriter(std::ostream& out, TExportFormat format, TLanguage language,
    const TCalendarProperties& properties, const TFormatSettings& dates)
    : FImpl(std::make_unique<TImpl>(out, format, language, properties, dates))
{ }

// Defined here, where TImpl is complete, because unique_ptr needs the full type to delete it. It
// does not call Finish: a writer destroyed without it leaves out the last text day, the JSON
// bracket or the calendar's end.
TExportWriter::~TExportWriter() = default;

void TExportWriter::Write(const TExportRecord& record)
{
    FImpl->Write(record);
}

void TExportWriter::Finish()
{
    FImpl->Finish();
}

void Export(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName,
    const TFormatSettings& dates)
{
    Export(out, format, language, records, TCalendarProperties {.Name = std::string(calendarName)},
        dates);
}

// The whole export in one call, through the same writer that streaming callers use. Text needs the
// records grouped by day. If a record throws, Finish is not reached and the stream keeps what was
// written up to then.
void Export(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, const TCalendarProperties& properties,
    const TFormatSettings& dates)
{
    TExportWriter writer(out, format, language, properties, dates);
    for (const TExportRecord& record : records)
        writer.Write(record);
    writer.Finish();
}

namespace {

// Ends the iCalendar case of the exports that can't be shown as events. It is called before
// anything is written, so the stream is untouched when it throws. The format's value serves as an
// index, so ExportFormats() must list the formats in the order of the enum.
[[noreturn]] void NoFormFor(std::string_view what, TExportFormat format)
{
    throw std::invalid_argument(std::string(what) + " have no "
        + std::string(ExportFormats()[static_cast<std::size_t>(format)].Label) + " form");
}

void WriteJson(std::ostream& out, const nlohmann::ordered_json& value)
{
    // Indented by two spaces, with non-ASCII characters kept as they are. The replace handler puts
    // U+FFFD in place of invalid UTF-8, where the library's default would throw.
    out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace

void ExportRegions(std::ostream& out, TExportFormat format, std::span<const TRegion> regions)
{
    switch (format) {
    case TExportFormat::Text: {
        // An area stands indented under its region.
        const auto indent = [](const TRegion& r) { return r.Parent.empty() ? 0 : 2; };
        // The widest indent and code together decide where the names start. With "BY" and, under
        // it, "BY-A", the widths are 2 and 2 + 4, so width is 6 and both names start at column 8,
        // after 6 and 2 spaces of padding. Since width is at least each row's own sum, the
        // unsigned subtraction below can't wrap around.
        std::size_t width = 0;
        for (const TRegion& r : regions)
            width = std::max(width, indent(r) + r.Code.size());
        for (const TRegion& r : regions) {
            out << std::string(indent(r), ' ') << CleanText(r.Code, TControls::Text)
                << std::string(width + 2 - indent(r) - r.Code.size(), ' ')
                << CleanText(r.NativeName, TControls::Text);
            // The English name is added only where it says something new.
            if (r.EnglishName != r.NativeName)
                out << " (" << CleanText(r.EnglishName, TControls::Text) << ')';
            out << '\n';
        }
        break;
    }
    case TExportFormat::Csv:
        out << "code,native,english,parent\r\n";
        for (const TRegion& r : regions) {
            WriteCsvField(out, CleanText(r.Code, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.NativeName, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.EnglishName, TControls::Csv));
            out << ',';
            WriteCsvField(out, CleanText(r.Parent, TControls::Csv));
            out << "\r\n";
        }
        break;
    case TExportFormat::Json: {
        // Made as an array from the start, so that no regions give "[]"; a default-constructed
        // value would be written as null. The braces below become objects because each inner pair
        // begins with a string.
        auto array = nlohmann::ordered_json::array();
        for (const TRegion& r : regions)
            array.push_back({{"code", CleanText(r.Code, TControls::Json)},
                {"native", CleanText(r.NativeName, TControls::Json)},
                {"english", CleanText(r.EnglishName, TControls::Json)},
                {"parent",
                    r.Parent.empty()
                        ? nlohmann::ordered_json(nullptr)
                        : nlohmann::ordered_json(CleanText(r.Parent, TControls::Json))}});
        WriteJson(out, array);
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("regions", format);
    }
}

// Text gives the bare number and CSV one row. Only JSON also lists the holidays, so only there
// does the language matter.
void ExportWorkingDayCount(
    std::ostream& out, TExportFormat format, TLanguage language, const TWorkingDayCount& count)
{
    switch (format) {
    case TExportFormat::Text:
        out << count.WorkingDays << '\n';
        break;
    case TExportFormat::Csv:
        out << "from,to,working_days\r\n"
            << IsoDateText(count.From) << ',' << IsoDateText(count.To) << ',' << count.WorkingDays
            << "\r\n";
        break;
    case TExportFormat::Json: {
        auto holidays = nlohmann::ordered_json::array();
        for (const TExportRecord& h : count.Holidays)
            holidays.push_back({{"date", IsoDateText(h.Date)},
                {"region",
                    h.Region.empty()
                        ? nlohmann::ordered_json(nullptr)
                        : nlohmann::ordered_json(CleanText(h.Region, TControls::Json))},
                {"name", CleanText(NameOf(h, language), TControls::Json)}});
        WriteJson(out,
            {{"from", IsoDateText(count.From)}, {"to", IsoDateText(count.To)},
                {"working_days", count.WorkingDays}, {"holidays", holidays}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

// The answer is the date reached from From by WorkingDays. Text writes that date alone, while CSV
// and JSON repeat the question beside it.
void ExportWorkingDaySum(std::ostream& out, TExportFormat format, const TWorkingDaySum& sum)
{
    switch (format) {
    case TExportFormat::Text:
        out << IsoDateText(sum.Date) << '\n';
        break;
    case TExportFormat::Csv:
        out << "from,working_days,date\r\n"
            << IsoDateText(sum.From) << ',' << sum.WorkingDays << ',' << IsoDateText(sum.Date)
            << "\r\n";
        break;
    case TExportFormat::Json:
        WriteJson(out,
            {{"from", IsoDateText(sum.From)}, {"working_days", sum.WorkingDays},
                {"date", IsoDateText(sum.Date)}});
        break;
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

namespace { } // namespace

void ExportExplanation(
    std::ostream& out, TExportFormat format, TLanguage language, const TDayExplanation& explanation)
{
    // Falls back to Name when there is no English one, so an English answer never has a blank name
    // where another exists. Returns a copy, as no reference type is declared.
    const auto nameOf = [&](const TDayReason& r) {
        return language == TLanguage::hdEnglish && !r.EnglishName.empty() ? r.EnglishName : r.Name;
    };
    // The same fallback for the place, but returned by reference into the reason. Only the text
    // form uses it; CSV and JSON write WhereNative in either language.
    const auto whereOf = [&](const TDayReason& r) -> const std::string& {
        return language == TLanguage::hdEnglish && !r.WhereEnglish.empty() ? r.WhereEnglish
                                                                           : r.WhereNative;
    };
    // Only holidays have a kind; for the other reasons the CSV field stays empty.
    const auto kindOf = [](const TDayReason& r) -> std::string_view {
        return r.Kind == TDayReason::TKind::Holiday ? KindName(r.HolidayKind) : std::string_view {};
    };
    switch (format) {
    case TExportFormat::Text:
        out << IsoDateText(explanation.Date) << ": "
            << (explanation.WorkingDay ? "working day" : "day off") << '\n';
        for (const TDayReason& r : explanation.Reasons) {
            std::string line;
            switch (r.Kind) {
            case TDayReason::TKind::Weekend:
                line = "weekend: " + r.Name;
                break;
            case TDayReason::TKind::Holiday:
                // A holiday that leaves the day a working one is still listed, with a different
                // opening. A counted local day in region BY reads "holiday: ", its name and mark,
                // then ", BY, local to Stadt Augsburg, counted because the kinds counted as off
                // include local".
                line = r.CountsAsOff ? "holiday: " : "not counted off: ";
                line += nameOf(r);
                line += KindMark(r.HolidayKind, r.Time);
                if (!r.Region.empty()) {
                    line += ", ";
                    line += r.Region;
                }
                // A local day holds in part of the region only: say where, and why it counts.
                if (r.HolidayKind == THolidayKind::Local && !whereOf(r).empty()) {
                    line += ", local to ";
                    line += whereOf(r);
                    if (r.CountsAsOff)
                        line += ", counted because the kinds counted as off include local";
                }
                break;
            case TDayReason::TKind::OwnDayOff:
            case TDayReason::TKind::OwnWorkingDay:
                line = std::string(DayReasonName(r.Kind)) + ": " + r.Name + " (" + r.Source + ")";
                break;
            }
            // The line is cleaned as a whole, so the parts joined above need no cleaning of their
            // own.
            out << CleanText(line, TControls::Text) << '\n';
        }
        break;
    case TExportFormat::Csv: {
        out << "date,working,reason,name,kind,counts_as_off,region,source,where\r\n";
        // Writes one row for a reason, or for nullptr a row with the date and the verdict only.
        const auto row = [&](const TDayReason* r) {
            out << IsoDateText(explanation.Date) << ','
                << (explanation.WorkingDay ? "true" : "false") << ',';
            if (r != nullptr) {
                out << DayReasonName(r->Kind) << ',';
                WriteCsvField(out, CleanText(nameOf(*r), TControls::Csv));
                // An own working day is written as false whatever its CountsAsOff holds, since it
                // makes the day a working one. JSON applies the same rule.
                out << ',' << kindOf(*r) << ','
                    << (r->Kind != TDayReason::TKind::OwnWorkingDay && r->CountsAsOff ? "true"
                                                                                      : "false")
                    << ',';
                WriteCsvField(out, CleanText(r->Region, TControls::Csv));
                out << ',';
                WriteCsvField(out, CleanText(r->Source, TControls::Csv));
                out << ',';
                WriteCsvField(out, CleanText(r->WhereNative, TControls::Csv));
            } else {
                // Seven empty fields, reason to where, need six commas; the one after the working
                // column is already written. A change of columns must change this count too.
                out << ",,,,,,";
            }
            out << "\r\n";
        };
        for (const TDayReason& r : explanation.Reasons)
            row(&r);
        // A day without reasons, such as a plain working day, still gets its row, so the verdict
        // is never lost.
        if (explanation.Reasons.empty())
            row(nullptr);
        break;
    }
    case TExportFormat::Json: {
        auto reasons = nlohmann::ordered_json::array();
        // Marks a missing text as null, so that a reader can tell it from a name or place given.
        const auto orNull = [](const std::string& text) {
            return text.empty() ? nlohmann::ordered_json(nullptr)
                                : nlohmann::ordered_json(CleanText(text, TControls::Json));
        };
        for (const TDayReason& r : explanation.Reasons) {
            nlohmann::ordered_json reason;
            reason["reason"] = DayReasonName(r.Kind);
            reason["name"] = CleanText(nameOf(r), TControls::Json);
            reason["kind"] = r.Kind == TDayReason::TKind::Holiday
                ? nlohmann::ordered_json(KindName(r.HolidayKind))
                : nlohmann::ordered_json(nullptr);
            reason["counts_as_off"] = r.Kind != TDayReason::TKind::OwnWorkingDay && r.CountsAsOff;
            reason["region"] = orNull(r.Region);
            reason["source"] = orNull(r.Source);
            reason["where"] = orNull(r.WhereNative);
            reasons.push_back(std::move(reason));
        }
        WriteJson(out,
            {{"date", IsoDateText(explanation.Date)}, {"working", explanation.WorkingDay},
                {"reasons", std::move(reasons)}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

// Runs come first, then the bridge days. The year appears in JSON only.
void ExportLongWeekends(
    std::ostream& out, TExportFormat format, std::int32_t year, const TLongWeekends& weekends)
{
    switch (format) {
    case TExportFormat::Text:
        for (const TDayOffRun& r : weekends.Runs)
            out << IsoDateText(r.First) << " to " << IsoDateText(r.Last) << ": " << r.Length
                << " days off\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge day " << IsoDateText(b.Day) << ": " << b.Length << " days off with it\n";
        break;
    case TExportFormat::Csv:
        out << "kind,first,last,days\r\n";
        for (const TDayOffRun& r : weekends.Runs)
            out << "run," << IsoDateText(r.First) << ',' << IsoDateText(r.Last) << ',' << r.Length
                << "\r\n";
        for (const TBridgeDay& b : weekends.Bridges)
            out << "bridge," << IsoDateText(b.Day) << ',' << IsoDateText(b.Day) << ',' << b.Length
                << "\r\n";
        break;
    case TExportFormat::Json: {
        auto runs = nlohmann::ordered_json::array();
        for (const TDayOffRun& r : weekends.Runs)
            runs.push_back({{"first", IsoDateText(r.First)}, {"last", IsoDateText(r.Last)},
                {"days", r.Length}});
        auto bridges = nlohmann::ordered_json::array();
        for (const TBridgeDay& b : weekends.Bridges)
            bridges.push_back({{"date", IsoDateText(b.Day)}, {"days", b.Length}});
        WriteJson(out, {{"year", year}, {"runs", runs}, {"bridges", bridges}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("long weekends", format);
    }
}

// Text writes the names and marks without a date, since the caller asked about one day. LinesOfDay
// joins by name and does not look at dates, so the records must all be of that day. The other
// formats are those of a full export.
void ExportHolidaysOfDay(std::ostream& out, TExportFormat format, TLanguage language,
    std::span<const TExportRecord> records, std::string_view calendarName)
{
    if (format != TExportFormat::Text) {
        // ISO dates: no locale's date data is loaded for them.
        Export(out, format, language, records, calendarName, TFormatSettings {});
        return;
    }
    for (const std::string& line : LinesOfDay(records, language))
        out << CleanText(line, TControls::Text) << '\n';
}

void ExportWorkingDayCheck(std::ostream& out, TExportFormat format, const TWorkingDayCheck& check)
{
    switch (format) {
    case TExportFormat::Text:
        // A working day writes nothing at all in text, so empty output is itself the answer.
        if (check.Working)
            break;
        for (const std::string& name : check.DaysOff)
            out << CleanText(name, TControls::Text) << '\n';
        // A day off without a named reason is shown as a weekend. CSV and JSON don't use this
        // word: they give working as false with an empty name or an empty list.
        if (check.DaysOff.empty())
            out << "weekend\n";
        break;
    case TExportFormat::Csv: {
        out << "date,working,name\r\n";
        const auto row = [&](std::string_view name) {
            out << IsoDateText(check.Date) << ',' << (check.Working ? "true" : "false") << ',';
            WriteCsvField(out, CleanText(name, TControls::Csv));
            out << "\r\n";
        };
        for (const std::string& name : check.DaysOff)
            row(name);
        // One row per name, but at least one, so the working column is there even when no name is.
        if (check.DaysOff.empty())
            row({});
        break;
    }
    case TExportFormat::Json: {
        auto names = nlohmann::ordered_json::array();
        for (const std::string& name : check.DaysOff)
            names.push_back(CleanText(name, TControls::Json));
        WriteJson(out,
            {{"date", IsoDateText(check.Date)}, {"working", check.Working},
                {"days_off", std::move(names)}});
        break;
    }
    case TExportFormat::ICalendar:
        NoFormFor("working days", format);
    }
}

} // namespace holidaycal
