/*
 * Reads dates, weekdays, holiday kinds and whole numbers from text, and writes the kind names and
 * country codes as lists. The readers answer unusable text with an empty optional instead of an
 * exception. Weekends and kind sets go through one shared template, which splits at commas and
 * leaves each word to the reader it is given. No state is kept between calls.
 */
#include <holidaycal/TextForms.h>

#include <charconv>
#include <iterator>

namespace holidaycal {
namespace {

constexpr std::string_view kWeekdays[] = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

// The text without the blanks (spaces and tabs) around it.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // All-blank text must stop here: substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The set of the comma-separated words of `text`, blanks around them aside, each read by `read`,
// or `whole` where the text is `wholeWord` in any case; empty at the first word `read` refuses
// (an empty one among them), which goes to `badWord`.
template <typename TSet, typename Read>
std::optional<TSet> SetOfWords(
    std::string_view text, std::string_view wholeWord, TSet whole, Read read, std::string* badWord)
{
    // The whole word counts only when it stands alone: "none,monday" goes to the loop, where the
    // weekday reader refuses "none".
    if (LowerAscii(Trimmed(text)) == wholeWord)
        return whole;
    TSet set = TSet::None();
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view word = Trimmed(text.substr(0, comma));
        const auto item = read(word);
        if (!item) {
            if (badWord != nullptr)
                *badWord = word;
            return std::nullopt;
        }
        set = set.With(*item);
        if (comma == std::string_view::npos)
            return set;
        // After a trailing comma the text is empty but the loop runs once more, so "sat," ends in
        // an empty word.
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// Checks the form only, at any length: a lone "-" and "+5" fail, while a number too long for 64
// bits passes here and is refused by WholeNumberFromText.
bool IsWholeNumberText(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::int64_t> WholeNumberFromText(std::string_view text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught only by
    // comparing with the end; overflow arrives as an error.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

std::optional<TDateTime> DateFromText(std::string_view text)
{
    // The length comes first, so that positions 4 and 7 exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = WholeNumberFromText(text.substr(0, 4));
    const auto month = WholeNumberFromText(text.substr(5, 2));
    const auto day = WholeNumberFromText(text.substr(8, 2));
    // A minus among the digits ("2026--1-01") is a negative field, which no day has.
    if (!year || !month || !day || *year < 0 || *month < 0 || *day < 0)
        return std::nullopt;
    try {
        return ComposeDate(static_cast<std::int32_t>(*year), static_cast<std::int32_t>(*month),
            static_cast<std::int32_t>(*day));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<int> WeekdayFromText(std::string_view word)
{
    const std::string lower = LowerAscii(word);
    for (std::size_t i = 0; i < std::size(kWeekdays); ++i) {
        // Short forms have exactly three letters: "tue" gives 2, but "tu" and "tues" give nothing.
        // No two names share their first three letters.
        if (lower == kWeekdays[i] || (lower.size() == 3 && kWeekdays[i].starts_with(lower)))
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// A weekend without days needs the word "none"; empty text is refused.
std::optional<TWeekend> WeekendFromText(std::string_view text, std::string* badWord)
{
    return SetOfWords(text, "none", TWeekend::None(), WeekdayFromText, badWord);
}

std::optional<THolidayKind> KindFromText(std::string_view word)
{
    return KindFromName(LowerAscii(word));
}

std::optional<TKinds> KindsFromText(std::string_view text, std::string* badWord)
{
    return SetOfWords(text, "all", TKinds::All(), KindFromText, badWord);
}

std::string KindNamesText()
{
    std::string names;
    for (const std::string_view name : kKindNames) {
        if (!names.empty())
            names += ", ";
        names += name;
    }
    return names;
}

std::string CountryCodes()
{
    std::string codes;
    for (const TCountryLocale country : Countries()) {
        if (!codes.empty())
            codes += ' ';
        codes += CountryCode(country);
    }
    return codes;
}

} // namespace holidaycal
