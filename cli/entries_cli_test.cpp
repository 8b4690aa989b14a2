// velmora-cli list / export / import end to end: the built program run on
// temporary program folders, with and without a password.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "cli/cli_test_run.h"
#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/single_instance.h"
#include "platform/fs/test_folder.h"
#include "store/core/entry_cipher.h"
#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/password_walk.h"
#include "store/core/sealed_entry.h"

namespace velmora::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An entry as the diary writes it: import stores exactly these bytes.
const std::string kRtf =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red128\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green255\\blue0;"
    "\\red0\\green255\\blue255;\\red0\\green128\\blue128;\\red0\\green0\\blue128;\\red255\\green255\\blue255;"
    "\\red192\\green192\\blue192;\\red128\\green128\\blue128;}\\paperw12240\\paperh15840\\margl1880\\margr1880"
    "\\margt1440\\margb1440{\\plain\\f0\\fs20\\cf0 Caf\\'e9 diary}\r\n}";

class CliTest : public ::testing::Test {
 protected:
  std::string diary() const { return m_folder.path() + "/diary"; }
  std::string entry(const std::string& key) const { return diary() + "/Entries/" + key + ".VME"; }
  void SetUp() override { ASSERT_OK(m_fs.createFolders(diary())); }
  void put(const std::string& path, const std::string& bytes) {
    ASSERT_OK(m_fs.createFolders(fs::parentFolder(path)));
    ASSERT_OK(fs::replaceFile(m_fs, path, bytes));
  }
  std::string get(const std::string& path) { return m_fs.readFile(path).value(); }

  // Runs the program with its own session (so it has no terminal to prompt
  // on), input as its standard input.
  CliResult run(std::vector<std::string> args, const std::string& input = "") {
    const std::string in = m_folder.file("stdin"), out = m_folder.file("stdout"), err = m_folder.file("stderr");
    put(in, input);
    args.insert(args.begin(), {VELMORA_CLI_PATH, "--dir", diary()});
    return runInOwnSession(m_fs, std::move(args), in, out, err);
  }

  fs::TestFolder m_folder;
  fs::RealFileSystem m_fs;
};

TEST_F(CliTest, WithoutPasswordEntriesGoInAndOutAsTheyAre) {
  put(m_folder.file("day.rtf"), kRtf);
  CliResult imported = run({"import", "20030303", m_folder.file("day.rtf")});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(get(entry("20030303")), kRtf);
  CliResult exported = run({"export", "20030303"});
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_TRUE(exported.out == kRtf);
}

