/*
 * Checks the calendar feed tree from two sides. Small tests run tables of accepted and refused
 * input through the year-range parser, the HTML escaper and the base-address and path checks. The
 * larger ones call MakeFeedTree, which gives a list of files with a path, a content type and a
 * body, and compare the feeds, feeds.json and index.html with each other. Most of these share
 * trees cached by base address in Tree, find a file with FileAt, and read it either as raw text
 * with Count or through libical with Parsed. A test that needs other years or a second run makes
 * its own tree.
 */
#include <holidaycal/Feeds.h>

#include "FeedText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One tree made once for the whole suite: making it takes a fraction of a second, reading it all
// back longer.
const std::vector<TFeedFile>& Tree(const std::string& baseUrl = "https://example.org/holidays")
{
    // Keyed by base address, so Tree() and Tree("") are separate trees over the same years. A map
    // keeps its elements in place when others are added, so a reference from an earlier call stays
    // good after a call with a new base.
    static std::map<std::string, std::vector<TFeedFile>> trees;
    auto [it, made] = trees.try_emplace(baseUrl);
    if (made)
        it->second = MakeFeedTree({.Years = {2026, 2037}, .BaseUrl = baseUrl});
    return it->second;
}

// Gives a pointer into the tree passed in, good for as long as that vector is unchanged, or null
// when no file has exactly this path.
const TFeedFile* FileAt(const std::vector<TFeedFile>& tree, std::string_view path)
{
    const auto it = std::find_if(
        tree.begin(), tree.end(), [&](const TFeedFile& file) { return file.Path == path; });
    return it != tree.end() ? &*it : nullptr;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". The words counted in these tests cannot overlap themselves, so there the
// result is the plain number of occurrences.
std::size_t Count(std::string_view text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1))
        ++count;
    return count;
}

// The whole text has to be two runs of digits joined by one hyphen, with no sign or space. Both
// years lie in 1 to 9999 and the first is not after the last; equal years and leading zeros are
// accepted, so "0001-0002" reads as 1 and 2.
TEST(FeedYears, ReadsFromToAndRefusesEverythingElse)
{
    struct TCase
    {
        std::string_view Text;
        // No value means that the text must be refused.
        std::optional<std::pair<int, int>> Years;
    };
    const TCase cases[] = {
        {"2026-2036", std::pair(2026, 2036)},
        {"1-9999", std::pair(1, 9999)},
        {"2026-2026", std::pair(2026, 2026)},
        {"0001-0002", std::pair(1, 2)},
        {"2027-2026", std::nullopt}, // backwards
        {"0-2026", std::nullopt},
        {"2026-10000", std::nullopt},
        {"2026", std::nullopt},
        {"2026-", std::nullopt},
        {"-2026", std::nullopt},
        {"+2026-2027", std::nullopt},
        {"2026--2027", std::nullopt},
        {" 2026-2027", std::nullopt},
        {"2026-2027 ", std::nullopt},
        {"2026-2027-2028", std::nullopt},
        {"", std::nullopt},
        {"twenty-thirty", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TFeedYears> years = FeedYearsFromText(c.Text);
        // Stops the test on a mismatch, because the lines below read c.Years whenever the parser
        // gave years, and that is valid only if the row has them as well.
        ASSERT_EQ(years.has_value(), c.Years.has_value());
        if (years) {
            EXPECT_EQ(years->First, c.Years->first);
            EXPECT_EQ(years->Last, c.Years->second);
        }
    }
}

TEST(FeedYears, DefaultIsThePreviousYearAndTheNextTenWithinTheCalendarsYears)
{
    // For 2027 the range is 2027 - 1 = 2026 to 2027 + 10 = 2037. At the edges it is cut, not
    // shifted: year 1 would begin at 0 and begins at 1, and 9995 would end at 10005 and ends at
    // 9999.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {2027, {2026, 2037}}, {1, {1, 11}}, {9995, {9994, 9999}}};
    for (const auto& [current, expected] : cases) {
        SCOPED_TRACE(current);
        const TFeedYears years = DefaultFeedYears(current);
        EXPECT_EQ(years.First, expected.first);
        EXPECT_EQ(years.Last, expected.second);
    }
}

TEST(FeedText, EscapesTheFiveHtmlCharacters)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"Bayern", "Bayern"}, {"a&b", "a&amp;b"}, {"<script>", "&lt;script&gt;"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
        {"&amp;", "&amp;amp;"}, // escaped again, never taken as already escaped
        {"Île-de-France Ø", "Île-de-France Ø"}, // UTF-8 passes through
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(detail::HtmlEscaped(text), escaped) << text;
}

