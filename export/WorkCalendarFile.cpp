// The TOML reader: a work calendar's base and own days, and the closures files it imports.
#include <holidaycal/WorkCalendarFile.h>

#include <holidaycal/Countries.h>
#include <holidaycal/DateOps.h>
#include <holidaycal/Kinds.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/TextForms.h>

#include "FileReading.h"
#include "OwnDayRules.h"
#include "TomlGuard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace holidaycal::detail {
// A state toml++ 3.3 assumes and malformed text breaks ("[#", "x = 1979-05-27t:").
struct TParserAssumption
{
};
// Throws it; in one of toml++'s noexcept members that ends the program, which is defined at least.
[[noreturn]] void BrokenParserAssumption()
{
    // Carries no place. TReader::Read catches it and has LineOfBrokenAssumption find the line.
    throw TParserAssumption {};
}
} // namespace holidaycal::detail

// The reader alone: no TOML is written, and the library is compiled in here, not linked, so that
// the static command line needs no archive of it. Its assumptions are checks that throw, in every
// build: under NDEBUG it would take them as given (undefined behaviour where they fail), else
// abort.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
// Must stand before the include, where the library would otherwise choose its own check. Both arms
// are void, so the macro works wherever an expression may stand.
#define TOML_ASSERT(expr)                                                                          \
    ((expr) ? static_cast<void>(0) : holidaycal::detail::BrokenParserAssumption())
#pragma push_macro("NDEBUG")
#undef NDEBUG
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

namespace holidaycal {
namespace {

using detail::Fail;
using detail::ParseRule;
using detail::ReadText;

// Counted in the ASCII text the parser was given, which has the same lines as the file, so the
// number holds for both.
std::size_t LineOf(const toml::node& node)
{
    return node.source().begin.line;
}

// Reads one TOML file's description; `folder` empty: no imports.
class TReader
{
public:
    // Both arguments are copied, so the reader does not depend on the caller's name or folder
    // staying alive.
    TReader(std::string_view name, const std::filesystem::path& folder)
        : FName(name)
        , FFolder(folder)
    { }

    TWorkCalendarDescription Read(std::string_view text);

private:
    // Being noreturn, it lets the callers use a pointer or optional right after the test that
    // failed it, without an else.
    [[noreturn]] void FailAt(const toml::node& node, const std::string& what) const
    {
        Fail(FName, LineOf(node), what);
    }
    // The reference points into the parsed tree, so it is good only as long as the table that Read
    // holds.
    const std::string& StringOf(const toml::node& node, std::string_view key) const
    {
        const auto* value = node.as_string();
        if (value == nullptr)
            FailAt(node, std::string(key) + " must be a string");
        return value->get();
    }
    // The range is tested on TOML's 64-bit value before the cast, so narrowing to int loses
    // nothing. Both ends are allowed.
    int IntegerOf(const toml::node& node, std::string_view key, int lo, int hi) const
    {
        const auto* value = node.as_integer();
        if (value == nullptr || value->get() < lo || value->get() > hi)
            FailAt(node,
                std::string(key) + " must be a whole number from " + std::to_string(lo) + " to "
                    + std::to_string(hi));
        return static_cast<int>(value->get());
    }
    // Takes a TOML date (2026-12-28) or a string that reads as one. A TOML date with a time is
    // another node type and is refused as no date.
    TDateTime DateOf(const toml::node& node, std::string_view key) const
    {
        std::optional<TDateTime> date;
        if (const auto* d = node.as_date()) {
            const toml::date& value = d->get();
            // A day that cannot be composed leaves `date` empty, so it gets the same message, with
            // its line, as a string that does not read as a date.
            try {
                date = ComposeDate(value.year, value.month, value.day);
            } catch (const EConvertError&) { }
        } else if (const auto* s = node.as_string()) {
            date = DateFromText(s->get());
        } else {
            FailAt(node, std::string(key) + " must be a date such as 2026-12-28");
        }
        if (!date)
            FailAt(node,
                "bad date for " + std::string(key) + ": give a day of "
                    + detail::YearText(kFirstYear) + "-01-01.." + detail::YearText(kLastYear)
                    + "-12-31 as YYYY-MM-DD");
        return *date;
    }
    // A list of strings, or one string split at commas.
    // A list of words as the command line takes it: the text, or the list's items joined by
    // commas.
    std::string WordsOf(const toml::node& node, std::string_view key) const;
    void ReadBase(const toml::table& root, TWorkCalendarDescription& description);
    TOwnDay ReadOwnDay(const toml::node& node, bool working) const;
    void Import(const toml::node& node, TWorkCalendarDescription& description) const;

