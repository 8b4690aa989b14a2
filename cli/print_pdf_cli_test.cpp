// velmora-cli print-pdf end to end: the built programs run on temporary
// diaries, the PDF read back with pdfinfo and pdftotext.

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/cli_test_run.h"
#include "platform/base/command_output_testing.h"
#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "store/core/entry_cipher.h"
#include "store/core/password_scramble.h"

namespace velmora::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string shell(const std::string& command) { return base::testing::commandOutput(command); }

// Wraps text in a minimal RTF document with one Arial font at 12 pt, since \fs counts half points.
std::string entryText(const std::string& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24 " + text + "\\par }";
}

class PrintPdfCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LC_ALL", "en_US.UTF-8", 1);  // the dates in the headers are the locale's
    // The Entries folder must exist before putEntry writes any .VME file into it.
    ASSERT_OK(m_fs.createFolders(diary() + "/Entries"));
  }
  std::string diary() const { return m_folder.path() + "/diary"; }
  std::string pdf() const { return m_folder.file("days.pdf"); }
  void put(const std::string& path, const std::string& bytes) { ASSERT_OK(fs::replaceFile(m_fs, path, bytes)); }
  void putEntry(const std::string& key, const std::string& bytes) { put(diary() + "/Entries/" + key + ".VME", bytes); }
  // Stores the password as store::EncryptString gives it under [Security], so the diary counts as
  // protected.
  void protectWith(const std::string& password) {
    put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString(password) + "\n");
  }

  // Standard input is fed from a file holding input; the program and "--dir diary" go before args,
  // and cli may name another copy of the program.
  CliResult run(std::vector<std::string> args, const std::string& input = "",
                const std::string& cli = VELMORA_CLI_PATH) {
    const std::string in = m_folder.file("stdin"), out = m_folder.file("stdout"), err = m_folder.file("stderr");
    put(in, input);
    args.insert(args.begin(), {cli, "--dir", diary()});
    return runInOwnSession(m_fs, std::move(args), in, out, err);
  }
  // Reads pdfinfo's "Pages:" line; -1 when it is absent, as for a missing file.
  int pages() {
    const std::string info = shell("pdfinfo '" + pdf() + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  // Page 0 means the whole document; otherwise -f and -l limit pdftotext to that one page.
  std::string text(int page = 0) {
    const std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return shell("pdftotext -layout" + range + " '" + pdf() + "' -");
  }

  fs::TestFolder m_folder;
  fs::RealFileSystem m_fs;
};

// A protected diary, deciphered in memory: merged, the days share a page
// under their headings; separate, each non-empty entry has pages of its own.
TEST_F(PrintPdfCliTest, PrintsTheDaysOfAProtectedDiaryMergedOrSeparate) {
  // Four entries: 0301 and 0304 have text, 0302 is an empty document, and 0310 lies outside the
  // 0301..0305 range printed below.
  protectWith("Abc 9");
  putEntry("20030301", store::encipherBytes(entryText("The first day."), "Abc 9"));
  putEntry("20030302", store::encipherBytes("{\\rtf1 }", "Abc 9"));  // empty: not printed
  putEntry("20030304", store::encipherBytes(entryText("The fourth day."), "Abc 9"));
  putEntry("20030310", store::encipherBytes(entryText("Out of the range."), "Abc 9"));

  const CliResult merged =
      run({"--password-stdin", "print-pdf", "--from", "20030301", "--to", "20030305", "--merge", pdf()}, "Abc 9\n");
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_THAT(merged.out + merged.err, IsEmpty());
  EXPECT_EQ(pages(), 1);
  const std::string page = text();
  EXPECT_THAT(page, HasSubstr("Saturday, March 1, 2003"));
  // The order on the page must be day one's text, then day four's heading, then its text.
  EXPECT_LT(page.find("The first day."), page.find("Tuesday, March 4, 2003"));
  EXPECT_LT(page.find("Tuesday, March 4, 2003"), page.find("The fourth day."));
  // No "March 2" heading, since the empty day is skipped even in merged output.
  EXPECT_THAT(page, Not(HasSubstr("March 2")));
  EXPECT_THAT(page, Not(HasSubstr("Out of the range.")));

  const CliResult separate =
      run({"--password-stdin", "print-pdf", "--from", "20030301", "--to", "20030305", pdf()}, "Abc 9\n");
  ASSERT_EQ(separate.exitCode, 0) << separate.err;
  // Separate output gives one page per non-empty day, so two pages.
  EXPECT_EQ(pages(), 2);
  EXPECT_THAT(text(1), HasSubstr("Saturday, March 1, 2003"));
  EXPECT_THAT(text(2), HasSubstr("Tuesday, March 4, 2003"));
  EXPECT_THAT(text(2), HasSubstr("The fourth day."));

  // The file holds the entries' plain text: private, and nothing else is left.
  struct stat info {};
  ASSERT_EQ(::stat(pdf().c_str(), &info), 0);
  // Only the owner may read or write the file, as it holds plain text of enciphered entries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::vector<std::string> names;
  const auto listed = m_fs.listFolder(m_folder.path());
  for (const auto& file : *listed) names.push_back(file.name);
  // Besides the diary and the harness's stdin, stdout and stderr files, only the PDF is left: no
  // temporary file remains beside it.
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("diary", "days.pdf", "stdin", "stdout", "stderr"));
  EXPECT_FALSE(m_fs.exists(diary() + "/Eraseme.rtf"));
}

