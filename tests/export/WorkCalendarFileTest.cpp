/*
 * Checks the TOML work calendar reader and the iCalendar closure reader by feeding them small
 * texts and comparing what comes out: spans of days, names, sources, working-day counts and error
 * messages. Most cases parse text in memory with a made-up file name that only shows up in sources
 * and errors; the fixture's scratch folder is there for the cases that need files on disk, such as
 * imports. A TOML text becomes a description, which a calendar can then count with; an iCalendar
 * text becomes a list of own days, either directly or through a description's import. Expected
 * line numbers are counted from the literal texts, so adding or removing a line in a text shifts
 * the numbers expected of it.
 */
#include <holidaycal/Export.h>
#include <holidaycal/WorkCalendarFile.h>

#include "../calendar/ExpectList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace holidaycal {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::Day;

// A scratch folder for files that import others.
class WorkCalendarFile : public ::testing::Test
{
protected:
    // Runs before each test, so each starts with its folder present.
    void SetUp() override
    {
        // The test's name is part of the folder's name, so that tests of this fixture running side
        // by side in separate processes do not delete each other's files in TearDown.
        FFolder = std::filesystem::temp_directory_path()
            / ("holidaycal-file-test-"
                + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(FFolder);
    }
    // Runs after a failed assertion too, so a failing test leaves no folder behind. remove_all
    // takes the folder with whatever Write put in it.
    void TearDown() override { std::filesystem::remove_all(FFolder); }
    // Puts a file into the scratch folder and returns its full path, which the tests then read or
    // expect in a message. An existing file of that name is replaced.
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        // Binary mode keeps "\r\n" as it is on every platform. The stream is a temporary that ends
        // with this statement, so the file is flushed and closed before the caller reads it.
        std::ofstream(FFolder / name, std::ios::binary) << text;
        return FFolder / name;
    }

    // Set by SetUp and removed with its contents by TearDown. Tests also hand it to the parser as
    // the folder to find imports in.
    std::filesystem::path FFolder;
};

// Counts over a whole year with both ends included: 2026 begins and ends on a Thursday, so it has
// 52 * 5 + 1 = 261 weekdays, the number the sums below start from.
std::int64_t WorkingDaysOf(const TWorkCalendarDescription& description, int year)
{
    TWorkCalendar calendar(description);
    return calendar.CountWorkingDays(Day(year, 1, 1), Day(year, 12, 31));
}

// The examples' full years, counted by hand from their weekdays and holidays:
// Munich 2026: 261 weekdays, 9 public holidays on them, Heiligabend and Silvester (Thursdays)
// counted off, the closure's Monday to Wednesday and the Friday after Ascension.
// Sweden 2026: 261 weekdays, 7 public holidays and 3 eves on them, a closure of 15 weekdays.
// The store 2026: 365 days, 11 federal holidays and 3 July for 4 July; open on two of them,
// closed on 27 November.
TEST_F(WorkCalendarFile, GivesTheExamplesCountedByHand)
{
    const std::filesystem::path examples = HOLIDAYCAL_EXAMPLES_DIR;
    // 261 - 9 - 2 - 3 - 1 = 246. The terms follow the order of the comment above, so a wrong total
    // can be traced to one group of days.
    EXPECT_EQ(WorkingDaysOf(ReadWorkCalendarFile(examples / "office-bavaria.toml"), 2026),
        261 - 9 - 2 - 3 - 1);
    EXPECT_EQ(WorkingDaysOf(ReadWorkCalendarFile(examples / "office-sweden.toml"), 2026),
        261 - 7 - 3 - 15);
    // Here the count starts from all 365 days, as the store has no weekend. The 12 are the 11
    // federal holidays and 3 July, two of which are worked after all: 365 - 12 + 2 - 1 = 354.
    EXPECT_EQ(
        WorkingDaysOf(ReadWorkCalendarFile(examples / "store-us.toml"), 2026), 365 - 12 + 2 - 1);
}

