#include <holidaycal/WorkCalendarFile.h>

#include <holidaycal/Countries.h>
#include <holidaycal/Export.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>

// The reader alone: no TOML is written, and the library is compiled in here, not linked, so that
// the static command line needs no archive of it.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <libical/ical.h>

namespace holidaycal {
namespace {

// "office.toml:9: what is wrong"
[[noreturn]] void Fail(std::string_view name, std::size_t line, const std::string& what)
{
    std::string message(name);
    message += ':';
    message += std::to_string(line);
    message += ": ";
    message += what;
    throw EConvertError(message);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// A work calendar or closures file is small; anything larger (a device that never ends, a wrong
// file) is refused rather than read into memory.
constexpr std::size_t kMostFileBytes = 16u << 20;

// The whole text of a file, or a message why not.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMostFileBytes) {
            why = "it is larger than " + std::to_string(kMostFileBytes >> 20) + " MiB";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        why = "a read failed";
        return std::nullopt;
    }
    return text;
}

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc {} || at != end || text.empty())
        return std::nullopt;
    return value;
}

// "2026-12-28" as a day; empty where it is none of 0001-01-01..9999-12-31.
std::optional<TDateTime> DateOfText(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2)),
               day = Number(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1)
        return std::nullopt;
    try {
        return ComposeDate(static_cast<std::uint16_t>(*year), static_cast<std::uint16_t>(*month),
            static_cast<std::uint16_t>(*day));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

constexpr std::string_view kWeekdays[] = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
constexpr std::string_view kMonths[] = {"january", "february", "march", "april", "may", "june",
    "july", "august", "september", "october", "november", "december"};

// A weekday (1..7) or month (1..12) by its English name or first three letters.
template <std::size_t N>
std::optional<int> IndexOfName(const std::string_view (&names)[N], std::string_view word)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (word == names[i] || (word.size() == 3 && names[i].substr(0, 3) == word))
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// "12-24" as month and day; empty for another text.
std::optional<std::pair<int, int>> MonthDayOf(std::string_view text)
{
    if (text.size() != 5 || text[2] != '-')
        return std::nullopt;
    const auto month = Number(text.substr(0, 2)), day = Number(text.substr(3, 2));
    if (!month || !day || *month < 1 || *month > 12 || *day < 1)
        return std::nullopt;
    constexpr int kLongest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*day > kLongest[*month - 1])
        return std::nullopt;
    return std::pair(*month, *day);
}

constexpr const char* kRuleForms =
    "a rule is \"MM-DD\", \"MM-DD..MM-DD\", \"easter+N\" or a weekday of a month such as "
    "\"4th thursday of november\" or \"last monday of may\"";

// A yearly rule's text into `when`; the reason it is none otherwise.
std::string ParseRule(std::string_view text, TOwnDate& when)
{
    const std::string rule = Lower(text);
    if (const std::size_t dots = rule.find(".."); dots != std::string::npos) {
        const auto from = MonthDayOf(rule.substr(0, dots));
        const auto to = MonthDayOf(rule.substr(dots + 2));
        if (!from || !to)
            return "no such days in rule \"" + std::string(text) + "\": " + kRuleForms;
        when.Kind = TOwnDate::TKind::Fixed;
        std::tie(when.Month, when.Day) = *from;
        std::tie(when.ToMonth, when.ToDay) = *to;
        return {};
    }
    if (const auto day = MonthDayOf(rule)) {
        when.Kind = TOwnDate::TKind::Fixed;
        std::tie(when.Month, when.Day) = *day;
        return {};
    }
    std::vector<std::string> words;
    std::istringstream split(rule);
    for (std::string word; split >> word;)
        words.push_back(word);
    // "easter", "easter+39", "easter + 39", "easter -2"
    if (!words.empty() && words[0].starts_with("easter")) {
        std::string offset = words[0].substr(6);
        for (std::size_t i = 1; i < words.size(); ++i)
            offset += words[i];
        if (offset.starts_with('+'))
            offset.erase(0, 1);
        const auto days = offset.empty() ? std::optional(0) : Number(offset);
        if (!days)
            return "no number of days after Easter in rule \"" + std::string(text)
                + "\": write easter+N or easter-N";
        when.Kind = TOwnDate::TKind::EasterPlus;
        when.EasterDays = *days;
        return {};
    }
    // "<ordinal> <weekday> [of] <month>"
    constexpr std::pair<std::string_view, int> kOrdinals[] = {{"1st", 1}, {"first", 1}, {"2nd", 2},
        {"second", 2}, {"3rd", 3}, {"third", 3}, {"4th", 4}, {"fourth", 4},
        {"last", TOwnDate::kLast}};
    if (words.size() == 4 && words[2] == "of")
        words.erase(words.begin() + 2);
    const auto ordinal = words.empty() ? std::end(kOrdinals)
                                       : std::find_if(std::begin(kOrdinals), std::end(kOrdinals),
                                           [&](const auto& o) { return o.first == words[0]; });
    const std::optional<int> weekday =
        words.size() > 1 ? IndexOfName(kWeekdays, words[1]) : std::nullopt;
    const std::optional<int> month =
        words.size() > 2 ? IndexOfName(kMonths, words[2]) : std::nullopt;
    // The first word that is not where it belongs, or the word too many.
    const std::size_t wrong = ordinal == std::end(kOrdinals) ? 0 : !weekday ? 1 : !month ? 2 : 3;
    if (wrong < words.size())
        return "unknown word \"" + words[wrong] + "\" in rule \"" + std::string(text)
            + "\": " + kRuleForms;
    if (wrong < 3)
        return "an incomplete rule \"" + std::string(text) + "\": " + kRuleForms;
    when.Kind = TOwnDate::TKind::NthWeekday;
    when.Nth = ordinal->second;
    when.Weekday = *weekday;
    when.Month = *month;
    return {};
}

