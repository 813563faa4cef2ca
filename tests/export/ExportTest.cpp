/*
 * Checks the holiday exporters for text, CSV, JSON and iCalendar, partly byte by byte and partly
 * by reading the output back with nlohmann::json and libical. Records are built by hand or taken
 * from a TStdDato calendar through RecordsOf, and ExportText turns them into a string. The
 * iCalendar tests pass that string on to ParsedEvents, which returns plain TEvent values and
 * checks the properties common to the events on its way. Listings in text form spell their dates
 * by the process-wide FormatSettings(), so a test that compares them sets a locale first and puts
 * the saved one back at the end. Further tests cover the answers about regions, working days and
 * long weekends, and the lookup of names.
 */
#include <holidaycal/Export.h>
#include <holidaycal/FormatSettings.h>

#include "TextCases.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace holidaycal {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Names that need care: a comma and a quote, letters outside ASCII, spaces at either end.
// clang-format off
const std::vector<TExportRecord> kFixture = {
    {TCountryLocale::USA,     ComposeDate(2021, 1, 18), "Birthday of Martin Luther King, Jr.", "Say \"hi\"", TRules::Law},
    {TCountryLocale::Norway,  ComposeDate(2012, 4, 8),  "1. Påskedag ",                         " Easter Sunday", TRules::Fixed},
    {TCountryLocale::Denmark, ComposeDate(9999, 12, 31), "Nytårsaften\nog mere",                "New Year's Eve;x", TRules::Fixed},
};
// clang-format on

std::string ExportText(TExportFormat format, TLanguage language = TLanguage::hdNative,
    const std::vector<TExportRecord>& records = kFixture,
    std::string_view calendarName = "Test, calendar")
{
    // The calendar's name shows up only in iCalendar output; the expected CSV, JSON and text hold
    // no trace of it, so those tests can leave it at its default.
    std::ostringstream out;
    Export(out, format, language, records, calendarName);
    return out.str();
}

// A field is quoted only if it holds a comma, a quote or a line break, and a quote inside it is
// doubled: Say "hi" becomes "Say ""hi""". The semicolon in the last name and the outer spaces of
// the Easter names need no quotes and are kept. Records end in CRLF, while the line feed inside a
// name stays a bare LF.
TEST(Export, WritesCsvAfterRfc4180)
{
    EXPECT_EQ(ExportText(TExportFormat::Csv),
        "date,country,region,native,english,kind,time,where,key\r\n"
        "2021-01-18,US,,\"Birthday of Martin Luther King, Jr.\",\"Say \"\"hi\"\"\",public,,,\r\n"
        "2012-04-08,NO,,1. Påskedag , Easter Sunday,public,,,\r\n"
        "9999-12-31,DK,,\"Nytårsaften\nog mere\",New Year's Eve;x,public,,,\r\n");
}

TEST(Export, WritesJsonThatReadsBackExactly)
{
    const std::string text = ExportText(TExportFormat::Json);
    // The start is compared as text because parsing loses the layout: one record to a line,
    // indented by two spaces, with the date as the first member.
    EXPECT_THAT(text,
        StartsWith("[\n  {\"date\":\"2021-01-18\",\"country\":\"US\",\"region\":null,\"native\""));
    const auto array = nlohmann::json::parse(text);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), kFixture.size());
    const char* kDates[] = {"2021-01-18", "2012-04-08", "9999-12-31"};
    const char* kCountries[] = {"US", "NO", "DK"};
    for (std::size_t i = 0; i < kFixture.size(); ++i) {
        SCOPED_TRACE(i);
        // The nine members match the nine CSV columns. A value that a record lacks is written as
        // null and not left out, so a reader finds the same members in each object.
        EXPECT_EQ(array[i].size(), 9u);
        EXPECT_TRUE(array[i]["key"].is_null());
        EXPECT_EQ(array[i]["kind"], "public");
        EXPECT_TRUE(array[i]["time"].is_null());
        EXPECT_TRUE(array[i]["region"].is_null());
        EXPECT_EQ(array[i]["date"], kDates[i]);
        EXPECT_EQ(array[i]["country"], kCountries[i]);
        EXPECT_EQ(array[i]["native"], kFixture[i].NativeName);
        EXPECT_EQ(array[i]["english"], kFixture[i].EnglishName);
    }
    // Without records the result is still a valid JSON document, an empty array on one line.
    EXPECT_EQ(ExportText(TExportFormat::Json, TLanguage::hdNative, {}), "[]\n");
}

// A line is the date in the locale's long form, one space and the name in the chosen language. The
// second line shows two spaces before Easter Sunday because the name's own leading space is kept.
TEST(Export, WritesTheWindowsLinesAsText)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    EXPECT_EQ(ExportText(TExportFormat::Text, TLanguage::hdEnglish),
        "Monday, January 18, 2021 Say \"hi\"\n"
        "Sunday, April 8, 2012  Easter Sunday\n"
        "Friday, December 31, 9999 New Year's Eve;x\n");
    // The settings are shared by the whole process, so a test that left its locale behind would
    // change the dates of later ones. The check above is an EXPECT, which goes on after a failure,
    // so this line is still reached.
    FormatSettings() = saved;
}

// The bytes depend on what the caller gives, not on the process-wide settings of the moment.
TEST(Export, TakesItsDateTextFromTheCaller)
{
    // The global locale and the one passed in differ on purpose: a writer that looked at the
    // global one would give an English date here.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    std::ostringstream out;
    Export(out, TExportFormat::Text, TLanguage::hdEnglish, std::span(kFixture).first(1), "x",
        TFormatSettings::ForLocale("de_DE"));
    // The date comes out in German and the name in English: the format settings rule the date, the
    // TLanguage argument rules the name, and neither follows the other.
    EXPECT_EQ(out.str(), "Montag, 18. Januar 2021 Say \"hi\"\n");
    std::ostringstream later;
    TExportWriter writer(later, TExportFormat::Text, TLanguage::hdEnglish); // today's settings...
    FormatSettings() = TFormatSettings::ForLocale("da_DK"); // ...are kept, not read again
    writer.Write(kFixture[0]);
    writer.Finish();
    EXPECT_EQ(later.str(), "Monday, January 18, 2021 Say \"hi\"\n");
    FormatSettings() = saved;
}

// The region's code follows the country only if there is one, and a range of years shrinks to a
// single year when both ends are equal: 2026 and 2026 give "2026", 2025 and 2027 give "2025-2027".
// Years are not padded, so year 1 is written as "1".
TEST(Export, NamesAnExport)
{
    EXPECT_EQ(ExportName(TCountryLocale::Germany, "", 2026, 2026), "Holidays Germany 2026");
    EXPECT_EQ(ExportName(TCountryLocale::Germany, "DE-BY", 2025, 2027),
        "Holidays Germany DE-BY 2025-2027");
    EXPECT_EQ(ExportName(TCountryLocale::USA, "", 1, 9999), "Holidays USA 1-9999");
    EXPECT_THAT(ExportFormatNames(), ElementsAre("text", "csv", "json", "ics"));
}

// One VEVENT as text. A property the event lacks leaves its field empty, which is how a test tells
// an event that has a DURATION from one that has a DTEND.
struct TEvent
{
    std::string Uid, Summary, Start, End, Duration, Transp;
};

// kDataRevision as a UTC DATE-TIME: "20270103T000000Z".
std::string RevisionStamp()
{
    // The stamp takes 16 characters and the closing null for a year of four digits. It is built
    // from kDataRevision, so a new revision of the tables changes the expected value with no edit
    // here.
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02dT000000Z", kDataRevision.Year,
        kDataRevision.Month, kDataRevision.Day);
    return text;
}