// Every key of the base and of a day, read into the description.
TEST_F(WorkCalendarFile, ReadsEveryKey)
{
    // Mixes the spellings the reader takes: a country by its name rather than its code, kinds in
    // either case, and a date both as a bare TOML date and as a quoted string.
    const TWorkCalendarDescription d = ParseWorkCalendar(R"(version = 1
country = "Germany"
region = "by"
edition = "law"
off = ["public", "Half"]
weekend = "fri,sat"

[[closed]]
name = "Range"
from = 2026-12-24
to = "2027-01-01"

[[closed]]
name = "Yearly"
rule = "Last Friday of Nov"
first = 2020
last = 2030
shift = -1

[[open]]
name = "One day"
date = 2026-12-26
)",
        "f.toml", {});
    EXPECT_EQ(d.Settings.Country, TCountryLocale::Germany);
    // The region stays as written, in lower case and without the country's prefix.
    EXPECT_EQ(d.Settings.Region, "by");
    EXPECT_EQ(d.Settings.Rules, TRules::Law);
    EXPECT_EQ(d.Settings.Kinds, TKinds::None().With(THolidayKind::Public).With(THolidayKind::Half));
    // Weekdays count from Monday as 1, so "fri,sat" is 5 and 6.
    EXPECT_EQ(d.Weekend, (TWeekend {5, 6}));
    // An assertion that stops the test, because the lines below index into the list and would read
    // past its end if a day were missing.
    ASSERT_EQ(d.OwnDays.size(), 3u);
    EXPECT_EQ(d.OwnDays[0].When.First, Day(2026, 12, 24));
    EXPECT_EQ(d.OwnDays[0].When.Last, Day(2027, 1, 1));
    EXPECT_EQ(d.OwnDays[0].Source, "f.toml line 8");
    const TOwnDate& yearly = d.OwnDays[1].When;
    // "Last Friday of Nov" is split into three fields: kLast instead of a count, 5 for Friday and
    // 11 for November. The keys first, last and shift land in the same TOwnDate.
    EXPECT_EQ(yearly.Kind, TOwnDate::TKind::NthWeekday);
    EXPECT_EQ(yearly.Nth, TOwnDate::kLast);
    EXPECT_EQ(yearly.Weekday, 5);
    EXPECT_EQ(yearly.Month, 11);
    EXPECT_EQ(yearly.FirstYear, 2020);
    EXPECT_EQ(yearly.LastYear, 2030);
    EXPECT_EQ(yearly.Shift, -1);
    // [[open]] and [[closed]] days share one list in file order; Working tells them apart.
    EXPECT_TRUE(d.OwnDays[2].Working);
    EXPECT_EQ(d.OwnDays[2].When.First, Day(2026, 12, 26));

    // Letters beyond ASCII in every kind of string and in comments.
    const TWorkCalendarDescription names = ParseWorkCalendar(
        "version = 1 # Ä\ncountry = 'DK' # 'ø\n[[closed]]\nname = \"Grundlovsdag \\\" æ\"\n"
        "date = 2026-06-05\n[[closed]]\nname = '''Å\n'''\ndate = 2026-06-06\n[[open]]\n"
        "name = \"\"\"\\\n  x Ø\"\"\"\"\ndate = 2026-06-07\n",
        "f", {});
    ASSERT_EQ(names.OwnDays.size(), 3u);
    // The comment in the text holds a lone quote before its ø, which must not open a string; if it
    // did, the lines after it would be swallowed.
    EXPECT_EQ(names.OwnDays[0].Name, "Grundlovsdag \" æ");
    // A newline before the closing quotes belongs to a multi-line string, so it stays in the name.
    EXPECT_EQ(names.OwnDays[1].Name, "Å\n");
    // The backslash at the line's end removes the newline and the two spaces before the x. Of the
    // four quotes at the end the first is text and the other three close the string.
    EXPECT_EQ(names.OwnDays[2].Name, "x Ø\"");
    // A byte-order mark (Windows editors write one), literal strings with what a basic string
    // escapes, a letter after a line-ending backslash, and one beyond the basic plane.
    const TWorkCalendarDescription more = ParseWorkCalendar(
        "\xEF\xBB\xBFversion = 1\ncountry = 'DK'\n[[closed]]\nname = 'C:\\é \"q\"'\n"
        "date = 2026-06-05\n[[closed]]\nname = '''\nÅ\\''''\ndate = 2026-06-06\n[[closed]]\n"
        "name = \"\"\"a \\\n  \n   ä\"\"\"\ndate = 2026-06-07\n[[closed]]\nname = \"😀 é\"\n"
        "date = 2026-06-08\n",
        "f", {});
    ASSERT_EQ(more.OwnDays.size(), 4u);
    EXPECT_EQ(more.OwnDays[0].Name, "C:\\é \"q\"");
    // The newline right after the opening quotes is dropped, the backslash is plain text in a
    // literal string, and the first of the four closing quotes belongs to the name.
    EXPECT_EQ(more.OwnDays[1].Name, "Å\\'");
    // The backslash takes away all white space up to the next character, the blank line included;
    // the one space left is the one before the backslash.
    EXPECT_EQ(more.OwnDays[2].Name, "a ä");
    EXPECT_EQ(more.OwnDays[3].Name, "😀 é");

    // Defaults: the law, public holidays, Saturday and Sunday.
    const TWorkCalendarDescription plain =
        ParseWorkCalendar("version = 1\ncountry = \"SE\"\n", "f", {});
    EXPECT_EQ(plain.Settings.Rules, TRules::Law);
    EXPECT_EQ(plain.Settings.Kinds, TKinds());
    EXPECT_EQ(plain.Weekend, TWeekend());
    EXPECT_TRUE(plain.OwnDays.empty());
}

// Runs each form of a rule through the parser and compares the whole TOwnDate, so a form that
// wrongly writes to a field of another form fails too.
TEST_F(WorkCalendarFile, ReadsEveryRuleForm)
{
    struct Case
    {
        const char* Rule;
        TOwnDate::TKind Kind;
        // Fields a form does not use are expected at their resting values: 1 for Month, Day, Nth
        // and Weekday, 0 for ToMonth, ToDay and EasterDays.
        int Month, Day, ToMonth, ToDay, EasterDays, Nth, Weekday;
    };
    using K = TOwnDate::TKind;
    // The rows cover the loose spellings as well: "Easter" with a capital, spaces around the sign,
    // short names of weekdays and months, and a rule without "of". The range from 12-24 to 01-01
    // runs over the turn of the year, so its end month is smaller than its start month.
    const Case cases[] = {
        {"12-24", K::Fixed, 12, 24, 0, 0, 0, 1, 1},
        {"12-24..01-01", K::Fixed, 12, 24, 1, 1, 0, 1, 1},
        {"easter", K::EasterPlus, 1, 1, 0, 0, 0, 1, 1},
        {"Easter+39", K::EasterPlus, 1, 1, 0, 0, 39, 1, 1},
        {"easter - 2", K::EasterPlus, 1, 1, 0, 0, -2, 1, 1},
        {"1st monday of september", K::NthWeekday, 9, 1, 0, 0, 0, 1, 1},
        {"third wed jan", K::NthWeekday, 1, 1, 0, 0, 0, 3, 3},
        {"last sunday of march", K::NthWeekday, 3, 1, 0, 0, 0, TOwnDate::kLast, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rule);
        const TWorkCalendarDescription d = ParseWorkCalendar(
            std::string("version = 1\ncountry = \"DK\"\n[[closed]]\nname = \"x\"\nrule = \"")
                + c.Rule + "\"\n",
            "f", {});
        // at() throws when no day was read, which the test framework reports as a failure of this
        // test; operator[] would be undefined there.
        const TOwnDate& w = d.OwnDays.at(0).When;
        EXPECT_EQ(w.Kind, c.Kind);
        EXPECT_EQ(w.Month, c.Month);
        EXPECT_EQ(w.Day, c.Day);
        EXPECT_EQ(w.ToMonth, c.ToMonth);
        EXPECT_EQ(w.ToDay, c.ToDay);
        EXPECT_EQ(w.EasterDays, c.EasterDays);
        EXPECT_EQ(w.Nth, c.Nth);
        EXPECT_EQ(w.Weekday, c.Weekday);
    }
}

