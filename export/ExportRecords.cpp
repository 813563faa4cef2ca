// The formats front ends offer and the records every export writes, without any writer: the
// window lists the formats and makes the records at once, and loads the writers (libical among
// them) only when it saves.
#include <holidaycal/Export.h>

#include "DateText.h"

#include <array>
#include <string>

namespace holidaycal {
namespace {

// clang-format off
constexpr TExportFormatInfo kFormats[] = {
    // format                   name    label        suffix  answers
    {TExportFormat::Text,      "text", "Text",      "txt",  true},
    {TExportFormat::Csv,       "csv",  "CSV",       "csv",  true},
    {TExportFormat::Json,      "json", "JSON",      "json", true},
    {TExportFormat::ICalendar, "ics",  "iCalendar", "ics",  false},
};
// clang-format on

constexpr bool FormatsInEnumOrder()
{
    // ExportFormatName uses an enumeration value as an index into the names, so a row out of place
    // would answer with another format's name; the assertion below turns that into a failed build.
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (static_cast<std::size_t>(kFormats[i].Format) != i)
            return false;
    }
    return true;
}
static_assert(FormatsInEnumOrder(), "a format's row stands at its enumeration value");

// Built at compile time from kFormats, so a new row there brings its name along. The array has
// static storage, which keeps the span that ExportFormatNames returns valid.
constexpr auto kFormatNames = [] {
    std::array<std::string_view, std::size(kFormats)> names {};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kFormats[i].Name;
    return names;
}();

} // namespace

std::span<const TExportFormatInfo> ExportFormats()
{
    return kFormats;
}

// The match is exact and minds case: "ics" finds ICalendar, while "ICS" or the label "iCalendar"
// gives nullopt.
std::optional<TExportFormat> ExportFormatFromName(std::string_view name)
{
    for (const TExportFormatInfo& format : kFormats) {
        if (name == format.Name)
            return format.Format;
    }
    return std::nullopt;
}

std::span<const std::string_view> ExportFormatNames()
{
    return kFormatNames;
}

std::string_view ExportFormatName(TExportFormat format)
{
    // A value cast from outside the enumeration, even a negative one, becomes an index past the
    // end and yields an empty name rather than a read out of bounds.
    const auto index = static_cast<std::size_t>(format);
    return index < std::size(kFormatNames) ? kFormatNames[index] : std::string_view {};
}

std::string_view OwnMarkName(TOwnMark mark)
{
    // Without a default label a compiler can warn when a mark is added and not named here. None
    // leaves the switch and gets the empty view.
    switch (mark) {
    case TOwnMark::Closed:
        return "closed";
    case TOwnMark::Open:
        return "open";
    case TOwnMark::None:
        break;
    }
    return {};
}

TExportRecord ExportRecordOf(const TStdDato& calendar, const THoliDay& holiday)
{
    // These values are positional, so their order must follow the members of TExportRecord; the
    // later ones are set by name.
    TExportRecord record {calendar.Country(), holiday.Date(), holiday.NativeName(),
        holiday.EnglishName(), calendar.Rules(), holiday.Region(), holiday.Kind(),
        std::string(holiday.Time())};
    record.WhereNative = holiday.WhereNative();
    record.WhereEnglish = holiday.WhereEnglish();
    record.Key = holiday.Key();
    // The record keeps only whether ObservedFor has a value, not the value itself.
    record.Observed = holiday.ObservedFor().has_value();
    return record;
}

std::vector<TExportRecord> ExportRecordsOf(const TStdDato& calendar)
{
    std::vector<TExportRecord> records;
    records.reserve(static_cast<std::size_t>(calendar.Count()));
    for (const THoliDay& h : calendar)
        records.push_back(ExportRecordOf(calendar, h));
    return records;
}

// The years come last and hold no blank: region "DE-BY" with 2024 and 2026 ends in " DE-BY
// 2024-2026", a single year in " DE-BY 2024". MakeFeedTree cuts the name at its last blank to drop
// the years, so nothing may follow them.
std::string ExportName(TCountryLocale country, std::string_view region, int fromYear, int toYear)
{
    // Appended piece by piece: g++ 12 sees a false overlap in "-" + std::to_string(...).
    std::string name = "Holidays ";
    name += CountryNames[country];
    name += ' ';
    if (!region.empty()) {
        name += region;
        name += ' ';
    }
    name += std::to_string(fromYear);
    if (toYear != fromYear) {
        name += '-';
        name += std::to_string(toYear);
    }
    return name;
}

std::string ExportDescription(TCountryLocale country, const TRegion* region, TRules rules,
    TKinds kinds, int fromYear, int toYear)
{
    std::string text = "Holidays of ";
    text += CountryNames[country];
    if (region != nullptr) {
        text += ", ";
        text += region->EnglishName;
        text += " (";
        text += region->Code;
        text += ')';
    }
    text += "; kinds: ";
    bool first = true;
    // The index is cast to THolidayKind, so kKindNames must stand in enumeration order. The kinds
    // are listed in that order too, whatever order the caller added them in.
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (!kinds.Contains(static_cast<THolidayKind>(i)))
            continue;
        if (!first)
            text += ", ";
        text += kKindNames[i];
        first = false;
    }
    text += rules == TRules::Law ? "; law edition; " : "; fixed edition; ";
    text += std::to_string(fromYear);
    if (toYear != fromYear) {
        text += '-';
        text += std::to_string(toYear);
    }
    return text;
}

} // namespace holidaycal