// The calendar parsed back by libical.
std::vector<TEvent> ParsedEvents(const std::string& text, std::string* calendarName = nullptr)
{
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    // An EXPECT and an early return stand here because googletest's ASSERT macros work only in
    // functions that return void. A text that cannot be parsed thus fails the test and gives an
    // empty list.
    EXPECT_NE(calendar, nullptr);
    std::vector<TEvent> events;
    if (calendar == nullptr)
        return events;
    // Gives the first property of a kind in its iCalendar spelling, or an empty string if there is
    // none, so a missing property fails a comparison instead of passing a null pointer to
    // std::string. The result is copied at once because libical returns such strings in temporary
    // memory of its own.
    const auto property = [](icalcomponent* c, icalproperty_kind kind) {
        icalproperty* p = icalcomponent_get_first_property(c, kind);
        return p != nullptr ? std::string(icalproperty_get_value_as_string(p)) : std::string();
    };
    // The calendar's own properties are checked only for a caller that asks for the name. The name
    // is the first X- property found, so this relies on X-WR-CALNAME being written before the
    // other X- lines, the order that GivesTheCalendarItsProperties pins down.
    if (calendarName != nullptr) {
        icalproperty* x = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
        *calendarName = x != nullptr ? icalproperty_get_x(x) : "";
        EXPECT_EQ(property(calendar, ICAL_VERSION_PROPERTY), "2.0");
        EXPECT_EQ(property(calendar, ICAL_CALSCALE_PROPERTY), "GREGORIAN");
        EXPECT_FALSE(property(calendar, ICAL_PRODID_PROPERTY).empty());
    }
    // libical keeps the position of this walk inside the calendar component, so the body may look
    // into the event but must not start another walk over the calendar's components.
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // The line in the text may read "Holidays,public", but libical splits such a list into one
        // property per value, and the first of them is "Holidays" alone.
        EXPECT_EQ(property(e, ICAL_CATEGORIES_PROPERTY), "Holidays");
        // The tables' revision, never the clock, and the one version of each event there is.
        EXPECT_EQ(property(e, ICAL_DTSTAMP_PROPERTY), RevisionStamp());
        EXPECT_EQ(property(e, ICAL_LASTMODIFIED_PROPERTY), RevisionStamp());
        EXPECT_EQ(property(e, ICAL_SEQUENCE_PROPERTY), "0");
        EXPECT_EQ(property(e, ICAL_STATUS_PROPERTY), "CONFIRMED");
        // No event repeats by a rule: a holiday that returns next year is a separate event with
        // its own date.
        EXPECT_EQ(icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY), nullptr);
        // The summary is read through its typed getter, which gives the plain text. The helper
        // above would give the escaped spelling, with a backslash before the comma in "King, Jr.".
        icalproperty* summary = icalcomponent_get_first_property(e, ICAL_SUMMARY_PROPERTY);
        events.push_back({property(e, ICAL_UID_PROPERTY),
            summary != nullptr ? icalproperty_get_summary(summary) : "",
            property(e, ICAL_DTSTART_PROPERTY), property(e, ICAL_DTEND_PROPERTY),
            property(e, ICAL_DURATION_PROPERTY), property(e, ICAL_TRANSP_PROPERTY)});
    }
    // The events hold copies of their strings, so the component tree can be freed before they are
    // returned.
    icalcomponent_free(calendar);
    return events;
}

TEST(Export, WritesICalendarThatReadsBack)
{
    const std::string text = ExportText(TExportFormat::ICalendar);
    EXPECT_THAT(text, StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_THAT(text, ::testing::EndsWith("END:VCALENDAR\r\n"));
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20210118\r\n"), std::string::npos);
    // Asking for the name also turns on ParsedEvents' checks of VERSION, CALSCALE and PRODID. The
    // name itself is compared in the text, where its comma must carry a backslash.
    std::string name;
    const std::vector<TEvent> events = ParsedEvents(text, &name);
    EXPECT_NE(text.find("X-WR-CALNAME:Test\\, calendar\r\n"), std::string::npos);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Summary, "Birthday of Martin Luther King, Jr.");
    EXPECT_EQ(events[0].Start, "20210118");
    // DTEND is exclusive in iCalendar, so an all-day event on 18 January ends on the 19th.
    EXPECT_EQ(events[0].End, "20210119");
    // libical's reader drops a name's outer spaces, so they are checked in the text.
    EXPECT_EQ(events[1].Summary, "1. Påskedag");
    EXPECT_NE(text.find("SUMMARY:1. Påskedag \r\n"), std::string::npos);
    EXPECT_EQ(events[1].Start, "20120408");
    EXPECT_EQ(events[2].Summary, "Nytårsaften\nog mere");
    // 10000-01-01 cannot be written: the last day of 9999 lasts one day instead.
    EXPECT_EQ(events[2].Start, "99991231");
    EXPECT_EQ(events[2].End, "");
    EXPECT_EQ(events[2].Duration, "P1D");
    EXPECT_NE(ExportText(TExportFormat::ICalendar, TLanguage::hdEnglish)
                  .find("SUMMARY: Easter Sunday\r\n"),
        std::string::npos);
}

// The same holidays give the same bytes, and so the same UIDs; different holidays never share one.
TEST(Export, KeepsUidsStableAndDistinct)
{
    // The list covers both editions, the countries that have them and eleven years, so a clash
    // between countries, editions or years would show in the count of distinct UIDs below.
    std::vector<TExportRecord> records;
    for (const TRules rules : {TRules::Fixed, TRules::Law}) {
        for (int c = 0; c < kCountryCount; ++c) {
            // The fixed edition is listed only for countries with a designed table; the law
            // edition is listed for every country.
            if (rules == TRules::Fixed && !HasDesignedTable(static_cast<TCountryLocale>(c)))
                continue;
            // A fresh calendar for each country and edition keeps settings from carrying over;
            // inside the loop only the year changes.
            TStdDato calendar;
            calendar.SetCountry(static_cast<TCountryLocale>(c));
            calendar.SetRules(rules);
            for (int year = 2020; year <= 2030; ++year) {
                calendar.SetYear(year);
                for (TExportRecord& r : ExportRecordsOf(calendar))
                    records.push_back(std::move(r));
            }
        }
    }
    const std::string first = ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records);
    // The whole output is compared, not just the UIDs, so a time stamp from the clock or a random
    // part anywhere in the text could fail this.
    EXPECT_EQ(first, ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records));
    const std::vector<TEvent> events = ParsedEvents(first);
    // Later lines treat events[100] and records[100] as the same holiday, which needs one event
    // per record. The ASSERT stops the test before an index could run past the end.
    ASSERT_EQ(events.size(), records.size());
    std::set<std::string> uids;
    for (const TEvent& e : events)
        uids.insert(e.Uid);
    // A set drops repeated values, so equal sizes mean that no two records share a UID.
    EXPECT_EQ(uids.size(), records.size());
    // One holiday exported alone keeps the UID it had among the others.
    const std::vector<TEvent> alone =
        ParsedEvents(ExportText(TExportFormat::ICalendar, TLanguage::hdEnglish, {records[100]}));
    ASSERT_EQ(alone.size(), 1u);
    // The single export is in English and the long one in the native language, so this also shows
    // that the UID does not depend on the language.
    EXPECT_EQ(alone[0].Uid, events[100].Uid);
}

// The records of a calendar's years, in list order.
std::vector<TExportRecord> RecordsOf(const TCalendarSettings& settings, int from, int to)
{
    // Both ends count, so 2026 to 2026 gives one year, and a start after the end gives an empty
    // list. One calendar serves all the years, and only SetYear is called between them.
    std::vector<TExportRecord> records;
    TStdDato calendar;
    calendar.SetSettings(settings);
    for (int year = from; year <= to; ++year) {
        calendar.SetYear(year);
        for (TExportRecord& r : ExportRecordsOf(calendar))
            records.push_back(std::move(r));
    }
    return records;
}

