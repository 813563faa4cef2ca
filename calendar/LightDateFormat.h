#pragma once

// The light date formatter of the date text, which reads ICU's data but builds none of ICU's
// formatters. Not installed.

#include "DayNumbers.h"

#include <holidaycal/DateOps.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/resbund.h>
#include <unicode/unistr.h>

namespace holidaycal::detail {

// A formatter for the patterns a listing's dates take, which ICU's full one formats alike at a
// fraction of its start: ICU's formatter loads every date symbol of the locale and builds a number
// formatter, where these patterns need a dozen names and ten digits. Weekday names (E to EEEE,
// ccc, cccc), months by number or name (M to MMMM, LLL, LLLL), the day (d, dd), the year (y, yy,
// yyyy) and literal text, in a locale whose dates are Gregorian and whose digits are ten plain
// ones; the names and digits read from ICU's data as its formatter reads them.
class TLightFormatter
{
public:
    // Null where the pattern or locale needs more: ICU's formatter then writes the text.
    // `gregorian`: whether ICU formats the locale's dates by the Gregorian calendar.
    static std::unique_ptr<TLightFormatter> Make(
        const std::string& pattern, const icu::Locale& locale, bool gregorian)
    {
        auto made = std::make_unique<TLightFormatter>();
        if (!gregorian || !made->ReadPattern(pattern) || !made->ReadDigits(locale)
            || !made->ReadNames(locale))
            return nullptr;
        return made;
    }

    std::string Format(std::int32_t dayNumber) const
    {
        const TSplitDate date = SplitDate(static_cast<TDateTime>(dayNumber));
        const std::size_t weekday = static_cast<std::size_t>(days::IsoWeekday(dayNumber) % 7);
        std::string text;
        for (const TPiece& piece : FPieces) {
            switch (piece.Letter) {
            case 0:
                text += piece.Text;
                break;
            case 'E':
            case 'c':
                text += FNames[piece.Names][weekday];
                break;
            case 'M':
            case 'L':
                if (piece.Count >= 3)
                    text += FNames[piece.Names][date.Month - 1u];
                else
                    AppendNumber(text, date.Month, piece.Count);
                break;
            case 'd':
                AppendNumber(text, date.Day, piece.Count);
                break;
            case 'y':
                // Two letters: the year's last two digits, as ICU writes them.
                if (piece.Count == 2)
                    AppendNumber(text, date.Year % 100, 2);
                else
                    AppendNumber(text, date.Year, piece.Count);
                break;
            }
        }
        return text;
    }

private:
    struct TPiece
    {
        char Letter = 0; // 0: literal Text
        int Count = 0;
        std::size_t Names = 0; // into FNames, for a field of names
        std::string Text;
    };
    // The data's arrays: weekdays from Sunday, months from January.
    struct TNameKey
    {
        const char* Path;
        std::size_t Size;
    };

    bool ReadPattern(const std::string& pattern)
    {
        const auto literal = [&](std::string_view text) {
            if (FPieces.empty() || FPieces.back().Letter != 0)
                FPieces.emplace_back();
            FPieces.back().Text += text;
        };
        for (std::size_t i = 0; i < pattern.size();) {
            const char c = pattern[i];
            if (c == '\'') { // quoted text, in which '' is a quote; '' alone is one too
                if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                    literal("'");
                    i += 2;
                    continue;
                }
                for (++i;; ++i) {
                    if (i >= pattern.size())
                        return false;
                    if (pattern[i] == '\'') {
                        if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                            literal("'");
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    literal(std::string_view(&pattern[i], 1));
                }
                continue;
            }
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                literal(std::string_view(&pattern[i], 1));
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            const int count = static_cast<int>(end - i);
            i = end;
            TPiece piece {c, count, 0, {}};
            const char* names = nullptr;
            switch (c) {
            case 'E':
                if (count > 4)
                    return false;
                names = count == 4 ? "dayNames/format/wide" : "dayNames/format/abbreviated";
                break;
            case 'c':
                if (count != 3 && count != 4)
                    return false;
                names =
                    count == 4 ? "dayNames/stand-alone/wide" : "dayNames/stand-alone/abbreviated";
                break;
            case 'M':
            case 'L':
                if (count > 4)
                    return false;
                if (count >= 3)
                    names = c == 'M'
                        ? (count == 4 ? "monthNames/format/wide" : "monthNames/format/abbreviated")
                        : (count == 4 ? "monthNames/stand-alone/wide"
                                      : "monthNames/stand-alone/abbreviated");
                break;
            case 'd':
                if (count > 2)
                    return false;
                break;
            case 'y':
                if (count > 4)
                    return false;
                break;
            default:
                return false;
            }
            if (names != nullptr) {
                const auto known = std::find(FNamePaths.begin(), FNamePaths.end(), names);
                piece.Names = static_cast<std::size_t>(known - FNamePaths.begin());
                if (known == FNamePaths.end())
                    FNamePaths.push_back(names);
            }
            FPieces.push_back(std::move(piece));
        }
        return true;
    }

