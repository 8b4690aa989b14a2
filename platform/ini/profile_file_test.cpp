/*
 * Tests parseProfileInteger over decimal, hexadecimal and malformed text, then ProfileFile against
 * an in-memory file system: defaults for missing data, case-insensitive lookup, byte-exact values,
 * edits that keep the rest of the file, batched writes and failed writes. FailingFileSystem wraps
 * the memory system to inject a fault at a chosen call number, so the failure tests check both the
 * returned message and that the stored file is left unchanged.
 */
#include "platform/ini/profile_file.h"

#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"

namespace velmora::ini {
namespace {

const std::string kIni = "/diary/VM.INI";

TEST(ParseProfileInteger, DecimalHexadecimalAndGarbage) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},    {"-5", -5},         {"+7", 7},      {"0", 0},     {"0x1F", 31},         {"0X10", 16},
      {"0xff", 255}, {"0xFFFFFFFF", -1}, {"0x", -99},    {"0X", -99},  {"0xZZ", -99},        {"0x1FFFFFFFF", -99},
      {"", -99},     {"abc", -99},       {"12abc", -99}, {"1 2", -99}, {"99999999999", -99}, {"2147483647", 2147483647},
      {"$10", -99},
  };
  for (const auto& c : cases) EXPECT_EQ(parseProfileInteger(c.text, -99), c.expected) << '"' << c.text << '"';
}

class ProfileFileTest : public ::testing::Test {
 protected:
  // The folder must exist before a write can create VM.INI in it.
  void SetUp() override { ASSERT_OK(m_memory.createFolders("/diary")); }
  fs::MemoryFileSystem m_memory;
  // Declared after m_memory, so it is constructed after the file system it refers to.
  ProfileFile m_ini{m_memory, kIni};
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(m_ini.readString("Default Font", "Name", "Arial"), "Arial");
  EXPECT_EQ(m_ini.readInteger("Default Font", "Size", 10), 10);
  m_memory.putFile(kIni, "[Default Font]\nSize=12\n");
  EXPECT_EQ(m_ini.readInteger("Icons", "Top", 7), 7);
  EXPECT_EQ(m_ini.readInteger("Default Font", "Bold", 0), 0);
  // The key is absent, so the true default comes back as 1 and reads as true.
  EXPECT_TRUE(m_ini.readFlag("Opening Screen", "show", true));
}

TEST_F(ProfileFileTest, NamesIgnoreCaseAndValuesLoseSurroundingBlanks) {
  // Mixes "\n" and "\r\n" lines, starts with a comment holding '=', and gives Size in hexadecimal
  // and Color as text that is no number.
  m_memory.putFile(kIni, "; comment=1\n[default FONT]\r\n  NAME = Times New Roman \r\nsize=0x0C\nColor=blue\n");
  EXPECT_EQ(m_ini.readString("Default Font", "Name", ""), "Times New Roman");
  EXPECT_EQ(m_ini.readInteger("Default Font", "Size", 10), 12);
  EXPECT_EQ(m_ini.readInteger("Default Font", "Color", 0), 0);
  // No section has an empty name and a ';' line is never a key, so the default comes back.
  EXPECT_EQ(m_ini.readString("", "; comment", "none"), "none");
}

TEST_F(ProfileFileTest, BytesAboveAsciiRoundTripAndLongValuesAreCut) {
  const std::string scrambled = "\xC2\xC9\xC4";
  // Bytes above 127 are written and then read back exactly, under other letter case.
  ASSERT_OK(m_ini.writeString("Security", "Password", scrambled));
  EXPECT_EQ(m_ini.readString("security", "password", ""), scrambled);
  ASSERT_OK(m_ini.writeString("Icons", "File", std::string(2000, 'x')));
  // The 2000 bytes are written whole; only the read cuts them to kMaxValueLength.
  EXPECT_EQ(m_ini.readString("Icons", "File", ""), std::string(kMaxValueLength, 'x'));
}

