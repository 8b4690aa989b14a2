// The parsers of the strong protection: the first byte chooses a key file
// (checked, then unlocked with a fixed password) or a sealed entry file
// (opened with a fixed key, as the day 2003-03-03 and as another day); the
// rest is the file. A crafted key file must be refused before any key is
// derived with limits above the cap, and nothing may read outside the bytes.
// The key file's checksum guards every field behind it and cannot be forged
// by mutation, so with bit 1 of the first byte it is recomputed first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <sodium.h>

#include "store/core/diary_key.h"
#include "store/core/entry_scheme.h"
#include "store/core/sealed_entry.h"

using namespace velmora::store;

namespace {

// The key of the seed entries: a fixed id and key, so committed seeds open.
DiaryKey fixedKey() {
  DiaryKey key;
  for (std::size_t i = 0; i < key.id.size(); ++i) key.id[i] = static_cast<unsigned char>(i);
  auto bytes = std::make_shared<SecretBytes>(kDataKeySize);
  for (std::size_t i = 0; i < kDataKeySize; ++i) bytes->data()[i] = static_cast<unsigned char>(0xA0 + i);
  key.key = std::move(bytes);
  return key;
}

// A whole key file's checksum made to match its other bytes.
void sealChecksum(std::string& file) {
  constexpr std::size_t kChecksumSize = 32;
  if (file.size() != kKeyFileSize) return;
  crypto_generichash(reinterpret_cast<unsigned char*>(file.data()) + kKeyFileSize - kChecksumSize, kChecksumSize,
                     reinterpret_cast<const unsigned char*>(file.data()), kKeyFileSize - kChecksumSize, nullptr, 0);
}

// Limits the fuzzer can afford: the largest accepted ones take seconds and a
// gibibyte per input, which tests Argon2, not the parser. Ops at byte 8 and
// memory at byte 12, both little-endian.
bool cheapLimits(const std::string& file) {
  std::uint64_t ops = 0, mem = 0;
  for (int i = 3; i >= 0; --i) ops = ops << 8 | static_cast<unsigned char>(file[8 + i]);
  for (int i = 7; i >= 0; --i) mem = mem << 8 | static_cast<unsigned char>(file[12 + i]);
  return ops <= 2 && mem <= (std::uint64_t{64} << 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const DiaryKey key = fixedKey();
  if (data[0] & 1) {
    if (data[0] & 2) sealChecksum(file);
    if (checkKeyFile(file).isOk() && cheapLimits(file)) (void)unlockKeyFile(file, "pw");
    return 0;
  }
  (void)openSealedEntry(key, "20030303", file);
  (void)EntryScheme::strong(key).open("20030304", file);
  return 0;
}
