// velmora-cli list / export / import: the diary's entries for scripts and
// backups, through the same entry store the diary window uses (so enciphered
// entries are deciphered in memory and every write is atomic).

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/diary_access.h"
#include "cli/export_range.h"
#include "cli/password_text.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/single_instance.h"
#include "richtext/rtf/entry_import.h"
#include "store/core/diary_protection.h"
#include "store/core/diary_start.h"
#include "store/core/entry_store.h"
#include "store/core/password_walk.h"
#include "store/core/secret_bytes.h"

namespace velmora::cli {
namespace {

// Reads one line from the controlling terminal with echo switched off, so the
// password never shows on the screen. nullopt when there is no terminal.
std::optional<store::SecretText> readPasswordFromTerminal(std::string_view prompt = "Password: ") {
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (tty < 0) return std::nullopt;
  termios saved{};
  const bool haveSettings = ::tcgetattr(tty, &saved) == 0;
  if (haveSettings) {
    termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // Echo goes off before the prompt appears, so nothing typed after the
    // prompt can be shown (or thrown away by the switch).
    ::tcsetattr(tty, TCSAFLUSH, &silent);
  }
  (void)!::write(tty, prompt.data(), prompt.size());
  store::SecretText line;
  char ch = 0;
  while (::read(tty, &ch, 1) == 1 && ch != '\n') line.push_back(ch);
  ch = 0;
  if (haveSettings) ::tcsetattr(tty, TCSAFLUSH, &saved);
  (void)!::write(tty, "\n", 1);
  ::close(tty);
  return composedPassword(line);
}

// One line of standard input, read into locked memory (a growing string
// would leave copies of it behind); nullopt at the end of the input.
std::optional<store::SecretText> readPasswordFromStdin(std::istream& in) {
  store::SecretText line;
  char ch = 0;
  if (!in.get(ch)) return std::nullopt;
  for (; in && ch != '\n'; in.get(ch)) line.push_back(ch);
  ch = 0;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return composedPassword(line);
}

enum class Access { Read, Write };

// Takes the diary as the window does at its start: the single-instance lock,
// held until the command ends, then an interrupted password change finished
// or undone and a crash's temporary files removed. While the window holds the
// diary it has done all that itself: reading is then fine unless it is in the
// middle of a password change, and writing is refused.
int takeDiary(Context& ctx, fs::FileSystem& fs, Access access) {
  if (!fs::AlreadyRunning(ctx.programDir)) {
    const base::Status prepared = store::prepareDiary(fs, ctx.programDir);
    if (prepared.isOk()) return kExitOk;
    ctx.err << "velmora-cli: " << prepared.message() << "\n";
    return kExitError;
  }
  if (access == Access::Write) {
    ctx.err << "velmora-cli: Velmora! is running on this diary; close it first\n";
    return kExitError;
  }
  if (fs.exists(ctx.programDir + store::kPasswordJournalName)) {
    ctx.err << "velmora-cli: Velmora! is changing the diary's password; try again when it has finished\n";
    return kExitError;
  }
  return kExitOk;
}

// Checks and takes the diary folder and, when the diary has a password, asks
// for it and hands it to the store. Returns kExitOk or the exit code of the
// refusal.
int openDiary(Context& ctx, fs::FileSystem& fs, store::EntryStore& entries, Access access) {
  if (!fs.exists(ctx.programDir)) {
    ctx.err << "velmora-cli: no diary folder " << ctx.programDir << "\n";
    return kExitError;
  }
  if (int refused = takeDiary(ctx, fs, access)) return refused;
  // A preferences file or key file that cannot be read or is damaged must not
  // pass for a diary without password: import would then store plain text
  // beside protected entries.
  const auto stored = store::loadStoredProtection(fs, ctx.programDir);
  if (!stored) {
    ctx.err << "velmora-cli: " << stored.status().message() << "\n";
    return kExitError;
  }
  if (!store::needsPassword(*stored)) return kExitOk;
  auto typed = ctx.passwordFromStdin ? readPasswordFromStdin(ctx.in) : readPasswordFromTerminal();
  if (!typed) {
    ctx.err << "velmora-cli: the diary has a password; "
            << (ctx.passwordFromStdin ? "standard input holds no line"
                                      : "no terminal to ask for it (use --password-stdin)")
            << "\n";
    return kExitError;
  }
  auto scheme = store::unlockDiary(*stored, *typed);
  if (!scheme) {
    ctx.err << (scheme.status().code() == base::ErrorCode::Refused ? "" : "velmora-cli: ") << scheme.status().message()
            << "\n";
    return kExitError;
  }
  entries.setScheme(std::move(*scheme));
  return kExitOk;
}

// The day of a date key argument; reports a usage error when it is none.
std::optional<store::Date> dateArgument(Context& ctx, const std::string& text) {
  auto day = store::parseDateKey(text);
  if (!day) ctx.err << "velmora-cli: not a date key (yyyymmdd): " << text << "\n";
  return day;
}

int listCommand(Context& ctx) {
  if (!ctx.args.empty()) {
    ctx.err << "usage: velmora-cli list\n";
    return kExitUsage;
  }
  fs::RealFileSystem fs;
  store::EntryStore entries(fs, ctx.programDir);
  if (int refused = openDiary(ctx, fs, entries, Access::Read)) return refused;
  auto dates = entries.files().entryDates();
  if (!dates) {
    if (dates.status().code() == base::ErrorCode::NotFound) return kExitOk;  // no entry yet
    ctx.err << "velmora-cli: " << dates.status().message() << "\n";
    return kExitError;
  }
  for (const auto& day : *dates) ctx.out << store::DateKey(day) << "\n";
  ctx.out.flush();
  return ctx.out ? kExitOk : kExitError;
}

// Checks the arguments of a command on one day (the date key first), opens
// the diary and runs body on it.
template <typename Body>
int onOneDay(Context& ctx, size_t argCount, const char* usage, Access access, Body body) {
  if (ctx.args.size() != argCount) {
    ctx.err << usage;
    return kExitUsage;
  }
  const auto day = dateArgument(ctx, ctx.args[0]);
  if (!day) return kExitUsage;
  fs::RealFileSystem fs;
  store::EntryStore entries(fs, ctx.programDir);
  if (int refused = openDiary(ctx, fs, entries, access)) return refused;
  return body(fs, entries, *day);
}

int exportDay(Context& ctx, store::EntryStore& entries, store::Date day) {
  auto plain = entries.readEntry(day);
  if (!plain) {
    if (plain.status().code() == base::ErrorCode::NotFound) {
      ctx.err << "velmora-cli: no entry for " << ctx.args[0] << "\n";
    } else {  // also an entry that does not read under the diary's password: never noise on the output
      ctx.err << "velmora-cli: " << ctx.args[0] << ": " << plain.status().message() << "\n";
    }
    return kExitError;
  }
  ctx.out.write(plain->data(), static_cast<std::streamsize>(plain->size()));
  ctx.out.flush();
  if (!ctx.out) {
    ctx.err << "velmora-cli: could not write to standard output\n";
    return kExitError;
  }
  return kExitOk;
}

int importDay(Context& ctx, fs::FileSystem& fs, store::EntryStore& entries, store::Date day) {
  // The entry's own file would be stored enciphered a second time.
  if (fs::isSameFile(ctx.args[1], entries.files().entryFilePath(day))) {
    ctx.err << "velmora-cli: " << ctx.args[1] << " is the entry's own file; nothing imported\n";
    return kExitError;
  }
  auto bytes = fs.readFile(ctx.args[1]);
  if (!bytes) {
    ctx.err << "velmora-cli: " << bytes.status().message() << "\n";
    return kExitError;
  }
  // Entries are always RTF: the file is read as the editor reads it and
  // stored as the editor writes it. A file without text deletes the entry:
  // a day with an empty entry has no file.
  const auto rtf = rtf::entryRtfFromFile(*bytes);
  if (!rtf) {
    ctx.err << "velmora-cli: " << ctx.args[1] << ": " << rtf.status().message() << "\n";
    return kExitError;
  }
  const base::Status stored = entries.writeEntry(day, *rtf);
  if (!stored.isOk()) {
    ctx.err << "velmora-cli: " << stored.message() << "\n";
    return kExitError;
  }
  return kExitOk;
}

int exportCommand(Context& ctx) {
  if (isExportRangeForm(ctx.args)) {
    const auto request = parseExportRange(ctx);
    if (!request) return kExitUsage;
    fs::RealFileSystem fs;
    store::EntryStore entries(fs, ctx.programDir);
    if (int refused = openDiary(ctx, fs, entries, Access::Read)) return refused;
    return exportRange(ctx, fs, entries, *request);
  }
  return onOneDay(
      ctx, 1, "usage: velmora-cli export DATEKEY\n", Access::Read,
      [&](fs::FileSystem&, store::EntryStore& entries, store::Date day) { return exportDay(ctx, entries, day); });
}

int importCommand(Context& ctx) {
  return onOneDay(ctx, 2, "usage: velmora-cli import DATEKEY FILE\n", Access::Write,
                  [&](fs::FileSystem& fs, store::EntryStore& entries, store::Date day) {
                    return importDay(ctx, fs, entries, day);
                  });
}

// velmora-cli passwd: sets, changes or clears the diary's password, always
// into the strong protection (an old-cipher diary is upgraded). The current
// password first when there is one, then the new one twice on a terminal, or
// once on standard input with --password-stdin. An empty new one clears it.
int passwdCommand(Context& ctx) {
  if (!ctx.args.empty()) {
    ctx.err << "usage: velmora-cli passwd\n";
    return kExitUsage;
  }
  fs::RealFileSystem fs;
  store::EntryStore entries(fs, ctx.programDir);
  if (int refused = openDiary(ctx, fs, entries, Access::Write)) return refused;
  auto newPassword = ctx.passwordFromStdin ? readPasswordFromStdin(ctx.in) : readPasswordFromTerminal("New password: ");
  if (newPassword && !ctx.passwordFromStdin) {
    auto again = readPasswordFromTerminal("New password again: ");
    if (again != newPassword) {
      ctx.err << "velmora-cli: the two new passwords differ; nothing changed\n";
      return kExitError;
    }
  }
  if (!newPassword) {
    ctx.err << "velmora-cli: no new password given; nothing changed\n";
    return kExitError;
  }
  // The old password opened the diary: the scheme holds what the move needs.
  auto changed =
      store::changeProtection(fs, ctx.programDir, entries.scheme(), *newPassword, true, store::kDefaultKeyLimits, {});
  if (!changed) {
    ctx.err << "velmora-cli: " << changed.status().message() << "\n";
    return kExitError;
  }
  ctx.out << (changed->protection() == store::Protection::None ? "Password cleared. No password now required.\n"
                                                               : "Password changed.\n");
  return kExitOk;
}

const CommandRegistration kList("list", "                   print the date keys of all entries, in date order",
                                listCommand);
const CommandRegistration kExport("export",
                                  "DATEKEY          write the day's entry as plain RTF to standard output\n"
                                  "  export --from DATEKEY --to DATEKEY --out FOLDER, or --all --out FOLDER:\n"
                                  "                            write each day's entry to FOLDER as yyyymmdd.RTF",
                                  exportCommand);
const CommandRegistration kImport("import", "DATEKEY FILE     store FILE as the day's entry (an empty FILE deletes it)",
                                  importCommand);
const CommandRegistration kPasswd("passwd",
                                  "                 set, change or clear the diary's password (strong protection)",
                                  passwdCommand);

}  // namespace

int openDiaryForReading(Context& ctx, fs::FileSystem& fs, store::EntryStore& entries) {
  return openDiary(ctx, fs, entries, Access::Read);
}

}  // namespace velmora::cli