TEST_F(ProfileFileTest, WritesKeepUnknownKeysCommentsAndLineEndings) {
  m_memory.putFile(kIni,
                   "[Security]\r\nPassword=\r\nFuture=kept\r\n\r\n; note\r\n"
                   "[TMainScreen_Placement]\r\nLeft=5\r\n");
  // The file uses "\r\n", so added lines do too; Added lands after Future, above the blank line
  // and comment, and the new section goes at the end.
  ASSERT_OK(m_ini.writeString("SECURITY", "password", "\xC2\xC9\xC4"));
  ASSERT_OK(m_ini.writeInteger("Security", "Added", 3));
  ASSERT_OK(m_ini.writeFlag("Opening Screen", "show", false));
  EXPECT_EQ(*m_memory.readFile(kIni),
            "[Security]\r\nPassword=\xC2\xC9\xC4\r\nFuture=kept\r\nAdded=3\r\n\r\n; note\r\n"
            "[TMainScreen_Placement]\r\nLeft=5\r\n[Opening Screen]\r\nshow=0\r\n");
}

TEST_F(ProfileFileTest, SeveralValuesGoInOneWrite) {
  ASSERT_OK(m_ini.writeValues({{"Default Font", "Name", "Arial"}, {"Default Font", "Size", "10"}}));
  // With no file to copy from, the new file uses "\n".
  EXPECT_EQ(*m_memory.readFile(kIni), "[Default Font]\nName=Arial\nSize=10\n");
}

TEST_F(ProfileFileTest, AnUnwritableFileRaisesUnableToWrite) {
  m_memory.putFile(kIni, "[Security]\nPassword=\n");
  fs::FailingFileSystem readOnly(m_memory, 2, fs::Fault::AccessDenied);  // 1 reads, 2 creates
  ProfileFile ini(readOnly, kIni);
  const Status status = ini.writeString("Security", "Password", "x");
  EXPECT_EQ(status.message(), "Unable to write to /diary/VM.INI");
  EXPECT_EQ(*m_memory.readFile(kIni), "[Security]\nPassword=\n");
  // One file means the failed create left no temporary file beside VM.INI.
  EXPECT_EQ(m_memory.files().size(), 1u);
  // A line break is refused with the same message before any file call.
  EXPECT_EQ(m_ini.writeString("Security", "Password", "two\nlines").message(), "Unable to write to /diary/VM.INI");
}

// A write that stops at any step before the rename (a crash, a full disk)
// leaves the previous file whole, and no temporary file behind.
TEST_F(ProfileFileTest, AnInterruptedWriteLeavesTheOldFileIntact) {
  const std::string old = "[Security]\nPassword=\xC2\xC9\xC4\n[Icons]\nVisible=1\n";
  // Each pass moves the fault one call later, until a run finishes without reaching it.
  for (int failAt = 1;; ++failAt) {
    fs::MemoryFileSystem memory;
    memory.putFile(kIni, old);
    fs::FailingFileSystem failing(memory, failAt, fs::Fault::ShortWrite);
    ProfileFile ini(failing, kIni);
    const Status status = ini.writeString("Icons", "Visible", "0");
    if (!failing.faultInjected()) break;  // every call has had its fault
    const std::string now = *memory.readFile(kIni);
    EXPECT_EQ(memory.files().size(), 1u) << "call " << failAt;
    if (now != old) {  // only a fault after the rename (the folder flush) may leave the new file
      EXPECT_EQ(now, "[Security]\nPassword=\xC2\xC9\xC4\n[Icons]\nVisible=0\n");
    }
    // Whenever the old file survives, the write must have reported failure.
    if (now == old) {
      EXPECT_EQ(status.message(), "Unable to write to " + kIni) << "call " << failAt;
    }
  }
}

}  // namespace
}  // namespace velmora::ini