std::string CountryCodes()
{
    std::string codes;
    for (const TCountryLocale country : Countries()) {
        codes += codes.empty() ? "" : " ";
        codes += CountryCode(country);
    }
    return codes;
}

// toml++ 3.3 (Debian 12) reaches undefined behaviour when it asks whether a non-ASCII character
// is whitespace, which it does for any character outside strings and comments and after a
// line-ending backslash in a multi-line string. TOML allows non-ASCII characters only inside
// strings and comments, so a file with one anywhere else is refused here, before the parser sees
// it; so is one that starts a line after a line-ending backslash. A quote glued to a bare word
// ("99\"…") opens no string for the parser either: it reads on to the value's end, so what follows
// counts as outside a string here too. Returns the line, or 0.
std::size_t UnsafeForTheParser(std::string_view text)
{
    enum class TIn : std::uint8_t { Toml, Comment, Basic, Literal, MultiBasic, MultiLiteral };
    TIn in = TIn::Toml;
    std::size_t line = 1;
    const auto at = [&](std::size_t i, std::string_view what) {
        return text.substr(i, what.size()) == what;
    };
    const auto bare = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0
            || std::string_view("_-+:.").find(c) != std::string_view::npos;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        if (c == '\n')
            ++line;
        switch (in) {
        case TIn::Toml:
            if (!ascii)
                return line;
            if (i > 0 && bare(text[i - 1]) && (c == '"' || c == '\''))
                break;
            if (c == '#')
                in = TIn::Comment;
            else if (at(i, "\"\"\""))
                in = TIn::MultiBasic, i += 2;
            else if (at(i, "\'\'\'"))
                in = TIn::MultiLiteral, i += 2;
            else if (c == '"')
                in = TIn::Basic;
            else if (c == '\'')
                in = TIn::Literal;
            break;
        case TIn::Comment:
            if (c == '\n')
                in = TIn::Toml;
            break;
        case TIn::Basic:
            if (c == '\\')
                ++i; // an escaped character, a quote among them
            else if (c == '"' || c == '\n')
                in = TIn::Toml;
            break;
        case TIn::Literal:
            if (c == '\'' || c == '\n')
                in = TIn::Toml;
            break;
        case TIn::MultiBasic:
            if (c == '\\') {
                std::size_t j = i + 1;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r'))
                    ++j;
                if (j < text.size() && text[j] == '\n') { // a line-ending backslash
                    for (; j < text.size()
                         && std::string_view(" \t\r\n").find(text[j]) != std::string_view::npos;
                         ++j)
                        line += text[j] == '\n' ? 1 : 0;
                    if (j < text.size() && static_cast<unsigned char>(text[j]) >= 0x80)
                        return line;
                    i = j - 1;
                } else {
                    ++i;
                }
            } else if (at(i, "\"\"\"")) {
                in = TIn::Toml;
                i += 2;
                while (i + 1 < text.size() && text[i + 1] == '"') // up to two quotes of its own
                    ++i;
            }
            break;
        case TIn::MultiLiteral:
            if (at(i, "\'\'\'")) {
                in = TIn::Toml;
                i += 2;
                while (i + 1 < text.size() && text[i + 1] == '\'')
                    ++i;
            }
            break;
        }
    }
    return 0;
}

