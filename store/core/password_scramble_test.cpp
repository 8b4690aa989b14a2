/*
 * Checks the scrambling against known bytes, its round trip and its byte range for admitted
 * passwords, and the write-and-read cycle in the Security section. It also checks which
 * preferences files loadStoredPassword accepts or refuses with a "not opened" message, including a
 * missing file and a failed read.
 */
#include "store/core/password_scramble.h"

#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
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
      // The bounds follow from the alphabet and L = 8: a space (32) at an odd position gives 32 +
      // 92 = 124, and a 'z' (122) at an even one gives 122 + 108 = 230.
      EXPECT_GE(byte, 124) << password;
      EXPECT_LE(byte, 230) << password;
    }
  }
  // Any bytes come back, wrapping modulo 256.
  const std::string all = std::string("\x00\xFF\x01\xFE\x80", 5);
  // With L = 5, 0xFF at position 2 is shifted by 105, giving 360, which wraps to 104.
  EXPECT_EQ(Decryptstring(EncryptString(all)), all);
}

TEST(StoredPassword, IsKeptScrambledInTheSecuritySection) {
  fs::MemoryFileSystem memory;
  memory.putFile("/diary/VM.INI", "[Icons]\nVisible=1\n");
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "");
  // Written without a trailing slash and read with one, the same file is used. The expected text
  // shows the new section appended after the existing one.
  ASSERT_OK(writeStoredPassword(memory, "/diary", "Abc"));
  EXPECT_EQ(*memory.readFile("/diary/VM.INI"),
            "[Icons]\nVisible=1\n[Security]\nPassword=" + EncryptString("Abc") + "\n");
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "Abc");
  // Storing an empty password writes an empty value, which reads back as no password.
  ASSERT_OK(writeStoredPassword(memory, "/diary/", ""));
  EXPECT_EQ(readStoredPassword(memory, "/diary/"), "");
}

// Opening the diary takes only a readable, sound VM.INI for what it says;
// anything else stops the start rather than pass for "no password".
TEST(StoredPassword, OpeningRefusesAPreferencesFileItCannotTrust) {
  struct Case {
    const char* what;
    std::string text;
    const char* password;
    const char* error;
  };
  // The length argument keeps the embedded NULs in the damaged case. "123456789" is one character
  // over kMaxPasswordLength, and "-" lies outside kPasswordAlphabet.
  const Case cases[] = {
      {"no password set", "[Icons]\nVisible=1\n", "", nullptr},
      {"an empty password", "[Security]\nPassword=\n", "", nullptr},
      {"a password", "[Security]\r\nPassword=" + EncryptString("Key 1") + "\r\n", "Key 1", nullptr},
      {"NUL bytes", std::string("[Security]\nPass\0\0\0", 17), nullptr, "/diary/VM.INI is damaged"},
      {"a password outside the alphabet", "[Security]\nPassword=" + EncryptString("ab-c") + "\n", nullptr,
       "/diary/VM.INI is damaged"},
      {"a password too long", "[Security]\nPassword=" + EncryptString("123456789") + "\n", nullptr,
       "/diary/VM.INI is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::MemoryFileSystem memory;
    memory.putFile("/diary/VM.INI", c.text);
    // Passed without a trailing slash, yet the expected messages name /diary/VM.INI.
    const auto loaded = loadStoredPassword(memory, "/diary");
    if (c.error) {
      ASSERT_FALSE(loaded);
      EXPECT_TRUE(loaded.status().message().starts_with(c.error)) << loaded.status().message();
      EXPECT_NE(loaded.status().message().find("not opened"), std::string::npos);
    } else {
      ASSERT_TRUE(loaded) << loaded.status().message();
      EXPECT_EQ(*loaded, c.password);
    }
  }
  fs::MemoryFileSystem memory;
  EXPECT_EQ(*loadStoredPassword(memory, "/diary"), "");  // no VM.INI yet: a new diary
  memory.putFile("/diary/VM.INI", "[Security]\nPassword=" + EncryptString("Key 1") + "\n");
  fs::FailingFileSystem failing(memory, 1, fs::Fault::IoError);
  const auto unreadable = loadStoredPassword(failing, "/diary");
  // The read error keeps its code; only the message gains the "not opened" sentence.
  EXPECT_EQ(unreadable.status().code(), base::ErrorCode::IoError);
  EXPECT_NE(unreadable.status().message().find("not opened"), std::string::npos);
}

}  // namespace
}  // namespace velmora::store
