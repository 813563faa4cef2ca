// The feed tree: every feed made in memory, with its page and its data file.
#include <holidaycal/Feeds.h>

#include <holidaycal/CalendarSettings.h>
#include <holidaycal/Countries.h>
#include <holidaycal/Export.h>
#include <holidaycal/Kinds.h>
#include <holidaycal/StdDato.h>

#include "FeedText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nettle/sha2.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

constexpr std::string_view kCalendarType = "text/calendar; charset=utf-8";
constexpr std::string_view kHtmlType = "text/html; charset=utf-8";
constexpr std::string_view kJsonType = "application/json";

// The days off: what blocks a meeting. Half days and bank days do not.
constexpr TKinds kDaysOff =
    TKinds().With(THolidayKind::Local).With(THolidayKind::Defacto).With(THolidayKind::Closure);

struct TKindsSet
{
    // Name becomes part of each feed's path and calendar name, and IsFeedPath accepts just the
    // names in the table below. After a renaming, paths with the old name no longer count as feed
    // paths. Label is the heading of the set's column on the page.
    std::string_view Name, Label;
    TKinds Kinds;
};

// clang-format off
constexpr std::array<TKindsSet, 3> kKindsSets = {{
    {"public", "Public holidays",                             TKinds()},
    {"off",    "Days off (public, local, defacto, closure)",  kDaysOff},
    {"all",    "Every kind (with half days and bank days)",   TKinds::All()},
}};

// clang-format on

