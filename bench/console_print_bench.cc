// 100 MB of screen text shaped like the paired reports of a large run,
// printed through the memory console as the collation shows it: a stretch
// of a few reports at a time, each many lines long, the screen scrolling
// all the way and the transcript keeping every line.
#include <benchmark/benchmark.h>

#include <string>

#include "common/console/memory_console.h"

namespace {

// One paired report's screen form: headings, blank lines, the pair under
// its question ruler and the cards related to it.
std::string paired_report_like(int number) {
  const std::string card = "DcCeCEB--aC--cdE-cADcEdEBbbDDcDDbaeEBACCCCaACEAcbD";
  std::string text = "\n\n\n                        PAIRED ANSWER SHEET UNIQUENESS\n\n";
  text += "      LARGE.DOC   LENGTH> 2   COUNT< 6   14:05:09  03-07-1994  # " + std::to_string(number) + " \n";
  text += "LO:  27  HI:  360  AV:  81  SD:  69  +1:  150  +2:  219  +3:  288  +4:  357\n\n";
  text += "Questions:    1...5...10....5...20....5...30....5...40....5...50\n";
  text += "102001002   6 " + card + "  360 +\n102001005   7 " + card + " +\n";
  text += "Rare Marks:  (T2629TT25484535T34TT3T3TT23993T2629TT25484535T34T)\nLength/Count: 30/2\n\n";
  text += "                      Cards related to the pair of cards.\n\n";
  for (int i = 0; i < 8; ++i) text += "1030010" + std::to_string(10 + i) + "  11 " + card + "  33 --> 7 \n";
  text += "\n                     Cards related to --> one of the pair.\n\n";
  for (int i = 0; i < 8; ++i) text += "1010010" + std::to_string(10 + i) + "   3 " + card + "  158 --> 9 \n";
  return text;
}

void ConsolePrintPairedReports(benchmark::State& state) {
  constexpr std::size_t kTotal = std::size_t{100} << 20;
  std::string stretch;
  for (int report = 1; report <= 8; ++report) stretch += paired_report_like(report);
  const std::size_t prints = kTotal / stretch.size();
  std::size_t transcript = 0;
  for (auto _ : state) {
    tal::MemoryConsole console;
    for (std::size_t i = 0; i < prints; ++i) console.print(stretch);
    state.PauseTiming();
    transcript = console.transcript().size();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * prints * stretch.size()));
  state.counters["transcript_MB"] = static_cast<double>(transcript) / (1 << 20);
}

BENCHMARK(ConsolePrintPairedReports)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