// A bad file fails with its file and line, and gives nothing.
TEST_F(WorkCalendarFile, NamesTheLineOfWhatIsWrong)
{
    struct Case
    {
        const char* Text;
        // Compared as the beginning of the error's text. Rows that stop after the place, such as
        // "f.toml:2: ", leave the wording to the TOML parser and pin down only the line.
        const char* Message;
    };
    const Case cases[] = {
        {"country = \"DE\"\n", "f.toml:1: no version: the file begins with version = 1"},
        {"version = 2\ncountry = \"DE\"\n",
            "f.toml:1: version 2 is newer than this program reads (1)"},
        {"version = 1\ncountry = \"DE\"\ncolour = \"red\"\n", "f.toml:3: unknown key \"colour\""},
        {"version = 1\ncountry = \"XX\"\n",
            "f.toml:2: unknown country \"XX\": give one of DE DK NO SE US GL FR"},
        {"version = 1\ncountry = \"DE\"\nregion = \"FR-67\"\n",
            "f.toml:3: region \"FR-67\" is of France, not of Germany"},
        {"version = 1\ncountry = \"DE\"\nregion = \"ZZ\"\n",
            "f.toml:3: unknown region \"ZZ\" for Germany"},
        {"version = 1\ncountry = \"DK\"\nedition = \"fixed\"\noff = \"all\"\n",
            "f.toml:4: Kinds other than public need the law edition: the fixed tables have only "
            "public holidays"},
        {"version = 1\ncountry = \"DK\"\noff = [\"eves\"]\n",
            "f.toml:3: unknown kind \"eves\" in off: give public, local, defacto, half, closure, "
            "bank, or all"},
        {"version = 1\ncountry = \"DK\"\nweekend = \"sat,sun,funday\"\n",
            "f.toml:3: unknown weekday \"funday\" in weekend: give mon, tue, wed, thu, fri, sat, "
            "sun, or none"},
        {"version = 1\ncountry = \"DK\"\n[[closed]]\nname = \"x\"\ndate = \"2026-02-30\"\n",
            "f.toml:5: bad date for date: give a day of 0001-01-01..9999-12-31 as YYYY-MM-DD"},
        {"version = 1\ncountry = \"DK\"\n[[closed]]\nname = \"x\"\nrule = \"every friday\"\n",
            "f.toml:5: unknown word \"every\" in rule \"every friday\": a rule is \"MM-DD\", "
            "\"MM-DD..MM-DD\", \"easter+N\" or a weekday of a month such as \"4th thursday of "
            "november\" or \"last monday of may\""},
        {"version = 1\ncountry = \"DK\"\n[[closed]]\nname = \"x\"\nrule = \"02-30\"\n",
            "f.toml:5: unknown word \"02-30\" in rule \"02-30\": a rule is \"MM-DD\", "
            "\"MM-DD..MM-DD\", \"easter+N\" or a weekday of a month such as \"4th thursday of "
            "november\" or \"last monday of may\""},
        {"version = 1\ncountry = \"DK\"\n[[open]]\nname = \"x\"\nfrom = 2026-02-03\nto = "
         "2026-02-01\n",
            "f.toml:6: the range ends before it starts"},
        {"version = 1\ncountry = \"DK\"\n[[open]]\ndate = 2026-02-03\n",
            "f.toml:3: a day without a name: give it name = \"...\""},
        {"version = 1\ncountry = \"DK\"\n[[open]]\nname = \"x\"\ndate = 2026-02-03\nrule = "
         "\"easter\"\n",
            "f.toml:3: give a day one of date, from and to, or rule"},
        {"version = 1\ncountry = \"DK\"\n[[open]]\nname = \"x\"\ndate = 2026-02-03\nshift = 1\n",
            "f.toml:6: first, last and shift go with a rule"},
        {"version = 1\ncountry = \"DK\"\n[[open]]\nname = \"x\"\nrule = \"easter\"\nwhen = 1\n",
            "f.toml:6: unknown key \"when\""},
        {"version = 1\ncountry = \"DK\"\nimport = \"a.ics\"\n",
            "f.toml:3: cannot import \"a.ics\" here: no folder to find it in"},
        {"version = 1\ncountry = = \"DK\"\n", "f.toml:2: "},
        // Beyond ASCII only in strings and comments: the parser is not given the rest.
        {"version = 1\ncountry = \"DK\"\nländ = 1\n",
            "f.toml:3: a character beyond ASCII outside a string or comment, where TOML allows "
            "none"},
        // What the parser is given is ASCII whatever it makes of it: its own message, or ours.
        {"version = 1\ncountry = \"DK\"\nfirst = 99\"ä\"\n", "f.toml:3: "},
        {"version = 1\nx = 0\x10'é'\n", "f.toml:2: "},
        {"''=+~'Ͷ'\n", "f.toml:1: "},
        {"version = 1\n[[closed]]\nname = \"\"\"Caf\\é\"\"\"\n",
            "f.toml:3: a backslash before a character beyond ASCII, which TOML has no escape for"},
        {"version = 1\nname = \"\xC3\"\n",
            "f.toml:2: bytes that are no UTF-8, which TOML files are written in"},
        {"version = 1\ncountry = \"DK\" # \xFF\n",
            "f.toml:2: bytes that are no UTF-8, which TOML files are written in"},
        // Text that breaks what the parser takes for granted, at its line.
        {"version = 1\ncountry = \"DK\"\n\n[#\n",
            "f.toml:4: malformed TOML here, such as a table header without a name or a time "
            "without digits"},
        {"version = 1\nx = 1979-05-27t:\n",
            "f.toml:2: malformed TOML here, such as a table header without a name or a time "
            "without digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            (void)ParseWorkCalendar(c.Text, "f.toml", {});
            // Without this, a bad text that parses would pass the test unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.Message));
        }
    }
}

