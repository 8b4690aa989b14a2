// Entry cipher throughput on a 64 MB buffer: the straightforward one-step-per-
// byte loop, the jump-ahead in-memory form (and its portable variant), the
// file form (TPGCrypt on the in-memory file system, and on tmpfs through the
// real system calls, so no disk is timed), and memcpy of the same buffer as
// the ceiling.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "store/core/entry_cipher.h"
#include "store/core/key_stream.h"

namespace {

using namespace velmora;

constexpr std::size_t kBufferSize = 64u << 20;

std::string& buffer() {
  static std::string bytes = [] {
    std::string b(kBufferSize, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 31 + (i >> 9));
    return b;
  }();
  return bytes;
}

void BM_Memcpy(benchmark::State& state) {
  std::string target(kBufferSize, '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), buffer().data(), kBufferSize);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
}

using Transform = void (*)(std::uint32_t&, unsigned char*, std::size_t, store::CipherDirection);

// Enciphers `data` in place with `transform` once per iteration, from the key of one password.
void runTransform(benchmark::State& state, std::string data, Transform transform) {
  for (auto _ : state) {
    std::uint32_t key = store::passwordSeed("Secret 1");
    transform(key, reinterpret_cast<unsigned char*>(data.data()), data.size(), store::CipherDirection::Encipher);
    benchmark::DoNotOptimize(key);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_CipherSimpleLoop(benchmark::State& state) { runTransform(state, buffer(), store::transformBytesSimple); }

void BM_CipherInMemory(benchmark::State& state) {
  state.SetLabel(store::detail::usesAvx2() ? "avx2" : "portable");
  runTransform(state, buffer(), store::transformBytes);
}

// The form taken on processors without AVX2, for comparison.
void BM_CipherPortable(benchmark::State& state) {
  runTransform(state, buffer(), store::detail::transformBytesPortable);
}

// The in-memory form on a buffer that stays in the cache: the kernel's own
// speed, without the memory traffic of 64 MB.
void BM_CipherInMemoryCached(benchmark::State& state) {
  runTransform(state, buffer().substr(0, 64u << 10), store::transformBytes);
}

void BM_CipherFileForm(benchmark::State& state) {
  fs::MemoryFileSystem memory;
  memory.putFile("/d/plain", buffer());
  store::TPGCrypt crypt(memory);
  for (auto _ : state) {
    crypt.setInputFile("/d/plain");
    crypt.setOutputFile("/d/cipher");
    crypt.setPassword("Secret 1");
    if (!crypt.Encrypt().isOk()) state.SkipWithError("encipher failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
}

// The file form through the real system calls, on /dev/shm (tmpfs) so the
// figure is of the program, not of the disk.
void BM_CipherFileFormTmpfs(benchmark::State& state) {
  fs::RealFileSystem real;
  const std::string folder = "/dev/shm/velmora-bench-cipher";
  if (!real.createFolders(folder).isOk() || !fs::replaceFile(real, folder + "/plain", buffer()).isOk()) {
    state.SkipWithError("cannot write to /dev/shm");
    return;
  }
  store::TPGCrypt crypt(real);
  for (auto _ : state) {
    crypt.setInputFile(folder + "/plain");
    crypt.setOutputFile(folder + "/cipher");
    crypt.setPassword("Secret 1");
    if (!crypt.Encrypt().isOk()) state.SkipWithError("encipher failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferSize));
  // Leftovers in the temporary folder do not change the figures.
  real.removeFile(folder + "/plain").ignoreError();
  real.removeFile(folder + "/cipher").ignoreError();
  ::rmdir(folder.c_str());
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherSimpleLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherPortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherInMemoryCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CipherFileForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherFileFormTmpfs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
