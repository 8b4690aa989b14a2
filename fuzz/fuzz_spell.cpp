// Dictionary files from outside: opened as a main and as a user dictionary,
// looked up, asked for suggestions and (as a user dictionary) written to.
// Any input must end every operation without a crash or a hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "spell/core/ruvez_spell.h"

namespace {

std::string tempPath() { return "/tmp/velmora-fuzz-spell-" + std::to_string(::getpid()) + ".dct"; }

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

void exercise(velmora::spell::TRuvezSpell& spell) {
  for (const char* word : {"the", "THE'S", "hello", "a", "zzzz", "\xC9\x63ole"}) spell.IsCorrect(word);
  spell.Suggest("teh");
  spell.Suggest("thecatsat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = tempPath();
  writeFile(path, data, size);
  {
    velmora::spell::TRuvezSpell spell;
    spell.setDictionaryName(path + ".none");
    if (spell.OpenMainDictionary(path)) exercise(spell);
  }
  {
    velmora::spell::TRuvezSpell spell;
    spell.setDictionaryName(path + ".none");
    const int16_t id = spell.OpenUserDictionary(path);
    if (id > 0) {
      exercise(spell);
      spell.AddWord("word", id);
      spell.AddWord("wordy", id);
      spell.AddWord("a", id);
      exercise(spell);
    }
  }
  std::remove(path.c_str());
  return 0;
}