std::string Lower(std::string_view text)
{
    // Only ASCII letters change, whatever the locale, so folders and anchors come out alike on
    // every machine.
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A whole country, a region or an area, and the folder its feeds are in.
struct TFeedUnit
{
    TCountryLocale Country;
    const TRegion* Region; // null: the whole country
    std::string Folder; // "de", "de/by", "de/by-a"
};

// Lists each country followed by its regions and then its areas. IndexPage relies on a country's
// units standing together, since it opens a new table whenever the country changes.
std::vector<TFeedUnit> FeedUnits()
{
    std::vector<TFeedUnit> units;
    for (const TCountryLocale country : Countries()) {
        const std::string folder = Lower(CountryCode(country));
        units.push_back({country, nullptr, folder});
        // The unit keeps the region's address after the loop ends, so Regions and Areas must refer
        // to storage that outlasts the tree's making. In a code without a hyphen, find gives npos,
        // npos + 1 wraps to 0, and the whole code names the folder.
        const auto add = [&](const TRegion& region) {
            // "DE-BY-A" is "by-a" in the country's folder.
            const std::string_view code = region.Code.substr(region.Code.find('-') + 1);
            units.push_back({country, &region, folder + '/' + Lower(code)});
        };
        for (const TRegion& region : Regions(country))
            add(region);
        for (const TRegion& area : Areas(country))
            add(area);
    }
    return units;
}

std::string Sha256Hex(std::string_view body)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, body.size(), reinterpret_cast<const std::uint8_t*>(body.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest {};
    sha256_digest(&context, digest.size(), digest.data());
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // The high half of the byte comes first: 0xAF becomes "af". The digest's 32 bytes make 64
        // characters.
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

// One feed as the page and the data file list it.
struct TFeedEntry
{
    // Points into the units of MakeFeedTree, as Kinds points into kKindsSets. IndexPage compares
    // both by address to find where a row or cell ends, so entries of one unit must share one
    // object, and that object must not move.
    const TFeedUnit* Unit;
    const TKindsSet* Kinds;
    // Views, not copies: the language's texts must live as long as the entries.
    std::string_view Language, LanguageName;
    std::string Path;
    std::size_t Events;
    std::string Sha256;
};

// The feed's address under the base; the path alone without one.
std::string HttpLink(const std::string& base, const std::string& path)
{
    return base.empty() ? path : base + '/' + path;
}

// The same address for a calendar program to subscribe to: webcal:// in place of http(s)://.
std::string WebcalLink(const std::string& base, const std::string& path)
{
    const std::size_t scheme = base.find("://");
    return "webcal" + base.substr(scheme) + '/' + path;
}

std::string RegionLabel(const TFeedUnit& unit)
{
    if (unit.Region == nullptr)
        return "whole country";
    std::string label(unit.Region->NativeName);
    if (unit.Region->EnglishName != unit.Region->NativeName) {
        label += " (";
        label += unit.Region->EnglishName;
        label += ')';
    }
    return label;
}

constexpr std::string_view kPageHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Holiday feeds</title>
<style>
body { font-family: sans-serif; margin: 1em auto; max-width: 72em; padding: 0 1em; }
table { border-collapse: collapse; }
th, td { border-bottom: 1px solid #ccc; padding: 0.2em 0.6em; text-align: left; }
td.code, td.feeds { white-space: nowrap; }
</style>
</head>
<body>
<h1>Holiday feeds</h1>
)";

// How the common clients subscribe to an address; written once, above the feeds.
constexpr std::string_view kSubscribing = R"(<h2 id="subscribe">How to subscribe</h2>
<p>Subscribe to a feed rather than import it: your calendar program then fetches it again every day
and follows every correction. Copy a feed's address (right-click its link) and:</p>
<ul>
<li><strong>Thunderbird</strong>: Calendar, New Calendar…, On the Network, paste the https address,
Find Calendars, Subscribe.</li>
<li><strong>GNOME Calendar</strong>: Manage Calendars, Add Calendar, paste the address under
"Import a Calendar" or "Calendar URL", Add. <strong>Evolution</strong>: New, Calendar, type "On
the Web", paste the address as the URL.</li>
<li><strong>Apple Calendar</strong>: click the webcal link, or File, New Calendar Subscription…,
paste the address, Subscribe, and choose to refresh every day.</li>
<li><strong>Outlook</strong>: Add Calendar, Subscribe from web (or From Internet), paste the
address, Import.</li>
<li><strong>Google Calendar</strong>: Other calendars, +, From URL, paste the https address, Add
calendar. Google polls a subscription about once a day at most.</li>
</ul>
)";

// Builds the page in one pass over the entries, which must come in the order MakeFeedTree adds
// them. The base in the options has already lost its trailing slashes, as the links add their own.
// Names, labels and addresses go through HtmlEscaped before they enter the markup.
std::string IndexPage(const std::vector<TFeedEntry>& entries, const TFeedTreeOptions& options)
{
    using detail::HtmlEscaped;
    const std::string& base = options.BaseUrl;
    std::string page(kPageHead);
    page += "<p>Public holidays and other days off of ";
    page += HtmlEscaped(CountriesInProse(Countries(), "and"));
    page += " from " + std::to_string(options.Years.First) + " to "
        + std::to_string(options.Years.Last) + ", as iCalendar feeds: one for each country, region"
        + " and area, kinds of days and language. Every holiday keeps its identity from one"
        + " version of the feeds to the next, so a subscription neither loses nor doubles "
          "one.</p>\n";
    if (base.empty())
        page += "<p>These links are relative to this page: subscribe to the address at which the"
                " page is published.</p>\n";
    page += kSubscribing;
    page += "<h2 id=\"feeds\">Feeds</h2>\n<ul>\n";
    for (const TCountryLocale country : Countries()) {
        // The link's target is the id of the country's heading further down, which is made from
        // the same lowered code; change both together.
        const std::string code = Lower(CountryCode(country));
        page +=
            "<li><a href=\"#" + code + "\">" + HtmlEscaped(CountryNames[country]) + "</a></li>\n";
    }
    page += "</ul>\n";
    // A row a country, region or area; a column a kinds set; in each cell its feeds, a line a
    // language. The entries come unit by unit, kinds set by kinds set.
    std::optional<TCountryLocale> current;
    // The loop has no step of its own: the innermost loop moves i on, and takes at least one entry
    // each time it is reached. A German region has three kinds sets in two languages, so its six
    // entries make one row of three cells with two lines each.
    for (std::size_t i = 0; i < entries.size();) {
        const TFeedUnit& unit = *entries[i].Unit;
        // An empty optional equals no country, so the first entry opens a table without closing
        // one before it.
        if (current != unit.Country) {
            if (current)
                page += "</tbody>\n</table>\n";
            current = unit.Country;
            page += "<h3 id=\"" + Lower(CountryCode(unit.Country)) + "\">"
                + HtmlEscaped(CountryNames[unit.Country])
                + "</h3>\n<table>\n<thead><tr><th>Region</th><th>Code</th>";
            for (const TKindsSet& kinds : kKindsSets)
                page += "<th>" + HtmlEscaped(kinds.Label) + "</th>";
            page += "</tr></thead>\n<tbody>\n";
        }
        page += "<tr><td>" + HtmlEscaped(RegionLabel(unit)) + "</td><td class=\"code\">"
            + HtmlEscaped(unit.Region != nullptr ? unit.Region->Code : CountryCode(unit.Country))
            + "</td>";
        // Each round writes one cell. Cells have no column of their own to look up: they fall
        // under the right headings because every unit has entries for each row of kKindsSets, in
        // that order.
        for (; i < entries.size() && entries[i].Unit == &unit;) {
            const TKindsSet* kinds = entries[i].Kinds;
            page += "<td class=\"feeds\">";
            // Checking the unit as well as the kinds set keeps a cell from running into the next
            // unit, should the table of sets ever shrink to one row.
            for (bool first = true;
                 i < entries.size() && entries[i].Kinds == kinds && entries[i].Unit == &unit;
                 ++i, first = false) {
                const TFeedEntry& entry = entries[i];
                if (!first)
                    page += "<br>";
                page += HtmlEscaped(entry.LanguageName) + ": ";
                // A webcal link needs a full address, so without a base only the relative file
                // link is written.
                if (!base.empty())
                    page += "<a class=\"webcal\" href=\""
                        + HtmlEscaped(WebcalLink(base, entry.Path)) + "\">webcal</a> · ";
                page += "<a class=\"feed\" href=\"" + HtmlEscaped(HttpLink(base, entry.Path))
                    + "\" title=\"" + HtmlEscaped(entry.Path) + "\">"
                    + (base.empty() ? "file" : "https") + "</a>";
            }
            page += "</td>";
        }
        page += "</tr>\n";
    }
    // Closes the last table; with no entries none was opened.
    if (current)
        page += "</tbody>\n</table>\n";
    page += "<p>The same list as data: <a href=\"" + HtmlEscaped(HttpLink(base, "feeds.json"))
        + "\">feeds.json</a>.</p>\n</body>\n</html>\n";
    return page;
}

// Writes the entries in the order they were added. The ordered JSON type keeps the keys in the
// order of assignment, so the same data gives the same bytes.
std::string FeedsJson(const std::vector<TFeedEntry>& entries, const TFeedTreeOptions& options)
{
    // Ten characters for a date such as "2024-01-31" and the closing null fit well within 16.
    char revision[16];
    std::snprintf(revision, sizeof revision, "%04d-%02d-%02d", kDataRevision.Year,
        kDataRevision.Month, kDataRevision.Day);
    nlohmann::ordered_json feeds = nlohmann::ordered_json::array();
    for (const TFeedEntry& entry : entries) {
        const TFeedUnit& unit = *entry.Unit;
        nlohmann::ordered_json feed;
        feed["path"] = entry.Path;
        if (!options.BaseUrl.empty())
            feed["url"] = HttpLink(options.BaseUrl, entry.Path);
        feed["country"] = CountryCode(unit.Country);
        // The region keys are written for a whole country too, as null, so a reader finds them in
        // every feed. "url", in contrast, is left out when there is no base.
        if (unit.Region != nullptr)
            feed["region"] = unit.Region->Code;
        else
            feed["region"] = nullptr;
        feed["region_name"] = unit.Region != nullptr
            ? nlohmann::ordered_json(std::string(unit.Region->EnglishName))
            : nlohmann::ordered_json(nullptr);
        feed["kinds"] = entry.Kinds->Name;
        nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < kKindNames.size(); ++i) {
            if (entry.Kinds->Kinds.Contains(static_cast<THolidayKind>(i)))
                kinds.push_back(kKindNames[i]);
        }
        feed["kinds_included"] = std::move(kinds);
        feed["language"] = entry.Language;
        // A list of two numbers becomes a JSON array: first and last year, both included.
        feed["years"] = {options.Years.First, options.Years.Last};
        feed["events"] = entry.Events;
        feed["sha256"] = entry.Sha256;
        feeds.push_back(std::move(feed));
    }
    nlohmann::ordered_json root;
    root["revision"] = revision;
    root["years"] = {options.Years.First, options.Years.Last};
    root["feeds"] = std::move(feeds);
    // An indent of 2 puts each key on its own line. dump throws on text that is not valid UTF-8,
    // which ends the making of the tree.
    return root.dump(2) + '\n';
}

} // namespace