TEST_F(CliTest, ListGivesDateKeysInDateOrderOnly) {
  EXPECT_EQ(run({"list"}).out, "");  // no Entries folder yet: an empty diary
  for (const char* name : {"20040101.VME", "19991231.VME", "20030303.VME", "notes.VME", "20031332.VME", "x.rtf"}) {
    put(diary() + "/Entries/" + name, "{\\rtf1 }");
  }
  // A dangling link or a pipe under an entry's name holds no entry: export
  // would say so, and list agrees.
  ASSERT_EQ(::symlink("/nowhere", entry("20050505").c_str()), 0);
  ASSERT_EQ(::mkfifo(entry("20060606").c_str(), 0600), 0);
  const CliResult listed = run({"list"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.out, "19991231\n20030303\n20040101\n");
}

TEST_F(CliTest, ImportingAnEmptyFileDeletesTheEntry) {
  put(entry("20030303"), kRtf);
  put(m_folder.file("empty"), "");
  EXPECT_EQ(run({"import", "20030303", m_folder.file("empty")}).exitCode, 0);
  EXPECT_FALSE(m_fs.exists(entry("20030303")));
  EXPECT_EQ(m_fs.listFolder(diary() + "/Entries")->size(), 0u);  // no temporary file either
}

// Entries are always RTF: text and HTML files are stored as the editor would
// write them, and what cannot be read is refused without touching the entry.
TEST_F(CliTest, ImportStoresTextAndHtmlAsRtfAndRefusesWhatCannotBeRead) {
  put(m_folder.file("notes.txt"),
      "Caf\xC3\xA9 first, \xC5\x81\xC3\xB3"
      "d\xC5\xBA\nsecond \xE6\x9D\xB1\n");
  CliResult text = run({"import", "20030303", m_folder.file("notes.txt")});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_THAT(get(entry("20030303")), ::testing::StartsWith("{\\rtf1\\ansi"));
  EXPECT_THAT(get(entry("20030303")), ::testing::HasSubstr("\\u321?\\'f3d\\u378?"));  // kept as \u words
  EXPECT_EQ(run({"rtf2text", entry("20030303")}).out,
            "Caf\xC3\xA9 first, \xC5\x81\xC3\xB3"
            "d\xC5\xBA\nsecond \xE6\x9D\xB1\n\n");

  put(m_folder.file("page.html"),
      "<html><head><title>T</title></head><body><p>Fish &amp; chips</p><p>caf\xC3\xA9</body>");
  ASSERT_EQ(run({"import", "20030304", m_folder.file("page.html")}).exitCode, 0);
  EXPECT_EQ(run({"rtf2text", entry("20030304")}).out, "Fish & chips\ncaf\xC3\xA9\n");
  put(entry("20030306"), "{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0100}b\\wpobjtag7 \\'01c\\par}");
  EXPECT_EQ(run({"rtf2text", entry("20030306")}).out, "abc\n\n");  // pictures and objects leave no text

  put(entry("20030305"), kRtf);
  put(m_folder.file("binary"), std::string("\x7F"
                                           "ELF\x02\x01\x00\x00",
                                           8));
  put(m_folder.file("bad.rtf"), "{\\rtf1 abc\\'zz}");
  for (const char* file : {"binary", "bad.rtf"}) {
    const CliResult refused = run({"import", "20030305", m_folder.file(file)});
    EXPECT_EQ(refused.exitCode, 1) << file;
    EXPECT_THAT(refused.err, HasSubstr(m_folder.file(file) + ": "));
    EXPECT_EQ(get(entry("20030305")), kRtf);
  }
  EXPECT_THAT(run({"import", "20030305", m_folder.file("binary")}).err, HasSubstr("not an RTF, HTML or text file"));
  EXPECT_THAT(run({"import", "20030305", m_folder.file("bad.rtf")}).err, HasSubstr("the RTF cannot be read"));
}

TEST_F(CliTest, WithPasswordEntriesAreEncipheredAndTheRightPasswordIsNeeded) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  put(m_folder.file("day.rtf"), kRtf);
  CliResult imported = run({"--password-stdin", "import", "20030303", m_folder.file("day.rtf")}, "Abc 9\n");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(get(entry("20030303")), store::encipherBytes(kRtf, "Abc 9"));
  EXPECT_FALSE(m_fs.exists(diary() + "/Eraseme.rtf"));

  CliResult exported = run({"--password-stdin", "export", "20030303"}, "Abc 9\r\n");
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_TRUE(exported.out == kRtf);
  EXPECT_EQ(run({"--password-stdin", "list"}, "Abc 9").out, "20030303\n");

  // Comparisons are exact: the cipher key ignores case, the password does not.
  for (const char* wrong : {"abc 9\n", "Abc9\n", "\n", ""}) {
    CliResult refused = run({"--password-stdin", "export", "20030303"}, wrong);
    EXPECT_EQ(refused.exitCode, 1) << wrong;
    EXPECT_THAT(refused.out, IsEmpty());
  }
  CliResult refused = run({"--password-stdin", "import", "20030303", m_folder.file("day.rtf")}, "abc 9\n");
  EXPECT_EQ(refused.err, "Sorry, that is the wrong password\n");
  // Without --password-stdin the password comes from the terminal; there is none here.
  CliResult noTerminal = run({"list"});
  EXPECT_EQ(noTerminal.exitCode, 1);
  EXPECT_THAT(noTerminal.err, HasSubstr("--password-stdin"));
  EXPECT_EQ(get(entry("20030303")), store::encipherBytes(kRtf, "Abc 9"));
}

