#include "store/core/password_scramble.h"

#include <gtest/gtest.h>

#include "platform/fs/memory_file_system.h"

namespace velmora::store {
namespace {

TEST(PasswordScramble, KnownValuesAndEmptyText) {
  EXPECT_EQ(EncryptString("abc"), "\xC2\xC9\xC4");
  EXPECT_EQ(Decryptstring("\xC2\xC9\xC4"), "abc");
  EXPECT_EQ(EncryptString(""), "");
  EXPECT_EQ(Decryptstring(""), "");
}

TEST(PasswordScramble, AdmittedPasswordsRoundTripWithinPrintableBytes) {
  for (const char* password : {"a", "Z", "        ", "zzzzzzzz", "AAAAAAAA", "09 azAZ", "abcdefgh", "0"}) {
    const std::string scrambled = EncryptString(password);
    EXPECT_EQ(Decryptstring(scrambled), password);
    for (unsigned char byte : scrambled) {
      EXPECT_GE(byte, 124) << password;
      EXPECT_LE(byte, 230) << password;
    }
  }
  // Any bytes come back, wrapping modulo 256.
  const std::string all = std::string("\x00\xFF\x01\xFE\x80", 5);
  EXPECT_EQ(Decryptstring(EncryptString(all)), all);
}

TEST(StoredPassword, IsKeptScrambledInTheSecuritySection) {
  fs::MemoryFileSystem memory;
  memory.putFile("/diary/VM.INI", "[Icons]\nVisible=1\n");
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "");
  ASSERT_TRUE(writeStoredPassword(memory, "/diary", "Abc"));
  EXPECT_EQ(*memory.readFile("/diary/VM.INI"), "[Icons]\nVisible=1\n[Security]\nPassword=" + EncryptString("Abc") + "\n");
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "Abc");
  ASSERT_TRUE(writeStoredPassword(memory, "/diary/", ""));
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "");
}

}  // namespace
}  // namespace velmora::store