std::string Ics(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events
        + "END:VCALENDAR\r\n";
}

using TSpans = std::vector<std::pair<TDateTime, TDateTime>>;

// Reduces days to their first and last date, in the order read, so that a whole result can be
// compared at once. Both dates are included in the span.
TSpans SpansOf(const std::vector<TOwnDay>& days)
{
    TSpans spans;
    for (const TOwnDay& d : days)
        spans.emplace_back(d.When.First, d.When.Last);
    return spans;
}

// Goes from single events to repeating ones and to periods. Each occurrence becomes an own day
// entry of its own, in the order of the events.
TEST_F(WorkCalendarFile, ImportsICalendarEvents)
{
    // All-day, several days, timed across midnight, and one ending at midnight.
    const std::vector<TOwnDay> days = ParseClosures(
        Ics("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:One\r\nDTSTART;VALUE=DATE:20260803\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Week\r\nDTSTART;VALUE=DATE:20260810\r\n"
            "DTEND;VALUE=DATE:20260815\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Night\r\nDTSTART:20261230T220000\r\n"
            "DTEND:20261231T010000\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Evening\r\nDTSTART:20261201T180000\r\n"
            "DTEND:20261202T000000\r\nEND:VEVENT\r\n"),
        "c.ics");
    // The end of an event is exclusive: DTEND on 15 August makes 14 August the last day, and one
    // at 00:00 on 2 December leaves only the 1st. The night event ends at 01:00, so it also takes
    // the day it ends on.
    EXPECT_EQ(SpansOf(days),
        (TSpans {{Day(2026, 8, 3), Day(2026, 8, 3)}, {Day(2026, 8, 10), Day(2026, 8, 14)},
            {Day(2026, 12, 30), Day(2026, 12, 31)}, {Day(2026, 12, 1), Day(2026, 12, 1)}}));
    EXPECT_EQ(days[1].Name, "Week");
    EXPECT_EQ(days[1].Source, "c.ics line 9, UID b");

    // Repeating: COUNT with an EXDATE, UNTIL, and an RDATE.
    const std::vector<TOwnDay> repeated = ParseClosures(
        Ics("BEGIN:VEVENT\r\nUID:e\r\nSUMMARY:Fridays\r\nDTSTART;VALUE=DATE:20260102\r\n"
            "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE;VALUE=DATE:20260109\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:f\r\nSUMMARY:Monthly\r\nDTSTART;VALUE=DATE:20261001\r\n"
            "RRULE:FREQ=MONTHLY;UNTIL=20261201\r\nRDATE;VALUE=DATE:20270101\r\nEND:VEVENT\r\n"),
        "r.ics");
    // COUNT is applied before EXDATE: the rule gives 2, 9 and 16 January, the 9th is taken out,
    // and no fourth Friday makes up for it. UNTIL includes its own day, so 1 December is in, and
    // the RDATE comes on top of the rule's days.
    EXPECT_EQ(SpansOf(repeated),
        (TSpans {{Day(2026, 1, 2), Day(2026, 1, 2)}, {Day(2026, 1, 16), Day(2026, 1, 16)},
            {Day(2026, 10, 1), Day(2026, 10, 1)}, {Day(2026, 11, 1), Day(2026, 11, 1)},
            {Day(2026, 12, 1), Day(2026, 12, 1)}, {Day(2027, 1, 1), Day(2027, 1, 1)}}));

    // RDATE periods, each as long as it says: by its end, or by its duration.
    const std::vector<TOwnDay> periods = ParseClosures(
        Ics("BEGIN:VEVENT\r\nUID:p\r\nSUMMARY:Audits\r\nDTSTART:20260105T090000Z\r\n"
            "DTEND:20260105T100000Z\r\n"
            "RDATE;VALUE=PERIOD:20260122T090000Z/20260122T100000Z,20260226T220000Z/PT4H\r\n"
            "END:VEVENT\r\n"),
        "p.ics");
    // The event's own start stays an occurrence beside the two periods. The second period runs
    // four hours from 22:00 and so ends at 02:00 the next day, which gives two days, although the
    // event itself lasts an hour.
    EXPECT_EQ(SpansOf(periods),
        (TSpans {{Day(2026, 1, 5), Day(2026, 1, 5)}, {Day(2026, 1, 22), Day(2026, 1, 22)},
            {Day(2026, 2, 26), Day(2026, 2, 27)}}));

    // A rule without an end goes on as far as libical repeats: to 2582.
    const std::vector<TOwnDay> yearly = ParseClosures(
        Ics("BEGIN:VEVENT\r\nUID:g\r\nSUMMARY:Yearly\r\nDTSTART;VALUE=DATE:25750101\r\n"
            "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"),
        "y.ics");
    // One entry for each year from 2575 to 2582, both included, makes eight.
    ASSERT_EQ(yearly.size(), 8u);
    EXPECT_EQ(yearly.back().When.First, Day(2582, 1, 1));
}

