// Arbitrary locale ids and date patterns through ForLocale, FormatDate and DateAsStr: each call
// gives text or an EConvertError naming the id or pattern, never a crash inside ICU; settings
// that ForLocale hands back always format; the same call twice gives the same text.
#include "FuzzCheck.h"

#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace holidaycal;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::string> TryFormat(
    TDateTime date, const std::string& pattern, const std::string& id)
{
    try {
        return FormatDate(date, pattern, id);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(StartsWith(e.what(), kInvalidLocale) || StartsWith(e.what(), kInvalidPattern));
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const TDateTime date = input.ConsumeIntegralInRange(-693'593, 2'958'465)
        + input.ConsumeFloatingPointInRange(0.0, 0.999);
    while (input.remaining_bytes() > 0) {
        const std::string id = input.ConsumeRandomLengthString(200);
        const std::string pattern = input.ConsumeRandomLengthString(40);
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: { // a locale's own patterns format in it
            std::optional<TFormatSettings> settings;
            try {
                settings = TFormatSettings::ForLocale(id);
            } catch (const EConvertError& e) {
                FUZZ_CHECK(StartsWith(e.what(), kInvalidLocale));
            }
            if (settings) {
                FormatSettings() = *settings;
                THoliDay record("x", "y", date);
                const std::string text = record.DateAsStr();
                record.SetFriendlyDate(false);
                record.DateAsStr();
                record.SetFriendlyDate(true);
                FUZZ_CHECK(record.DateAsStr() == text);
            }
            break;
        }
        case 1: { // any pattern in any locale, twice alike
            const auto first = TryFormat(date, pattern, id);
            const auto again = TryFormat(date, pattern, id);
            FUZZ_CHECK(first == again);
            break;
        }
        case 2: { // the process-wide settings written directly
            FormatSettings() = {id, pattern, pattern};
            const auto direct = TryFormat(date, pattern, id);
            try {
                FUZZ_CHECK(THoliDay("x", "y", date).DateAsStr() == direct);
            } catch (const EConvertError&) {
                FUZZ_CHECK(!direct);
            }
            break;
        }
        }
    }
    return 0;
}
