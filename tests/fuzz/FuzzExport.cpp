// Arbitrary argument vectors through the command-line program, in process, and records with
// arbitrary text through every exporter. The program ends with status 0, 1, 2 or 141, a failure
// as one line on stderr and nothing on stdout; whatever it or an exporter writes is well-formed
// UTF-8 and parses back: JSON by nlohmann-json (strictly), iCalendar by libical in lines of at
// most 75 octets, CSV by a small RFC 4180 reader, text as one line per record; a name each format
// can carry as it is comes back intact.
#include "FuzzCheck.h"

#include "Cli.h"

#include <holidaycal/Export.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace {

using namespace holidaycal;

// An independent reading of UTF-8: the code point decoded, then checked for overlong forms,
// surrogates and the end of Unicode.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >> 5 == 6                   ? 2
            : lead >> 4 == 14                  ? 3
            : lead >> 3 == 30                  ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t j = 1; j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + j]);
            if (next >> 6 != 2)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Holds no control character but those listed (C1 counts, as U+0080..U+009F).
bool HasOnlyControls(std::string_view text, std::string_view allowed)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size()
            && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (((byte < 0x20 || byte == 0x7F) && allowed.find(text[i]) == std::string_view::npos)
            || (c1 && allowed.find('\x85') == std::string_view::npos))
            return false;
    }
    return true;
}

// Each line of at most 75 octets, well-formed on its own (no fold splits a character), CRLF
// ends and no other control but the tab. The summaries as libical reads them back.
std::vector<std::string> Summaries(const std::string& text)
{
    FUZZ_CHECK(text.ends_with("\r\n"));
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = std::string_view(text).substr(start, end - start);
        FUZZ_CHECK(line.size() <= 75 && IsUtf8(line) && HasOnlyControls(line, "\t\x85"));
        start = end + 2;
    }
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    FUZZ_CHECK(calendar != nullptr);
    std::vector<std::string> summaries;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        icalproperty* summary = icalcomponent_get_first_property(e, ICAL_SUMMARY_PROPERTY);
        summaries.push_back(summary != nullptr ? icalproperty_get_summary(summary) : "");
    }
    icalcomponent_free(calendar);
    return summaries;
}

// RFC 4180 records: fields split at commas, quoted fields with doubled quotes, CRLF ends.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string& field = rows.back().back();
        if (text[i] == '"' && field.empty()) {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    field += text[++i];
                else if (text[i] == '"')
                    break;
                else
                    field += text[i];
            }
        } else if (text[i] == ',') {
            rows.back().emplace_back();
        } else if (text.compare(i, 2, "\r\n") == 0) {
            ++i;
            rows.emplace_back(1);
        } else {
            field += text[i];
        }
    }
    FUZZ_CHECK(rows.back().size() == 1 && rows.back()[0].empty()); // ends in CRLF
    rows.pop_back();
    return rows;
}

void CheckOutput(const std::string& out)
{
    FUZZ_CHECK(IsUtf8(out));
    if (out.starts_with("["))
        FUZZ_CHECK(nlohmann::json::parse(out, nullptr, false).is_array());
    else if (out.starts_with("BEGIN:VCALENDAR"))
        Summaries(out);
    else if (out.starts_with("date,country,region,native,english,kind,time,where,key\r\n"))
        for (const auto& row : ReadCsv(out))
            FUZZ_CHECK(row.size() == 9);
}

void RunProgram(FuzzedDataProvider& input)
{
    std::vector<std::string> args;
    const auto count = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        std::string arg = input.ConsumeRandomLengthString(24);
        // Never a file: the fuzzer must not write where it runs.
        if (arg.starts_with("-o") || arg.starts_with("--o"))
            continue;
        args.push_back(std::move(arg));
    }
    std::ostringstream out, err;
    const cli::TEnvironment environment {ComposeDate(2026, 12, 22), "da_DK.UTF-8"};
    const int status = cli::Run(args, out, err, environment);
    FUZZ_CHECK(
        status == cli::kExitOk || status == cli::kExitNoHoliday || status == cli::kExitBadInput);
    FUZZ_CHECK(IsUtf8(err.str()) && HasOnlyControls(err.str(), "\n"));
    if (status == cli::kExitBadInput) {
        const std::string message = err.str();
        FUZZ_CHECK(out.str().empty());
        FUZZ_CHECK(message.starts_with("holidaycal: ") && message.find('\n') == message.size() - 1);
    }
    CheckOutput(out.str());
}