// Read for some days only, a file keeps the closures that touch them, as the whole file gives
// them (names, lines, spans), and is checked as a whole: a fault of an event outside the days,
// and the cap on the days of all events, still fail.
TEST_F(WorkCalendarFile, KeepsTheClosuresWithinTheDaysAskedAndChecksTheRest)
{
    const std::string events =
        ("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:One\r\nDTSTART;VALUE=DATE:20260803\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Week\r\nDTSTART;VALUE=DATE:20260810\r\n"
         "DTEND;VALUE=DATE:20260815\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:f\r\nSUMMARY:Monthly\r\nDTSTART;VALUE=DATE:20261001\r\n"
         "RRULE:FREQ=MONTHLY;UNTIL=20261201\r\nRDATE;VALUE=DATE:20270101\r\nEND:VEVENT\r\n");
    const std::string text = Ics(events);
    const std::vector<TOwnDay> all = ParseClosures(text, "c.ics");
    // One for "One", one for "Week" as a single span, and four for "Monthly": 1 October, 1
    // November, 1 December and the RDATE.
    ASSERT_EQ(all.size(), 6u);
    // The windows are cut at the edges: the first touches "Week" only with its first day, the
    // second only with its last. The third is a single day, the fourth holds nothing and the last
    // holds everything.
    const std::pair<TDateTime, TDateTime> windows[] = {{Day(2026, 8, 4), Day(2026, 8, 10)},
        {Day(2026, 8, 14), Day(2026, 11, 1)}, {Day(2026, 12, 1), Day(2026, 12, 1)},
        {Day(2025, 1, 1), Day(2025, 12, 31)}, {Day(2026, 1, 1), Day(2027, 12, 31)}};
    for (const auto& [first, last] : windows) {
        SCOPED_TRACE(IsoDateText(first) + ".." + IsoDateText(last));
        std::vector<std::string> expected, kept;
        const auto shown = [](const TOwnDay& d) {
            return d.Name + " " + d.Source + " " + IsoDateText(d.When.First) + ".."
                + IsoDateText(d.When.Last);
        };
        for (const TOwnDay& d : all) {
            // Two spans with inclusive ends overlap when each one begins no later than the other
            // ends. A closure that is only partly inside the window is kept whole, not cut to it.
            if (d.When.Last >= first && d.When.First <= last)
                expected.push_back(shown(d));
        }
        for (const TOwnDay& d : ParseClosures(text, "c.ics", std::pair(first, last)))
            kept.push_back(shown(d));
        EXPECT_EQ(kept, expected);
    }
    const std::pair within(Day(2026, 1, 1), Day(2026, 1, 31));
    EXPECT_THAT(
        [&] {
            (void)ParseClosures(
                Ics(events + "BEGIN:VEVENT\r\nUID:z\r\nEND:VEVENT\r\n"), "c.ics", within);
        },
        ThrowsMessage<EConvertError>(StrEq("c.ics:22: the event has no start (DTSTART)")));
    // The event starts in 2030, outside the window, yet its 200 * 600 = 120000 days count against
    // the cap.
    EXPECT_THAT(
        [&] {
            (void)ParseClosures(
                Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20300101\r\nDURATION:P600D\r\n"
                    "RRULE:FREQ=YEARLY;COUNT=200\r\nEND:VEVENT\r\n"),
                "s.ics", within);
        },
        ThrowsMessage<EConvertError>(StrEq("s.ics:4: the file gives more than 100000 days")));
}