// A diary under the strong protection: the same commands, the entry sealed,
// the password exact to the letter case.
TEST_F(CliTest, StrongDiaryEntriesAreSealedAndTheRightPasswordIsNeeded) {
  ASSERT_OK(store::storeKeyFile(m_fs, diary(), store::createKeyFile("Grüße 9", store::kFastestKeyLimits)->bytes));
  put(m_folder.file("day.rtf"), kRtf);
  CliResult imported = run({"--password-stdin", "import", "20030303", m_folder.file("day.rtf")}, "Grüße 9\n");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_TRUE(store::isSealedEntry(get(entry("20030303"))));
  CliResult exported = run({"--password-stdin", "export", "20030303"}, "Grüße 9\n");
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_TRUE(exported.out == kRtf);
  EXPECT_EQ(run({"--password-stdin", "list"}, "Grüße 9").out, "20030303\n");
  for (const char* wrong : {"grüße 9\n", "GRÜSSE 9\n", "\n"}) {
    CliResult refused = run({"--password-stdin", "export", "20030303"}, wrong);
    EXPECT_EQ(refused.exitCode, 1) << wrong;
    EXPECT_EQ(refused.err, "Sorry, that is the wrong password\n") << wrong;
    EXPECT_THAT(refused.out, IsEmpty());
  }
}

// Accented letters typed composed or as a letter and a combining accent are
// the same password, as in the diary window: for opening the diary and for
// the new password of passwd.
TEST_F(CliTest, ComposedAndDecomposedPasswordsAreTheSame) {
  const std::string composed = "Caf\xc3\xa9 \xc3\x85ngstr\xc3\xb6m",
                    decomposed = "Cafe\xcc\x81 A\xcc\x8angstro\xcc\x88m";
  ASSERT_OK(store::storeKeyFile(m_fs, diary(), store::createKeyFile(composed, store::kFastestKeyLimits)->bytes));
  put(m_folder.file("day.rtf"), kRtf);
  CliResult imported = run({"--password-stdin", "import", "20030303", m_folder.file("day.rtf")}, decomposed + "\n");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  CliResult changed = run({"--password-stdin", "passwd"}, composed + "\n" + decomposed + " 2\n");
  ASSERT_EQ(changed.exitCode, 0) << changed.err;
  CliResult exported = run({"--password-stdin", "export", "20030303"}, composed + " 2\n");
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_TRUE(exported.out == kRtf);
}

// passwd upgrades an old-cipher diary to the strong protection under a new
// password, then changes it again without touching the entry, then clears it.
TEST_F(CliTest, PasswdUpgradesChangesAndClears) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  put(entry("20030303"), store::encipherBytes(kRtf, "Abc 9"));
  EXPECT_EQ(run({"--password-stdin", "passwd"}, "abc 9\nNew\n").err, "Sorry, that is the wrong password\n");
  CliResult upgraded = run({"--password-stdin", "passwd"}, "Abc 9\nNeu ß\n");
  ASSERT_EQ(upgraded.exitCode, 0) << upgraded.err;
  const std::string sealed = get(entry("20030303"));
  EXPECT_TRUE(store::isSealedEntry(sealed));
  CliResult changed = run({"--password-stdin", "passwd"}, "Neu ß\nThird\n");
  ASSERT_EQ(changed.exitCode, 0) << changed.err;
  EXPECT_EQ(get(entry("20030303")), sealed);
  EXPECT_TRUE(run({"--password-stdin", "export", "20030303"}, "Third\n").out == kRtf);
  CliResult cleared = run({"--password-stdin", "passwd"}, "Third\n\n");
  ASSERT_EQ(cleared.exitCode, 0) << cleared.err;
  EXPECT_EQ(get(entry("20030303")), kRtf);
  EXPECT_FALSE(m_fs.exists(store::keyFilePath(diary())));
}

// Entries enciphered under a password that VM.INI no longer holds (a lost
// preferences file, entries copied into a fresh diary) are not printed as
// text, and an import does not replace them.
TEST_F(CliTest, AnEntryThatCannotBeReadIsReportedAndKept) {
  const std::string enciphered = store::encipherBytes(kRtf, "Abc 9");
  put(entry("20030303"), enciphered);
  put(m_folder.file("day.rtf"), kRtf);
  const CliResult exported = run({"export", "20030303"});
  EXPECT_EQ(exported.exitCode, 1);
  EXPECT_THAT(exported.out, IsEmpty());
  EXPECT_EQ(exported.err, "velmora-cli: 20030303: This entry cannot be read with the current password.\n");
  const CliResult imported = run({"import", "20030303", m_folder.file("day.rtf")});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_THAT(imported.err, HasSubstr("cannot be read with the current password"));
  EXPECT_EQ(get(entry("20030303")), enciphered);
}

