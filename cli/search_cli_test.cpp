// velmora-cli search end to end: the built program on a temporary diary, the
// same rain diary the window's search is tested on.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_test_run.h"
#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "store/core/entry_cipher.h"
#include "store/core/password_scramble.h"

namespace velmora::cli {
namespace {

using CliRun = CliResult;

// Fixture holding a diary of four entries in a temporary folder. Each test runs the built program
// through search(). The entries are stored as plain RTF while m_password is empty, so a test that
// sets m_password and calls SetUp again rewrites the same days enciphered.
class SearchCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(m_fs.createFolders(diary() + "/Entries"));
    // The bold group splits "rain" inside the RTF, so the later search for "rain" finds this day
    // only if it matches the read text and not the raw RTF bytes.
    put("20030105", "{\\rtf1\\ansi Cold, then rai{\\b n} in the evening.\\par}");
    put("20030120", "{\\rtf1\\ansi Sunny.\\par}");
    // The \'e9 escape must come out as UTF-8 in the printed line; kBothDays expects exactly those
    // two bytes.
    put("20030210", "{\\rtf1\\ansi More RAIN at the caf\\'e9.\\par}");
    put("20030303", "{\\rtf1\\ansi \\u321?\\u243?d\\u378? and \\u26481?\\u20140? under snow\\par}");
  }
  std::string diary() const { return m_folder.path() + "/diary"; }
  void put(const std::string& key, const std::string& rtf) {
    // replaceFile overwrites an existing entry, which is what lets a second SetUp swap the plain
    // entries for enciphered ones.
    const std::string bytes = m_password.empty() ? rtf : store::encipherBytes(rtf, m_password);
    ASSERT_OK(fs::replaceFile(m_fs, diary() + "/Entries/" + key + ".VME", bytes));
  }

  // Builds the command line as program, --dir, diary path, optional --password-stdin, "search",
  // then the caller's arguments. For example, search({"rain"}, "Secret\n") runs {program, "--dir",
  // diary, "--password-stdin", "search", "rain"}. The input file becomes standard input, and the
  // out and err files are read back into the result.
  CliRun search(std::vector<std::string> args, const std::string& input = "") {
    const std::string in = m_folder.file("in"), out = m_folder.file("out"), err = m_folder.file("err");
    EXPECT_OK(fs::replaceFile(m_fs, in, input));
    args.insert(args.begin(), {VELMORA_CLI_PATH, "--dir", diary()});
    if (!input.empty()) args.insert(args.begin() + 3, "--password-stdin");
    // Index 3 is just after the diary path. The password flag, when given, takes that slot, which
    // pushes the subcommand to 4.
    args.insert(args.begin() + (input.empty() ? 3 : 4), "search");
    return runInOwnSession(m_fs, std::move(args), in, out, err);
  }

  fs::TestFolder m_folder;
  fs::RealFileSystem m_fs;
  std::string m_password;
};

const std::string kBothDays =
    "20030105\tCold, then rain in the evening.\n"
    "20030210\tMore RAIN at the caf\xc3\xa9.\n";

// The other cases show that an uppercase non-ASCII letter matches its lowercase form and that "*"
// spans letters. The --from and --to bounds are inclusive date keys and may come before or after
// the pattern. No match gives exit 1 with empty output.
TEST_F(SearchCliTest, PrintsEveryMatchingDayInDateOrderLikeTheWindowsWalk) {
  CliRun found = search({"rain"});
  EXPECT_EQ(found.exitCode, 0) << found.err;
  EXPECT_EQ(found.out, kBothDays);
  EXPECT_EQ(search({"CAF\xc3\x89"}).out, "20030210\tMore RAIN at the caf\xc3\xa9.\n");
  EXPECT_EQ(search({"r*n", "--from", "20030106"}).out, "20030210\tMore RAIN at the caf\xc3\xa9.\n");
  EXPECT_EQ(search({"--to", "20030209", "rain"}).out, "20030105\tCold, then rain in the evening.\n");
  CliRun none = search({"hail"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(search({"snow"}).out, "20030303\tŁódź and 東京 under snow\n");  // every script printed in UTF-8
}

TEST_F(SearchCliTest, EncipheredDiaryAsksForThePassword) {
  m_password = "Secret";
  ASSERT_OK(store::writeStoredPassword(m_fs, diary(), m_password));
  // Called directly, it writes every entry again through put, now enciphered with m_password.
  SetUp();  // the same entries, enciphered
  CliRun found = search({"rain"}, "Secret\n");
  EXPECT_EQ(found.exitCode, 0) << found.err;
  EXPECT_EQ(found.out, kBothDays);
  EXPECT_FALSE(m_fs.exists(diary() + "/Eraseme.rtf"));
  // A password differing only in case is refused with exit 2 and nothing printed.
  CliRun wrong = search({"rain"}, "secret\n");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.out, "");
}

TEST_F(SearchCliTest, BadArgumentsAndUnreadableEntriesAreErrors) {
  // Each list is refused with exit 2: no pattern, an empty pattern, two patterns, a four-digit
  // --from, --to without a value, and an unknown option.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {""}, {"rain", "snow"}, {"rain", "--from", "2003"}, {"rain", "--to"}, {"--colour", "rain"}})
    EXPECT_EQ(search(args).exitCode, 2) << ::testing::PrintToString(args);
  ASSERT_OK(m_fs.createFolders(diary() + "/Entries/20030115.VME/inside"));  // a folder is skipped
  EXPECT_EQ(search({"rain"}).exitCode, 0);
  // Lists as a regular file, but every read of it fails, even for root.
  std::filesystem::remove(diary() + "/Entries/20030120.VME");
  std::filesystem::create_symlink("/proc/self/mem", diary() + "/Entries/20030120.VME");
  // The walk stops at the unreadable day: only the earlier 20030105 is printed, never 20030210.
  // The exit code is 2 and the error names the failing key.
  CliRun failed = search({"rain"});
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_EQ(failed.out, "20030105\tCold, then rain in the evening.\n");  // the days before it
  EXPECT_NE(failed.err.find("20030120"), std::string::npos) << failed.err;
}

}  // namespace
}  // namespace velmora::cli
