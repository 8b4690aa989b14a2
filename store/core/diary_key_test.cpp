/*
 * Tests the key file's calls against each other. A file made by createKeyFile unlocks only with
 * its exact password, and rewrapKeyFile moves the same key and id to a new password. Every bit
 * flip or truncation is classed as damage rather than as a wrong password. Raised limits behind a
 * valid checksum are refused by checkKeyFile. Every test uses kFastestKeyLimits, so each
 * derivation stays cheap.
 */
#include "store/core/diary_key.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include "store/core/sealed_entry.h"

namespace velmora::store {
namespace {

// Copies the unwrapped data key out of its SecretBytes, so two keys can be compared with EXPECT_EQ
// and printed when they differ.
std::string keyBytes(const DiaryKey& key) {
  return std::string(reinterpret_cast<const char*>(key.key->data()), key.key->size());
}

TEST(DiaryKey, TheRightPasswordUnlocksTheKeyAndAnyOtherIsWrong) {
  const std::string password = "Grüße aus Köln, 2003!";
  auto created = createKeyFile(password, kFastestKeyLimits);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->bytes.size(), kKeyFileSize);
  auto unlocked = unlockKeyFile(created->bytes, password);
  ASSERT_TRUE(unlocked) << unlocked.status().message();
  EXPECT_EQ(keyBytes(*unlocked), keyBytes(created->key));
  EXPECT_EQ(unlocked->id, created->key.id);
  // Letter case counts, and so does every character.
  for (const char* wrong : {"grüße aus köln, 2003!", "GRÜSSE AUS KÖLN, 2003!", "Grüße aus Köln, 2003", ""}) {
    auto refused = unlockKeyFile(created->bytes, wrong);
    ASSERT_FALSE(refused) << wrong;
    EXPECT_EQ(refused.status().code(), base::ErrorCode::Refused) << wrong;
    EXPECT_EQ(refused.status().message(), kWrongPasswordMessage) << wrong;
  }
}

TEST(DiaryKey, TwoKeyFilesOfOnePasswordHoldDifferentKeys) {
  // Both files use the same password, so any difference must come from the salt, data key and key
  // id that each call draws afresh.
  auto a = createKeyFile("same", kFastestKeyLimits), b = createKeyFile("same", kFastestKeyLimits);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->bytes, b->bytes);
  EXPECT_NE(keyBytes(a->key), keyBytes(b->key));
  EXPECT_NE(a->key.id, b->key.id);
}

TEST(DiaryKey, RewrappingKeepsTheKeyUnderTheNewPasswordOnly) {
  auto created = createKeyFile("old one", kFastestKeyLimits);
  ASSERT_TRUE(created);
  // A wrong old password must fail as Refused, before anything is wrapped under the new one.
  EXPECT_EQ(rewrapKeyFile(created->bytes, "wrong", "new", kFastestKeyLimits).status().code(), base::ErrorCode::Refused);
  auto rewrapped = rewrapKeyFile(created->bytes, "old one", "new one", kFastestKeyLimits);
  ASSERT_TRUE(rewrapped);
  EXPECT_FALSE(unlockKeyFile(*rewrapped, "old one"));
  auto unlocked = unlockKeyFile(*rewrapped, "new one");
  ASSERT_TRUE(unlocked);
  EXPECT_EQ(keyBytes(*unlocked), keyBytes(created->key));
  EXPECT_EQ(unlocked->id, created->key.id);
}

// Every single-bit flip and every truncation of a key file is refused, as
// damaged: the checksum catches what the password check would misname.
TEST(DiaryKey, EveryBitFlipAndTruncationOfTheKeyFileIsRefusedAsDamage) {
  auto created = createKeyFile("pw", kFastestKeyLimits);
  ASSERT_TRUE(created);
  const std::string& good = created->bytes;
  int refused = 0;
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string bad = good;
    // Flips one bit: bit / 8 picks the byte and bit % 8 the bit within it, so bit 13 flips bit 5
    // of byte 1.
    bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << bit % 8));
    const auto unlocked = unlockKeyFile(bad, "pw");
    // Each flip must read as damage (InvalidInput), never as a wrong password; that includes flips
    // in the wrapped key or its tag.
    EXPECT_EQ(unlocked.status().code(), base::ErrorCode::InvalidInput) << "bit " << bit;
    refused += !unlocked;
  }
  for (std::size_t size = 0; size < good.size(); ++size) refused += !unlockKeyFile(good.substr(0, size), "pw");
  EXPECT_FALSE(unlockKeyFile(good + "x", "pw"));
  // kKeyFileSize is 156, so the count is 156 × 8 = 1248 flips plus 156 shorter prefixes (0 to 155
  // bytes), 1404 in all; the over-long file is checked on its own and not counted.
  EXPECT_EQ(refused, static_cast<int>(good.size() * 9));
}

// A key file whose checksum is intact but whose limits would take more than a
// gigabyte or ten passes is refused before any key is derived.
TEST(DiaryKey, LimitsBeyondTheCapAreRefusedUnread) {
  auto created = createKeyFile("pw", kFastestKeyLimits);
  ASSERT_TRUE(created);
  struct Case {
    std::size_t at;
    std::uint64_t value;
    std::size_t width;
  };
  // The offsets follow the layout in diary_key.h. After the 6-byte magic and the version and kdf
  // bytes, opsLimit sits at byte 8 (4 bytes wide) and memLimit at byte 12 (8 bytes wide).
  for (const Case c : {Case{8, kMaxOpsLimit + 1, 4}, Case{12, kMaxMemLimitBytes + 1, 8}, Case{8, 0, 4}}) {
    std::string crafted = created->bytes;
    // Writes value little-endian, low byte first, into width bytes starting at c.at.
    for (std::size_t i = 0; i < c.width; ++i) crafted[c.at + i] = static_cast<char>(c.value >> (8 * i) & 0xFF);
    // Recomputes the BLAKE2b checksum of the first kKeyFileSize - 32 bytes into the last 32. The
    // crafted file then passes the damage check, and only the limit check can refuse it.
    crypto_generichash(reinterpret_cast<unsigned char*>(crafted.data()) + kKeyFileSize - 32, 32,
                       reinterpret_cast<const unsigned char*>(crafted.data()), kKeyFileSize - 32, nullptr, 0);
    const auto status = checkKeyFile(crafted);
    EXPECT_EQ(status.code(), base::ErrorCode::InvalidInput) << c.at << " " << c.value;
    EXPECT_NE(status.message().find("more time or memory"), std::string::npos) << status.message();
  }
}

}  // namespace
}  // namespace velmora::store
