#include "TomlGuard.h"

#include <holidaycal/Export.h>

#include "FileReading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace holidaycal::detail {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code point of a well-formed sequence of `length` bytes.
char32_t CodePoint(std::string_view sequence, std::size_t length)
{
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        c = c << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

// "\u00E9", or "\U0001F600" beyond the basic plane: TOML's escapes in a basic string.
void AppendEscape(std::string& out, char32_t c)
{
    char escape[16];
    if (c <= 0xFFFF)
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
    else
        std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(c));
    out += escape;
}

class TTranscoder
{
public:
    TTranscoder(std::string_view text, std::string_view name)
        : FText(text)
        , FName(name)
    {
        FOut.reserve(text.size());
    }

    std::string Run()
    {
        std::size_t i = FText.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        while (i < FText.size())
            i = Step(i);
        return std::move(FOut);
    }

private:
    enum class TIn : std::uint8_t { Toml, Comment, Basic, MultiBasic };

    bool At(std::size_t i, std::string_view what) const
    {
        return FText.substr(i, what.size()) == what;
    }

    // The character beyond ASCII at `i`, as a code point; its length in `length`.
    char32_t Wide(std::size_t i, std::size_t& length) const
    {
        length = Utf8SequenceLength(FText.substr(i));
        if (length == 0)
            Fail(FName, FLine, "bytes that are no UTF-8, which TOML files are written in");
        return CodePoint(FText.substr(i), length);
    }

    // One character (or a whole literal string) from `i`; where the next one starts.
    std::size_t Step(std::size_t i)
    {
        const char c = FText[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t length = 0;
            const char32_t wide = Wide(i, length);
            switch (FIn) {
            case TIn::Toml:
                Fail(FName, FLine,
                    "a character beyond ASCII outside a string or comment, where TOML allows none");
            case TIn::Comment:
                FOut += '?';
                break;
            case TIn::Basic:
            case TIn::MultiBasic:
                AppendEscape(FOut, wide);
                break;
            }
            return i + length;
        }
        if (c == '\n')
            ++FLine;
        switch (FIn) {
        case TIn::Toml:
            if (c == '#') {
                FIn = TIn::Comment;
            } else if (At(i, "\"\"\"")) {
                FIn = TIn::MultiBasic;
                FOut += "\"\"\"";
                return i + 3;
            } else if (c == '"') {
                FIn = TIn::Basic;
            } else if (c == '\'') {
                return Literal(i);
            }
            break;
        case TIn::Comment:
            if (c == '\n')
                FIn = TIn::Toml;
            break;
        case TIn::Basic:
        case TIn::MultiBasic:
            if (c == '\\' && i + 1 < FText.size()) {
                // An escape takes the next character as it is, a quote among them; none is beyond
                // ASCII. A line-ending backslash takes the whitespace that follows, which is ASCII.
                if (static_cast<unsigned char>(FText[i + 1]) >= 0x80)
                    Fail(FName, FLine,
                        "a backslash before a character beyond ASCII, which TOML has no escape "
                        "for");
                FOut += FText.substr(i, 2);
                if (FText[i + 1] == '\n')
                    ++FLine;
                return i + 2;
            }
            if (FIn == TIn::Basic && (c == '"' || c == '\n')) {
                FIn = TIn::Toml;
            } else if (FIn == TIn::MultiBasic && At(i, "\"\"\"")) {
                // Up to two quotes of its own before the three that close it.
                std::size_t end = i + 3;
                while (end < FText.size() && end < i + 5 && FText[end] == '"')
                    ++end;
                FOut += FText.substr(i, end - i);
                FIn = TIn::Toml;
                return end;
            }
            break;
        }
        FOut += c;
        return i + 1;
    }

    // A literal string from its opening quote at `i`: as it is when it is ASCII, else as a basic
    // string of the same text, which alone can escape. Where the text after it starts.
    std::size_t Literal(std::size_t i)
    {
        const bool multi = At(i, "'''");
        const std::size_t from = i + (multi ? 3 : 1);
        std::size_t end = 0; // past the content
        std::size_t close = 0; // the closing quotes' length; 0 for a string that never closes
        if (multi) {
            end = FText.find("'''", from);
            if (end == std::string_view::npos) {
                end = FText.size();
            } else {
                // Up to two quotes of its own before the three that close it.
                for (int extra = 0; extra < 2 && end + 3 < FText.size() && FText[end + 3] == '\'';
                     ++extra)
                    ++end;
                close = 3;
            }
        } else {
            end = FText.find_first_of("'\n", from);
            if (end == std::string_view::npos)
                end = FText.size();
            else if (FText[end] == '\'')
                close = 1;
        }
        const std::string_view content = FText.substr(from, end - from);
        if (std::all_of(content.begin(), content.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            FLine += static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
            FOut += FText.substr(i, end + close - i);
            return end + close;
        }
        const std::string_view quotes = multi ? "\"\"\"" : "\"";
        FOut += quotes;
        for (std::size_t k = from; k < end;) {
            const char c = FText[k];
            if (static_cast<unsigned char>(c) >= 0x80) {
                std::size_t length = 0;
                AppendEscape(FOut, Wide(k, length));
                k += length;
                continue;
            }
            if (c == '\\' || c == '"')
                FOut += '\\';
            if (c == '\n')
                ++FLine;
            FOut += c;
            ++k;
        }
        if (close != 0)
            FOut += quotes;
        return end + close;
    }

    std::string_view FText;
    std::string_view FName;
    std::string FOut;
    TIn FIn = TIn::Toml;
    std::size_t FLine = 1;
};

} // namespace

std::string AsciiForTheParser(std::string_view text, std::string_view name)
{
    return TTranscoder(text, name).Run();
}

} // namespace holidaycal::detail
