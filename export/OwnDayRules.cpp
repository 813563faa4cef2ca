/*
 * Turns the text of a yearly rule into the fields of a TOwnDate, or into a sentence that tells why
 * it is no rule. ParseRule tries the forms in turn on a lower-case copy: a range with "..", one
 * month and day, an offset from Easter, then a weekday of a month. The small readers above it
 * return an empty optional for text they do not take. `when` is written once a form has passed its
 * checks, so a failed rule leaves it as it was.
 */
#include "OwnDayRules.h"

#include "FileReading.h"

#include <holidaycal/TextForms.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace holidaycal::detail {
namespace {

// The bounds are compared before the cast, so a number too large for an int comes back empty
// instead of wrapped.
std::optional<int> Number(std::string_view text)
{
    const auto value = WholeNumberFromText(text);
    if (!value || *value < std::numeric_limits<int>::min()
        || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

constexpr std::string_view kMonths[] = {"january", "february", "march", "april", "may", "june",
    "july", "august", "september", "october", "november", "december"};

// A month (1..12) by its English name or first three letters.
std::optional<int> MonthOfName(std::string_view word)
{
    // Expects lower case. "may" is both a full name and three letters; "sept" is neither and is
    // refused.
    for (std::size_t i = 0; i < std::size(kMonths); ++i) {
        if (word == kMonths[i] || (word.size() == 3 && kMonths[i].substr(0, 3) == word))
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
    // A rule names no year, so February has 29 days here: "02-29" passes, "02-30" and "04-31" do
    // not.
    constexpr int kLongest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*day > kLongest[*month - 1])
        return std::nullopt;
    return std::pair(*month, *day);
}

constexpr const char* kRuleForms =
    "a rule is \"MM-DD\", \"MM-DD..MM-DD\", \"easter+N\" or a weekday of a month such as "
    "\"4th thursday of november\" or \"last monday of may\"";

} // namespace

std::string ParseRule(std::string_view text, TOwnDate& when)
{
    const std::string rule = LowerAscii(text);
    // The two ends are not compared, so "12-24..01-06" passes.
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
        // "easter + 39" splits into three words; what follows the first six letters is joined
        // again to "+39", and the plus is cut before the number is read. "easter -2" keeps its
        // minus.
        std::string offset = words[0].substr(6);
        for (std::size_t i = 1; i < words.size(); ++i)
            offset += words[i];
        // One sign at most: "easter+-2" is no offset.
        if (offset.starts_with('+') && !offset.starts_with("+-"))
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
    // Without "of" the month is the third word in both spellings.
    if (words.size() == 4 && words[2] == "of")
        words.erase(words.begin() + 2);
    const auto ordinal = words.empty() ? std::end(kOrdinals)
                                       : std::find_if(std::begin(kOrdinals), std::end(kOrdinals),
                                           [&](const auto& o) { return o.first == words[0]; });
    const std::optional<int> weekday = words.size() > 1 ? WeekdayFromText(words[1]) : std::nullopt;
    const std::optional<int> month = words.size() > 2 ? MonthOfName(words[2]) : std::nullopt;
    // The first word that is not where it belongs, or the word too many.
    const std::size_t wrong = ordinal == std::end(kOrdinals) ? 0 : !weekday ? 1 : !month ? 2 : 3;
    if (wrong < words.size())
        return "unknown word \"" + words[wrong] + "\" in rule \"" + std::string(text)
            + "\": " + kRuleForms;
    // The words ran out before a wrong one was met: "4th thursday" gives wrong = 2 with two words,
    // so there is none to quote.
    if (wrong < 3)
        return "an incomplete rule \"" + std::string(text) + "\": " + kRuleForms;
    // Here `wrong` is 3 and there are exactly three words, so all three values below are present.
    when.Kind = TOwnDate::TKind::NthWeekday;
    when.Nth = ordinal->second;
    when.Weekday = *weekday;
    when.Month = *month;
    return {};
}

} // namespace holidaycal::detail