// BaseUrlProblem answers with empty text when the address can be used. No address at all is fine
// and gives relative links. Otherwise it needs http or https and a host, and each percent sign
// needs two hex digits after it; raw non-ASCII bytes are refused while their escaped form passes.
// Feed paths are appended to the base, so after a query or fragment they would no longer be part
// of the address's path.
TEST(FeedText, TakesAnAbsoluteHttpAddressAsTheBase)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"https://example.org", true},
        {"https://example.org/holidays/", true},
        {"http://localhost:8080/feeds", true},
        {"ftp://example.org", false},
        {"example.org/holidays", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://example.org/?x=1", false},
        {"https://example.org/#top", false},
        {"javascript:alert(1)", false},
        {"http://:80/feeds", false},
        {"https://example.org/f%C3%A9tes", true},
        {"https://example.org/%zz", false},
        {"https://example.org/%4", false},
        {"https://example.org/f\xC3\xA9tes", false},
    };
    for (const auto& [url, good] : cases)
        EXPECT_EQ(detail::BaseUrlProblem(url).empty(), good) << url;
}

// The check goes by the shape of the path and not by the region tables: a two-letter lowercase
// country, at most one region folder, then public, off or all, a two-letter language and .ics.
// Uppercase, deeper folders, a leading hyphen in the region and ".." all fail.
TEST(FeedText, KnowsAFeedsPathFromAnyOtherFile)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"de/public.de.ics", true},
        {"de/by/all.en.ics", true},
        {"de/by-kath/off.de.ics", true},
        {"us/ma-025/public.en.ics", true},
        {"zz/gone/public.xx.ics", true}, // a feed of a region no longer in the tables
        {"index.html", false},
        {"feeds.json", false},
        {"de/notes.ics", false},
        {"de/public.de.ics.bak", false},
        {"de/by/sub/public.de.ics", false},
        {"deu/public.de.ics", false},
        {"DE/public.de.ics", false},
        {"de/-by/public.de.ics", false},
        {"de/../public.de.ics", false},
        {"de/public.german.ics", false},
        {"de/.public.de.ics", false},
        {"de/some.de.ics", false},
        {"", false},
    };
    for (const auto& [path, feed] : cases)
        EXPECT_EQ(detail::IsFeedPath(path), feed) << path;
}

TEST(FeedTree, IsTheSameBytesEveryTimeInPathOrder)
{
    // Calls MakeFeedTree directly, since Tree would hand back the cached object and the comparison
    // would be of a tree with itself.
    const std::vector<TFeedFile> again =
        MakeFeedTree({.Years = {2026, 2037}, .BaseUrl = "https://example.org/holidays"});
    const std::vector<TFeedFile>& tree = Tree();
    ASSERT_EQ(again.size(), tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(again[i].Path, tree[i].Path);
        EXPECT_EQ(again[i].Body, tree[i].Body) << tree[i].Path;
        if (i > 0) {
            // Strictly less, so this also proves that no path occurs twice.
            EXPECT_LT(tree[i - 1].Path, tree[i].Path);
        }
    }
}