// Each event's UID says its day, its place, its edition or kind and its holiday's key, and its
// TRANSP whether it takes the day off.
TEST(Export, GivesEachEventItsIdentity)
{
    using C = TCountryLocale;
    // All kinds are asked for only in the cases that need a bank day, a half day, a local day or
    // the like; the other cases leave Kinds at its default.
    const TKinds all = TKinds::All();
    // Settings and Year say which list to build, Uid which event to look for in it, and Transp
    // what that event must say. Other events in the list are not looked at.
    struct Case
    {
        TCalendarSettings Settings;
        int Year;
        std::string_view Uid, Transp;
    };
    // A UID is made of day, place, kind and key: Bavaria's Corpus Christi gives 20260604, de-by,
    // public, corpus-christi. The fixed edition writes "fixed" where the law edition writes the
    // kind. The place is the record's own, not the one asked for: FR-67 finds its day under
    // fr-6ae, and Bavaria still lists German Unity Day's kind of national day under de. One day
    // can differ by place, as the Augsburg festival is local in BY but public in BY-A. Half and
    // bank days are TRANSPARENT here, the others OPAQUE.
    const Case cases[] = {
        {{.Country = C::Germany, .Rules = TRules::Law, .MarkSunday = false}, 2026,
            "20261003-de-public-german-unity-day", "OPAQUE"},
        {{.Country = C::Germany, .Rules = TRules::Law, .Region = "BY", .MarkSunday = false}, 2026,
            "20260604-de-by-public-corpus-christi", "OPAQUE"},
        {{.Country = C::Germany,
             .Rules = TRules::Law,
             .Region = "BY-A",
             .Kinds = all,
             .MarkSunday = false},
            2026, "20260808-de-by-a-public-augsburg-peace-festival", "OPAQUE"},
        {{.Country = C::Germany,
             .Rules = TRules::Law,
             .Region = "BY",
             .Kinds = all,
             .MarkSunday = false},
            2026, "20260808-de-by-local-augsburg-peace-festival", "OPAQUE"},
        {{.Country = C::Germany, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2026,
            "20261224-de-half-christmas-eve", "TRANSPARENT"},
        {{.Country = C::Sweden, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2026,
            "20260619-se-defacto-midsummer-eve", "OPAQUE"},
        {{.Country = C::Sweden, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2026,
            "20260619-se-bank-midsummer-eve", "TRANSPARENT"},
        {{.Country = C::USA, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2025,
            "20251224-us-closure-christmas-eve", "OPAQUE"},
        {{.Country = C::USA, .Rules = TRules::Law, .MarkSunday = false}, 2021,
            "20211224-us-public-christmas-day-observed", "OPAQUE"},
        {{.Country = C::USA, .Rules = TRules::Law, .Region = "US-PR", .MarkSunday = false}, 2019,
            "20190107-us-pr-public-epiphany-observed", "OPAQUE"},
        {{.Country = C::France,
             .Rules = TRules::Law,
             .Region = "FR-67",
             .Kinds = all,
             .MarkSunday = false},
            2026, "20261226-fr-6ae-public-saint-stephens-day", "OPAQUE"},
        {{.Country = C::France, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2025,
            "20251226-fr-bank-saint-stephens-day", "TRANSPARENT"},
        {{.Country = C::Germany, .MarkSunday = false}, 2026, "20261003-de-fixed-german-unity-day",
            "OPAQUE"},
        {{.Country = C::Norway}, 2026, "20260104-no-fixed-sunday", "OPAQUE"},
    };
    for (const Case& c : cases) {
        // Each case builds a full year's list and searches it, so the event must come out of the
        // real tables. The ASSERT on the result comes before e is dereferenced.
        const std::vector<TEvent> events = ParsedEvents(ExportText(
            TExportFormat::ICalendar, TLanguage::hdNative, RecordsOf(c.Settings, c.Year, c.Year)));
        const auto e = std::find_if(
            events.begin(), events.end(), [&](const TEvent& x) { return x.Uid == c.Uid; });
        ASSERT_NE(e, events.end()) << c.Uid;
        EXPECT_EQ(e->Transp, c.Transp) << c.Uid;
    }
    // An own day: its mark in place of the kind, named by its name; an own working day leaves the
    // time free.
    TExportRecord closed {C::Denmark, ComposeDate(2026, 12, 28), "Lukket", "Lukket", TRules::Law};
    // The two records differ in nothing but their mark, so any difference between their UIDs or
    // TRANSP values comes from it.
    closed.Own = TOwnMark::Closed;
    TExportRecord open = closed;
    open.Own = TOwnMark::Open;
    const std::vector<TEvent> own =
        ParsedEvents(ExportText(TExportFormat::ICalendar, TLanguage::hdNative, {closed, open}));
    ASSERT_EQ(own.size(), 2u);
    // These records have no Key, so the UID ends in "name-" and 16 hexadecimal digits instead of a
    // readable key. The digits are matched by pattern only, as their value is not the point of the
    // test.
    EXPECT_THAT(own[0].Uid, ::testing::MatchesRegex("20261228-dk-closed-name-[0-9a-f]{16}"));
    // The tail from "name-" on is taken from the first UID, so the second must have the same
    // digits and may differ only in "open" for "closed".
    EXPECT_EQ(own[1].Uid, "20261228-dk-open-" + own[0].Uid.substr(own[0].Uid.find("name-")));
    EXPECT_EQ(own[0].Transp, "OPAQUE");
    EXPECT_EQ(own[1].Transp, "TRANSPARENT");
}

// A UID names its holiday, never its names or the years around it: a rename or a translation
// keeps it, a later window keeps every UID of the years it shares, and in every list of every
// region, area and kind each UID is an iana-token that names one event.
TEST(Export, KeepsEveryUidAcrossRenamesAndWindows)
{
    // The area's largest set of kinds is used so that the rename is tried on local, half and bank
    // days too, not just on public ones.
    const TCalendarSettings germany = {.Country = TCountryLocale::Germany,
        .Rules = TRules::Law,
        .Region = "BY",
        .Kinds = TKinds::All(),
        .MarkSunday = false};
    std::vector<TExportRecord> records = RecordsOf(germany, 2026, 2026);
    const std::vector<TEvent> before =
        ParsedEvents(ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records));
    // Only the native name is changed, and the list is then exported in English, so one comparison
    // covers a rename and a translation. The order of the records stays the same, which is why the
    // UIDs can be compared index by index.
    for (TExportRecord& r : records)
        r.NativeName += " (renamed)";
    const std::vector<TEvent> renamed =
        ParsedEvents(ExportText(TExportFormat::ICalendar, TLanguage::hdEnglish, records));
    ASSERT_EQ(renamed.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(renamed[i].Uid, before[i].Uid);
    // The same through the record's own setter.
    TStdDato calendar(germany, 2026);
    // The counts must agree before calendar[0] can be taken for the holiday behind before[0].
    ASSERT_EQ(calendar.Count(), static_cast<int>(before.size()));
    // Here the new name goes into the calendar itself and a record is made from it afterwards, so
    // the path through ExportRecordOf must keep the identity as well.
    calendar[0].SetNativeName("Neues Jahr");
    EXPECT_EQ(ParsedEvents(ExportText(TExportFormat::ICalendar, TLanguage::hdNative,
                               {ExportRecordOf(calendar, calendar[0])}))
                  .at(0)
                  .Uid,
        before[0].Uid);

    // Exports the years from..to but keeps only events that start in 2028 to 2030. DTSTART begins
    // with a four-digit year, so comparing four characters as text orders them like numbers:
    // "20280101" is in, "20310101" is out. The map holds the summary too, so a UID that moved to
    // another holiday would also fail the comparison.
    const auto uidsFrom2028To2030 = [](const TCalendarSettings& settings, int from, int to) {
        std::map<std::string, std::string> uids; // UID -> summary
        for (const TEvent& e : ParsedEvents(ExportText(
                 TExportFormat::ICalendar, TLanguage::hdNative, RecordsOf(settings, from, to)))) {
            if (e.Start.compare(0, 4, "2028") >= 0 && e.Start.compare(0, 4, "2030") <= 0)
                uids.emplace(e.Uid, e.Summary);
        }
        return uids;
    };
    // Germany with a region and the USA with a state are tried, both with all kinds and without
    // marked Sundays.
    for (const TCalendarSettings& settings : {germany,
             TCalendarSettings {.Country = TCountryLocale::USA,
                               .Rules = TRules::Law,
                               .Region = "US-TX",
                               .Kinds = TKinds::All(),
                               .MarkSunday = false}}) {
        // The windows 2026-2030 and 2028-2035 share the years 2028 to 2030. In the first they
        // stand at the end and in the second at the start, so a UID that counted years or events
        // from the start of the list would differ.
        const auto early = uidsFrom2028To2030(settings, 2026, 2030);
        // Without a lower bound two empty maps would compare equal and the test would prove
        // nothing.
        EXPECT_GT(early.size(), 30u);
        EXPECT_EQ(early, uidsFrom2028To2030(settings, 2028, 2035));
    }

    for (const TCountryLocale country : Countries()) {
        // The empty string stands for the country as a whole; the codes of its regions and then of
        // its areas follow.
        std::vector<std::string> places = {""};
        for (const TRegion& r : Regions(country))
            places.emplace_back(r.Code);
        for (const TRegion& a : Areas(country))
            places.emplace_back(a.Code);
        for (const std::string& place : places) {
            for (const TRules rules : {TRules::Fixed, TRules::Law}) {
                // The fixed edition is listed only for a whole country that has a designed table,
                // so any place with a code goes through the law edition alone.
                if (rules == TRules::Fixed && (!place.empty() || !HasDesignedTable(country)))
                    continue;
                // MarkSunday is not set here, unlike in the cases above, so its default applies
                // and marked Sundays, where there are any, must have distinct UIDs as well.
                TCalendarSettings settings {.Country = country,
                    .Rules = rules,
                    .Region = place,
                    .Kinds = rules == TRules::Law ? TKinds::All() : TKinds()};
                const std::vector<TEvent> events = ParsedEvents(ExportText(TExportFormat::ICalendar,
                    TLanguage::hdNative, RecordsOf(settings, 2012, 2030)));
                std::set<std::string> uids;
                for (const TEvent& e : events) {
                    // insert reports false for a value that is already there, so a repeated UID is
                    // named in the message at the place where it comes up again.
                    EXPECT_TRUE(uids.insert(e.Uid).second) << e.Uid << " twice";
                    // Eight digits of the day, then one or more groups of a hyphen and lower-case
                    // letters or digits. A capital, a space, a letter outside ASCII or two hyphens
                    // in a row would fail.
                    EXPECT_THAT(e.Uid, ::testing::MatchesRegex("[0-9]{8}(-[a-z0-9]+)+"));
                    EXPECT_LT(e.Uid.size(), 255u);
                    // "name-" marks a UID made from a holiday's name because it has no key. Such a
                    // UID would change with a rename, so a holiday added to the tables without a
                    // key fails here.
                    EXPECT_EQ(e.Uid.find("name-"), std::string::npos) << e.Uid;
                }
            }
        }
    }
}

// A region's own holiday says its region in every format but text, and never shares a UID with
// the national holiday of its day and name.
TEST(Export, CarriesTheRegion)
{
    // The two records are equal but for the region, so it alone must keep their UIDs apart.
    // Neither has a key, which is why "name-" appears in both.
    const std::vector<TExportRecord> records = {
        {TCountryLocale::Germany, ComposeDate(2026, 1, 6), "Heilige Drei Könige", "Epiphany",
            TRules::Law, "DE-BY"},
        {TCountryLocale::Germany, ComposeDate(2026, 1, 6), "Heilige Drei Könige", "Epiphany",
            TRules::Law},
    };
    EXPECT_EQ(ExportText(TExportFormat::Csv, TLanguage::hdNative, records),
        "date,country,region,native,english,kind,time,where,key\r\n"
        "2026-01-06,DE,DE-BY,Heilige Drei Könige,Epiphany,public,,,\r\n"
        "2026-01-06,DE,,Heilige Drei Könige,Epiphany,public,,,\r\n");
    const auto json =
        nlohmann::json::parse(ExportText(TExportFormat::Json, TLanguage::hdNative, records));
    EXPECT_EQ(json[0]["region"], "DE-BY");
    EXPECT_TRUE(json[1]["region"].is_null());
    const std::string ics = ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records);
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    std::vector<std::string> uids, categories;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        uids.push_back(icalcomponent_get_uid(e));
        // Collects the values that libical split from one CATEGORIES line and joins them with a
        // bar: "Holidays,public" comes back as "Holidays|public".
        std::string all;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(e, ICAL_CATEGORIES_PROPERTY))
            all += std::string(all.empty() ? "" : "|") + icalproperty_get_categories(p);
        categories.push_back(all);
    }
    icalcomponent_free(calendar);
    ASSERT_EQ(uids.size(), 2u);
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_THAT(uids[0], StartsWith("20260106-de-by-public-name-"));
    EXPECT_THAT(uids[1], StartsWith("20260106-de-public-name-"));
    EXPECT_EQ(categories[1], "Holidays|public");
    EXPECT_NE(categories[0].find("DE-BY"), std::string::npos) << categories[0];
    // In the text the region is the last value of the same line. The national record's line ends
    // after its kind, as the comparison with "Holidays|public" shows.
    EXPECT_NE(ics.find("CATEGORIES:Holidays,public,DE-BY\r\n"), std::string::npos);
}

// Records of the other kinds say their kind in every format, a half day's time and where a local
// day holds; a text line joins the kinds of one day and name.
TEST(Export, CarriesTheKindAndTime)
{
    using K = THolidayKind;
    // Five records make the smallest list with each feature: a timed half day, one day and name
    // under two kinds, a time that is words and not a clock time, and a local day in a region.
    std::vector<TExportRecord> records = {
        {TCountryLocale::Germany, ComposeDate(2026, 12, 24), "Heiligabend", "Christmas Eve",
            TRules::Law, "", K::Half, "14:00"},
        {TCountryLocale::Sweden, ComposeDate(2026, 6, 19), "Midsommarafton", "Midsummer Eve",
            TRules::Law, "", K::Defacto},
        {TCountryLocale::Sweden, ComposeDate(2026, 6, 19), "Midsommarafton", "Midsummer Eve",
            TRules::Law, "", K::Bank},
        {TCountryLocale::USA, ComposeDate(2015, 12, 24), "Christmas Eve (half-day closing)",
            "Christmas Eve (half-day closing)", TRules::Law, "", K::Closure, "last half"},
        {TCountryLocale::Germany, ComposeDate(2026, 8, 8), "Augsburger Hohes Friedensfest",
            "Augsburg Peace Festival", TRules::Law, "DE-BY", K::Local},
    };
    // Only the last record says where it holds and has a key, so the others show how each format
    // writes these two when they are empty.
    records.back().WhereNative = "Stadt Augsburg";
    records.back().WhereEnglish = "City of Augsburg";
    records.back().Key = "augsburg-peace-festival";
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    // Five records give four lines, since the two for Midsommarafton become "[defacto, bank]". The
    // clock time 14:00 is shown but "last half" is not, and the place follows its kind after a
    // colon. Lines keep the order of the records: the one of 2015 stays after those of 2026.
    EXPECT_EQ(ExportText(TExportFormat::Text, TLanguage::hdNative, records),
        "Thursday, December 24, 2026 Heiligabend [half 14:00]\n"
        "Friday, June 19, 2026 Midsommarafton [defacto, bank]\n"
        "Thursday, December 24, 2015 Christmas Eve (half-day closing) [closure]\n"
        "Saturday, August 8, 2026 Augsburger Hohes Friedensfest [local: Stadt Augsburg]\n");
    EXPECT_THAT(ExportText(TExportFormat::Text, TLanguage::hdEnglish, records),
        ::testing::EndsWith("Augsburg Peace Festival [local: City of Augsburg]\n"));
    FormatSettings() = saved;
    EXPECT_EQ(ExportText(TExportFormat::Csv, TLanguage::hdNative, records),
        "date,country,region,native,english,kind,time,where,key\r\n"
        "2026-12-24,DE,,Heiligabend,Christmas Eve,half,14:00,,\r\n"
        "2026-06-19,SE,,Midsommarafton,Midsummer Eve,defacto,,,\r\n"
        "2026-06-19,SE,,Midsommarafton,Midsummer Eve,bank,,,\r\n"
        "2015-12-24,US,,Christmas Eve (half-day closing),Christmas Eve (half-day closing),closure,"
        "last half,,\r\n"
        "2026-08-08,DE,DE-BY,Augsburger Hohes Friedensfest,Augsburg Peace Festival,local,,"
        "Stadt Augsburg,augsburg-peace-festival\r\n");
    // JSON hands the time on as the text it was given, so a reader must expect "last half" as well
    // as "14:00".
    const auto json =
        nlohmann::json::parse(ExportText(TExportFormat::Json, TLanguage::hdNative, records));
    EXPECT_EQ(json[0]["kind"], "half");
    EXPECT_EQ(json[0]["time"], "14:00");
    EXPECT_TRUE(json[1]["time"].is_null());
    EXPECT_EQ(json[3]["time"], "last half");
    EXPECT_TRUE(json[0]["where"].is_null());
    EXPECT_EQ(json[4]["where"], "Stadt Augsburg");
    EXPECT_TRUE(json[0]["key"].is_null());
    EXPECT_EQ(json[4]["key"], "augsburg-peace-festival");
    EXPECT_NE(ExportText(TExportFormat::Json, TLanguage::hdNative, records)
                  .find("\"where\":\"Stadt Augsburg\",\"key\":\"augsburg-peace-festival\"}"),
        std::string::npos)
        << "the key comes last";
    // iCalendar: a timed half day from its time to midnight, in floating time; the rest all day;
    // one UID per kind.
    const std::string ics = ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records);
    // A time without a final Z and without a zone is floating, so it means 14:00 wherever the
    // calendar is read. The end is midnight at the start of the 25th.
    EXPECT_NE(ics.find("DTSTART:20261224T140000\r\nDTEND:20261225T000000\r\n"), std::string::npos)
        << ics;
    // "last half" gives no hour to start from, so this record becomes an all-day event like those
    // without a time.
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20151224\r\nDTEND;VALUE=DATE:20151225\r\n"),
        std::string::npos);
    EXPECT_NE(ics.find("CATEGORIES:Holidays,local,DE-BY\r\n"), std::string::npos);
    EXPECT_NE(ics.find("LOCATION:Stadt Augsburg\r\n"), std::string::npos);
    // The second search starts just behind the first hit, so this demands exactly one LOCATION
    // line: records without a place must not get an empty one.
    EXPECT_EQ(ics.find("LOCATION:", ics.find("LOCATION:") + 1), std::string::npos);
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    std::set<std::string> uids;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        uids.insert(icalcomponent_get_uid(e));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(start.zone == nullptr && !icaltime_is_utc(start));
    }
    icalcomponent_free(calendar);
    // Five UIDs for five records means that the Swedish eve has one for each of its two kinds,
    // though day, country and name are the same.
    EXPECT_EQ(uids.size(), records.size());
}

