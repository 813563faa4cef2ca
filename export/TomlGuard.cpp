#include "TomlGuard.h"

#include "FileReading.h"

#include <cctype>
#include <cstddef>
#include <cstdint>

namespace holidaycal::detail {
namespace {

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

} // namespace

void RefuseWhatTheParserMisreads(std::string_view text, std::string_view name)
{
    if (const std::size_t line = UnsafeForTheParser(text); line != 0)
        Fail(name, line,
            "a character beyond ASCII outside a string or comment, where TOML allows none");
}

} // namespace holidaycal::detail
