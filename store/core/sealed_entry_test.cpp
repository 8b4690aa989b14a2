#include "store/core/sealed_entry.h"

#include <gtest/gtest.h>

#include "store/core/entry_cipher.h"
#include "store/core/entry_text.h"

namespace velmora::store {
namespace {

const std::string kRtf = "{\\rtf1\\ansi Dear diary, nobody may read this.\\par }";

DiaryKey newKey() { return createKeyFile("pw", kFastestKeyLimits)->key; }

TEST(SealedEntry, RoundTripWithAFreshNonceEverySave) {
  const DiaryKey key = newKey();
  for (const std::string& plain : {kRtf, std::string(), std::string(100000, '\xe9')}) {
    const std::string sealed = sealEntry(key, "20030303", plain);
    EXPECT_EQ(sealed.size(), plain.size() + kSealedOverhead);
    EXPECT_TRUE(isSealedEntry(sealed));
    EXPECT_EQ(*openSealedEntry(key, "20030303", sealed), plain);
    if (!plain.empty()) {
      EXPECT_EQ(sealed.find(plain.substr(0, 16)), std::string::npos);
    }
  }
  EXPECT_NE(sealEntry(key, "20030303", kRtf), sealEntry(key, "20030303", kRtf));
}

// Every single-bit flip and every truncation of a sealed entry is refused; so
// is the entry copied onto another day, or read with another diary's key.
TEST(SealedEntry, TamperingADayOrTheKeyIsRefused) {
  const DiaryKey key = newKey();
  const std::string good = sealEntry(key, "20030303", kRtf);
  int refused = 0;
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string bad = good;
    bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << bit % 8));
    refused += !openSealedEntry(key, "20030303", bad);
  }
  for (std::size_t size = 0; size < good.size(); ++size)
    refused += !openSealedEntry(key, "20030303", good.substr(0, size));
  EXPECT_EQ(refused, static_cast<int>(good.size() * 9));

  const auto swapped = openSealedEntry(key, "20030304", good);
  ASSERT_FALSE(swapped);
  EXPECT_EQ(swapped.status().message(), kDamagedEntryMessage);
  const auto otherKey = openSealedEntry(newKey(), "20030303", good);
  ASSERT_FALSE(otherKey);
  EXPECT_EQ(otherKey.status().message(), kOtherKeyEntryMessage);
}

// A sealed file is told apart from the other two forms by its first bytes:
// no entry of the old cipher begins with the magic, and it never passes for text.
TEST(SealedEntry, NeverMistakenForAnOldCipherEntryOrForText) {
  for (const char* password : {"a", "abc", "Secret", "ZZZZZZZZ", "        ", "9"}) {
    EXPECT_FALSE(isSealedEntry(encipherBytes(kRtf, password))) << password;
  }
  // Any key stream adds 0..254 to each byte of "{\rtf"; each magic byte would need 255.
  const std::string rtfStart = "{\\rtf";
  for (std::size_t i = 0; i < rtfStart.size(); ++i) {
    for (int keyByte = 0; keyByte < 255; ++keyByte) {
      EXPECT_NE(static_cast<char>(rtfStart[i] + keyByte), kSealedEntryMagic[i]) << i << " " << keyByte;
    }
  }
  EXPECT_FALSE(readsAsEntryText(sealEntry(newKey(), "20030303", kRtf)));
}

}  // namespace
}  // namespace velmora::store