TEST(FeedTree, HasAFeedPerCountryRegionAreaKindsAndLanguageAtStablePaths)
{
    const std::vector<TFeedFile>& tree = Tree();
    // Germany: the country, 16 states and 6 areas; France: 13 codes; the USA: 56 and one area,
    // in English alone; Finland and Åland; the six countries without regions.
    constexpr std::size_t kUnitsTwoLanguages = (1 + 16 + 6) + (1 + 13) + (1 + 1) + 6;
    constexpr std::size_t kUnitsOneLanguage = 1 + 56 + 1;
    // Two-language units come to 23 + 14 + 2 + 6 = 45 and English-only ones to 58. Each has three
    // kinds sets, so there are 3 * (2 * 45 + 58) = 444 feeds, and index.html and feeds.json make
    // 446. A change to the region tables has to be carried into these sums.
    EXPECT_EQ(tree.size(), 3 * (2 * kUnitsTwoLanguages + kUnitsOneLanguage) + 2);
    const std::pair<std::string_view, bool> paths[] = {
        {"de/public.de.ics", true},
        {"de/by/all.en.ics", true},
        {"de/by-a/off.de.ics", true},
        {"de/sn-bz/public.en.ics", true},
        {"dk/off.da.ics", true},
        {"gl/public.da.ics", true}, // Greenland's own names are Danish
        {"no/all.nb.ics", true},
        {"se/all.sv.ics", true},
        {"fr/6ae/public.fr.ics", true},
        {"fi/01/all.fi.ics", true},
        {"is/public.is.ics", true},
        {"fo/off.en.ics", true},
        {"us/public.en.ics", true},
        {"us/ma-025/all.en.ics", true},
        {"index.html", true},
        {"feeds.json", true},
        {"dk/dk/public.da.ics", false}, // no region folder where a country has none
        {"gl/public.kl.ics", false},
    };
    for (const auto& [path, present] : paths)
        EXPECT_EQ(FileAt(tree, path) != nullptr, present) << path;
    for (const TFeedFile& file : tree) {
        if (file.Path == "index.html")
            EXPECT_EQ(file.ContentType, "text/html; charset=utf-8");
        else if (file.Path == "feeds.json")
            EXPECT_EQ(file.ContentType, "application/json");
        else {
            EXPECT_TRUE(detail::IsFeedPath(file.Path)) << file.Path;
            EXPECT_EQ(file.ContentType, "text/calendar; charset=utf-8");
        }
    }
}

TEST(FeedTree, PathsAndNamesStayWhenTheYearsMove)
{
    // Two years against the cached twelve, with no year in common outside 2030 and 2031, so a path
    // or name built from the range would differ.
    const std::vector<TFeedFile> later = MakeFeedTree({.Years = {2030, 2031}, .BaseUrl = ""});
    const std::vector<TFeedFile>& tree = Tree("");
    ASSERT_EQ(later.size(), tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i)
        EXPECT_EQ(later[i].Path, tree[i].Path);
    // Cuts out the NAME line together with the line break before it. That break keeps a longer
    // property name ending in NAME from matching, and at + 2 steps over it, as the search for the
    // end would otherwise stop where it began. If there is no NAME line, substr throws and the
    // test fails instead of comparing two empty texts.
    const auto nameLine = [](const std::string& body) {
        const std::size_t at = body.find("\r\nNAME:");
        return body.substr(at, body.find("\r\n", at + 2) - at);
    };
    EXPECT_EQ(nameLine(FileAt(later, "de/by/off.de.ics")->Body),
        nameLine(FileAt(tree, "de/by/off.de.ics")->Body));
}

// Every property of every component of every feed, as libical reads it; the parse errors it
// records as X-LIC-ERROR properties among them. (Not icalrestriction_check's iTIP rules: they
// want an ORGANIZER in every published event, which public holiday feeds do not carry.)
struct TParsed
{
    std::size_t Events = 0;
    std::vector<std::string> Errors;
    // Each value is the full content line as libical writes it, with name, parameters and closing
    // CRLF, such as "METHOD:PUBLISH\r\n". A property that occurs more than once keeps its last
    // line.
    std::map<std::string, std::string> Calendar; // property name: its line's value
    std::set<std::string> Transparencies;
};

TParsed Parsed(const std::string& text)
{
    TParsed parsed;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    if (calendar == nullptr) {
        // A text that gives no component at all is reported as an error too, so a caller that
        // checks Errors need not handle null.
        parsed.Errors.push_back("no calendar");
        return parsed;
    }
    // A lambda cannot name itself, so it is passed to itself as the second argument; the written
    // return type is needed because it is called inside its own body. The walk covers the calendar
    // and everything nested in it, as an error may sit on any level.
    const auto walk = [&](icalcomponent* component, auto& self) -> void {
        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
            if (icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY)
                parsed.Errors.emplace_back(icalproperty_get_xlicerror(p));
        }
        for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            self(c, self);
    };
    walk(calendar, walk);
    for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY)) {
        const char* name = icalproperty_get_property_name(p);
        // The _r form gives a string that the caller owns, hence the free once the map has its
        // copy.
        char* line = icalproperty_as_ical_string_r(p);
        parsed.Calendar[name] = line;
        std::free(line);
    }
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        ++parsed.Events;
    // Frees the nested components and properties as well. What parsed holds are copies, so nothing
    // in it points into the calendar.
    icalcomponent_free(calendar);
    return parsed;
}