// Two day numbers far outside the range that can be encoded and one that is not a number. Write
// must throw EConvertError with exactly the text of kBadEncode, in CSV, a format that would
// otherwise have to write some date.
TEST(Export, RejectsRecordsWithoutADay)
{
    for (const double date : {-700'000.0, 3'000'000.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(date);
        std::ostringstream out;
        TExportWriter writer(out, TExportFormat::Csv, TLanguage::hdNative);
        EXPECT_THAT(
            [&] {
                writer.Write({TCountryLocale::France, date, "a", "b", TRules::Fixed});
            },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

TEST(Export, NamesFormatsAndCountries)
{
    EXPECT_EQ(ExportFormatFromName("ics"), TExportFormat::ICalendar);
    // A format's name must match in its exact letter case, unlike the countries further down,
    // which are found as "Gl" or "FRANCE".
    EXPECT_EQ(ExportFormatFromName("CSV"), std::nullopt);
    EXPECT_EQ(ExportFormatName(TExportFormat::Json), "json");
    // Each row names its own format both ways, and the name list follows the rows.
    ASSERT_EQ(ExportFormats().size(), ExportFormatNames().size());
    std::set<std::string_view> suffixes;
    for (std::size_t i = 0; i < ExportFormats().size(); ++i) {
        const TExportFormatInfo& format = ExportFormats()[i];
        SCOPED_TRACE(std::string(format.Name));
        // A row's position equals the value of its enumerator, so a format can serve as an index
        // into the table. A new format therefore goes at the same place in both.
        EXPECT_EQ(static_cast<std::size_t>(format.Format), i);
        EXPECT_EQ(ExportFormatFromName(format.Name), format.Format);
        EXPECT_EQ(ExportFormatNames()[i], format.Name);
        EXPECT_FALSE(format.Label.empty());
        // Two formats with the same file suffix could not be told apart by a file's name, so the
        // suffixes must be unique.
        EXPECT_TRUE(suffixes.insert(format.Suffix).second);
    }
    EXPECT_EQ(ExportFormats()[3].Label, "iCalendar");
    EXPECT_EQ(ExportFormats()[0].Suffix, "txt");
    struct Case
    {
        const char* Text;
        std::optional<TCountryLocale> Country;
    };
    // A country is found by its two-letter code or its English name, in any letter case and with
    // spaces inside. Other text gives nullopt: the empty string, "UK", and a native name such as
    // "Deutschland".
    const Case kCases[] = {
        {"dk", TCountryLocale::Denmark},
        {"Gl", TCountryLocale::Greenland},
        {"usa", TCountryLocale::USA},
        {"FRANCE", TCountryLocale::France},
        {"faroe islands", TCountryLocale::FaroeIslands},
        {"fo", TCountryLocale::FaroeIslands},
        {"UK", std::nullopt},
        {"", std::nullopt},
        {"Deutschland", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CountryFromText(c.Text), c.Country);
    }
    // The value one past the last country gives an empty code and no exception.
    EXPECT_EQ(CountryCode(static_cast<TCountryLocale>(kCountryCount)), "");
}

// The answers about regions and working days, in each format they have.
TEST(Export, WritesRegionsAndWorkingDays)
{
    // The first region has a comma and quotes in its names, so CSV and JSON must escape them. The
    // second has the same name in both languages.
    const TRegion regions[] = {
        {"XX-A", "Nord, Süd", "North \"and\" South"},
        {"XX-BBB", "Bee", "Bee"},
    };
    // The exporters write these values as given and do not work them out, but they are plausible:
    // January 2026 has 22 weekdays, less the 1st and the 6th makes 20. The holidays stand out of
    // date order on purpose, and the JSON below keeps that order.
    TWorkingDayCount count {ComposeDate(2026, 1, 1), ComposeDate(2026, 1, 31), 20, {}};
    count.Holidays = {
        {TCountryLocale::Germany, ComposeDate(2026, 1, 6), "Heilige Drei Könige", "Epiphany",
            TRules::Law, "DE-BY"},
        {TCountryLocale::Germany, ComposeDate(2026, 1, 1), "Neujahr", "New Year's Day",
            TRules::Law},
    };
    // A sum may go backwards: ten working days before 13 May 2026 is 28 April if 1 May is off as
    // well as the weekends.
    const TWorkingDaySum sum {ComposeDate(2026, 5, 13), -10, ComposeDate(2026, 4, 28)};
    TLongWeekends weekends;
    // Both ends of a run count, so Friday 3 April to Monday 6 April is 4 days. A bridge has just
    // its one day and the length of the run that taking it off makes: 15 May is a Friday, and 4
    // days are Thursday to Sunday.
    weekends.Runs = {{ComposeDate(2026, 4, 3), ComposeDate(2026, 4, 6), 4}};
    weekends.Bridges = {{ComposeDate(2026, 5, 15), 4}};
    // Write hides the different signatures of the four exporters behind one type, so a single loop
    // can run the whole table.
    struct Case
    {
        const char* What;
        TExportFormat Format;
        std::function<void(std::ostream&)> Write;
        std::string Expected;
    };
    using F = TExportFormat;
    // Each of these helpers returns a function that writes one answer in one format. The format is
    // captured by value because the parameter is gone once the helper returns; the data is
    // captured by reference and lives until the end of the test.
    const auto ofRegions = [&](F format) {
        return [&, format](std::ostream& out) { ExportRegions(out, format, regions); };
    };
    const auto ofCount = [&](F format) {
        return [&, format](std::ostream& out) {
            ExportWorkingDayCount(out, format, TLanguage::hdEnglish, count);
        };
    };
    const auto ofSum = [&](F format) {
        return [&, format](std::ostream& out) { ExportWorkingDaySum(out, format, sum); };
    };
    const auto ofWeekends = [&](F format) {
        return [&, format](std::ostream& out) { ExportLongWeekends(out, format, 2026, weekends); };
    };
    // In text the codes are padded to the longest and two spaces more: XX-BBB has 6 characters, so
    // names start after 8. The English name follows in parentheses only if it differs. CSV gives a
    // count without its holidays, which only JSON lists, and writes a bridge with the same day as
    // first and last so that it fits the columns of a run. JSON here puts each member on its own
    // line, unlike a holiday listing.
    const Case cases[] = {
        {"regions", F::Text, ofRegions(F::Text),
            "XX-A    Nord, Süd (North \"and\" South)\nXX-BBB  Bee\n"},
        {"regions", F::Csv, ofRegions(F::Csv),
            "code,native,english,parent\r\nXX-A,\"Nord, Süd\",\"North \"\"and\"\" South\",\r\n"
            "XX-BBB,Bee,Bee,\r\n"},
        {"regions", F::Json, ofRegions(F::Json),
            "[\n  {\n    \"code\": \"XX-A\",\n    \"native\": \"Nord, Süd\",\n    \"english\": "
            "\"North \\\"and\\\" South\",\n    \"parent\": null\n  },\n  {\n    \"code\": "
            "\"XX-BBB\",\n"
            "    \"native\": \"Bee\",\n    \"english\": \"Bee\",\n    \"parent\": null\n  }\n]\n"},
        {"count", F::Text, ofCount(F::Text), "20\n"},
        {"count", F::Csv, ofCount(F::Csv), "from,to,working_days\r\n2026-01-01,2026-01-31,20\r\n"},
        {"count", F::Json, ofCount(F::Json),
            "{\n  \"from\": \"2026-01-01\",\n  \"to\": \"2026-01-31\",\n  \"working_days\": 20,\n  "
            "\"holidays\": [\n    {\n      \"date\": \"2026-01-06\",\n      \"region\": "
            "\"DE-BY\",\n"
            "      \"name\": \"Epiphany\"\n    },\n    {\n      \"date\": \"2026-01-01\",\n      "
            "\"region\": null,\n      \"name\": \"New Year's Day\"\n    }\n  ]\n}\n"},
        {"sum", F::Text, ofSum(F::Text), "2026-04-28\n"},
        {"sum", F::Csv, ofSum(F::Csv), "from,working_days,date\r\n2026-05-13,-10,2026-04-28\r\n"},
        {"sum", F::Json, ofSum(F::Json),
            "{\n  \"from\": \"2026-05-13\",\n  \"working_days\": -10,\n  \"date\": "
            "\"2026-04-28\"\n}\n"},
        {"weekends", F::Text, ofWeekends(F::Text),
            "2026-04-03 to 2026-04-06: 4 days off\nbridge day 2026-05-15: 4 days off with it\n"},
        {"weekends", F::Csv, ofWeekends(F::Csv),
            "kind,first,last,days\r\nrun,2026-04-03,2026-04-06,4\r\n"
            "bridge,2026-05-15,2026-05-15,4\r\n"},
        {"weekends", F::Json, ofWeekends(F::Json),
            "{\n  \"year\": 2026,\n  \"runs\": [\n    {\n      \"first\": \"2026-04-03\",\n      "
            "\"last\": \"2026-04-06\",\n      \"days\": 4\n    }\n  ],\n  \"bridges\": [\n    {\n  "
            "    "
            "\"date\": \"2026-05-15\",\n      \"days\": 4\n    }\n  ]\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.What) + " " + std::string(ExportFormatName(c.Format)));
        std::ostringstream out;
        c.Write(out);
        EXPECT_EQ(out.str(), c.Expected);
    }
    // An area stands indented under its region, and names it.
    const TRegion withArea[] = {{"XX-A", "A", "A"}, {"XX-A-B", "Bee", "Bee", "XX-A"}};
    std::ostringstream text, csv, json;
    // The area's indent of two counts towards the column: 2 and 6 for "XX-A-B" and two spaces make
    // 10, so "XX-A" is followed by six spaces.
    ExportRegions(text, F::Text, withArea);
    EXPECT_EQ(text.str(), "XX-A      A\n  XX-A-B  Bee\n");
    ExportRegions(csv, F::Csv, withArea);
    EXPECT_EQ(csv.str(), "code,native,english,parent\r\nXX-A,A,A,\r\nXX-A-B,Bee,Bee,XX-A\r\n");
    ExportRegions(json, F::Json, withArea);
    EXPECT_EQ(nlohmann::json::parse(json.str())[1]["parent"], "XX-A");
    // Each format has them or refuses them whole, as its row in the table says.
    const std::function<std::function<void(std::ostream&)>(F)> answers[] = {
        ofRegions, ofCount, ofSum, ofWeekends};
    // Runs each answer in each format and takes the expectation from the row's Answers flag, so a
    // new format is covered as soon as it has a row.
    for (const TExportFormatInfo& format : ExportFormats()) {
        SCOPED_TRACE(std::string(format.Name));
        for (const auto& of : answers) {
            std::ostringstream out;
            if (format.Answers) {
                EXPECT_NO_THROW(of(format.Format)(out));
            } else {
                EXPECT_THROW(of(format.Format)(out), std::invalid_argument);
                // A refusal must come before the first byte, so that a caller who gets the
                // exception is not left with half an answer in the stream.
                EXPECT_EQ(out.str(), "");
            }
        }
    }
}

// A region's names and a working day's holiday names are carried as a holiday's are.
TEST(Export, TreatsRegionAndHolidayNamesAsRecordsAreTreated)
{
    // Each text case gives one name and the form expected of it in each format, so the rules for
    // awkward names are kept in one table for regions, working days and records.
    for (const testing::TTextCase& c : testing::kTextCases) {
        SCOPED_TRACE(::testing::PrintToString(c.Name));
        const TRegion regions[] = {{"XX-A", c.Name, "e"}};
        std::ostringstream text, csv, json, count;
        ExportRegions(text, TExportFormat::Text, regions);
        EXPECT_EQ(text.str(), "XX-A  " + std::string(c.Text) + " (e)\n");
        ExportRegions(csv, TExportFormat::Csv, regions);
        // The table's CSV form comes without the enclosing quotes, and this test adds them only
        // for a CR or an LF. A new case with a comma or a quote in its name would need more here.
        const bool quoted = c.Csv.find_first_of("\r\n") != std::string_view::npos;
        const std::string field = quoted ? "\"" + std::string(c.Csv) + "\"" : std::string(c.Csv);
        EXPECT_EQ(csv.str(), "code,native,english,parent\r\nXX-A," + field + ",e,\r\n");
        ExportRegions(json, TExportFormat::Json, regions);
        // Parsing has already undone the JSON escapes, so the value is compared with plain text
        // and not with the escaped spelling.
        EXPECT_EQ(nlohmann::json::parse(json.str())[0]["native"], c.Json);
        // A count over a single day, with the case's name on its only holiday. Only JSON is
        // checked because the other forms of a count do not list the holidays.
        const TWorkingDayCount days {ComposeDate(2026, 1, 1), ComposeDate(2026, 1, 1), 0,
            {{TCountryLocale::Denmark, ComposeDate(2026, 1, 1), c.Name, "e", TRules::Law}}};
        ExportWorkingDayCount(count, TExportFormat::Json, TLanguage::hdNative, days);
        EXPECT_EQ(nlohmann::json::parse(count.str())["holidays"][0]["name"], c.Json);
    }
}

// Every line ends in CRLF and holds no other control character but the tab, at most 75 octets,
// each line well-formed UTF-8 on its own, so that no fold splits a character.
void ExpectWellFormedLines(const std::string& text)
{
    // The last line must be ended as well, and the loop below relies on that: from any start
    // within the text it finds another CRLF. The ASSERTs leave only this helper, so the calling
    // test goes on.
    ASSERT_TRUE(text.ends_with("\r\n"));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string_view line = std::string_view(text).substr(start, end - start);
        SCOPED_TRACE(std::string(line));
        // The limit leaves out the line break but includes the space that opens a folded line.
        EXPECT_LE(line.size(), 75u);
        for (std::size_t i = 0; i < line.size();) {
            // Utf8SequenceLength gives 0 for bytes that are not well formed. The ASSERT reports
            // them and also keeps the loop from standing still, since i would grow by 0. A
            // character cut by a fold shows up here, as each line is checked by itself.
            const std::size_t length = Utf8SequenceLength(line.substr(i));
            ASSERT_GT(length, 0u) << "at octet " << i;
            const auto byte = static_cast<unsigned char>(line[i]);
            EXPECT_TRUE(byte >= 0x20 || byte == '\t') << "control " << int(byte);
            EXPECT_NE(byte, 0x7f);
            i += length;
        }
        start = end + 2;
    }
}

TEST(Export, TreatsNamesAlikeInEveryFormat)
{
    const TFormatSettings saved = FormatSettings();
    // A fixed locale is needed only for the text form, whose lines begin with a written-out date;
    // the other three formats give the date as digits.
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    for (const testing::TTextCase& c : testing::kTextCases) {
        SCOPED_TRACE(::testing::PrintToString(c.Name));
        // The same name is used as native and as English name, so both fields of a CSV or JSON
        // record must be treated alike.
        const std::vector<TExportRecord> records {
            {TCountryLocale::Denmark, ComposeDate(2026, 1, 1), c.Name, c.Name, TRules::Fixed}};
        EXPECT_EQ(ExportText(TExportFormat::Text, TLanguage::hdNative, records),
            "Thursday, January 1, 2026 " + std::string(c.Text) + "\n");
        // As in the test of the regions, quotes are expected only around a field that holds a CR
        // or an LF.
        const bool quoted = c.Csv.find_first_of("\r\n") != std::string_view::npos;
        const std::string field = quoted ? "\"" + std::string(c.Csv) + "\"" : std::string(c.Csv);
        EXPECT_EQ(ExportText(TExportFormat::Csv, TLanguage::hdNative, records),
            "date,country,region,native,english,kind,time,where,key\r\n2026-01-01,DK,," + field
                + "," + field + ",public,,,\r\n");
        const auto json =
            nlohmann::json::parse(ExportText(TExportFormat::Json, TLanguage::hdNative, records));
        EXPECT_EQ(json[0]["native"].get<std::string>(), c.Json);
        EXPECT_EQ(json[0]["english"].get<std::string>(), c.Json);
        const std::string ics = ExportText(TExportFormat::ICalendar, TLanguage::hdNative, records);
        ExpectWellFormedLines(ics);
        const std::vector<TEvent> events = ParsedEvents(ics);
        ASSERT_EQ(events.size(), 1u);
        // The summary is compared after libical has unfolded and unescaped it. The table has a
        // form of its own for this, so it need not equal the name that went in.
        EXPECT_EQ(events[0].Summary, c.ICalendar);
    }
    FormatSettings() = saved;
}

// libical folds where it likes, once between a line's CR and LF (a 73-octet name): every length
// from 1 to 200 octets, with characters of 1 to 4 octets at every place a fold may fall.
TEST(Export, FoldsICalendarLinesAt75OctetsBetweenCharacters)
{
    const std::string_view kPieces[] = {"a", "\xc3\xa5", "\xe2\x82\xac", "\xf0\x9f\x8e\x84"};
    for (std::size_t shift = 0; shift < std::size(kPieces); ++shift) {
        std::string name;
        // The name grows by one character at a time and each stage is exported. One round of the
        // four pieces adds 10 octets, and the shift changes the order: the lengths run 1, 3, 6,
        // 10, then 2, 5, 9, 10, then 3, 7, 8, 10, then 4, 5, 7, 10. Together they meet each length
        // from 1 to 10, and so on in each later round.
        for (std::size_t i = 0; name.size() < 200; ++i) {
            name += kPieces[(i + shift) % std::size(kPieces)];
            SCOPED_TRACE(name.size());
            // The calendar's name is the same text twice with a comma between, so a longer line is
            // folded in the same export, with an escape sequence at changing places.
            const std::string ics = ExportText(TExportFormat::ICalendar, TLanguage::hdNative,
                {{TCountryLocale::Norway, ComposeDate(2026, 5, 17), name, "x", TRules::Law}},
                name + ", " + name);
            ExpectWellFormedLines(ics);
            // A fold placed between a line's CR and its LF would leave two CRs in a row.
            EXPECT_EQ(ics.find("\r\r"), std::string::npos);
            const std::vector<TEvent> events = ParsedEvents(ics);
            ASSERT_EQ(events.size(), 1u);
            // Reading back must remove the folds without a trace: a lost or added space at a fold
            // would change the name.
            EXPECT_EQ(events[0].Summary, name);
        }
    }
}

TEST(Export, EscapesTheCalendarsName)
{
    // Comma, semicolon and backslash get a backslash in front, a line feed becomes a backslash and
    // an n, and a control character that iCalendar does not allow is replaced by U+FFFD. The list
    // is empty, so this also shows that a calendar without events still carries its name.
    const std::string ics = ExportText(
        TExportFormat::ICalendar, TLanguage::hdNative, {}, "Holidays, DE; \\ all\nof them\x01");
    EXPECT_NE(ics.find("X-WR-CALNAME:Holidays\\, DE\\; \\\\ all\\nof them\xEF\xBF\xBD\r\n"),
        std::string::npos)
        << ics;
    ExpectWellFormedLines(ics);
}

// The properties a subscribing client reads, as libical reads them back, with awkward text in
// each; a property left empty is left out.
TEST(Export, GivesTheCalendarItsProperties)
{
    // Lines holds the full expected list, so a property that is added, dropped or moved fails the
    // test as much as a wrong value does.
    struct TCase
    {
        TCalendarProperties Properties;
        std::vector<std::string> Lines; // the calendar's own property lines, in order
    };
    // Name and description each appear twice, in the standard property and in the older X- one,
    // with the same escapes. The source is a URI and is not escaped. The second case lacks
    // DESCRIPTION, SOURCE and X-WR-CALDESC, 8 lines instead of 11, but keeps both refresh
    // intervals of one day, which do not depend on what is given.
    const TCase cases[] = {
        {{.Name = "Holidays, DE; \\ all",
             .Description = "Bavaria; kinds: public, local\nand more",
             .Source = "https://example.org/de/by/off.de.ics"},
            {"PRODID:-//holiday-calendar//holidaycal//EN", "VERSION:2.0", "CALSCALE:GREGORIAN",
                "METHOD:PUBLISH", "NAME:Holidays\\, DE\\; \\\\ all",
                "DESCRIPTION:Bavaria\\; kinds: public\\, local\\nand more",
                "REFRESH-INTERVAL;VALUE=DURATION:P1D",
                "SOURCE;VALUE=URI:https://example.org/de/by/off.de.ics",
                "X-WR-CALNAME:Holidays\\, DE\\; \\\\ all",
                "X-WR-CALDESC:Bavaria\\; kinds: public\\, local\\nand more",
                "X-PUBLISHED-TTL:P1D"}},
        {{.Name = "Holidays"},
            {"PRODID:-//holiday-calendar//holidaycal//EN", "VERSION:2.0", "CALSCALE:GREGORIAN",
                "METHOD:PUBLISH", "NAME:Holidays", "REFRESH-INTERVAL;VALUE=DURATION:P1D",
                "X-WR-CALNAME:Holidays", "X-PUBLISHED-TTL:P1D"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Properties.Name);
        std::ostringstream out;
        Export(out, TExportFormat::ICalendar, TLanguage::hdNative, kFixture, c.Properties, {});
        const std::string ics = out.str();
        ExpectWellFormedLines(ics);
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        ASSERT_NE(calendar, nullptr);
        // The calendar's own lines as written, unfolded: libical writes X- properties back
        // unescaped, so they are read here.
        std::string head = ics.substr(0, ics.find("BEGIN:VEVENT"));
        // A fold is a CRLF and one space, so three characters go at once. This has to come before
        // the split below, which would take each part of a folded line for a line of its own.
        for (std::size_t at; (at = head.find("\r\n ")) != std::string::npos;)
            head.erase(at, 3);
        std::vector<std::string> lines;
        // Starts behind the first CRLF to pass over BEGIN:VCALENDAR. The head was cut just before
        // the first event, so it ends in a CRLF and each search finds one; without events the cut
        // would miss and later lines would get in.
        for (std::size_t at = head.find("\r\n") + 2; at < head.size();) {
            const std::size_t end = head.find("\r\n", at);
            lines.push_back(head.substr(at, end - at));
            at = end + 2;
        }
        EXPECT_EQ(lines, c.Lines);
        // The text reads back as it was given, in the standard property and in the X- one alike.
        ASSERT_NE(icalcomponent_get_first_property(calendar, ICAL_NAME_PROPERTY), nullptr);
        EXPECT_STREQ(
            icalproperty_get_name(icalcomponent_get_first_property(calendar, ICAL_NAME_PROPERTY)),
            c.Properties.Name.c_str());
        // With no description there is no such property, and the getter would be handed a null
        // pointer.
        if (!c.Properties.Description.empty()) {
            EXPECT_STREQ(icalproperty_get_description(
                             icalcomponent_get_first_property(calendar, ICAL_DESCRIPTION_PROPERTY)),
                c.Properties.Description.c_str());
        }
        EXPECT_EQ(ParsedEvents(ics).size(), kFixture.size());
        icalcomponent_free(calendar);
    }
    // The writer that takes a name alone names the calendar as before, and gives the rest too.
    const std::string named = ExportText(TExportFormat::ICalendar);
    // The leading CRLF makes this the NAME line itself, since "NAME:" is also the end of
    // "X-WR-CALNAME:".
    EXPECT_NE(named.find("\r\nNAME:Test\\, calendar\r\n"), std::string::npos);
    EXPECT_NE(named.find("\r\nMETHOD:PUBLISH\r\n"), std::string::npos);
    EXPECT_EQ(named.find("DESCRIPTION"), std::string::npos);
}

TEST(Export, DescribesWhatAnExportHolds)
{
    // The region is looked up by its full code, and the ASSERT stops the test before a null
    // pointer could pass for "no region", which is what null means to ExportDescription in the
    // second check.
    const TRegion* bavaria = FindRegion(TCountryLocale::Germany, "DE-BY");
    ASSERT_NE(bavaria, nullptr);
    // The region appears by its English name with its code in parentheses. Public is named though
    // only Local was added, because a default TKinds already has it, as the second check shows
    // with {}. Equal years are written once.
    EXPECT_EQ(ExportDescription(TCountryLocale::Germany, bavaria, TRules::Law,
                  TKinds().With(THolidayKind::Local), 2026, 2036),
        "Holidays of Germany, Bavaria (DE-BY); kinds: public, local; law edition; 2026-2036");
    EXPECT_EQ(ExportDescription(TCountryLocale::Denmark, nullptr, TRules::Fixed, {}, 2026, 2026),
        "Holidays of Denmark; kinds: public; fixed edition; 2026");
}

// A record just before midnight rounds to the next day, for its end as for its start.
TEST(Export, EndsAnEventOneDayAfterItsStart)
{
    // The gap to the next day in the first value is 0.00000000001 of a day, less than a
    // microsecond, so it counts as day 45001 and must end on 45002. The last value tries the same
    // on a negative day number, and the two in between must not be rounded up at all.
    for (const double date : {45000.99999999999, 45000.0, 45000.5, -1.99999999999}) {
        SCOPED_TRACE(date);
        const TSplitDate start = SplitDate(date);
        // The expected end comes from the start after rounding: it is split, put together again as
        // a whole day, and only then moved on by one.
        const TSplitDate end = SplitDate(ComposeDate(start.Year, start.Month, start.Day) + 1);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04u%02u%02u", unsigned(end.Year),
            unsigned(end.Month), unsigned(end.Day));
        const std::vector<TEvent> events = ParsedEvents(ExportText(TExportFormat::ICalendar,
            TLanguage::hdNative, {{TCountryLocale::France, date, "a", "b", TRules::Fixed}}));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].End, expected);
        // If only the start were rounded up, both would fall on the same day and the event would
        // have no length.
        EXPECT_NE(events[0].Start, events[0].End);
    }
}

// The function gives the length of the sequence at the start of the text, and 0 both for an empty
// text and for bytes that form no valid character.
TEST(Utf8SequenceLength, TakesOnlyWellFormedSequences)
{
    struct Case
    {
        std::string_view Text;
        std::size_t Length;
    };
    // Several rows come in pairs on either side of a limit: a three-octet sequence that begins e0
    // a0 is taken, while e0 9f would spell a character that fits in two octets and is refused.
    // Others are cut short or start with a continuation octet. The literal before the separate "a"
    // is split because a hexadecimal escape would otherwise take that letter as another digit.
    constexpr Case kCases[] = {
        {"", 0},
        {"a", 1},
        {"\x7f", 1},
        {"\xc2\x80", 2},
        {"\xdf\xbf", 2},
        {"\xc1\xbf", 0},
        {"\xe0\xa0\x80", 3},
        {"\xe0\x9f\xbf", 0},
        {"\xed\x9f\xbf", 3},
        {"\xed\xa0\x80", 0},
        {"\xef\xbf\xbd", 3},
        {"\xf0\x90\x80\x80", 4},
        {"\xf0\x8f\xbf\xbf", 0},
        {"\xf4\x8f\xbf\xbf", 4},
        {"\xf4\x90\x80\x80", 0},
        {"\xf5\x80\x80\x80", 0},
        {"\x80", 0},
        {"\xe2\x82", 0},
        {"\xe2\x82"
         "a",
            0},
        {"\xff", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.Text)));
        EXPECT_EQ(Utf8SequenceLength(c.Text), c.Length);
    }
}

