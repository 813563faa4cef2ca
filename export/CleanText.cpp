/*
 * Makes text fit for an output format by replacing what that format cannot carry. CleanText walks
 * the text one UTF-8 sequence at a time, asking Utf8SequenceLength for the length of the next,
 * where 0 means ill-formed. A first pass measures the clean beginning, and only when something
 * after it needs replacing does a second pass build the result.
 */
#include "CleanText.h"

#include <holidaycal/Export.h>

namespace holidaycal {
namespace detail {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

std::string CleanText(std::string_view text, TControls controls)
{
    const auto clean = [controls](std::string_view rest, std::size_t length) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (length == 0)
            return false;
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte alone tells them from
        // U+00A0 onwards.
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0)
            return controls != TControls::Text; // C1
        if (length > 1 || (byte >= 0x20 && byte != 0x7F) || byte == '\t')
            return true;
        switch (controls) {
        case TControls::Json:
            return true;
        case TControls::Csv:
            return byte == '\r' || byte == '\n';
        case TControls::ICalendar:
            return byte == '\n';
        case TControls::Text:
            break;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (!clean(text.substr(i), length))
            break;
        i += length;
    }
    if (i == text.size())
        return std::string(text);
    std::string result(text.substr(0, i));
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const std::size_t length = Utf8SequenceLength(rest);
        if (clean(rest, length)) {
            result += rest.substr(0, length);
            i += length;
        } else if (controls == TControls::ICalendar && rest[0] == '\r') {
            result += '\n';
            i += rest.starts_with("\r\n") ? 2 : 1;
        } else {
            result += kReplacement;
            // An ill-formed byte is skipped alone and the next judged afresh: a cut-off E2 82
            // gives two U+FFFD. A refused control character gives one, even a C1 of two bytes.
            i += length == 0 ? 1 : length;
        }
    }
    return result;
}

} // namespace detail

std::size_t Utf8SequenceLength(std::string_view text) noexcept
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range depends on the lead (Unicode's table of well-formed sequences).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate, as ED A0 80 does U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first because byte(1) reads without a bounds check.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace holidaycal