TEST(FeedTree, EveryFeedParsesWithLibicalWithoutAnErrorAndMatchesItsEntry)
{
    const std::vector<TFeedFile>& tree = Tree();
    const auto json = nlohmann::json::parse(FileAt(tree, "feeds.json")->Body);
    EXPECT_EQ(json["years"], nlohmann::json::array({2026, 2037}));
    std::map<std::string, nlohmann::json> entries;
    for (const auto& entry : json["feeds"])
        entries[entry["path"].get<std::string>()] = entry;
    std::size_t feeds = 0;
    for (const TFeedFile& file : tree) {
        if (!file.Path.ends_with(".ics"))
            continue;
        ++feeds;
        SCOPED_TRACE(file.Path);
        const TParsed parsed = Parsed(file.Body);
        EXPECT_THAT(parsed.Errors, ::testing::IsEmpty());
        // Has to come before the lookup below: operator[] would add an empty entry for a missing
        // path and so upset the size comparison at the end.
        ASSERT_TRUE(entries.contains(file.Path));
        const nlohmann::json& entry = entries[file.Path];
        EXPECT_EQ(entry["events"].get<std::size_t>(), parsed.Events);
        EXPECT_GT(parsed.Events, 0u);
        EXPECT_EQ(entry["url"], "https://example.org/holidays/" + file.Path);
        // Compares the full line. libical folds lines over 75 octets when it writes them, so a
        // much longer base address here would put a break inside the expected text.
        EXPECT_EQ(parsed.Calendar.at("SOURCE"),
            "SOURCE;VALUE=URI:https://example.org/holidays/" + file.Path + "\r\n");
        EXPECT_EQ(parsed.Calendar.at("METHOD"), "METHOD:PUBLISH\r\n");
        EXPECT_EQ(
            parsed.Calendar.at("REFRESH-INTERVAL"), "REFRESH-INTERVAL;VALUE=DURATION:P1D\r\n");
        EXPECT_EQ(parsed.Calendar.count("NAME"), 1u);
        EXPECT_EQ(parsed.Calendar.count("DESCRIPTION"), 1u);
    }
    // Each feed was found among the entries above, so equal numbers mean that feeds.json lists no
    // path without a feed.
    EXPECT_EQ(entries.size(), feeds);
}

TEST(FeedTree, KindsSetsHoldWhatTheyName)
{
    const std::vector<TFeedFile>& tree = Tree();
    // Counts in the raw text, without libical, which is enough to compare the sizes of two feeds.
    const auto events = [&](std::string_view path) {
        return Count(FileAt(tree, path)->Body, "BEGIN:VEVENT");
    };
    // Sweden's eves are days off by custom, its half days are not: public < off < all.
    EXPECT_LT(events("se/public.sv.ics"), events("se/off.sv.ics"));
    EXPECT_LT(events("se/off.sv.ics"), events("se/all.sv.ics"));
    EXPECT_THAT(FileAt(tree, "se/off.sv.ics")->Body, HasSubstr("CATEGORIES:Holidays,defacto"));
    EXPECT_THAT(FileAt(tree, "se/off.sv.ics")->Body, Not(HasSubstr("CATEGORIES:Holidays,half")));
    EXPECT_THAT(FileAt(tree, "se/all.sv.ics")->Body, HasSubstr("CATEGORIES:Holidays,half"));
    EXPECT_THAT(
        FileAt(tree, "se/public.sv.ics")->Body, Not(HasSubstr("CATEGORIES:Holidays,defacto")));
    // A language is the names, not the events.
    EXPECT_EQ(events("de/by/all.de.ics"), events("de/by/all.en.ics"));
    EXPECT_THAT(FileAt(tree, "de/public.de.ics")->Body, HasSubstr("SUMMARY:Neujahr\r\n"));
    // The CRLF closes the name, so only a summary that is exactly Neujahr would match, not a
    // longer word beginning with it.
    EXPECT_THAT(FileAt(tree, "de/public.en.ics")->Body, Not(HasSubstr("SUMMARY:Neujahr\r\n")));
    // Twelve years of New Year's Day.
    EXPECT_EQ(Count(FileAt(tree, "de/public.de.ics")->Body, "SUMMARY:Neujahr\r\n"), 12u);
    EXPECT_THAT(FileAt(tree, "de/public.de.ics")->Body, HasSubstr("DTSTART;VALUE=DATE:20260101"));
    EXPECT_THAT(FileAt(tree, "de/public.de.ics")->Body, HasSubstr("DTSTART;VALUE=DATE:20371225"));
    // The colon ties the match to the start of a property value, so digits in the middle of some
    // other value do not count. Together with the two dates above it shows that both end years are
    // included and nothing lies beyond them.
    EXPECT_THAT(FileAt(tree, "de/public.de.ics")->Body, Not(HasSubstr(":2025")));
    EXPECT_THAT(FileAt(tree, "de/public.de.ics")->Body, Not(HasSubstr(":2038")));
}

