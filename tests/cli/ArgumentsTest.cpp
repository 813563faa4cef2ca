#include "Arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {
namespace {

using Args = std::vector<std::string>;

// What CLI11 makes of the arguments with the whole table or the listing's part: every value,
// or the message it fails with.
std::string Parsed(const Args& args, bool workingDays)
{
    CLI::App app {"", "holidaycal"};
    TArguments a;
    DefineOptions(app, a, workingDays);
    std::vector<const char*> argv {"holidaycal"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Error& e) {
        return std::string("error ") + e.get_name() + ": " + e.what();
    }
    std::ostringstream out;
    const auto optional = [](const std::optional<std::string>& v) {
        return v ? "[" + *v + "]" : std::string("none");
    };
    for (const std::string& p : a.Positionals)
        out << "positional " << p << '\n';
    out << a.Country << '|' << a.Region << '|' << a.Format << '|' << a.From << '|'
        << optional(a.Output) << optional(a.On) << optional(a.Kinds) << '|' << a.English << a.Law
        << a.Fixed << a.ListRegions << a.Sundays << a.Next;
    return out.str();
}

std::set<std::string> NamesOf(const CLI::App& app)
{
    std::set<std::string> names;
    std::vector<const CLI::App*> apps {&app};
    for (const CLI::App* group : app.get_subcommands({}))
        apps.push_back(group);
    for (const CLI::App* owner : apps) {
        for (const CLI::Option* option : owner->get_options()) {
            for (const std::string& l : option->get_lnames())
                names.insert("--" + l);
            for (const std::string& s : option->get_snames())
                names.insert("-" + s);
        }
    }
    return names;
}

// The names ListingOnly lets through are exactly those of the listing's table, --help aside,
// which takes the whole table to show it; the whole table has the others besides.
TEST(Arguments, KnowTheListingsOptionsByTheirNames)
{
    CLI::App listing, whole;
    TArguments a, b;
    DefineOptions(listing, a, false);
    DefineOptions(whole, b, true);
    std::set<std::string> names = NamesOf(listing);
    EXPECT_EQ(names.erase("--help") + names.erase("-h"), 2u);
    const std::set<std::string> known(ListingOptionNames().begin(), ListingOptionNames().end());
    EXPECT_EQ(names, known);
    EXPECT_TRUE(NamesOf(whole).contains("--workdays"));
    EXPECT_TRUE(NamesOf(whole).contains("--closed"));
}

// Arguments that name only the listing's options read alike with either table, values and
// messages; any other option, --help, "--" or an unknown one takes the whole table.
TEST(Arguments, ReadAListingAlikeWithoutTheWorkingDayOptions)
{
    const Args listings[] = {{}, {"2026", "-c", "de"}, {"2026", "-c", "de", "--format", "csv"},
        {"-cde", "-rby", "2020-2030", "--english"}, {"--country=se", "--kinds=all", "--sundays"},
        {"--on", "2026-12-24", "-o", "-"}, {"--next", "--from", "2026-05-01"}, {"--version"},
        {"--fixed", "--law"}, {"--on", "2026-01-01", "--next"}, {"--regions", "--kinds", "bank"},
        {"--format", "xml"}, {"-c"}, {"--from", "2026-01-01"}, {"2026", "2027", "2028"},
        {"--english=maybe"}, {"-ofile.csv", "--regions", "-c", "us"}};
    for (const Args& args : listings) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_TRUE(ListingOnly(args));
        EXPECT_EQ(Parsed(args, false), Parsed(args, true));
    }
    const Args others[] = {{"--workdays", "2026-01-01", "2026-12-31"}, {"2026", "--help"}, {"-h"},
        {"--", "2026"}, {"-x"}, {"--count"}, {"--weekend=sat"}, {"-5"},
        {"-c", "de", "--closed", "c.ics"}};
    for (const Args& args : others) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_FALSE(ListingOnly(args));
    }
}

} // namespace
} // namespace holidaycal::cli