// Twelve years in the usual case: 2025 gives 2024 to 2035. Near the ends of the calendar's range
// the window shrinks instead of leaving it.
TFeedYears DefaultFeedYears(int currentYear)
{
    return {std::clamp(currentYear - 1, kFirstYear, kLastYear),
        std::clamp(currentYear + 10, kFirstYear, kLastYear)};
}

// Takes FROM-TO with both ends included: "2024-2026" and "2025-2025" pass, while "2025", "2024-"
// and "2026-2024" give nullopt. The first dash splits the text; a second one lands in the last
// part and fails the digit test.
std::optional<TFeedYears> FeedYearsFromText(std::string_view text)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<int> {
        // Digits alone: from_chars would take a sign.
        if (digits.empty() || digits.size() > 4
            || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // At most four digits always fit an int, so the result of from_chars needs no check.
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (value < kFirstYear || value > kLastYear)
            return std::nullopt;
        return value;
    };
    const std::optional<int> first = number(text.substr(0, dash));
    const std::optional<int> last = number(text.substr(dash + 1));
    if (!first || !last || *first > *last)
        return std::nullopt;
    return TFeedYears {*first, *last};
}

// Checks the options, then makes one feed for each unit, kinds set and language, with an entry for
// each. The page and the data file come after the loops because they list all entries. Everything
// is returned in memory, and bad years or a bad base throw before any feed is made.
std::vector<TFeedFile> MakeFeedTree(const TFeedTreeOptions& options)
{
    const TFeedYears years = options.Years;
    if (years.First < kFirstYear || years.Last > kLastYear || years.First > years.Last)
        throw std::invalid_argument("feed years must be FROM-TO within 1-9999");
    if (const std::string problem = detail::BaseUrlProblem(options.BaseUrl); !problem.empty())
        throw std::invalid_argument("base URL \"" + options.BaseUrl + "\" " + problem);
    TFeedTreeOptions normalised = options;
    while (!normalised.BaseUrl.empty() && normalised.BaseUrl.back() == '/')
        normalised.BaseUrl.pop_back();
    const std::string& base = normalised.BaseUrl;

    // Entries hold addresses of these units, so the vector must stay unchanged and alive until
    // IndexPage and FeedsJson have run.
    const std::vector<TFeedUnit> units = FeedUnits();
    std::vector<TFeedFile> files;
    std::vector<TFeedEntry> entries;
    std::vector<TExportRecord> records;
    for (const TFeedUnit& unit : units) {
        const std::string_view regionCode =
            unit.Region != nullptr ? unit.Region->Code : std::string_view {};
        for (const TKindsSet& kinds : kKindsSets) {
            TStdDato calendar;
            calendar.SetSettings({.Country = unit.Country,
                .Rules = TRules::Law,
                .Region = std::string(regionCode),
                .Kinds = kinds.Kinds,
                .MarkSunday = false});
            // One vector serves all sets and keeps its memory; without the clearing, a feed would
            // also hold the records of the sets and units before it.
            records.clear();
            // The calendar holds one year at a time, so its records are copied out before the next
            // SetYear. They end up year by year in one feed.
            for (int year = years.First; year <= years.Last; ++year) {
                calendar.SetYear(year);
                for (const THoliDay& h : calendar)
                    records.push_back(ExportRecordOf(calendar, h));
            }
            const TCountryLanguage native = CountryLanguage(unit.Country);
            // Both languages share the records gathered above, since a record carries the native
            // and the English names; the language is chosen only at the export.
            const std::array<std::pair<TLanguage, TCountryLanguage>, 2> languages = {
                {{TLanguage::hdNative, native}, {TLanguage::hdEnglish, {"en", "English"}}}};
            // For a country whose native language code is "en", a second pass would give the same
            // path again, and so two files with one name.
            for (const auto& [language, info] : languages) {
                // The USA's own names are English: one feed.
                if (language == TLanguage::hdEnglish && native.Code == "en")
                    continue;
                // Folder "de/by-a", set "off" and code "en" give "de/by-a/off.en.ics". IsFeedPath
                // must accept whatever is built here, or a prune would not recognise it as a feed.
                std::string path = unit.Folder;
                path += '/';
                path += kinds.Name;
                path += '.';
                path += info.Code;
                path += ".ics";
                std::string name = ExportName(unit.Country, regionCode, years.First, years.Last);
                // The name stays when the window of years slides.
                name = name.substr(0, name.rfind(' '));
                // The cut at the last blank took off the years: a name ending in "DE-BY 2024-2035"
                // now ends in "DE-BY", and becomes "DE-BY (off, de)". Set and language tell apart
                // the feeds of one region in a calendar program. The description below still names
                // the years.
                name += " (";
                name += kinds.Name;
                name += ", ";
                name += info.Code;
                name += ')';
                const TCalendarProperties properties {.Name = std::move(name),
                    .Description = ExportDescription(unit.Country, unit.Region, TRules::Law,
                        kinds.Kinds, years.First, years.Last),
                    .Source = base.empty() ? std::string() : HttpLink(base, path)};
                // The stream is moved from when its text is taken, which hands over the buffer
                // instead of copying a whole feed.
                std::ostringstream body;
                Export(body, TExportFormat::ICalendar, language, records, properties, {});
                TFeedFile file {path, std::string(kCalendarType), std::move(body).str()};
                // The hash is taken from the finished body, byte for byte as it is returned, and
                // must come before the file is moved into the list below. The entry has its own
                // copy of the path, so it does not depend on that file.
                entries.push_back({&unit, &kinds, info.Code, info.EnglishName, path, records.size(),
                    Sha256Hex(file.Body)});
                files.push_back(std::move(file));
            }
        }
    }
    files.push_back({"index.html", std::string(kHtmlType), IndexPage(entries, normalised)});
    files.push_back({"feeds.json", std::string(kJsonType), FeedsJson(entries, normalised)});
    // Sorting by the path's bytes comes last, so that the page and the data file take their places
    // among the feeds. The entries are a separate list and keep the order the page needs.
    std::sort(files.begin(), files.end(),
        [](const TFeedFile& a, const TFeedFile& b) { return a.Path < b.Path; });
    return files;
}