// A damaged VM.INI stops every command before anything is read or written:
// taken for "no password", export would print ciphertext and import would
// store plain text beside enciphered entries.
TEST_F(CliTest, ADamagedPreferencesFileStopsEveryCommand) {
  const std::string damaged(64, '\0');  // what a crash leaves of a file on some file systems
  put(diary() + "/VM.INI", damaged);
  const std::string enciphered = store::encipherBytes(kRtf, "Abc 9");
  put(entry("20030303"), enciphered);
  put(m_folder.file("day.rtf"), kRtf);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list"}, {"export", "20030303"}, {"import", "20040404", m_folder.file("day.rtf")}}) {
    const CliResult result = run(args, "Abc 9\n");
    EXPECT_EQ(result.exitCode, 1) << args[0];
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(result.err, HasSubstr("VM.INI is damaged")) << args[0];
  }
  EXPECT_FALSE(m_fs.exists(entry("20040404")));
  EXPECT_EQ(get(entry("20030303")), enciphered);
  EXPECT_EQ(get(diary() + "/VM.INI"), damaged);
}

// The range form writes the window's export files: deciphered bytes named by
// date key, a summary, and a failed day reported and counted.
TEST_F(CliTest, ExportingARangeWritesOneRtfFilePerDay) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  put(entry("20030303"), store::encipherBytes(kRtf, "Abc 9"));
  put(entry("20030305"), store::encipherBytes("{\\rtf1 two\\par }", "Abc 9"));
  put(entry("20030401"), store::encipherBytes("{\\rtf1 later\\par }", "Abc 9"));
  const std::string out = m_folder.file("out");
  const CliResult ranged =
      run({"--password-stdin", "export", "--from", "20030301", "--to", "20030331", "--out", out}, "Abc 9\n");
  EXPECT_EQ(ranged.exitCode, 0) << ranged.err;
  EXPECT_EQ(ranged.out, "Saved 2 file(s) as Rich Text Format (RTF)\nto directory: " + out + "/\n");
  EXPECT_TRUE(get(out + "/20030303.RTF") == kRtf);
  EXPECT_EQ(get(out + "/20030305.RTF"), "{\\rtf1 two\\par }");
  EXPECT_FALSE(m_fs.exists(out + "/20030401.RTF"));
  EXPECT_FALSE(m_fs.exists(diary() + "/Eraseme.rtf"));

  ASSERT_EQ(::chmod((out + "/20030303.RTF").c_str(), 0400), 0);  // refused even to root
  const CliResult all = run({"--password-stdin", "export", "--all", "--out", out + "/"}, "Abc 9\n");
  EXPECT_EQ(all.exitCode, 1);
  EXPECT_THAT(all.out, HasSubstr("Saved 2 file(s) as Rich Text Format (RTF)\nto directory: " + out +
                                 "/\n\n"
                                 "1 file(s) could not be saved"));
  EXPECT_THAT(all.out, HasSubstr("20030303.RTF"));
  EXPECT_EQ(get(out + "/20030401.RTF"), "{\\rtf1 later\\par }");
}

// Reads what the program writes to its terminal until it ends (or 5 s pass).
std::string readTerminal(int master, const std::string& until = "") {
  std::string seen;
  char buffer[256];
  pollfd waiting{master, POLLIN, 0};
  while (::poll(&waiting, 1, 5000) > 0) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the program has ended
    seen.append(buffer, static_cast<size_t>(got));
    if (!until.empty() && seen.find(until) != std::string::npos) break;
  }
  return seen;
}