// An event's times are in the zone the file defines, wherever in the file it does: here after
// the event, whose UNTIL in UTC then ends the rule after its third day (23:00 at +05:00 is 18:00
// UTC, before 20:00 UTC), not its second.
TEST_F(WorkCalendarFile, FindsTheFilesTimeZoneAfterTheEvent)
{
    // If the zone were not found and 20:00 were compared with the event's local 23:00, the
    // occurrence on 7 January would come after UNTIL and drop out. The third span expected below
    // is therefore what proves that the zone was used.
    const std::string text = Ics("BEGIN:VEVENT\r\nUID:t\r\nDTSTART;TZID=Custom:20260105T230000\r\n"
                                 "RRULE:FREQ=DAILY;UNTIL=20260107T200000Z\r\nEND:VEVENT\r\n"
                                 "BEGIN:VTIMEZONE\r\nTZID:Custom\r\nBEGIN:STANDARD\r\n"
                                 "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0500\r\n"
                                 "TZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
    EXPECT_EQ(SpansOf(ParseClosures(text, "z.ics")),
        (TSpans {{Day(2026, 1, 5), Day(2026, 1, 5)}, {Day(2026, 1, 6), Day(2026, 1, 6)},
            {Day(2026, 1, 7), Day(2026, 1, 7)}}));
}

// The date of `day` as iCalendar writes it: "20260101".
std::string IcsDate(TDateTime day)
{
    const TSplitDate d = SplitDate(day);
    // Eight digits and the terminating NUL take nine bytes for years up to 9999; snprintf never
    // writes past the array in any case.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.Year, d.Month, d.Day);
    return text;
}

// An EXDATE or RDATE line of more values than libical makes properties of one line: every one
// counts, and the lines after it keep their numbers.
TEST_F(WorkCalendarFile, ReadsEveryValueOfALongDateList)
{
    const TDateTime first = Day(2026, 1, 1);
    std::string everyOther, everyDay;
    TSpans odd, listed {{first, first}};
    // Fills both lists and their expected results in one pass. The even offsets are the dates to
    // be excluded, so the 1000 odd ones remain of the rule's 2000 days.
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0)
            everyOther.append(i > 0 ? "," : "").append(IcsDate(first + i));
        else
            odd.emplace_back(first + i, first + i);
        // Begins a day after the event's start, since DTSTART is an occurrence already and stands
        // first in `listed`. That makes 2001 spans for 2000 RDATE values.
        everyDay.append(i > 0 ? "," : "").append(IcsDate(first + 1 + i));
        listed.emplace_back(first + 1 + i, first + 1 + i);
    }
    struct Case
    {
        const char* Label;
        std::string Lines;
        TSpans Spans;
    };
    // The RDATE row has a colon and a comma inside a quoted parameter; the values begin only after
    // the colon outside the quotes. Both rows hold exactly two lines, which the line number
    // checked at the end depends on.
    const Case cases[] = {
        {"EXDATE", "RRULE:FREQ=DAILY;COUNT=2000\r\nEXDATE;VALUE=DATE:" + everyOther + "\r\n", odd},
        {"RDATE", "SUMMARY:Listed\r\nRDATE;X-NOTE=\"a:b,c\";VALUE=DATE:" + everyDay + "\r\n",
            listed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::vector<TOwnDay> days = ParseClosures(
            Ics("BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260101\r\n" + c.Lines
                + "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20300101\r\n"
                  "END:VEVENT\r\n"),
            "l.ics");
        TSpans spans = c.Spans;
        spans.emplace_back(Day(2030, 1, 1), Day(2030, 1, 1));
        EXPECT_EQ(SpansOf(days), spans);
        EXPECT_EQ(days.back().Source, "l.ics line 10, UID b");
    }
}

// A long event is all its days, and they count against the file's limit.
TEST_F(WorkCalendarFile, CountsEveryDayOfALongEvent)
{
    struct Case
    {
        const char* Lines;
        TDateTime First, Last;
    };
    // DTEND is exclusive for the all-day event, so it ends on 31 December 2027. For the duration,
    // 1000 days less the 365 each of 2026 and 2027 leave 270, and day 270 of the leap year 2028 is
    // 26 September. The timed event ends at noon, so its end day counts.
    const Case cases[] = {
        {"DTSTART;VALUE=DATE:20260101\r\nDTEND;VALUE=DATE:20280101\r\n", Day(2026, 1, 1),
            Day(2027, 12, 31)},
        {"DTSTART;VALUE=DATE:20260101\r\nDURATION:P1000D\r\n", Day(2026, 1, 1), Day(2028, 9, 26)},
        {"DTSTART:20260101T120000\r\nDTEND:20270601T120000\r\n", Day(2026, 1, 1), Day(2027, 6, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        EXPECT_EQ(SpansOf(ParseClosures(
                      Ics(std::string("BEGIN:VEVENT\r\n") + c.Lines + "END:VEVENT\r\n"), "s.ics")),
            (TSpans {{c.First, c.Last}}));
    }
    // Each occurrence is 600 days long, so 200 of them make 120000 days. Counting occurrences
    // instead of days would stay far below the limit.
    EXPECT_THAT(
        [] {
            (void)ParseClosures(
                Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nDURATION:P600D\r\n"
                    "RRULE:FREQ=YEARLY;COUNT=200\r\nEND:VEVENT\r\n"),
                "s.ics");
        },
        ThrowsMessage<EConvertError>(StrEq("s.ics:4: the file gives more than 100000 days")));
}

// libical calls a time after 3000 invalid; a one-off event then is read as written.
TEST_F(WorkCalendarFile, ReadsAnEventAfter3000)
{
    // The all-day event still loses its exclusive end day. The second has no end and starts two
    // hours before the end of year 9999, so it must be read without stepping into a year 10000.
    EXPECT_EQ(SpansOf(ParseClosures(
                  Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:30010101\r\nDTEND;VALUE=DATE:30010105\r\n"
                      "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:99991231T220000\r\nEND:VEVENT\r\n"),
                  "y.ics")),
        (TSpans {{Day(3001, 1, 1), Day(3001, 1, 4)}, {Day(9999, 12, 31), Day(9999, 12, 31)}}));
}

