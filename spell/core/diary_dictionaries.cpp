#include "spell/core/diary_dictionaries.h"

namespace velmora::spell {

int16_t openDiaryDictionaries(TRuvezSpell& engine, const std::string& programDir) {
  // A lookup retries the main dictionary by this name while it is not open:
  // the diary's own file, not a name in whatever folder the process runs in.
  engine.setDictionaryName(programDir + kMainDictionaryFile);
  engine.OpenMainDictionary(engine.DictionaryName());
  const std::string user = programDir + kUserDictionaryFile;
  if (engine.fileSystem().exists(user)) return engine.OpenUserDictionary(user);
  return engine.CreateUserDictionary(user, {});
}

}  // namespace velmora::spell