TEST_F(CliTest, ThePasswordIsAskedOnTheTerminalWithoutEcho) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  put(entry("20030303"), store::encipherBytes(kRtf, "Abc 9"));
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) GTEST_SKIP() << "no pseudo-terminal on this machine";
  if (child == 0) {
    const std::string dir = diary();
    ::execl(VELMORA_CLI_PATH, VELMORA_CLI_PATH, "--dir", dir.c_str(), "list", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_THAT(readTerminal(master, "Password: "), HasSubstr("Password: "));
  ASSERT_EQ(::write(master, "Abc 9\n", 6), 6);
  const std::string rest = readTerminal(master);
  int status = 0;
  for (int tries = 0; ::waitpid(child, &status, WNOHANG) == 0; ++tries) {
    if (tries == 50) ::kill(child, SIGKILL);  // stuck at the prompt: fail, do not hang
    ::usleep(100000);
  }
  ::close(master);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(rest, HasSubstr("20030303"));
  EXPECT_THAT(rest, ::testing::Not(HasSubstr("Abc 9")));
}

// The window was killed during a password change from "Old" to "New": the
// journal and a new form are on the disk and VM.INI already holds "New".
// velmora-cli undoes the change before anything else, as the window's start
// does, so export gives the entry and an import is not lost at the next start.
TEST_F(CliTest, AnInterruptedPasswordChangeIsUndoneFirst) {
  put(entry("20030303"), store::encipherBytes(kRtf, "Old"));
  ASSERT_OK(store::beginPasswordWalk(m_fs, diary() + "/", "Old", "New"));
  ASSERT_OK(store::writeStoredPassword(m_fs, diary() + "/", "New"));
  put(entry("20030303") + ".new", store::encipherBytes(kRtf, "New"));
  put(diary() + "/Entries/.20030303.VME.new.tmp", "plain text a crash left");

  const CliResult exported = run({"--password-stdin", "export", "20030303"}, "Old\n");
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_TRUE(exported.out == kRtf);
  EXPECT_EQ(store::readStoredPassword(m_fs, diary() + "/"), "Old");
  EXPECT_EQ(m_fs.listFolder(diary() + "/Entries")->size(), 1u);  // no new form, no temporary file
  EXPECT_FALSE(m_fs.exists(diary() + "/" + store::kPasswordJournalName));

  // The same crash again, then an import: it stays after the next start.
  ASSERT_OK(store::beginPasswordWalk(m_fs, diary() + "/", "Old", "New"));
  ASSERT_OK(store::writeStoredPassword(m_fs, diary() + "/", "New"));
  put(entry("20030303") + ".new", store::encipherBytes(kRtf, "New"));
  // An entry in the editor's own form is stored as it is.
  std::string importedRtf = kRtf;
  importedRtf.replace(importedRtf.find("diary}"), 5, "notes");
  put(m_folder.file("day.rtf"), importedRtf);
  const CliResult imported = run({"--password-stdin", "import", "20030303", m_folder.file("day.rtf")}, "Old\n");
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_OK(store::recoverPasswordWalk(m_fs, diary() + "/"));  // what the next start does
  EXPECT_EQ(get(entry("20030303")), store::encipherBytes(importedRtf, "Old"));
}

// A process that holds the diary's lock (as the open window does) until killed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      const char held = fs::AlreadyRunning(dir + "/") ? 'n' : 'y';
      (void)!::write(ready[1], &held, 1);
      for (;;) ::pause();
    }
    char held = 0;
    (void)!::read(ready[0], &held, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    m_held = held == 'y';
  }
  ~LockHolder() {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  bool held() const { return m_held; }

 private:
  pid_t m_pid = -1;
  bool m_held = false;
};

// While the window holds the diary, velmora-cli reads but never writes, and
// never touches a password change the window has under way.
TEST_F(CliTest, WhileTheWindowHoldsTheDiaryOnlyReadsAreAllowed) {
  put(entry("20030303"), kRtf);
  put(m_folder.file("day.rtf"), "{\\rtf1 other}");
  LockHolder window(diary());
  ASSERT_TRUE(window.held());
  const CliResult imported = run({"import", "20030303", m_folder.file("day.rtf")});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_THAT(imported.err, HasSubstr("Velmora! is running on this diary"));
  EXPECT_EQ(get(entry("20030303")), kRtf);
  EXPECT_EQ(run({"list"}).out, "20030303\n");

  ASSERT_OK(store::beginPasswordWalk(m_fs, diary() + "/", "", "New"));
  const CliResult duringChange = run({"export", "20030303"});
  EXPECT_EQ(duringChange.exitCode, 1);
  EXPECT_THAT(duringChange.err, HasSubstr("changing the diary's password"));
  EXPECT_TRUE(m_fs.exists(diary() + "/" + store::kPasswordJournalName));  // left to the window
}

// Importing the entry's own file (directly or through a link) would encipher
// it twice; it is refused and the entry stays as it was.
TEST_F(CliTest, ImportingTheEntrysOwnFileIsRefused) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  const std::string stored = store::encipherBytes(kRtf, "Abc 9");
  put(entry("20030303"), stored);
  ASSERT_EQ(::symlink(entry("20030303").c_str(), m_folder.file("link").c_str()), 0);
  for (const std::string& file : {entry("20030303"), m_folder.file("link")}) {
    const CliResult refused = run({"--password-stdin", "import", "20030303", file}, "Abc 9\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("is the entry's own file"));
    EXPECT_EQ(get(entry("20030303")), stored);
  }
}