// One day's holidays: its names alone as text, a listing's records in the other formats, and a
// day without any as each format's empty form.
TEST(Export, WritesTheHolidaysOfADay)
{
    // Any chooses between the fixture's three records and an empty list.
    struct Case
    {
        TExportFormat Format;
        TLanguage Language;
        bool Any;
        std::string Expected; // empty: the same bytes as an Export of the records
    };
    using F = TExportFormat;
    using L = TLanguage;
    // In text a day gives only names, one to a line, so the line break inside the last native name
    // is replaced by U+FFFD; kept, it would look like a fourth holiday. A day without holidays
    // gives no text at all, but CSV keeps its header and JSON its brackets.
    const Case cases[] = {
        {F::Text, L::hdNative, true,
            "Birthday of Martin Luther King, Jr.\n1. Påskedag \nNytårsaften\xEF\xBF\xBDog mere\n"},
        {F::Text, L::hdEnglish, true, "Say \"hi\"\n Easter Sunday\nNew Year's Eve;x\n"},
        {F::Text, L::hdNative, false, ""},
        {F::Csv, L::hdNative, true, ""},
        {F::Csv, L::hdNative, false, "date,country,region,native,english,kind,time,where,key\r\n"},
        {F::Json, L::hdEnglish, true, ""},
        {F::Json, L::hdNative, false, "[]\n"},
        {F::ICalendar, L::hdEnglish, true, ""},
        {F::ICalendar, L::hdNative, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ExportFormatName(c.Format)) + (c.Any ? " some" : " none"));
        const std::vector<TExportRecord> records = c.Any ? kFixture : std::vector<TExportRecord> {};
        std::ostringstream out;
        // The calendar's name equals the default of ExportText, otherwise the iCalendar output of
        // the two could not be the same.
        ExportHolidaysOfDay(out, c.Format, c.Language, records, "Test, calendar");
        // An empty Expected means "as ExportText writes it" except in text, where empty is the
        // real result of a day without holidays.
        EXPECT_EQ(out.str(),
            c.Expected.empty() && c.Format != F::Text ? ExportText(c.Format, c.Language, records)
                                                      : c.Expected);
    }
    std::ostringstream ics;
    ExportHolidaysOfDay(ics, F::ICalendar, L::hdEnglish, kFixture, "Day");
    std::string name;
    const std::vector<TEvent> events = ParsedEvents(ics.str(), &name);
    EXPECT_EQ(name, "Day");
    ASSERT_EQ(events.size(), kFixture.size());
    EXPECT_EQ(events[0].Summary, "Say \"hi\"");
    std::ostringstream none;
    // A day without holidays is still a complete calendar that a client can read, with no events
    // in it.
    ExportHolidaysOfDay(none, F::ICalendar, L::hdNative, {}, "Day");
    EXPECT_THAT(none.str(), StartsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(ParsedEvents(none.str()).size(), 0u);
}

