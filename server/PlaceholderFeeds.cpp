// TEMPORARY: a stand-in for the feed tree, so that the server can be built and tested before the
// real tree arrives; it is deleted when that tree's implementation is merged. It makes a few
// feeds through the iCalendar export, an index.html and a feeds.json of the same shape.
#include <holidaycal/Countries.h>
#include <holidaycal/Export.h>
#include <holidaycal/Feeds.h>
#include <holidaycal/StdDato.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

// The views point at the string literals of the table below, which live as long as the program, so
// copying an entry or keeping its views is fine.
struct TPlaceholderFeed
{
    TCountryLocale Country;
    std::string_view Region; // empty: the whole country
    std::string_view Path;
    TLanguage Language;
};

// The two DE-BY rows ask for the same holidays and differ only in the language and the path. The
// paths must differ from each other, as each row becomes a file of its own.
constexpr TPlaceholderFeed kFeeds[] = {
    {TCountryLocale::Germany, "", "de/public.de.ics", TLanguage::hdNative},
    {TCountryLocale::Germany, "DE-BY", "de/by/public.de.ics", TLanguage::hdNative},
    {TCountryLocale::Germany, "DE-BY", "de/by/public.en.ics", TLanguage::hdEnglish},
    {TCountryLocale::Denmark, "", "dk/public.da.ics", TLanguage::hdNative},
};

// Gathers the records of all the years first and exports them once, so one file spans the whole
// window. `events` receives the number of records, not of years.
std::string FeedBody(const TPlaceholderFeed& feed, TFeedYears years, int& events)
{
    std::vector<TExportRecord> records;
    const TCalendarSettings settings {.Country = feed.Country,
        .Rules = TRules::Law,
        .Region = std::string(feed.Region),
        .MarkSunday = false};
    for (int year = years.First; year <= years.Last; ++year) {
        const TStdDato calendar(settings, year);
        for (const THoliDay& h : calendar)
            records.push_back(ExportRecordOf(calendar, h));
    }
    events = static_cast<int>(records.size());
    std::ostringstream out;
    Export(out, TExportFormat::ICalendar, feed.Language, records,
        ExportName(feed.Country, feed.Region, years.First, years.Last));
    return out.str();
}

} // namespace

// Both ends are included: 2026 gives 2025 to 2036, twelve years.
TFeedYears DefaultFeedYears(int currentYear)
{
    return {currentYear - 1, currentYear + 10};
}

// Takes two years joined by a dash, such as "2025-2030"; "2026-2026" is one year, while a bare
// "2026" has no dash and gives nullopt. The first dash splits, so a leading minus leaves the first
// part empty and fails.
std::optional<TFeedYears> FeedYearsFromText(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    TFeedYears years;
    const auto read = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character that is no digit, so the end is compared
        // too: "2030x" fails. A number too large for int comes back as an error.
        return !part.empty() && error == std::errc {} && end == part.data() + part.size();
    };
    // The range tests come after both reads, so they look only at numbers that were really read.
    // In "2025--3" the second part reads as -3 and fails for being below the first year.
    if (!read(text.substr(0, dash), years.First) || !read(text.substr(dash + 1), years.Last)
        || years.First < 1 || years.Last > 9999 || years.First > years.Last)
        return std::nullopt;
    return years;
}

std::vector<TFeedFile> MakeFeedTree(const TFeedTreeOptions& options)
{
    std::vector<TFeedFile> files;
    nlohmann::json list = nlohmann::json::array();
    std::string links;
    for (const TPlaceholderFeed& feed : kFeeds) {
        int events = 0;
        // FeedBody sets `events` while this entry is built, so the JSON entry has to come after
        // it.
        files.push_back({std::string(feed.Path), "text/calendar; charset=utf-8",
            FeedBody(feed, options.Years, events)});
        list.push_back({{"path", feed.Path}, {"events", events}});
        // Without a base the link is relative to the page. With one, the slash is added here, so
        // the base is given without it.
        const std::string url = options.BaseUrl.empty()
            ? std::string(feed.Path)
            : options.BaseUrl + "/" + std::string(feed.Path);
        links += "<li><a href=\"" + url + "\">" + std::string(feed.Path) + "</a></li>\n";
    }
    files.push_back({"feeds.json", "application/json", list.dump(2) + "\n"});
    files.push_back({"index.html", "text/html; charset=utf-8",
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Holiday feeds</title></head>"
        "<body><ul>\n"
            + links + "</ul></body></html>\n"});
    // Orders the files by path, which puts de/by/public.de.ics before de/public.de.ics. The JSON
    // list and the links are already text by now and keep the order of the table.
    std::sort(files.begin(), files.end(),
        [](const TFeedFile& a, const TFeedFile& b) { return a.Path < b.Path; });
    return files;
}

} // namespace holidaycal