std::size_t LineOf(const toml::node& node)
{
    return node.source().begin.line;
}

// Reads one TOML file's description; `folder` empty: no imports.
class TReader
{
public:
    TReader(std::string_view name, const std::filesystem::path& folder)
        : FName(name)
        , FFolder(folder)
    { }

    TWorkCalendarDescription Read(std::string_view text);

private:
    [[noreturn]] void FailAt(const toml::node& node, const std::string& what) const
    {
        Fail(FName, LineOf(node), what);
    }
    const std::string& StringOf(const toml::node& node, std::string_view key) const
    {
        const auto* value = node.as_string();
        if (value == nullptr)
            FailAt(node, std::string(key) + " must be a string");
        return value->get();
    }
    int IntegerOf(const toml::node& node, std::string_view key, int lo, int hi) const
    {
        const auto* value = node.as_integer();
        if (value == nullptr || value->get() < lo || value->get() > hi)
            FailAt(node,
                std::string(key) + " must be a whole number from " + std::to_string(lo) + " to "
                    + std::to_string(hi));
        return static_cast<int>(value->get());
    }
    TDateTime DateOf(const toml::node& node, std::string_view key) const
    {
        std::optional<TDateTime> date;
        if (const auto* d = node.as_date()) {
            const toml::date& value = d->get();
            date = DateOfText(std::string(std::to_string(value.year + 10000).substr(1)) + '-'
                + std::to_string(value.month + 100).substr(1) + '-'
                + std::to_string(value.day + 100).substr(1));
        } else if (const auto* s = node.as_string()) {
            date = DateOfText(s->get());
        } else {
            FailAt(node, std::string(key) + " must be a date such as 2026-12-28");
        }
        if (!date)
            FailAt(node,
                "bad date for " + std::string(key)
                    + ": give a day of 0001-01-01..9999-12-31 as YYYY-MM-DD");
        return *date;
    }
    // A list of strings, or one string split at commas.
    std::vector<std::pair<std::string, const toml::node*>> WordsOf(
        const toml::node& node, std::string_view key) const;
    void ReadBase(const toml::table& root, TWorkCalendarDescription& description);
    TOwnDay ReadOwnDay(const toml::node& node, bool working) const;
    void Import(const toml::node& node, TWorkCalendarDescription& description) const;

    std::string FName;
    std::filesystem::path FFolder;
};

std::vector<std::pair<std::string, const toml::node*>> TReader::WordsOf(
    const toml::node& node, std::string_view key) const
{
    std::vector<std::pair<std::string, const toml::node*>> words;
    if (const auto* text = node.as_string()) {
        std::string_view rest = text->get();
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            words.emplace_back(Lower(rest.substr(0, comma)), &node);
            rest = comma == std::string_view::npos ? std::string_view {} : rest.substr(comma + 1);
        }
        return words;
    }
    const auto* list = node.as_array();
    if (list == nullptr)
        FailAt(node, std::string(key) + " must be a list of names, such as [\"sat\", \"sun\"]");
    for (const toml::node& item : *list)
        words.emplace_back(Lower(StringOf(item, key)), &item);
    return words;
}

