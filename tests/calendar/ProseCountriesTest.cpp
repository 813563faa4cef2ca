// The places written in prose that name the countries (the read-me, the manual pages' and the
// packages' descriptions, the desktop files) against the country list, so that a country added
// to the list cannot be left out of them.
#include <holidaycal/Countries.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

// The file's text with every run of white space one blank, as prose wraps anywhere.
std::string Prose(const char* path)
{
    std::ifstream in(std::string(HOLIDAYCAL_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    std::string prose;
    bool blank = false;
    for (char c; in.get(c);) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space)
            prose += c;
        else if (!blank)
            prose += ' ';
        blank = space;
    }
    return prose;
}

// The words right before each "countries": "ten" in "of ten countries".
std::vector<std::string> WordsBeforeCountries(const std::string& text)
{
    std::vector<std::string> words;
    const std::string kCountries = " countries";
    for (std::size_t at = text.find(kCountries); at != std::string::npos;
         at = text.find(kCountries, at + 1)) {
        const std::size_t start = text.rfind(' ', at - 1);
        std::string word = text.substr(start == std::string::npos ? 0 : start + 1,
            at - (start == std::string::npos ? 0 : start + 1));
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words.push_back(word);
    }
    return words;
}

std::string CountOfCountries()
{
    constexpr std::array<const char*, 13> kWords = {"no", "one", "two", "three", "four", "five",
        "six", "seven", "eight", "nine", "ten", "eleven", "twelve"};
    return static_cast<std::size_t>(kCountryCount) < kWords.size() ? kWords[kCountryCount] : "";
}

TEST(ProseCountries, NameEveryCountryOfTheList)
{
    struct Case
    {
        const char* Path;
        std::vector<std::string> Lists; // each a list of all the countries
    };
    const std::string either = CountriesInProse(Countries(), "or");
    const std::string all = CountriesInProse(Countries(), "and");
    const Case kCases[] = {
        {"README.md", {either}},
        {"CMakeLists.txt", {}},
        {"cli/CMakeLists.txt", {}}, // the manual page's one line
        {"ui/CMakeLists.txt", {}},
        {"ui/org.holidaycal.Holidays.metainfo.xml.in", {either}},
        {"cmake/Packaging.cmake", {either, all}},
        {"python/holidaycal/__init__.py", {}}, // the module's docstring
    };
    ASSERT_NE(CountOfCountries(), "");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Path);
        const std::string text = Prose(c.Path);
        int counts = 0;
        for (const std::string& word : WordsBeforeCountries(text)) {
            if (word == "the" || word == "other" || word == "all" || word == "many")
                continue;
            EXPECT_EQ(word, CountOfCountries());
            ++counts;
        }
        EXPECT_GT(counts, 0);
        for (const std::string& list : c.Lists)
            EXPECT_NE(text.find(list), std::string::npos) << list;
    }
    // The read-me names the countries without regions as the help does.
    std::vector<TCountryLocale> withoutRegions;
    for (const TCountryLocale country : Countries()) {
        if (Regions(country).empty())
            withoutRegions.push_back(country);
    }
    EXPECT_NE(Prose("README.md").find(CountriesInProse(withoutRegions, "and") + " have none"),
        std::string::npos);
    // The desktop file's keywords hold every English name.
    const std::string desktop = Prose("ui/org.holidaycal.Holidays.desktop");
    for (const std::string_view name : CountryNames) {
        // Appended piece by piece: g++ 12 sees a false overlap in ";" + std::string(...).
        std::string keyword = ";";
        keyword += name;
        keyword += ';';
        EXPECT_NE(desktop.find(keyword), std::string::npos) << name;
    }
}

} // namespace
} // namespace holidaycal