// A core dump would hold entries and the password: the program switches dumps
// off however it was started.
TEST_F(CliTest, WritesNoCoreDump) {
  put(diary() + "/VM.INI", "[Security]\nPassword=" + store::EncryptString("Abc 9") + "\n");
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit allowed{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_CORE, &allowed);  // as far as the hard limit allows
    ::dup2(input[0], 0);
    ::close(input[1]);
    const std::string dir = diary();
    ::execl(VELMORA_CLI_PATH, VELMORA_CLI_PATH, "--dir", dir.c_str(), "--password-stdin", "list",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  // The program now waits for the password; its limits show what it set.
  std::string coreLimit;
  for (int tries = 0; tries < 50 && coreLimit.find(" 0 ") == std::string::npos; ++tries) {
    ::usleep(100000);
    std::ifstream limits("/proc/" + std::to_string(child) + "/limits");
    for (std::string line; std::getline(limits, line);) {
      if (line.starts_with("Max core file size")) coreLimit = line;
    }
  }
  ::close(input[1]);
  ::waitpid(child, nullptr, 0);
  EXPECT_THAT(coreLimit, ::testing::MatchesRegex("Max core file size +0 +0 +bytes *"));
}

TEST_F(CliTest, HelpAndVersion) {
  const CliResult help = run({"help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, HasSubstr("commands:"));
  EXPECT_THAT(help.out, HasSubstr("  import DATEKEY FILE"));
  const CliResult version = run({"version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.out, ::testing::MatchesRegex("velmora-cli [^\n]+\n"));
}

TEST_F(CliTest, ErrorsAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* errorPart;
  } cases[] = {
      {{"export"}, 2, "usage: velmora-cli export DATEKEY"},
      {{"export", "2003-03-03"}, 2, "not a date key"},
      {{"export", "20030230"}, 2, "not a date key"},
      {{"export", "--all"}, 2, "--out FOLDER is needed"},
      {{"export", "--from", "20030301", "--out", "x"}, 2, "either --all or both --from and --to"},
      {{"export", "--all", "--to", "20030301", "--out", "x"}, 2, "either --all or both --from and --to"},
      {{"export", "--from", "2003-03-01", "--to", "20030301", "--out", "x"}, 2, "not a date key"},
      {{"export", "--all", "--out"}, 2, "--out needs a value"},
      {{"export", "--al", "--out", "x"}, 2, "unknown argument --al"},
      {{"import", "20030303"}, 2, "usage: velmora-cli import DATEKEY FILE"},
      {{"list", "extra"}, 2, "usage: velmora-cli list"},
      {{"export", "20030303"}, 1, "no entry for 20030303"},
      {{"import", "20030303", "/nonexistent/file"}, 1, "/nonexistent/file: No such file or directory"},
      // Only regular files are read: /dev/zero never ends and a pipe waits.
      {{"import", "20030303", "/dev/zero"}, 1, "/dev/zero: not a regular file"},
      {{"import", "20030303", m_folder.file("pipe")}, 1, "pipe: not a regular file"},
      {{"import", "20030303", m_folder.path()}, 1, "Is a directory"},
      {{"rtf2text", m_folder.file("pipe")}, 1, "pipe: not a regular file"},
  };
  ASSERT_EQ(::mkfifo(m_folder.file("pipe").c_str(), 0600), 0);
  for (const auto& c : cases) {
    const CliResult result = run(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, HasSubstr(c.errorPart));
  }
  // An unreadable preferences file (here a folder in its place) is an error,
  // never taken for a diary without password.
  ASSERT_OK(m_fs.createFolders(diary() + "/VM.INI"));
  const CliResult unreadable = run({"list"});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_THAT(unreadable.err, HasSubstr("VM.INI"));

  const CliResult missingDiary = [&] {
    std::filesystem::remove_all(diary());
    return run({"list"});
  }();
  EXPECT_EQ(missingDiary.exitCode, 1);
  EXPECT_THAT(missingDiary.err, HasSubstr("no diary folder"));
}

}  // namespace
}  // namespace velmora::cli