TWorkCalendarDescription TReader::Read(std::string_view text)
{
    if (const std::size_t line = UnsafeForTheParser(text); line != 0)
        Fail(FName, line,
            "a character beyond ASCII outside a string or comment, where TOML allows none");
    toml::table root;
    try {
        root = toml::parse(text, FName);
    } catch (const toml::parse_error& e) {
        Fail(FName, e.source().begin.line, std::string(e.description()));
    }
    TWorkCalendarDescription description;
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
    for (const auto& [key, node] : root) {
        constexpr std::string_view kKeys[] = {"version", "country", "region", "edition", "off",
            "weekend", "import", "closed", "open"};
        if (std::find(std::begin(kKeys), std::end(kKeys), key.str()) == std::end(kKeys))
            Fail(FName, key.source().begin.line, "unknown key \"" + std::string(key.str()) + "\"");
    }
    ReadBase(root, description);
    for (const bool working : {false, true}) {
        const char* key = working ? "open" : "closed";
        const toml::node* days = root.get(key);
        if (days == nullptr)
            continue;
        const auto* list = days->as_array();
        if (list == nullptr)
            FailAt(*days, std::string(key) + " must be tables: write [[" + key + "]]");
        for (const toml::node& day : *list)
            description.OwnDays.push_back(ReadOwnDay(day, working));
    }
    if (const toml::node* imports = root.get("import"))
        Import(*imports, description);
    // An own day that names no day fails here, with its line, not when the calendar is made.
    try {
        TWorkCalendar check(description);
    } catch (const EConvertError& e) {
        const std::string_view what = e.what();
        // The base was checked above: the message is an own day's, which starts with its source
        // ("office.toml line 9: ...").
        const std::string prefix = FName + " line ";
        if (what.starts_with(prefix)) {
            const std::size_t colon = what.find(':', prefix.size());
            throw EConvertError(FName + ":"
                + std::string(what.substr(prefix.size(), colon - prefix.size()))
                + std::string(what.substr(colon)));
        }
        throw;
    }
    return description;
}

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
        const std::string text = Lower(StringOf(*edition, "edition"));
        if (text != "law" && text != "fixed")
            FailAt(*edition,
                "unknown edition \"" + StringOf(*edition, "edition") + "\": give law or fixed");
        description.Settings.Rules = text == "law" ? TRules::Law : TRules::Fixed;
        if (description.Settings.Rules == TRules::Fixed && !description.Settings.Region.empty())
            FailAt(*edition, "the fixed edition has no regions");
    }
    if (const toml::node* off = root.get("off")) {
        const auto words = WordsOf(*off, "off");
        if (words.size() == 1 && words[0].first == "all") {
            description.Settings.Kinds = TKinds::All();
        } else {
            description.Settings.Kinds = TKinds::None();
            for (const auto& [word, node] : words) {
                const auto kind = KindFromName(word);
                if (!kind) {
                    std::string names;
                    for (const std::string_view n : kKindNames)
                        names += (names.empty() ? "" : ", ") + std::string(n);
                    FailAt(
                        *node, "unknown kind \"" + word + "\" in off: give " + names + ", or all");
                }
                description.Settings.Kinds = description.Settings.Kinds.With(*kind);
            }
        }
        if (description.Settings.Rules == TRules::Fixed && !description.Settings.Kinds.PublicOnly())
            FailAt(*off, std::string(kKindsNeedLaw));
    }
    if (const toml::node* weekend = root.get("weekend")) {
        const auto words = WordsOf(*weekend, "weekend");
        TWeekend days = TWeekend::None();
        if (!(words.size() == 1 && words[0].first == "none")) {
            for (const auto& [word, node] : words) {
                const auto day = IndexOfName(kWeekdays, word);
                if (!day)
                    FailAt(*node,
                        "unknown weekday \"" + word
                            + "\" in weekend: give mon, tue, wed, thu, fri, sat, sun, or none");
                days = days.With(*day);
            }
        }
        if (days == TWeekend::None().With(1).With(2).With(3).With(4).With(5).With(6).With(7))
            FailAt(*weekend, std::string(kNoWorkingDay));
        description.Weekend = days;
    }
}

