#pragma once
// The diary's dictionaries in the program folder: the main dictionary
// "velmora.dct" and the user's own words in "velmorau.dct".

#include <cstdint>
#include <string>

#include "spell/core/ruvez_spell.h"

namespace velmora::spell {

inline constexpr const char* kMainDictionaryFile = "velmora.dct";
inline constexpr const char* kUserDictionaryFile = "velmorau.dct";

// Opens the main dictionary (a missing one is not an error: lookups try it
// again, and until then only the user dictionary answers), then opens the user
// dictionary, creating it with no words of its own when the folder has none.
// Returns the user dictionary's id as the engine hands it out: -1 when it can
// be neither opened nor created, 0 when the file is not a user dictionary.
// programDir ends in '/'.
int16_t openDiaryDictionaries(TRuvezSpell& engine, const std::string& programDir);

}  // namespace velmora::spell
