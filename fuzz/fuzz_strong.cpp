// The parsers of the strong protection: the first byte chooses a key file
// (checked, then unlocked with a fixed password) or a sealed entry file
// (opened with a fixed key, as the day 2003-03-03 and as another day); the
// rest is the file. A crafted key file must be refused before any key is
// derived with limits above the cap, and nothing may read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const DiaryKey key = fixedKey();
  if (data[0] & 1) {
    if (checkKeyFile(file).isOk()) (void)unlockKeyFile(file, "pw");
    return 0;
  }
  (void)openSealedEntry(key, "20030303", file);
  (void)EntryScheme::strong(key).open("20030304", file);
  return 0;
}