TOwnDay TReader::ReadOwnDay(const toml::node& node, bool working) const
{
    const auto* table = node.as_table();
    if (table == nullptr)
        FailAt(node, std::string(working ? "open" : "closed") + " must be tables");
    TOwnDay own;
    own.Working = working;
    own.Source = FName + " line " + std::to_string(LineOf(node));
    const toml::node *name = nullptr, *date = nullptr, *from = nullptr, *to = nullptr,
                     *rule = nullptr, *first = nullptr, *last = nullptr, *shift = nullptr;
    for (const auto& entry : *table) {
        const toml::key& key = entry.first; // named: a lambda below cannot capture a binding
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
    const int forms = (date != nullptr) + (from != nullptr || to != nullptr) + (rule != nullptr);
    if (forms != 1)
        FailAt(node, "give a day one of date, from and to, or rule");
    if ((first != nullptr || last != nullptr || shift != nullptr) && rule == nullptr)
        FailAt(first != nullptr   ? *first
                : last != nullptr ? *last
                                  : *shift,
            "first, last and shift go with a rule");
    TOwnDate& when = own.When;
    if (date != nullptr) {
        when.First = when.Last = DateOf(*date, "date");
    } else if (from != nullptr || to != nullptr) {
        if (from == nullptr || to == nullptr)
            FailAt(node, "a range needs both from and to");
        when.First = DateOf(*from, "from");
        when.Last = DateOf(*to, "to");
        if (when.Last < when.First)
            FailAt(*to, "the range ends before it starts");
    } else {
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
        if (when.Kind == TOwnDate::TKind::EasterPlus
            && (when.EasterDays < -366 || when.EasterDays > 366))
            FailAt(*rule, "more than a year from Easter");
    }
    return own;
}

void TReader::Import(const toml::node& node, TWorkCalendarDescription& description) const
{
    std::vector<const toml::node*> paths;
    if (const auto* list = node.as_array()) {
        for (const toml::node& item : *list)
            paths.push_back(&item);
    } else {
        paths.push_back(&node);
    }
    for (const toml::node* path : paths) {
        const std::string& text = StringOf(*path, "import");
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
        std::size_t days = 0;
        for (const TOwnDay& own : description.OwnDays)
            days += own.When.Kind == TOwnDate::TKind::Once ? 1 : 0;
        if (days + closures.size() > kMostImportedDays)
            FailAt(
                *path, "the imports give more than " + std::to_string(kMostImportedDays) + " days");
        for (TOwnDay& own : closures)
            description.OwnDays.push_back(std::move(own));
    }
}

// ---- iCalendar ----

// libical's recurrence iterator stops here (its time_t range), and makes none that starts later.
constexpr int kLastRepeatedYear = 2582;

struct TComponentDeleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentDeleter>;

struct TRecurDeleter
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// The physical line on which each VEVENT begins, in order: libical gives no line numbers. Checks
// too that every BEGIN has its END, which libical would only warn of on standard error.
std::vector<std::size_t> EventLines(std::string_view text, std::string_view name)
{
    std::vector<std::size_t> lines;
    std::vector<std::pair<std::string, std::size_t>> open; // BEGIN:s not yet ended
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        at = end + 1;
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        const std::string lower = Lower(content);
        if (lower.starts_with("begin:")) {
            open.emplace_back(lower.substr(6), line);
            if (lower == "begin:vevent")
                lines.push_back(line);
        } else if (lower.starts_with("end:")) {
            if (open.empty() || open.back().first != lower.substr(4))
                Fail(name, line, std::string(content) + " without its BEGIN");
            open.pop_back();
        }
    }
    if (!open.empty())
        Fail(name, open.back().second, "BEGIN:" + open.back().first + " without its END");
    return lines;
}