namespace detail {

// Each input character is looked at once, so the & of an added reference is not escaped again.
// Text that is already escaped would be, so escape it just once. Bytes of UTF-8 letters pass
// through unchanged.
std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The answer completes a sentence that begins with the quoted address in MakeFeedTree's exception,
// so each reason must read on from there. An empty address is accepted: it means a tree with
// relative links.
std::string BaseUrlProblem(std::string_view url)
{
    if (url.empty())
        return {};
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return "must start with https:// or http://";
    // A slash or a colon right after the scheme means that a path or a port stands where the host
    // should be.
    if (rest.empty() || rest.front() == '/' || rest.front() == ':')
        return "has no host";
    const auto isHex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        // char may be signed, and bytes from 0x80 up would then compare as negative and be taken
        // for blanks.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return "has a blank or a control character";
        if (byte >= 0x80)
            return "has a character that an address must percent-encode";
        // The length is tested first, so the two reads stay within the text: "%41" passes, while
        // "%4" at the end is refused.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])))
            return "has a '%' that is no percent-encoding";
        if (c == '?' || c == '#')
            return "has a query or a fragment, which a feed's path cannot follow";
        // Characters no URI holds unencoded (RFC 3986): a SOURCE line takes the address as is.
        if (std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos)
            return "has a character that an address must percent-encode";
    }
    return {};
}

