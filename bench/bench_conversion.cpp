// Old-format conversion of a table whose records all name one memo: 2000
// records sharing a 1 MB memo (2 GB if every record's memo were held at once).
// The table lies on the in-memory file system and the sink reads each entry
// and drops it, so the figures are the conversion's own time and memory; run
// it under `/usr/bin/time -v` for the peak resident size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/fs/memory_file_system.h"
#include "platform/xbase/table_builder.h"
#include "store/core/old_format_conversion.h"

namespace {

using namespace velmora;

constexpr std::size_t kMemoBytes = 1u << 20;
constexpr int kRecords = 2000;

class DroppingSink : public store::EntrySink {
 public:
  bool enciphers() const override { return false; }
  base::Status writeEntry(const std::string&, std::string_view bytes) override {
    for (std::size_t i = 0; i < bytes.size(); i += 4096) m_sum += static_cast<unsigned char>(bytes[i]);
    return base::Status::ok();
  }
  std::uint64_t m_sum = 0;
};

void BM_ConvertRecordsSharingOneMemo(benchmark::State& state) {
  xbase::FoxProTableBuilder builder;
  const std::uint32_t memo = builder.addMemo(std::string(kMemoBytes, 'm'));
  for (int i = 0; i < kRecords; ++i) builder.addRecord("d" + std::to_string(i), memo);
  const xbase::BuiltTable table = builder.build();

  store::ConversionCallbacks callbacks;
  callbacks.confirm = [](std::string_view) { return true; };
  callbacks.showProgress = [](std::string_view, std::string_view) {};
  callbacks.closeProgress = [] {};
  callbacks.formatDate = [](store::Date) { return std::string(); };
  for (auto _ : state) {
    fs::MemoryFileSystem files;
    files.putFile("/diary/VELMORA.DBF", table.dbf);
    files.putFile("/diary/VELMORA.FPT", table.fpt);
    DroppingSink sink;
    const store::ConversionResult result = store::PerformConversion(files, "/diary/", sink, callbacks);
    if (!result.entriesReady) state.SkipWithError("the conversion failed");
    benchmark::DoNotOptimize(sink.m_sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRecords * kMemoBytes);
}
BENCHMARK(BM_ConvertRecordsSharingOneMemo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