// A day of an iCalendar time as written; empty outside 0001..9999.
std::optional<TDateTime> DayOf(const icaltimetype& t)
{
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1)
        return std::nullopt;
    try {
        return ComposeDate(static_cast<std::uint16_t>(t.year), static_cast<std::uint16_t>(t.month),
            static_cast<std::uint16_t>(t.day));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The first and last day an occurrence from `start` lasting `length` seconds (an all-day one's
// days, as many as it lasts) covers.
std::optional<std::pair<TDateTime, TDateTime>> DaysOf(const icaltimetype& start, int length)
{
    const std::optional<TDateTime> first = DayOf(start);
    if (!first)
        return std::nullopt;
    if (start.is_date)
        return std::pair(*first, *first + std::max(1, length / 86400) - 1);
    // A timed event: the days it touches; an end at midnight touches no more day.
    const int startSecond = start.hour * 3600 + start.minute * 60 + start.second;
    const int lastSecond = startSecond + std::max(length, 1) - 1;
    return std::pair(*first, *first + lastSecond / 86400);
}

} // namespace

std::vector<TOwnDay> ParseClosures(std::string_view text, std::string_view name)
{
    const std::vector<std::size_t> lines = EventLines(text, name);
    icalerror_set_errors_are_fatal(0);
    const std::string copy(text); // libical reads a C string
    TComponent root(icalparser_parse_string(copy.c_str()));
    if (!root)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<icalcomponent*> events;
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        events.push_back(root.get());
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    if (events.empty() && icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        Fail(name, 1, "no iCalendar data (BEGIN:VCALENDAR)");
    std::vector<TOwnDay> closures;
    for (std::size_t n = 0; n < events.size(); ++n) {
        icalcomponent* event = events[n];
        const std::size_t line = n < lines.size() ? lines[n] : 1;
        if (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY))
            Fail(name, line,
                std::string("the event is malformed: ") + icalproperty_get_xlicerror(error));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
            Fail(name, line, "the event has no start (DTSTART)");
        if (!DayOf(start))
            Fail(name, line, "the event starts outside 0001..9999");
        const icaltimetype end = icalcomponent_get_dtend(event);
        int length = start.is_date ? 86400 : 0;
        if (!icaltime_is_null_time(end)) {
            const icaltimetype s = start, e = end;
            const std::optional<TDateTime> a = DayOf(s), b = DayOf(e);
            if (!b)
                Fail(name, line, "the event ends outside 0001..9999");
            const double seconds = (*b - *a) * 86400.0
                + ((e.is_date ? 0 : e.hour * 3600 + e.minute * 60 + e.second)
                    - (s.is_date ? 0 : s.hour * 3600 + s.minute * 60 + s.second));
            if (seconds < 0)
                Fail(name, line, "the event ends before it starts");
            length = static_cast<int>(std::min(seconds, 400.0 * 86400));
            if (start.is_date && length == 0)
                length = 86400;
        }
        const char* summary = icalcomponent_get_summary(event);
        const char* uid = icalcomponent_get_uid(event);
        TOwnDay base;
        base.Name = summary != nullptr && *summary != '\0' ? summary : "(no summary)";
        base.Source = std::string(name) + " line " + std::to_string(line);
        if (uid != nullptr && *uid != '\0')
            base.Source += std::string(", UID ") + uid;
        // The occurrences' starts: DTSTART, the RRULE's, the RDATEs, less the EXDATEs.
        std::set<std::pair<TDateTime, int>> excluded;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (const auto day = DayOf(t))
                excluded.insert({*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second});
        }
        const auto isExcluded = [&](const icaltimetype& t) {
            const auto day = DayOf(t);
            return day
                && (excluded.contains({*day, -1})
                    || excluded.contains(
                        {*day, t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second}));
        };
        std::vector<icaltimetype> starts;
        icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        if (rrule == nullptr) {
            starts.push_back(start);
        } else {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
            if (recurrence.freq == ICAL_NO_RECURRENCE)
                Fail(name, line, "the event's RRULE is malformed");
            std::unique_ptr<icalrecur_iterator, TRecurDeleter> it(
                icalrecur_iterator_new(recurrence, start));
            if (!it)
                Fail(name, line,
                    "the event's RRULE cannot be expanded: libical repeats events up to the year "
                        + std::to_string(kLastRepeatedYear) + " only");
            for (icaltimetype t = icalrecur_iterator_next(it.get());
                 !icaltime_is_null_time(t) && t.year <= 9999;
                 t = icalrecur_iterator_next(it.get())) {
                if (starts.size() + closures.size() >= kMostImportedDays)
                    Fail(name, line,
                        "the event repeats on more than " + std::to_string(kMostImportedDays)
                            + " days: give its RRULE an UNTIL or COUNT");
                starts.push_back(t);
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(rdate.time))
                starts.push_back(rdate.time);
        }
        for (const icaltimetype& t : starts) {
            if (isExcluded(t))
                continue;
            const auto days = DaysOf(t, length);
            if (!days || days->second > ComposeDate(9999, 12, 31))
                continue; // an occurrence past 9999 is no day of the calendar
            TOwnDay own = base;
            own.When.First = days->first;
            own.When.Last = days->second;
            closures.push_back(std::move(own));
            if (closures.size() > kMostImportedDays)
                Fail(name, line,
                    "the file gives more than " + std::to_string(kMostImportedDays) + " days");
        }
    }
    return closures;
}

std::vector<TOwnDay> ReadClosures(const std::filesystem::path& path)
{
    std::string why;
    const std::optional<std::string> text = ReadText(path, why);
    if (!text)
        throw EConvertError(path.string() + ": cannot read it: " + why);
    return ParseClosures(*text, path.string());
}

TWorkCalendarDescription ParseWorkCalendar(
    std::string_view text, std::string_view name, const std::filesystem::path& folder)
{
    return TReader(name, folder).Read(text);
}

TWorkCalendarDescription ReadWorkCalendarFile(const std::filesystem::path& path)
{
    std::string why;
    const std::optional<std::string> text = ReadText(path, why);
    if (!text)
        throw EConvertError(path.string() + ": cannot read it: " + why);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    return ParseWorkCalendar(*text, path.string(), folder);
}

} // namespace holidaycal