TEST(FeedTree, PageLinksEveryFeedBothWaysAndEscapesItsText)
{
    const std::string& page = FileAt(Tree(), "index.html")->Body;
    for (const TFeedFile& file : Tree()) {
        if (!file.Path.ends_with(".ics"))
            continue;
        // The closing quote makes this the complete address, not the beginning of a longer one.
        // The webcal link is the same address with only the scheme changed.
        EXPECT_THAT(page, HasSubstr("href=\"https://example.org/holidays/" + file.Path + "\""));
        EXPECT_THAT(page, HasSubstr("href=\"webcal://example.org/holidays/" + file.Path + "\""));
    }
    for (const std::string_view client :
        {"Thunderbird", "GNOME Calendar", "Evolution", "Apple Calendar", "Outlook", "Google"})
        EXPECT_THAT(page, HasSubstr(client));
    EXPECT_THAT(page, HasSubstr("Bayern (Bavaria)"));
    EXPECT_THAT(page, Not(HasSubstr("<script")));
    // Without a base every link is relative and there is no webcal address to give.
    const std::string& relative = FileAt(Tree(""), "index.html")->Body;
    // The link begins with the path itself, without a leading slash, so it resolves against
    // wherever the page is placed.
    EXPECT_THAT(relative, HasSubstr("href=\"de/by/all.en.ics\""));
    EXPECT_THAT(relative, Not(HasSubstr("webcal:")));
    EXPECT_THAT(relative, Not(HasSubstr("SOURCE")));
    EXPECT_THAT(FileAt(Tree(""), "de/public.de.ics")->Body, Not(HasSubstr("SOURCE")));
}

TEST(FeedTree, BaseWithATrailingSlashGivesTheSameTree)
{
    const std::vector<TFeedFile> slashed =
        MakeFeedTree({.Years = {2026, 2037}, .BaseUrl = "https://example.org/holidays/"});
    ASSERT_EQ(slashed.size(), Tree().size());
    // Bodies are compared because the base is written into them; a doubled slash in any address
    // would show up here.
    for (std::size_t i = 0; i < slashed.size(); ++i)
        EXPECT_EQ(slashed[i].Body, Tree()[i].Body) << slashed[i].Path;
}

TEST(FeedTree, RefusesYearsAndBasesItCannotUse)
{
    // The limits are those of the text parser, but given as numbers they never pass through it, so
    // MakeFeedTree has to check them itself.
    EXPECT_THROW(MakeFeedTree({.Years = {2027, 2026}, .BaseUrl = ""}), std::invalid_argument);
    EXPECT_THROW(MakeFeedTree({.Years = {0, 2026}, .BaseUrl = ""}), std::invalid_argument);
    EXPECT_THROW(MakeFeedTree({.Years = {2026, 10000}, .BaseUrl = ""}), std::invalid_argument);
    EXPECT_THROW(
        MakeFeedTree({.Years = {2026, 2026}, .BaseUrl = "example.org"}), std::invalid_argument);
    // The quote and angle brackets would end the href attribute the base is written into. The
    // years are valid in this case and the one above, so the base alone causes the refusal.
    EXPECT_THROW(MakeFeedTree({.Years = {2026, 2026}, .BaseUrl = "https://x/\"><b>"}),
        std::invalid_argument);
}

} // namespace
} // namespace holidaycal
