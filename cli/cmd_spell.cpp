// velmora-cli spell / mkdict: checks words against the diary's dictionaries and
// builds a main dictionary from a word list.

#include <ostream>

#include "cli/command.h"
#include "platform/base/cp1252.h"
#include "platform/fs/real_file_system.h"
#include "spell/core/dict_builder.h"
#include "spell/core/ruvez_spell.h"

namespace velmora::cli {
namespace {

// Opens the main dictionary, which must exist, and then the user dictionary when there is one.
// Each word is converted from UTF-8 to cp1252 for checking, and suggestions are converted back. A
// known word prints "word ok"; an unknown one prints "word: a, b", or just "word:" when nothing is
// suggested.
int spellCommand(Context& ctx) {
  if (ctx.args.empty()) {
    ctx.err << "usage: velmora-cli spell WORD...\n";
    return kExitUsage;
  }
  spell::TRuvezSpell engine;
  const std::string mainPath = ctx.programDir + "velmora.dct";
  engine.setDictionaryName(mainPath);
  if (!engine.OpenMainDictionary(mainPath)) {
    ctx.err << "velmora-cli: cannot open the main dictionary " << mainPath << "\n";
    return kExitError;
  }
  // The user dictionary is used when it exists; this command never creates one.
  const std::string userPath = ctx.programDir + "velmorau.dct";
  // Checking for the file first means OpenUserDictionary is never asked to open a missing file; a
  // negative result counts as failure.
  if (engine.fileSystem().exists(userPath) && engine.OpenUserDictionary(userPath) < 0) {
    ctx.err << "velmora-cli: cannot open the user dictionary " << userPath << "\n";
    return kExitError;
  }
  for (const auto& word : ctx.args) {
    const std::string cp1252 = base::utf8ToCp1252(word);
    if (engine.IsCorrect(cp1252)) {
      ctx.out << word << " ok\n";
      continue;
    }
    ctx.out << word << ":";
    // The first suggestion follows a space and every later one a comma, giving "word: a, b".
    const char* separator = " ";
    for (const auto& suggestion : engine.Suggest(cp1252)) {
      ctx.out << separator << base::cp1252ToUtf8(suggestion);
      separator = ", ";
    }
    ctx.out << "\n";
  }
  // Misspelled words do not change the exit code; only a dictionary that cannot be opened does.
  return kExitOk;
}

// Takes the word list and the output path. It prints the number of stored words and segments, and
// counts words that cp1252 cannot hold as skipped rather than failing.
int mkdictCommand(Context& ctx) {
  if (ctx.args.size() != 2) {
    ctx.err << "usage: velmora-cli mkdict WORDLIST OUT\n";
    return kExitUsage;
  }
  fs::RealFileSystem files;
  const auto report = spell::buildMainDictionaryFromList(files, ctx.args[0], ctx.args[1]);
  if (!report) {
    ctx.err << "velmora-cli: " << report.status().message() << "\n";
    return kExitError;
  }
  ctx.out << report->wordsStored << " words in " << report->segmentNodes.size() << " segments";
  if (report->wordsSkipped > 0) ctx.out << "; " << report->wordsSkipped << " words skipped (not in cp1252)";
  ctx.out << "\n";
  return kExitOk;
}

const CommandRegistration kSpell("spell",
                                 "WORD...           check words with velmora.dct (and velmorau.dct if present)",
                                 spellCommand);
const CommandRegistration kMkdict("mkdict", "WORDLIST OUT     build a main dictionary from a UTF-8 word list",
                                  mkdictCommand);

}  // namespace
}  // namespace velmora::cli
