// The strong protection beside the old cipher: unlocking a diary (Argon2id
// with the program's limits) and opening one day's entry, both ways.
//   bench_strong --benchmark_filter=Unlock   (peak memory: /usr/bin/time -v)

#include <benchmark/benchmark.h>

#include "store/core/diary_key.h"
#include "store/core/entry_cipher.h"
#include "store/core/sealed_entry.h"

namespace {

using namespace velmora::store;

// A day's entry of ordinary length.
const std::string kEntry = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + std::string(4000, 'x') + "\\par }";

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

}  // namespace

BENCHMARK(BM_UnlockDefaultLimits)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OldCipherPasswordCheck);
BENCHMARK(BM_OpenDayStrong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDayOldCipher)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
