#include <holidaycal/FormatSettings.h>

#include <gtest/gtest.h>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

// ICU's own pattern of a date style for a locale, read off the formatter it builds.
std::string IcuStylePattern(icu::DateFormat::EStyle style, const icu::Locale& locale)
{
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(style, locale));
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr)
        return "(no pattern)";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string text;
    pattern.toUTF8String(text);
    return text;
}

// ForLocale reads the short pattern from the locale's data where it can instead of building
// ICU's short-date formatter, and keeps its full-date formatter: for every locale ICU has data
// for, and numbering-system forms, both patterns are the ones ICU's formatters hold.
TEST(LocalePatterns, AreIcusOwnForEveryLocale)
{
    std::int32_t count = 0;
    const icu::Locale* locales = icu::DateFormat::getAvailableLocales(count);
    ASSERT_GT(count, 500);
    std::vector<std::string> ids {"ar_EG@numbers=latn", "fa_IR@numbers=latn", "de_CH@numbers=arab"};
    for (std::int32_t i = 0; i < count; ++i)
        ids.emplace_back(locales[i].getName());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const TFormatSettings settings = TFormatSettings::ForLocale(id);
        const icu::Locale locale(id.c_str());
        EXPECT_EQ(settings.LongDateFormat, IcuStylePattern(icu::DateFormat::kFull, locale));
        EXPECT_EQ(settings.ShortDateFormat, IcuStylePattern(icu::DateFormat::kShort, locale));
    }
}

} // namespace
} // namespace holidaycal
