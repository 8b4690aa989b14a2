/*
 * Tests the file form of the entry cipher against the in-memory form, mostly on an in-memory file
 * system whose whole contents can be compared after a run. Each run builds a fresh TPGCrypt
 * through runCipher, setting input, output and password in the order the output check needs. The
 * fixture records every message and cursor change, so a refused run can be shown to touch neither
 * the cursor nor the files. Further cases cover the real disk, the generator's seed after a run,
 * and file faults injected part way through.
 */
#include "store/core/entry_cipher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "store/core/generator_state.h"

namespace velmora::store {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pseudo-random bytes from a fixed seed and a linear congruential step, keeping the high bits of
// each state, so every call with the same size gives the same content and a test can rebuild its
// expected plain text.
std::string sampleBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (auto& ch : bytes) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 23);
  return bytes;
}

class TPGCryptTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_OK(m_memory.createFolders("/d")); }
  // Appends each message to m_messages and each cursor change to m_cursor, as "busy" or "normal".
  CipherCallbacks recording() {
    return {[this](const std::string& m) { m_messages.push_back(m); },
            [this](bool busy) { m_cursor.push_back(busy ? "busy" : "normal"); }};
  }
  base::Status runCipher(const std::string& in, const std::string& out, const std::string& password, bool encipher) {
    TPGCrypt crypt(m_memory, recording());
    crypt.setInputFile(in);
    crypt.setOutputFile(out);
    crypt.setPassword(password);
    return encipher ? crypt.Encrypt() : crypt.Decrypt();
  }

  fs::MemoryFileSystem m_memory;
  std::vector<std::string> m_messages;
  std::vector<std::string> m_cursor;
};

// Lengths around the block size and one of several MB: the same length out,
// the very bytes of the in-memory form, and an exact round trip.
TEST_F(TPGCryptTest, FileAndMemoryFormsAgreeAndRoundTrip) {
  // The sizes are the empty file, one byte, one under, at and one over the 4096-byte block, two
  // whole blocks, and several megabytes ending in a 17-byte partial block.
  for (std::size_t size : {0, 1, 4095, 4096, 4097, 8192, 3 * 1024 * 1024 + 17}) {
    SCOPED_TRACE(size);
    const std::string plain = sampleBytes(size);
    m_memory.putFile("/d/plain", plain);
    ASSERT_OK(runCipher("/d/plain", "/d/cipher", "Secret 1", true));
    const std::string enciphered = *m_memory.readFile("/d/cipher");
    ASSERT_EQ(enciphered.size(), size);
    EXPECT_TRUE(enciphered == encipherBytes(plain, "Secret 1"));
    // An empty file equals its own cipher text, so the difference is only checked for non-empty
    // input.
    EXPECT_TRUE(size == 0 || enciphered != plain);
    // Case and order of the characters do not change the key.
    ASSERT_OK(runCipher("/d/cipher", "/d/back", "1 tERCES", false));
    EXPECT_TRUE(*m_memory.readFile("/d/back") == plain);
    // The in-memory form must also accept the lower-case spelling of the password.
    EXPECT_TRUE(decipherBytes(enciphered, "secret 1") == plain);
  }
  EXPECT_THAT(m_messages, IsEmpty());
}

