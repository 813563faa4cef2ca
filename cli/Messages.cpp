#include "Messages.h"

#include <holidaycal/Export.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include <CLI/CLI.hpp>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace holidaycal::cli {
namespace {

// A character that is not seen, or not as itself, but changes how a line reads: controls (C1
// among them), format characters (the bidirectional marks, zero-width ones, the soft hyphen, tag
// characters), line and paragraph separators, private and unassigned code points, and the other
// default-ignorable ones (U+034F), by their Unicode properties.
bool IsInvisible(std::string_view character, std::size_t length)
{
    UChar32 c = 0;
    std::int32_t at = 0;
    U8_NEXT(character.data(), at, static_cast<std::int32_t>(length), c);
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
        return true;
    default:
        return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
    }
}

// A message on one line whatever the arguments it quotes hold: control characters, invisible
// ones and bytes that are no well-formed UTF-8 as escapes.
std::string OneLine(std::string_view message)
{
    std::string line;
    const auto escape = [&line](std::string_view bytes) {
        for (const char c : bytes) {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            line += text;
        }
    };
    for (std::size_t i = 0; i < message.size();) {
        const std::string_view rest = message.substr(i);
        const std::size_t length = Utf8SequenceLength(rest);
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (rest[0] == '\n') {
            line += "\\n";
        } else if (rest[0] == '\t') {
            line += "\\t";
        } else if (length == 0 || byte < 0x20 || byte == 0x7f
            || (length > 1 && IsInvisible(rest, length))) {
            escape(rest.substr(0, std::max<std::size_t>(length, 1)));
        } else {
            line += rest.substr(0, length);
        }
        i += std::max<std::size_t>(length, 1);
    }
    return line;
}

// The edits (insertions, deletions, substitutions) that turn one text into another.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Every option's names, the program's own and its option groups', in the order they were added.
std::vector<std::string> OptionNames(const CLI::App& app)
{
    std::vector<const CLI::App*> apps {&app};
    for (const CLI::App* group :
        app.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); }))
        apps.push_back(group);
    std::vector<std::string> names;
    for (const CLI::App* owner : apps) {
        for (const CLI::Option* known : owner->get_options()) {
            for (const std::string& l : known->get_lnames())
                names.push_back("--" + l);
            for (const std::string& sn : known->get_snames())
                names.push_back("-" + sn);
        }
    }
    return names;
}

} // namespace

void Report(std::ostream& err, std::string_view message)
{
    std::string line = OneLine(message);
    // After the option a message is about, if it starts with one ("--workdays: At least 2 ...").
    std::size_t start = 0;
    if (line.starts_with('-')) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos && line.find(' ') == colon + 1)
            start = colon + 2;
    }
    // Not an abbreviation's capitals ("ICU").
    if (line.size() > start + 1 && line[start] >= 'A' && line[start] <= 'Z'
        && !(line[start + 1] >= 'A' && line[start + 1] <= 'Z'))
        line[start] = static_cast<char>(line[start] - 'A' + 'a');
    err << "holidaycal: " << line << '\n';
}

std::string UnknownOption(const CLI::App& app, const std::vector<std::string>& extras)
{
    const auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& arg) {
        return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
    });
    if (option == extras.end())
        return {};
    const std::string name = option->substr(0, option->find('='));
    // One letter off a one-letter option is any of them: no guess for those.
    if (name.size() <= 2)
        return "unknown option \"" + name + "\" (holidaycal --help lists the options)";
    std::string nearest;
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& candidate : OptionNames(app)) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return "unknown option \"" + name + "\""
        + (nearest.empty() ? std::string {} : ": did you mean " + nearest + "?")
        + " (holidaycal --help lists the options)";
}

std::string NoAnswers(TExportFormat format)
{
    std::vector<std::string_view> others;
    for (const TExportFormatInfo& info : ExportFormats()) {
        if (info.Answers)
            others.push_back(info.Name);
    }
    std::string text =
        std::string(ExportFormats()[static_cast<std::size_t>(format)].Label) + " form: use ";
    for (std::size_t i = 0; i < others.size(); ++i) {
        text += i == 0 ? "" : i + 1 == others.size() ? " or " : ", ";
        text += others[i];
    }
    return text;
}

} // namespace holidaycal::cli
