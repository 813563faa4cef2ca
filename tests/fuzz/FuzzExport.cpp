// Arbitrary argument vectors through the command-line program, in process, and arbitrary
// records through every exporter. The program ends with status 0, 1 or 2, a failure as one line
// on stderr and nothing on stdout; whatever it or an exporter writes parses back: JSON by
// nlohmann-json, iCalendar by libical, CSV by a small RFC 4180 reader, with the fields intact.
#include "FuzzCheck.h"

#include "Cli.h"

#include <holidaycal/Export.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <sstream>
#include <string>
#include <vector>

#include <libical/ical.h>
#include <nlohmann/json.hpp>

namespace {

using namespace holidaycal;

int EventsIn(const std::string& text)
{
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    FUZZ_CHECK(calendar != nullptr);
    const int events = icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT);
    icalcomponent_free(calendar);
    return events;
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
    if (out.starts_with("["))
        FUZZ_CHECK(nlohmann::json::parse(out, nullptr, false).is_array());
    else if (out.starts_with("BEGIN:VCALENDAR"))
        EventsIn(out);
    else if (out.starts_with("date,country,native,english\r\n"))
        for (const auto& row : ReadCsv(out))
            FUZZ_CHECK(row.size() == 4);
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
    if (status == cli::kExitBadInput) {
        const std::string message = err.str();
        FUZZ_CHECK(out.str().empty());
        FUZZ_CHECK(message.starts_with("holidaycal: ") && message.find('\n') == message.size() - 1);
    }
    CheckOutput(out.str());
}

void ExportRecords(FuzzedDataProvider& input)
{
    std::vector<TExportRecord> records;
    const auto count = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i)
        records.push_back({static_cast<TCountryLocale>(input.ConsumeIntegralInRange(0, 7)),
            static_cast<TDateTime>(input.ConsumeIntegralInRange(-693'593, 2'958'465)),
            input.ConsumeRandomLengthString(30), input.ConsumeRandomLengthString(30),
            input.ConsumeBool() ? TRules::Law : TRules::Fixed});
    const auto language = input.ConsumeBool() ? TLanguage::hdEnglish : TLanguage::hdNative;
    const std::string name = input.ConsumeRandomLengthString(30);
    for (const TExportFormat format :
        {TExportFormat::Csv, TExportFormat::Json, TExportFormat::ICalendar}) {
        std::ostringstream out;
        Export(out, format, language, records, name);
        const std::string text = out.str();
        if (format == TExportFormat::Csv) {
            const auto rows = ReadCsv(text);
            FUZZ_CHECK(rows.size() == records.size() + 1);
            for (std::size_t i = 0; i < records.size(); ++i) {
                FUZZ_CHECK(rows[i + 1].size() == 4);
                FUZZ_CHECK(rows[i + 1][2] == records[i].NativeName);
                FUZZ_CHECK(rows[i + 1][3] == records[i].EnglishName);
            }
        } else if (format == TExportFormat::Json) {
            const auto array = nlohmann::json::parse(text, nullptr, false);
            FUZZ_CHECK(array.is_array() && array.size() == records.size());
        } else {
            FUZZ_CHECK(EventsIn(text) == static_cast<int>(records.size()));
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
