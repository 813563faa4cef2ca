// Run: build/release/bench/export_bench
// Every holiday of Germany over 1..9999 (129,987 records, as the program's "1-9999 -c de"
// makes them) through each exporter into a stream that discards, per record.
#include <holidaycal/Export.h>
#include <holidaycal/FormatSettings.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

using namespace holidaycal;

// Counts what it discards, for the formats' MB/s.
class TDiscard : public std::streambuf
{
public:
    std::int64_t Bytes = 0;

protected:
    // No put area is ever set, so each character put singly arrives here; returning it, not eof,
    // reports success to the stream.
    int_type overflow(int_type c) override
    {
        ++Bytes;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        // Claiming all n as written keeps the stream good; a smaller count would set its badbit.
        Bytes += n;
        return n;
    }
};

void BM_ExportAllYears(benchmark::State& state)
{
    const auto format = static_cast<TExportFormat>(state.range(0));
    state.SetLabel(std::string(ExportFormatName(format)));
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    TStdDato calendar;
    calendar.SetSettings({.Country = TCountryLocale::Germany, .MarkSunday = false});
    std::int64_t records = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Sink and writer are new in each iteration, so Bytes starts at zero and Finish closes one
        // whole document.
        TDiscard sink;
        std::ostream out(&sink);
        TExportWriter writer(
            out, format, TLanguage::hdNative, ExportName(TCountryLocale::Germany, {}, 1, 9999));
        for (int year = 1; year <= 9999; ++year) {
            calendar.SetYear(year);
            for (const THoliDay& h : calendar)
                writer.Write(ExportRecordOf(calendar, h));
            records += calendar.Count();
        }
        // Finish comes before Bytes is read, so that anything it writes is counted.
        writer.Finish();
        bytes += sink.Bytes;
    }
    // The sum already spans all iterations, so it isn't multiplied by their number.
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(bytes);
    // Rate, then inverted, gives seconds per record: 1,000,000 records in 0.5 s become 5e-7, shown
    // as 500n.
    state.counters["ns_per_record"] = benchmark::Counter(static_cast<double>(records),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
// Both ends are included: four runs, formats 0 to 3.
BENCHMARK(BM_ExportAllYears)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