    std::string FName;
    std::filesystem::path FFolder;
};

// Gives the list and the plain string one shape, so the same word readers serve both: ["sat",
// "sun"] becomes "sat,sun". An empty list becomes an empty text.
std::string TReader::WordsOf(const toml::node& node, std::string_view key) const
{
    if (const auto* text = node.as_string())
        return text->get();
    const auto* list = node.as_array();
    if (list == nullptr)
        FailAt(node, std::string(key) + " must be a list of names, such as [\"sat\", \"sun\"]");
    std::string words;
    bool first = true;
    for (const toml::node& item : *list) {
        // A comma inside an item is refused, since after joining, one item "sat,sun" could not be
        // told from two.
        const std::string& word = StringOf(item, key);
        if (word.find(',') != std::string::npos)
            FailAt(item, "unknown word \"" + word + "\" in " + std::string(key) + ": one a string");
        words += first ? "" : ",";
        words += word;
        first = false;
    }
    return words;
}

// The first line that, with the lines before it, breaks one of the parser's assumptions: a
// search over the file's first lines, as the parser tells no place then.
std::size_t LineOfBrokenAssumption(std::string_view text)
{
    std::vector<std::size_t> ends; // where each line ends, its line break included
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        ends.push_back(i + 1);
    // The last line may have no line break: "a\nb" gives the ends 2 and 3.
    ends.push_back(text.size());
    // Parses the first `lines` lines and tells whether an assumption breaks. An ordinary parse
    // error counts as no, because cutting the text can leave a value or string unfinished.
    const auto breaks = [&](std::size_t lines) {
        try {
            (void)toml::parse(text.substr(0, ends[lines - 1]));
        } catch (const toml::parse_error&) {
        } catch (const detail::TParserAssumption&) {
            return true;
        }
        return false;
    };
    // Halves the range while keeping breaks(high) true, which holds at the start because the whole
    // text has just failed this way. With eight lines and the fault on the sixth it tries 4 (no),
    // 6 (yes) and 5 (no), and ends at 6. It relies on a break staying once its line is included.
    std::size_t low = 1, high = ends.size(); // breaks(high) holds
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (breaks(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Goes from text to checked description: parse, version, key names, base, own days, imports, and
// last a trial calendar. The first fault ends the reading with an exception, so no half-filled
// description is returned.
TWorkCalendarDescription TReader::Read(std::string_view text)
{
    const std::string ascii = detail::AsciiForTheParser(text, FName);
    toml::table root;
    try {
        root = toml::parse(ascii, FName);
    } catch (const toml::parse_error& e) {
        // Turns the parser's own exception into this library's, so callers need not know toml++.
        Fail(FName, e.source().begin.line, std::string(e.description()));
    } catch (const detail::TParserAssumption&) {
        // Searches the ASCII text, not the original, because that is what the parser broke on.
        Fail(FName, LineOfBrokenAssumption(ascii),
            "malformed TOML here, such as a table header without a name or a time without digits");
    }
    TWorkCalendarDescription description;
    // Checked before the other keys, so a file of a later version is told that it is newer, not
    // that one of its keys is unknown.
    const toml::node* version = root.get("version");
    if (version == nullptr)
        Fail(FName, 1,
            "no version: the file begins with version = "
                + std::to_string(kWorkCalendarFileVersion));
    const auto* number = version->as_integer();
    if (number == nullptr || number->get() < 1)
        FailAt(*version, "version must be a whole number from 1 on");
    if (number->get() > kWorkCalendarFileVersion)
        FailAt(*version,
            "version " + std::to_string(number->get()) + " is newer than this program reads ("
                + std::to_string(kWorkCalendarFileVersion) + ")");
    // A misspelt key fails instead of being silently left out. The table is sorted by key, so of
    // two unknown keys the first by name is reported, not the first in the file.
    for (const auto& [key, node] : root) {
        constexpr std::string_view kKeys[] = {"version", "country", "region", "edition", "off",
            "weekend", "import", "closed", "open"};
        if (std::find(std::begin(kKeys), std::end(kKeys), key.str()) == std::end(kKeys))
            Fail(FName, key.source().begin.line, "unknown key \"" + std::string(key.str()) + "\"");
    }
    ReadBase(root, description);
    // Closed days are listed before open ones, whatever their order in the file.
    for (const bool working : {false, true}) {
        const char* key = working ? "open" : "closed";
        const toml::node* days = root.get(key);
        if (days == nullptr)
            continue;
        // [[closed]] headers and an inline closed = [{...}] are both arrays and pass; a single
        // [closed] table does not.
        const auto* list = days->as_array();
        if (list == nullptr)
            FailAt(*days, std::string(key) + " must be tables: write [[" + key + "]]");
        for (const toml::node& day : *list)
            description.OwnDays.push_back(ReadOwnDay(day, working));
    }
    // Comes after the own days because Import counts the dated ones already in the description
    // towards its limit.
    if (const toml::node* imports = root.get("import"))
        Import(*imports, description);
    // An own day that names no day fails here, with its line, not when the calendar is made.
    try {
        // Built only for the checks in its constructor and dropped at once.
        TWorkCalendar check(description);
    } catch (const EConvertError& e) {
        // A view into the exception's own text, used only inside this handler while the exception
        // lives.
        const std::string_view what = e.what();
        // The base was checked above: the message is an own day's, which starts with its source
        // ("office.toml line 9: ...").
        const std::string prefix = FName + " line ";
        if (what.starts_with(prefix)) {
            const std::size_t colon = what.find(':', prefix.size());
            const std::string_view line = what.substr(prefix.size(), colon - prefix.size());
            int number = 0; // stays 0 where the source names no line
            std::from_chars(line.data(), line.data() + line.size(), number);
            throw EParseError(
                FName, number, FName + ":" + std::string(line) + std::string(what.substr(colon)));
        }
        // A message that does not start with this file's name and "line" goes on unchanged.
        throw;
    }
    return description;
}

// The order matters: the region is looked up in the country, the edition is tested against country
// and region, and the kinds against the edition. Keys that are absent leave the description's own
// defaults.
void TReader::ReadBase(const toml::table& root, TWorkCalendarDescription& description)
{
    const toml::node* country = root.get("country");
    if (country == nullptr)
        Fail(FName, 1, "no country: write country = \"DE\", a code or English name");
    const std::string& countryText = StringOf(*country, "country");
    const auto found = CountryFromText(countryText);
    if (!found)
        FailAt(*country, "unknown country \"" + countryText + "\": give one of " + CountryCodes());
    description.Settings.Country = *found;
    if (const toml::node* region = root.get("region")) {
        const std::string& code = StringOf(*region, "region");
        // Catches a region of another country before the general lookup: with country = "DE", the
        // part of "AT-9" before the dash is read as a country, and if it is a different one the
        // message names both. A prefix that is no country falls through to FindRegion.
        const std::size_t dash = code.find('-');
        if (dash != std::string::npos) {
            const auto other = CountryFromText(code.substr(0, dash));
            if (other && *other != *found)
                FailAt(*region,
                    "region \"" + code + "\" is of " + CountriesInProse(std::array {*other}, "and")
                        + ", not of " + CountriesInProse(std::array {*found}, "and"));
        }
        if (FindRegion(*found, code) == nullptr)
            FailAt(*region,
                "unknown region \"" + code + "\" for " + std::string(CountryNames[*found])
                    + (Regions(*found).empty() ? ", which has no regions" : ""));
        description.Settings.Region = code;
    }
    if (const toml::node* edition = root.get("edition")) {
        // Compared in lower case, while the message below quotes the word as the file has it.
        const std::string text = LowerAscii(StringOf(*edition, "edition"));
        if (text != "law" && text != "fixed")
            FailAt(*edition,
                "unknown edition \"" + StringOf(*edition, "edition") + "\": give law or fixed");
        // Only "law" and "fixed" get this far, so whatever is not law is fixed.
        description.Settings.Rules = text == "law" ? TRules::Law : TRules::Fixed;
        if (description.Settings.Rules == TRules::Fixed && !HasDesignedTable(*found))
            FailAt(*edition,
                "country \"" + std::string(CountryNames[*found]) + "\" "
                    + std::string(kCountryNeedsLaw));
        if (description.Settings.Rules == TRules::Fixed && !description.Settings.Region.empty())
            FailAt(*edition, "the fixed edition has no regions");
    }
    if (const toml::node* off = root.get("off")) {
        // KindsFromText puts the word it did not know here, for the message.
        std::string bad;
        const auto kinds = KindsFromText(WordsOf(*off, "off"), &bad);
        if (!kinds)
            FailAt(
                *off, "unknown kind \"" + bad + "\" in off: give " + KindNamesText() + ", or all");
        description.Settings.Kinds = *kinds;
        // Tests the edition in the settings, so it must stay below the edition's block.
        if (description.Settings.Rules == TRules::Fixed && !description.Settings.Kinds.PublicOnly())
            FailAt(*off, std::string(kKindsNeedLaw));
    }
    if (const toml::node* weekend = root.get("weekend")) {
        std::string bad;
        const auto read = WeekendFromText(WordsOf(*weekend, "weekend"), &bad);
        if (!read)
            FailAt(*weekend,
                "unknown weekday \"" + bad
                    + "\" in weekend: give mon, tue, wed, thu, fri, sat, sun, or none");
        const TWeekend days = *read;
        // A weekend of all seven days would leave no day to work on. One with no days at all is
        // not refused here.
        if (days == TWeekend::None().With(1).With(2).With(3).With(4).With(5).With(6).With(7))
            FailAt(*weekend, std::string(kNoWorkingDay));
        description.Weekend = days;
    }
}

// Reads one table of [[closed]] or [[open]] in two passes: the keys are first gathered as
// pointers, then checked together, so the order of keys in the file does not matter.
TOwnDay TReader::ReadOwnDay(const toml::node& node, bool working) const
{
    const auto* table = node.as_table();
    if (table == nullptr)
        FailAt(node, std::string(working ? "open" : "closed") + " must be tables");
    TOwnDay own;
    own.Working = working;
    // Read looks for exactly this form, name, " line " and number, at the start of the trial
    // calendar's message; change the two together.
    own.Source = FName + " line " + std::to_string(LineOf(node));
    // A pointer still null after the loop means the key is not in the table.
    const toml::node *name = nullptr, *date = nullptr, *from = nullptr, *to = nullptr,
                     *rule = nullptr, *first = nullptr, *last = nullptr, *shift = nullptr;
    for (const auto& entry : *table) {
        const toml::key& key = entry.first; // named: a lambda below cannot capture a binding
        // Pairs each key with the address of its pointer, so a new key needs a pointer above and
        // an entry here, and is otherwise refused as unknown.
        const std::pair<std::string_view, const toml::node**> kKeys[] = {{"name", &name},
            {"date", &date}, {"from", &from}, {"to", &to}, {"rule", &rule}, {"first", &first},
            {"last", &last}, {"shift", &shift}};
        const auto* known = std::find_if(std::begin(kKeys), std::end(kKeys),
            [&](const auto& k) { return k.first == key.str(); });
        if (known == std::end(kKeys))
            Fail(FName, key.source().begin.line, "unknown key \"" + std::string(key.str()) + "\"");
        *known->second = &entry.second;
    }
    if (name == nullptr)
        FailAt(node, "a day without a name: give it name = \"...\"");
    own.Name = StringOf(*name, "name");
    // from and to count as one form, so `from` alone gives 1 and passes here, to fail below with
    // its own message; date with rule gives 2 and fails.
    const int forms = (date != nullptr) + (from != nullptr || to != nullptr) + (rule != nullptr);
    if (forms != 1)
        FailAt(node, "give a day one of date, from and to, or rule");
    // Points at the first of the three that is present, so the line in the message is that of a
    // key really in the file.
    if ((first != nullptr || last != nullptr || shift != nullptr) && rule == nullptr)
        FailAt(first != nullptr   ? *first
                : last != nullptr ? *last
                                  : *shift,
            "first, last and shift go with a rule");
    // A reference into `own`, so what is written through it, by ParseRule too, is in the day
    // returned.
    TOwnDate& when = own.When;
    if (date != nullptr) {
        // A single day is a range whose two ends are the same.
        when.First = when.Last = DateOf(*date, "date");
    } else if (from != nullptr || to != nullptr) {
        if (from == nullptr || to == nullptr)
            FailAt(node, "a range needs both from and to");
        when.First = DateOf(*from, "from");
        when.Last = DateOf(*to, "to");
        // Equal ends are allowed and give one day.
        if (when.Last < when.First)
            FailAt(*to, "the range ends before it starts");
    } else {
        // ParseRule returns the reason for a failure and knows no line; the line of the rule is
        // added here.
        if (const std::string fault = ParseRule(StringOf(*rule, "rule"), when); !fault.empty())
            FailAt(*rule, fault);
        if (first != nullptr)
            when.FirstYear = IntegerOf(*first, "first", kFirstYear, kLastYear);
        if (last != nullptr)
            when.LastYear = IntegerOf(*last, "last", kFirstYear, kLastYear);
        if (when.FirstYear > when.LastYear)
            FailAt(*last, "the last year comes before the first");
        if (shift != nullptr)
            when.Shift = IntegerOf(*shift, "shift", -366, 366);
        // ParseRule takes any offset that fits an int, so "easter+400" gets this far and is
        // refused here, within the same bounds as shift.
        if (when.Kind == TOwnDate::TKind::EasterPlus
            && (when.EasterDays < -366 || when.EasterDays > 366))
            FailAt(*rule, "more than a year from Easter");
    }
    return own;
}

// Appends the days of each closures file to the description, in the order listed. A relative path
// is taken from the folder of the importing file; an absolute one stands as it is, as joining
// paths with / does.
void TReader::Import(const toml::node& node, TWorkCalendarDescription& description) const
{
    // One string and a list of strings are brought to the same shape; the pointers lead into the
    // parsed tree, so a failure can give the line of the item itself.
    std::vector<const toml::node*> paths;
    if (const auto* list = node.as_array()) {
        for (const toml::node& item : *list)
            paths.push_back(&item);
    } else {
        paths.push_back(&node);
    }
    for (const toml::node* path : paths) {
        const std::string& text = StringOf(*path, "import");
        // An empty folder means that imports are not available, which is the case for text parsed
        // without a folder.
        if (FFolder.empty())
            FailAt(*path, "cannot import \"" + text + "\" here: no folder to find it in");
        // Named as the file was: "closures.ics" beside a file given without a folder.
        const std::filesystem::path file =
            FFolder == "." ? std::filesystem::path(text) : FFolder / text;
        std::string why;
        const std::optional<std::string> bytes = ReadText(file, why);
        if (!bytes)
            FailAt(*path, "cannot read \"" + text + "\": " + why);
        std::vector<TOwnDay> closures = ParseClosures(*bytes, file.string());
        // Counted anew for each file, because the files before it have already added their days to
        // the description. The limit is tested before this file's days are added.
        std::size_t days = 0;
        for (const TOwnDay& own : description.OwnDays)
            days += own.When.Kind == TOwnDate::TKind::Once ? 1 : 0;
        if (days + closures.size() > kMostImportedDays)
            FailAt(
                *path, "the imports give more than " + std::to_string(kMostImportedDays) + " days");
        // The days are moved out, so `closures` is not to be used after this loop.
        for (TOwnDay& own : closures)
            description.OwnDays.push_back(std::move(own));
    }
}

} // namespace

// The message is passed on as it is, so it must already name the place; the file and line are kept
// beside it for a caller that wants them apart.
EParseError::EParseError(std::string file, int line, const std::string& message)
    : EConvertError(message)
    , FFile(std::move(file))
    , FLine(line)
{ }

// Each call makes its own reader, so nothing carries over from one text to the next.
TWorkCalendarDescription ParseWorkCalendar(
    std::string_view text, std::string_view name, const std::filesystem::path& folder)
{
    return TReader(name, folder).Read(text);
}

TWorkCalendarDescription ReadWorkCalendarFile(const std::filesystem::path& path)
{
    const std::string text = detail::ReadGivenFile(path);
    std::filesystem::path folder = path.parent_path();
    // A bare "office.toml" has an empty parent path, which the reader would take as no imports.
    // "." stands for the current folder instead, and Import leaves it out of the names it gives.
    if (folder.empty())
        folder = ".";
    return ParseWorkCalendar(text, path.string(), folder);
}

} // namespace holidaycal
