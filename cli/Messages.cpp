#include "Messages.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include <CLI/CLI.hpp>

namespace holidaycal::cli {
namespace {

// A character that is not seen but changes how a line reads: the bidirectional marks, embeddings,
// overrides and isolates (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069), the
// zero-width ones (U+200B..U+200D, U+2060..U+2064) and U+FEFF.
bool IsInvisibleFormat(std::string_view character)
{
    if (character == "\xD8\x9C" || character == "\xEF\xBB\xBF")
        return true;
    if (character.size() != 3 || character[0] != '\xE2')
        return false;
    const auto second = static_cast<unsigned char>(character[1]);
    const auto third = static_cast<unsigned char>(character[2]);
    return (second == 0x80
               && ((third >= 0x8B && third <= 0x8F) || (third >= 0xAA && third <= 0xAE)))
        || (second == 0x81
            && ((third >= 0xA0 && third <= 0xA4) || (third >= 0xA6 && third <= 0xA9)));
}

// A message on one line whatever the arguments it quotes hold: control characters (C1 among
// them), invisible formatting characters and bytes that are no well-formed UTF-8 as escapes.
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
            || (length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0)
            || IsInvisibleFormat(rest.substr(0, length))) {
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
    // Not an abbreviation's capitals ("ICU").
    if (line.size() > 1 && line[0] >= 'A' && line[0] <= 'Z' && !(line[1] >= 'A' && line[1] <= 'Z'))
        line[0] = static_cast<char>(line[0] - 'A' + 'a');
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