TEST_F(TPGCryptTest, WorksOnTheRealDiskAndRunsAreRepeatable) {
  fs::TestFolder folder;
  fs::RealFileSystem real;
  ASSERT_OK(fs::replaceFile(real, folder.file("Eraseme.rtf"), "{\\rtf1 Dear diary}"));
  TPGCrypt crypt(real);
  std::string outputs[2];
  // One object serves both runs, with paths and password set again each time; equal outputs show
  // that a run carries nothing over into the next.
  for (auto& output : outputs) {
    crypt.setInputFile(folder.file("Eraseme.rtf"));
    crypt.setOutputFile(folder.file("20030303.VME"));
    crypt.setPassword("abc");
    ASSERT_OK(crypt.Encrypt());
    output = *real.readFile(folder.file("20030303.VME"));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(outputs[0], encipherBytes("{\\rtf1 Dear diary}", "abc"));
  EXPECT_EQ(real.listFolder(folder.path())->size(), 2u);  // no temporary file left
}

TEST_F(TPGCryptTest, SameInputAndOutputIsRefusedAndTheFileUntouched) {
  m_memory.putFile("/d/20030303.VME", "entry");
  TPGCrypt crypt(m_memory, recording());
  crypt.setInputFile("/d/20030303.VME");
  crypt.setOutputFile("/d/20030303.VME");
  crypt.setPassword("abc");
  // The refused output is stored as empty, so the Encrypt below returns Ok without running and
  // without ever setting the busy cursor.
  EXPECT_EQ(crypt.OutputFile(), "");
  EXPECT_OK(crypt.Encrypt());
  EXPECT_THAT(m_messages, ElementsAre("InputFile and OutputFile must be different files."));
  EXPECT_THAT(m_cursor, IsEmpty());
  EXPECT_EQ(m_memory.files(), (std::map<std::string, std::string>{{"/d/20030303.VME", "entry"}}));
}

TEST_F(TPGCryptTest, MissingInputIsRefusedAndNoOutputCreatedOrChanged) {
  m_memory.putFile("/d/out", "previous");
  EXPECT_OK(runCipher("/d/missing", "/d/out", "abc", false));
  EXPECT_OK(runCipher("/d/missing", "/d/new", "abc", true));
  EXPECT_THAT(m_messages, ElementsAre("Input file does not exist.", "Input file does not exist."));
  EXPECT_THAT(m_cursor, IsEmpty());
  EXPECT_EQ(m_memory.files(), (std::map<std::string, std::string>{{"/d/out", "previous"}}));
}

TEST_F(TPGCryptTest, AfterEveryRunTheGeneratorIsClockSeededAndTheCursorBack) {
  m_memory.putFile("/d/plain", sampleBytes(10000));
  // The seed left in the generator must lie between the clock seeds taken just before and just
  // after the run.
  const std::uint32_t before = clockSeed();
  ASSERT_OK(runCipher("/d/plain", "/d/cipher", "abc", true));
  const std::uint32_t after = clockSeed();
  if (after >= before) {  // not across midnight
    EXPECT_GE(randSeed(), before);
    EXPECT_LE(randSeed(), after);
  }
  EXPECT_THAT(m_cursor, ElementsAre("busy", "normal"));
}

// A read or write error part way: the error comes back, the previous output
// is whole, no temporary file remains, and the run still cleans up.
TEST_F(TPGCryptTest, AFailedRunKeepsThePreviousOutput) {
  // Each pass fails one file operation later than the last; the loop ends at the first pass where
  // failAt lies beyond the run's last operation and no fault is injected.
  for (int failAt = 1;; ++failAt) {
    fs::MemoryFileSystem memory;
    memory.putFile("/d/plain", sampleBytes(3 * 4096 + 5));
    memory.putFile("/d/out", "previous");
    fs::FailingFileSystem failing(memory, failAt, fs::Fault::ShortWrite);
    std::vector<std::string> cursor;
    TPGCrypt crypt(failing, {nullptr, [&](bool busy) { cursor.push_back(busy ? "busy" : "normal"); }});
    crypt.setInputFile("/d/plain");
    crypt.setOutputFile("/d/out");
    crypt.setPassword("abc");
    const base::Status status = crypt.Encrypt();
    if (!failing.faultInjected()) break;
    SCOPED_TRACE(failAt);
    // Exactly two files means only the input and the output: no temporary file survived the fault.
    EXPECT_EQ(memory.files().size(), 2u);
    EXPECT_THAT(cursor, ElementsAre("busy", "normal"));
    // Unless the fault came after the output had been replaced, the old content must be intact and
    // the error reported.
    if (*memory.readFile("/d/out") == "previous") {
      EXPECT_FALSE(status.isOk());
    } else {  // the fault hit the folder flush after the rename
      EXPECT_EQ(*memory.readFile("/d/out"), encipherBytes(sampleBytes(3 * 4096 + 5), "abc"));
    }
  }
}

TEST_F(TPGCryptTest, UnsetPathsMakeARunDoNothing) {
  TPGCrypt crypt(m_memory, recording());
  // A new object has both paths empty, so this run is Ok and does nothing.
  EXPECT_OK(crypt.Encrypt());
  crypt.setInputFile("");
  crypt.setOutputFile("/d/out");
  // setInputFile("") stores empty, so even with an output set the run does nothing and /d/out is
  // never created.
  EXPECT_OK(crypt.Decrypt());
  EXPECT_THAT(m_cursor, IsEmpty());
  EXPECT_FALSE(m_memory.exists("/d/out"));
}

}  // namespace
}  // namespace velmora::store