// Text of any bytes, or now and then a name as the tables have them.
std::string AnyText(FuzzedDataProvider& input)
{
    return input.ConsumeBool() ? input.ConsumeRandomLengthString(120) : std::string("1. Påskedag ");
}

void ExportRecords(FuzzedDataProvider& input)
{
    std::vector<TExportRecord> records;
    const auto count = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i)
        records.push_back(
            {static_cast<TCountryLocale>(input.ConsumeIntegralInRange(0, kCountryCount)),
                static_cast<TDateTime>(input.ConsumeIntegralInRange(-693'593, 2'958'465)),
                AnyText(input), AnyText(input), input.ConsumeBool() ? TRules::Law : TRules::Fixed});
    const auto language = input.ConsumeBool() ? TLanguage::hdEnglish : TLanguage::hdNative;
    const std::string name = AnyText(input);
    const auto shown = [&](const TExportRecord& r) -> const std::string& {
        return language == TLanguage::hdEnglish ? r.EnglishName : r.NativeName;
    };
    for (const TExportFormat format :
        {TExportFormat::Text, TExportFormat::Csv, TExportFormat::Json, TExportFormat::ICalendar}) {
        std::ostringstream out;
        Export(out, format, language, records, name);
        const std::string text = out.str();
        FUZZ_CHECK(IsUtf8(text));
        if (format == TExportFormat::Text) {
            FUZZ_CHECK(HasOnlyControls(text, "\t\n"));
            // A line for each name of a day's run of records, in the order the names come.
            std::vector<const TExportRecord*> lines;
            for (std::size_t i = 0; i < records.size(); ++i) {
                std::size_t day = i;
                while (day > 0 && records[day - 1].Date == records[i].Date)
                    --day;
                bool named = false;
                for (std::size_t j = day; j < i; ++j)
                    named = named || shown(records[j]) == shown(records[i]);
                if (!named)
                    lines.push_back(&records[i]);
            }
            FUZZ_CHECK(std::count(text.begin(), text.end(), '\n') == std::ssize(lines));
            std::size_t start = 0;
            for (const TExportRecord* r : lines) {
                const std::size_t end = text.find('\n', start);
                if (IsUtf8(shown(*r)) && HasOnlyControls(shown(*r), "\t"))
                    FUZZ_CHECK(std::string_view(text)
                                   .substr(start, end - start)
                                   .ends_with(" " + shown(*r)));
                start = end + 1;
            }
        } else if (format == TExportFormat::Csv) {
            const auto rows = ReadCsv(text);
            FUZZ_CHECK(rows.size() == records.size() + 1);
            for (std::size_t i = 0; i < records.size(); ++i) {
                FUZZ_CHECK(rows[i + 1].size() == 9);
                for (const auto& [field, value] : {std::pair(rows[i + 1][3], records[i].NativeName),
                         std::pair(rows[i + 1][4], records[i].EnglishName)}) {
                    if (IsUtf8(value) && HasOnlyControls(value, "\t\r\n\x85"))
                        FUZZ_CHECK(field == value);
                }
            }
        } else if (format == TExportFormat::Json) {
            const auto array = nlohmann::json::parse(text, nullptr, false);
            FUZZ_CHECK(array.is_array() && array.size() == records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (IsUtf8(records[i].NativeName))
                    FUZZ_CHECK(array[i]["native"] == records[i].NativeName);
            }
        } else {
            const std::vector<std::string> summaries = Summaries(text);
            FUZZ_CHECK(summaries.size() == records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                // libical's reader drops outer blanks, and a lone CR is written as a line break.
                const std::string& value = shown(records[i]);
                if (IsUtf8(value) && HasOnlyControls(value, "\t\n\x85") && !value.empty()
                    && value.front() != ' ' && value.back() != ' ' && value.front() != '\t'
                    && value.back() != '\t')
                    FUZZ_CHECK(summaries[i] == value);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        RunProgram(input);
    else
        ExportRecords(input);
    return 0;
}