// CR, LF and CRLF end lines alike, and a folded line is one line wherever it is folded.
TEST_F(WorkCalendarFile, ReadsEveryLineEndAndFolding)
{
    const std::string crlf =
        Ics("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Summer\r\nDTSTART;VALUE=DATE:20260803\r\n"
            "DTEND;VALUE=DATE:20260808\r\nEND:VEVENT\r\n");
    // Rewrites the line ends by dropping each CR and putting `end` in place of each LF, which
    // works because the text it is given uses CRLF throughout.
    const auto ended = [](const std::string& text, const std::string& end) {
        std::string ends;
        for (const char c : text)
            ends += c == '\r' ? std::string() : c == '\n' ? end : std::string(1, c);
        return ends;
    };
    // Replaces the first match in a copy of the text. `from` must occur in it: with no match, find
    // gives npos and replace throws std::out_of_range.
    const auto folded = [&](const std::string& from, const std::string& to) {
        std::string text = crlf;
        return text.replace(text.find(from), from.size(), to);
    };
    // Unfolding removes the line end and the one space or tab after it, so "BEGIN:VEV" and "ENT"
    // join again without a gap. Lines are folded in the name, right before the value and within
    // the date. Folding comes before the change of line ends, so the folds get the new line end
    // too.
    const std::string texts[] = {
        crlf,
        ended(crlf, "\n"),
        ended(crlf, "\r"),
        folded("BEGIN:VEVENT\r\n", "BEGIN:VEV\r\n ENT\r\n"),
        folded("END:VEVENT\r\n", "END:\r\n\tVEVENT\r\n"),
        folded("DTEND;VALUE=DATE:20260808\r\n", "DTEND;VAL\r\n UE=DATE:202608\r\n 08\r\n"),
        ended(folded("BEGIN:VEVENT\r\n", "BEGIN:VEV\r\n ENT\r\n"), "\r"),
        ended(folded("BEGIN:VEVENT\r\n", "BEGIN:VEV\r\n ENT\r\n"), "\n"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::vector<TOwnDay> days = ParseClosures(text, "e.ics");
        EXPECT_EQ(SpansOf(days), (TSpans {{Day(2026, 8, 3), Day(2026, 8, 7)}}));
        EXPECT_EQ(days.at(0).Source, "e.ics line 4, UID a");
    }
}

// A content line longer than 64 KiB is refused at the line it begins on, folded or not, before
// libical spends seconds on it.
TEST_F(WorkCalendarFile, RefusesALineOfMoreThan64KiB)
{
    // "SUMMARY:" is 8 characters, so the whole line is exactly 65536 bytes, the longest still
    // read. Its name must come back uncut.
    const std::string most = "SUMMARY:" + std::string(65536 - 8, 'x');
    EXPECT_EQ(ParseClosures(Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\n" + most
                                + "\r\nEND:VEVENT\r\n"),
                  "w.ics")
                  .at(0)
                  .Name,
        most.substr(8));
    const std::string texts[] = {
        Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\n" + most + "x\r\nEND:VEVENT\r\n"),
        Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\n" + most + "\r\n x\r\nEND:VEVENT\r\n"),
    };
    for (const std::string& text : texts)
        EXPECT_THAT([&] { (void)ParseClosures(text, "w.ics"); },
            ThrowsMessage<EConvertError>(StrEq("w.ics:6: the line is longer than 64 KiB")));
}

// This program's own iCalendar export, read back as closures: the same days.
TEST_F(WorkCalendarFile, ReadsItsOwnExportBack)
{
    TStdDato calendar;
    calendar.SetCountry(TCountryLocale::Germany);
    calendar.SetRules(TRules::Law);
    calendar.SetRegion("DE-BY");
    calendar.SetMarkSunday(false);
    calendar.SetKinds(TKinds::All());
    calendar.SetYear(2026);
    std::ostringstream out;
    // Exported in the native language, hence the comparison with NativeName below.
    Export(out, TExportFormat::ICalendar, TLanguage::hdNative, ExportRecordsOf(calendar));
    const std::vector<TOwnDay> days = ParseClosures(out.str(), "export.ics");
    // Equal sizes are required before the loop, which uses one index for both lists. The
    // comparison by position also demands that the export and the reader keep the calendar's
    // order.
    ASSERT_EQ(days.size(), static_cast<std::size_t>(calendar.Count()));
    for (int i = 0; i < calendar.Count(); ++i) {
        EXPECT_EQ(days[static_cast<std::size_t>(i)].When.First, calendar[i].Date());
        // Each holiday comes back as a single day: a wrong inclusive or exclusive end in either
        // the writer or the reader would move this date.
        EXPECT_EQ(days[static_cast<std::size_t>(i)].When.Last, calendar[i].Date());
        EXPECT_EQ(days[static_cast<std::size_t>(i)].Name, calendar[i].NativeName());
    }
}

// Unlike the TOML cases these compare the complete message, so a changed word fails as well as a
// changed line.
TEST_F(WorkCalendarFile, NamesTheLineOfABadEvent)
{
    struct Case
    {
        std::string Text;
        std::string Message;
    };
    const Case cases[] = {
        {Ics("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event has no start (DTSTART)"},
        {Ics("BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260102\r\nDTEND;VALUE=DATE:"
             "20260101\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event ends before it starts"},
        {Ics("BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260102\r\n"),
            "b.ics:4: BEGIN:VEVENT without its END"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260102\r\nEND:VEVENT\r\n",
            "b.ics:1: BEGIN:VCALENDAR without its END"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20230229\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event starts on 2023-02-29, which is no date"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20230228\r\nDTEND;VALUE=DATE:20231301\r\n"
             "END:VEVENT\r\n"),
            "b.ics:4: the event ends on 2023-13-01, which is no date"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=YEARLY;BYMONTH=2;"
             "BYMONTHDAY=30\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event's RRULE gives no day"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=YEARLY;UNTIL=20250101\r\n"
             "END:VEVENT\r\n"),
            "b.ics:4: the event's RRULE gives no day"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=YEARLY;COUNT=2\r\n"
             "RRULE:FREQ=MONTHLY;COUNT=2\r\nEND:VEVENT\r\n"),
            "b.ics:7: a second RRULE in the event: give each rule an event of its own"},
        // Quoted text is cut short, whatever the line holds.
        {Ics("END:VEVENT" + std::string(200, 'x') + "\r\n"),
            "b.ics:4: END:VEVENT" + std::string(110, 'x') + "... without its BEGIN"},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:2026" + std::string(200, 'x')
             + "\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event is malformed: Can't parse as DATE value in DTSTART property. "
            "Removing entire property: 2026"
                + std::string(43, 'x') + "..."},
        {Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260102\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n"),
            "b.ics:4: the event repeats on more than 100000 days: give its RRULE an UNTIL or "
            "COUNT"},
        {"hello", "b.ics:1: no iCalendar data (BEGIN:VCALENDAR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_THAT([&] { (void)ParseClosures(c.Text, "b.ics"); },
            ThrowsMessage<EConvertError>(StrEq(c.Message)));
    }
}

