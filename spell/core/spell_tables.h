#pragma once
// The character tables of the spelling engine. All text is single-byte cp1252.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::spell {

constexpr int kAlphabetSize = 64;

struct SpellTables {
  // Dictionary letters: a node's 6-bit code indexes this alphabet. Held four
  // times in a row so a whole flags byte can index it.
  std::array<unsigned char, 256> letterOfFlags{};
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  // Code of a character: the position of its upper-cased form in the alphabet,
  // 0 (the code of A) when the alphabet does not hold it.
  std::array<uint8_t, 256> code{};
  std::array<bool, 256> isLowerLetter{};
  std::array<bool, 256> isLetter{};
  std::array<bool, 256> isCapital{};
  // The upper-cased form of the character is a letter of the alphabet.
  std::array<bool, 256> inAlphabet{};
  // Suggestions: the first letters tried for a word, by its first character.
  std::array<std::string, 256> neighbours;
  // Sound key: the class byte of each character and the letters it drops.
  std::array<unsigned char, 256> soundClass{};
  std::array<bool, 256> isSilent{};
};

// Built once, on first use.
const SpellTables& spellTables();

inline unsigned char letterOfCode(uint8_t code) { return spellTables().letterOfFlags[code & 0x3F]; }

// The word (Unicode) as the dictionaries spell it, in cp1252; nullopt when a
// character of it is not in their alphabet (or not in the code page at all):
// the dictionaries can neither know such a word nor suggest one for it.
std::optional<std::string> dictionarySpelling(std::u32string_view word);

// Upper-cases every byte of a cp1252 word.
std::string upperCased(std::string word);

}  // namespace velmora::spell