TEST(Export, WritesWhetherADayIsAWorkingDay)
{
    const TDateTime day = ComposeDate(2026, 12, 25);
    // The three results an answer can have: a working day, a day off with the names that make it
    // one, and a day off without a name.
    const TWorkingDayCheck working {day, true};
    const TWorkingDayCheck holidays {day, false, {"Erster Weihnachtstag", "Closed, \"all\"\tday"}};
    // 25 December 2026 is a Friday, so the word "weekend" expected below cannot come from the
    // date: it stands for any day off that has no names.
    const TWorkingDayCheck weekend {day, false};
    struct Case
    {
        const char* What;
        TExportFormat Format;
        // A reference is enough, as the three checks are declared before the table and outlive it.
        const TWorkingDayCheck& Check;
        std::string Expected;
    };
    using F = TExportFormat;
    // A working day is an empty text, so output alone tells a script that the day is off. CSV
    // repeats the date for each name and gives one row with an empty name if there is none, so the
    // answer is never lost. The name with a comma is quoted in CSV, with its tab kept, while JSON
    // writes the tab as an escape.
    const Case cases[] = {
        {"working", F::Text, working, ""},
        {"working", F::Csv, working, "date,working,name\r\n2026-12-25,true,\r\n"},
        {"working", F::Json, working,
            "{\n  \"date\": \"2026-12-25\",\n  \"working\": true,\n  \"days_off\": []\n}\n"},
        {"holidays", F::Text, holidays, "Erster Weihnachtstag\nClosed, \"all\"\tday\n"},
        {"holidays", F::Csv, holidays,
            "date,working,name\r\n2026-12-25,false,Erster Weihnachtstag\r\n"
            "2026-12-25,false,\"Closed, \"\"all\"\"\tday\"\r\n"},
        {"holidays", F::Json, holidays,
            "{\n  \"date\": \"2026-12-25\",\n  \"working\": false,\n  \"days_off\": [\n    "
            "\"Erster Weihnachtstag\",\n    \"Closed, \\\"all\\\"\\tday\"\n  ]\n}\n"},
        {"weekend", F::Text, weekend, "weekend\n"},
        {"weekend", F::Csv, weekend, "date,working,name\r\n2026-12-25,false,\r\n"},
        {"weekend", F::Json, weekend,
            "{\n  \"date\": \"2026-12-25\",\n  \"working\": false,\n  \"days_off\": []\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.What) + " " + std::string(ExportFormatName(c.Format)));
        std::ostringstream out;
        ExportWorkingDayCheck(out, c.Format, c.Check);
        EXPECT_EQ(out.str(), c.Expected);
    }
    std::ostringstream out;
    // The exact message is pinned because it can reach a user, and the stream must still be empty
    // after the exception.
    EXPECT_THAT([&] { ExportWorkingDayCheck(out, F::ICalendar, holidays); },
        ThrowsMessage<std::invalid_argument>(StrEq("working days have no iCalendar form")));
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace holidaycal