    // The locale's digits, as its number formatter takes them; false for a numbering system that
    // is not ten digits (Roman, Hebrew, Chinese numerals).
    bool ReadDigits(const icu::Locale& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        // A locale that names no numbering system and whose default is Latin, as most are: its
        // digits need no more of ICU's data.
        if (locale.getKeywordValue<std::string>("numbers", status).empty() && U_SUCCESS(status)) {
            const icu::UnicodeString name =
                icu::ResourceBundle(nullptr, icu::Locale(locale.getBaseName()), status)
                    .getWithFallback("NumberElements/default", status)
                    .getString(status);
            if (U_SUCCESS(status) && name == u"latn") {
                for (std::size_t i = 0; i < FDigits.size(); ++i)
                    FDigits[i] = static_cast<char>('0' + i);
                return true;
            }
        }
        status = U_ZERO_ERROR;
        const std::unique_ptr<icu::NumberingSystem> system(
            icu::NumberingSystem::createInstance(locale, status));
        if (U_FAILURE(status) || !system || system->isAlgorithmic() || system->getRadix() != 10)
            return false;
        const icu::UnicodeString digits = system->getDescription();
        std::size_t n = 0;
        for (std::int32_t at = 0; at < digits.length() && n <= FDigits.size();
             at = digits.moveIndex32(at, 1), ++n) {
            if (n < FDigits.size())
                digits.tempSubString(at, digits.moveIndex32(at, 1) - at).toUTF8String(FDigits[n]);
        }
        return n == FDigits.size();
    }

    bool ReadNames(const icu::Locale& locale)
    {
        if (FNamePaths.empty())
            return true;
        UErrorCode status = U_ZERO_ERROR;
        // With fallback through the parent locales and the data's aliases, as ICU's date symbols
        // are read (the stand-alone names of most locales are their format names).
        icu::ResourceBundle gregorian =
            icu::ResourceBundle(nullptr, icu::Locale(locale.getBaseName()), status)
                .getWithFallback("calendar/gregorian", status);
        for (const char* path : FNamePaths) {
            const icu::ResourceBundle names = gregorian.getWithFallback(path, status);
            const std::int32_t size = std::string_view(path).starts_with("day") ? 7 : 12;
            if (U_FAILURE(status) || names.getType() != URES_ARRAY || names.getSize() < size)
                return false;
            std::vector<std::string>& list = FNames.emplace_back(static_cast<std::size_t>(size));
            for (std::int32_t i = 0; i < size; ++i) {
                const icu::UnicodeString name = names.getStringEx(i, status);
                if (U_FAILURE(status))
                    return false;
                name.toUTF8String(list[static_cast<std::size_t>(i)]);
            }
        }
        return true;
    }

    // At least `digits` digits, as ICU pads a date's numbers.
    void AppendNumber(std::string& text, unsigned value, int digits) const
    {
        char plain[16];
        const int length = std::snprintf(plain, sizeof plain, "%0*u", digits, value);
        for (int i = 0; i < length; ++i)
            text += FDigits[static_cast<std::size_t>(plain[i] - '0')];
    }

    std::vector<TPiece> FPieces;
    std::vector<const char*> FNamePaths; // each data array the pattern's names come from
    std::vector<std::vector<std::string>> FNames; // in FNamePaths' order
    std::array<std::string, 10> FDigits;
};

} // namespace holidaycal::detail