// "de/by-a/off.en.ics" is taken apart from the left: "de", then the folder "by-a", then "off.en"
// once the ending is removed, which splits into a kinds set and a language. The tree's own
// index.html and feeds.json have no folder and are refused.
bool IsFeedPath(std::string_view path)
{
    // "cc/", an optional "rr/" or "rr-aa/" folder, then "kinds.ll.ics".
    const auto isLowerAlnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    const auto isWord = [&](std::string_view word, bool hyphens) {
        // The test for an empty word comes first because front and back need a character. It also
        // refuses a doubled slash, as in "de//off.en.ics".
        if (word.empty() || word.front() == '-' || word.back() == '-')
            return false;
        return std::all_of(word.begin(), word.end(),
            [&](char c) { return isLowerAlnum(c) || (hyphens && c == '-'); });
    };
    const std::size_t first = path.find('/');
    if (first != 2 || !isWord(path.substr(0, 2), false))
        return false;
    std::string_view rest = path.substr(3);
    // Just one folder is taken off here. With a further one, as in "de/by/x/off.en.ics", the kinds
    // part would be "x/off", which matches no set.
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        if (!isWord(rest.substr(0, slash), true))
            return false;
        rest = rest.substr(slash + 1);
    }
    if (!rest.ends_with(".ics"))
        return false;
    rest.remove_suffix(4);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view kinds = rest.substr(0, dot), language = rest.substr(dot + 1);
    // Uses the same table the feeds are made from, so a set added there is recognised here too.
    const bool knownKinds = std::any_of(kKindsSets.begin(), kKindsSets.end(),
        [&](const TKindsSet& set) { return set.Name == kinds; });
    return knownKinds && (language.size() == 2 || language.size() == 3) && isWord(language, false);
}

} // namespace detail
} // namespace holidaycal