// Nothing is written without the right password, and a file that was there stays.
TEST_F(PrintPdfCliTest, TheWrongPasswordPrintsNothing) {
  protectWith("Abc 9");
  putEntry("20030301", store::encipherBytes(entryText("The first day."), "Abc 9"));
  put(pdf(), "an older file");
  const CliResult refused =
      run({"--password-stdin", "print-pdf", "--from", "20030301", "--to", "20030301", pdf()}, "abc 9\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "Sorry, that is the wrong password\n");
  // The older file is left as it was, so a refused run does not replace it.
  EXPECT_EQ(m_fs.readFile(pdf()).value(), "an older file");
}

// An entry that cannot be read is named and left out; the others are printed.
TEST_F(PrintPdfCliTest, AnUnreadableEntryIsReportedAndTheOthersPrinted) {
  putEntry("20030301", entryText("The first day."));
  // An enciphered entry in a diary without a password is the unreadable case.
  putEntry("20030302", store::encipherBytes(entryText("Secret."), "Abc 9"));  // enciphered in a plain diary
  putEntry("20030303", entryText("The third day."));
  const CliResult printed = run({"print-pdf", "--from", "20030301", "--to", "20030303", "--merge", pdf()});
  // Exit 1 even though the readable days still reach the PDF.
  EXPECT_EQ(printed.exitCode, 1);
  EXPECT_THAT(printed.err, HasSubstr("velmora-cli: 20030302: This entry cannot be read"));
  EXPECT_THAT(text(), HasSubstr("The first day."));
  EXPECT_THAT(text(), HasSubstr("The third day."));
}

TEST_F(PrintPdfCliTest, ARangeWithoutEntriesWritesNoFile) {
  putEntry("20030301", entryText("The first day."));
  for (const bool merge : {false, true}) {
    // One range after the only entry, and one whose end, 20020301, lies before its start.
    for (const auto& [from, to] : {std::pair{"20030302", "20030309"}, std::pair{"20030301", "20020301"}}) {
      std::vector<std::string> args{"print-pdf", "--from", from, "--to", to, pdf()};
      if (merge) args.push_back("--merge");
      const CliResult printed = run(args);
      EXPECT_EQ(printed.exitCode, 0) << printed.err;
      EXPECT_THAT(printed.out, HasSubstr("No entry to print")) << merge << from;
      EXPECT_FALSE(m_fs.exists(pdf())) << merge << from;
    }
  }
}

// Argument errors exit 2 with a usage message; a PDF that cannot be written exits 1 with the
// printing program's message.
TEST_F(PrintPdfCliTest, ErrorsAndUsage) {
  putEntry("20030301", entryText("The first day."));
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string errorPart;
  } cases[] = {
      {{"print-pdf"}, 2, "give both --from and --to"},
      {{"print-pdf", "--from", "20030301", "x.pdf"}, 2, "give both --from and --to"},
      {{"print-pdf", "--from", "2003-03-01", "--to", "20030301", "x.pdf"}, 2, "not a date key"},
      {{"print-pdf", "--from", "20030301", "--to", "20030301"}, 2, "name the PDF file"},
      {{"print-pdf", "--from", "20030301", "--to", "20030301", "a.pdf", "b.pdf"}, 2, "unknown argument b.pdf"},
      {{"print-pdf", "--from", "20030301", "--to", "20030301", "--marge", "a.pdf"}, 2, "unknown argument --marge"},
      {{"print-pdf", "--from", "20030301", "--to", "20030301", "/nonexistent/a.pdf"},
       1,
       "velmora-print-pdf: cannot write /nonexistent/a.pdf"},
  };
  for (const auto& c : cases) {
    const CliResult result = run(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, HasSubstr(c.errorPart)) << ::testing::PrintToString(c.args);
  }
  // The printing program is looked for beside velmora-cli, not on the PATH.
  const std::string alone = m_folder.file("alone");
  ASSERT_OK(m_fs.createFolders(alone));
  // Only velmora-cli is copied, so no velmora-print-pdf lies beside it.
  std::filesystem::copy_file(VELMORA_CLI_PATH, alone + "/velmora-cli");
  const CliResult missing =
      run({"print-pdf", "--from", "20030301", "--to", "20030301", pdf()}, "", alone + "/velmora-cli");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.err, HasSubstr("print-pdf needs " + alone + "/velmora-print-pdf"));
  // The missing printing program leaves no PDF behind.
  EXPECT_FALSE(m_fs.exists(pdf()));
}

}  // namespace
}  // namespace velmora::cli
