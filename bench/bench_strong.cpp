// The strong protection beside the old cipher: unlocking a diary (Argon2id
// with the program's limits), opening one day's entry, and searching ten
// years of daily entries for a word none holds, after the unlock, both ways.
//   bench_strong --benchmark_filter=Unlock   (peak memory: /usr/bin/time -v)
//   bench_strong --benchmark_filter=Search

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/search_diary_entry.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "search/core/entry_search.h"
#include "store/core/diary_key.h"
#include "store/core/entry_cipher.h"
#include "store/core/entry_store.h"
#include "store/core/sealed_entry.h"

namespace {

using namespace velmora;
using namespace velmora::store;

// A day's entry of ordinary length.
const std::string kEntry =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + std::string(4000, 'x') + "\\par }";

void BM_UnlockDefaultLimits(benchmark::State& state) {
  const std::string keyFile = createKeyFile("a long pass phrase", kDefaultKeyLimits)->bytes;
  for (auto _ : state) benchmark::DoNotOptimize(unlockKeyFile(keyFile, "a long pass phrase"));
}

void BM_OldCipherPasswordCheck(benchmark::State& state) {
  // The old cipher checks the password by comparing it with the stored one.
  const std::string stored = "Secret";
  std::string typed = "Secret";
  for (auto _ : state) benchmark::DoNotOptimize(typed == stored);
}

void BM_OpenDayStrong(benchmark::State& state) {
  const DiaryKey key = createKeyFile("pw", kFastestKeyLimits)->key;
  const std::string file = sealEntry(key, "20030303", kEntry);
  for (auto _ : state) benchmark::DoNotOptimize(openSealedEntry(key, "20030303", file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntry.size()));
}

void BM_OpenDayOldCipher(benchmark::State& state) {
  const std::string file = encipherBytes(kEntry, "Secret");
  for (auto _ : state) benchmark::DoNotOptimize(decipherBytes(file, "Secret"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntry.size()));
}

// The benchmark diary (one formatted entry a day for ten years) written under
// a scheme into a folder of its own, read from the warm cache.
class TenYearDiary {
 public:
  explicit TenYearDiary(const EntryScheme& scheme) : m_store(m_fs, m_folder.path() + "/") {
    std::filesystem::create_directories(m_folder.path() + "/Entries");
    Date day{std::chrono::year{2010}, std::chrono::January, std::chrono::day{1}};
    for (int i = 0; i < 3650; ++i, day = nextDay(day)) {
      std::ofstream(m_store.files().entryFilePath(day), std::ios::binary) << scheme.seal(day, bench::makeEntry(i));
      m_days.push_back(day);
    }
    m_store.setScheme(scheme);
  }
  const EntryStore& store() const { return m_store; }
  const std::vector<Date>& days() const { return m_days; }

 private:
  fs::TestFolder m_folder;
  fs::RealFileSystem m_fs;
  EntryStore m_store;
  std::vector<Date> m_days;
};

// Argument 0: the old cipher (0) or the strong protection (1); argument 1:
// the threads that read entries.
void BM_SearchTenYears(benchmark::State& state) {
  static const TenYearDiary oldCipher(EntryScheme::oldCipher("bench"));
  static const TenYearDiary strong(EntryScheme::strong(createKeyFile("bench", kFastestKeyLimits)->key));
  const TenYearDiary& diary = state.range(0) ? strong : oldCipher;
  for (auto _ : state) {
    const auto found = search::searchDays(diary.store(), diary.days(), "zebra", static_cast<unsigned>(state.range(1)));
    if (!found.status.isOk() || !found.matches.empty()) state.SkipWithError("the search read something wrong");
  }
  state.SetLabel(state.range(0) ? "strong" : "old cipher");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * diary.days().size()));
}

}  // namespace

BENCHMARK(BM_SearchTenYears)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnlockDefaultLimits)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OldCipherPasswordCheck);
BENCHMARK(BM_OpenDayStrong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDayOldCipher)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