// The file and line an error was found at, as the message gives them; fails the test where
// `read` throws no EParseError.
std::pair<std::string, int> PlaceOfError(const std::function<void()>& read)
{
    try {
        read();
        // Reached only if `read` returns normally. An exception of another type is not caught here
        // and fails the test on its way out.
        ADD_FAILURE() << "no error";
    } catch (const EParseError& e) {
        const std::string place =
            e.Line() == 0 ? e.File() + ": " : e.File() + ":" + std::to_string(e.Line()) + ": ";
        EXPECT_THAT(e.what(), ::testing::StartsWith(place));
        return {e.File(), e.Line()};
    }
    return {};
}

// Both readers' errors carry the file and line they name, for a caller to point at without
// taking the message apart; a file that cannot be read has no line.
TEST_F(WorkCalendarFile, GivesTheFileAndLineOfAnError)
{
    struct Case
    {
        bool Closures; // an iCalendar file, else TOML
        std::string Name;
        std::string Text;
        int Line;
    };
    const Case cases[] = {
        {false, "office.toml", "version = 1\ncountry = \"DE\"\ncolour = \"red\"\n", 3},
        {false, "f.toml", "country = \"DE\"\n", 1},
        {false, "a/b.toml", "version = 1\ncountry = \"DK\"\n\nländ = 1\n", 4},
        {false, "f.toml", "version = 1\ncountry = = \"DK\"\n", 2},
        {false, "f.toml",
            "version = 1\ncountry = \"DK\"\n[[closed]]\nname = \"x\"\nrule = \"easter\"\n"
            "first = 2030\nlast = 2020\n",
            7},
        {true, "b.ics", Ics("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:x\r\nEND:VEVENT\r\n"), 4},
        {true, "c.ics", Ics("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260102\r\n"), 4},
        {true, "d.ics", "hello", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(PlaceOfError([&] {
            if (c.Closures)
                (void)ParseClosures(c.Text, c.Name);
            else
                (void)ParseWorkCalendar(c.Text, c.Name, {});
        }),
            std::pair(c.Name, c.Line));
    }

    // An imported file's fault is its own.
    const std::filesystem::path bad = Write("bad.ics", "hello");
    EXPECT_EQ(PlaceOfError([&] {
        (void)ParseWorkCalendar(
            "version = 1\ncountry = \"DE\"\nimport = \"bad.ics\"\n", "f.toml", FFolder);
    }),
        std::pair(bad.string(), 1));

    // Never created, so reading it fails in both readers before there is any line to name.
    const std::filesystem::path absent = FFolder / "absent";
    EXPECT_EQ(PlaceOfError([&] { (void)ReadClosures(absent); }), std::pair(absent.string(), 0));
    EXPECT_EQ(
        PlaceOfError([&] { (void)ReadWorkCalendarFile(absent); }), std::pair(absent.string(), 0));
}

// Imports are found beside the file, and fail with the importing line where they cannot be read.
TEST_F(WorkCalendarFile, ImportsRelativeToTheFile)
{
    Write("closures.ics",
        Ics("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Summer\r\nDTSTART;VALUE=DATE:20260803\r\n"
            "DTEND;VALUE=DATE:20260808\r\nEND:VEVENT\r\n"));
    const std::filesystem::path file = Write("office.toml",
        "version = 1\ncountry = \"DE\"\nimport = [\"closures.ics\"]\n[[closed]]\nname = \"x\"\n"
        "date = 2026-08-10\n");
    const TWorkCalendarDescription d = ReadWorkCalendarFile(file);
    // The file's own days come first and the imported ones after them, although the import key
    // stands above the [[closed]] table.
    ASSERT_EQ(d.OwnDays.size(), 2u);
    EXPECT_EQ(d.OwnDays[1].Name, "Summer");
    // Compares with the same country and edition without own days, so the public holidays cancel
    // out. The import closes Monday 3 to Friday 7 August and the file itself Monday 10 August: 5 +
    // 1 = 6 working days fewer.
    EXPECT_EQ(WorkingDaysOf(d, 2026),
        WorkingDaysOf(
            TWorkCalendarDescription {{.Country = TCountryLocale::Germany, .Rules = TRules::Law}},
            2026)
            - 6);

    const std::filesystem::path missing =
        Write("missing.toml", "version = 1\ncountry = \"DE\"\nimport = \"nowhere.ics\"\n");
    // Here the import cannot be opened at all, so the error belongs to the importing file, at the
    // line of its import key, and quotes the name as written there.
    EXPECT_THAT([&] { (void)ReadWorkCalendarFile(missing); },
        ThrowsMessage<EConvertError>(StrEq(
            missing.string() + ":3: cannot read \"nowhere.ics\": No such file or directory")));
    // A calendar file that cannot itself be read has no line, so the text follows directly after
    // the file's name.
    EXPECT_THAT([&] { (void)ReadWorkCalendarFile(FFolder / "absent.toml"); },
        ThrowsMessage<EConvertError>(::testing::HasSubstr("absent.toml: cannot read it")));
}

} // namespace
} // namespace holidaycal
