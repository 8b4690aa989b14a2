/*
 * Builds once, on first use, the cp1252 character tables the spell engine reads: alphabet codes,
 * case maps, letter sets, sound classes, silent letters and the letters tried for each first
 * character. The UTF-8 constants are converted to the code page while the tables are built, and
 * spellTables hands every caller one static instance. dictionarySpelling and upperCased map words
 * through these tables.
 */
#include "spell/core/spell_tables.h"

#include <string_view>
#include <utility>

#include "platform/base/cp1252.h"

namespace velmora::spell {
namespace {

using base::utf8ToCp1252;

// Written in UTF-8 here and converted once to the dictionaries' code page.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ'-ŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßð`";

// First characters and the letters tried for them, nearest first.
constexpr std::pair<std::string_view, std::string_view> kNeighbours[] = {
    {"AÀÁÂÃÄÅÆ", "EDAÀÁÂÃÄÅÆ"},
    {"Bß", "PVNBß"},
    {"CŒÇ", "SXVCÇŒ"},
    {"DÐ", "FDÐ"},
    {"EÈÉÊË", "IWREÈÉÊËÌÍÎÏ"},
    {"F", "DGF"},
    {"G", "JG"},
    {"H", "JGH"},
    {"IÌÍÎÏ", "EOUIÈÉÊËÌÍÎÏ"},
    {"J", "GJ"},
    {"K", "CLJK"},
    {"L", "KL"},
    {"M", "NMÑ"},
    {"NÑ", "MBNÑ"},
    {"OÒÓÔÕÖ", "PIOÒÓÔÕÖÌÍÎÏ"},
    {"PÞ", "BOPÞ"},
    {"Q", "WQ"},
    {"R", "ETR"},
    {"S", "ACDSŠŒ"},
    {"T", "YRT"},
    {"UÙÚÛÜ", "YIUÙÚÛÜ"},
    {"V", "BCVÇŒ"},
    {"W", "QEW"},
    {"X", "CZX"},
    {"YŸÝ", "TUYŸÝ"},
    {"Z", "XZ"},
};

// Characters and their sound class; the classes 1..7 are byte values.
constexpr std::pair<std::string_view, unsigned char> kSoundClasses[] = {
    {"BFPVÞß68", 1}, {"CGJKQSXZŠŒÇ3459", 2}, {"DTÐ", 3},    {"L2", 4},       {"MNÑ", 5},       {"R", 6},
    {"'-`", 7},      {"ÀÁÂÃÄÅÆ", 'A'},       {"ÈÉÊË", 'E'}, {"17ÌÍÎÏ", 'I'}, {"0ÒÓÔÕÖØ", 'O'}, {"ÙÚÛÜ", 'U'},
};

constexpr std::string_view kSilent = "AEHIOUWYŸÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛÜÝð";

// Both ends are inclusive.
void setRange(std::array<bool, 256>& set, int first, int last) {
  for (int c = first; c <= last; ++c) set[c] = true;
}

// Every byte first maps to itself, so bytes outside the shifted ranges keep their value in both
// maps.
void buildCase(SpellTables& t) {
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c);
    t.lower[c] = static_cast<unsigned char>(c);
  }
  for (int c = 'a'; c <= 'z'; ++c) t.upper[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    // The shift maps 0xE0..0xFE onto 0xC0..0xDE; 0xF0 and 0xF7 are left unchanged.
    if (c != 0xF0 && c != 0xF7) t.upper[c] = static_cast<unsigned char>(c - 32);
  }
  // These three lie outside the shifted ranges, so their capitals are set one by one.
  t.upper[0x9A] = 0x8A;  // š
  t.upper[0x9C] = 0x8C;  // œ
  t.upper[0xFF] = 0x9F;  // ÿ
  for (int c = 'A'; c <= 'Z'; ++c) t.lower[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD0 && c != 0xD7) t.lower[c] = static_cast<unsigned char>(c + 32);
  }
  t.lower[0x8A] = 0x9A;
  t.lower[0x8C] = 0x9C;
  t.lower[0x9F] = 0xFF;
}

void buildLetterSets(SpellTables& t) {
  setRange(t.isLowerLetter, 'a', 'z');
  t.isLowerLetter[0x9A] = t.isLowerLetter[0x9C] = true;
  setRange(t.isLowerLetter, 0xE0, 0xEF);
  setRange(t.isLowerLetter, 0xF1, 0xF6);
  setRange(t.isLowerLetter, 0xF8, 0xFF);

  // The apostrophe counts as a letter, so words such as DOG'S stay whole.
  t.isLetter['\''] = true;
  setRange(t.isLetter, 'A', 'Z');
  setRange(t.isLetter, 'a', 'z');
  for (int c : {0x8A, 0x8C, 0x9A, 0x9C, 0x9F}) t.isLetter[c] = true;
  setRange(t.isLetter, 0xC0, 0xD6);
  setRange(t.isLetter, 0xD8, 0xF6);
  setRange(t.isLetter, 0xF8, 0xFF);

  setRange(t.isCapital, 'A', 'Z');
  for (int c : {0x8A, 0x8C, 0x9F, 0xF0}) t.isCapital[c] = true;
  setRange(t.isCapital, 0xC0, 0xD6);
  setRange(t.isCapital, 0xD8, 0xDF);
}

void buildSoundTables(SpellTables& t) {
  for (int c = 0; c < 256; ++c) {
    // By default each character is its own sound class and its only neighbour; the tables below
    // overwrite the characters they name.
    t.soundClass[c] = static_cast<unsigned char>(c);
    t.neighbours[c] = std::string(1, static_cast<char>(c));
  }
  for (const auto& [chars, cls] : kSoundClasses) {
    for (unsigned char c : utf8ToCp1252(chars)) t.soundClass[c] = cls;
  }
  for (unsigned char c : utf8ToCp1252(kSilent)) t.isSilent[c] = true;
  for (const auto& [firsts, tried] : kNeighbours) {
    const std::string letters = utf8ToCp1252(tried);
    for (unsigned char c : utf8ToCp1252(firsts)) t.neighbours[c] = letters;
  }
}

SpellTables buildTables() {
  SpellTables t;
  const std::string alphabet = utf8ToCp1252(kAlphabet);
  // Flag bytes past the alphabet's size wrap around to its start.
  for (int i = 0; i < 256; ++i) t.letterOfFlags[i] = static_cast<unsigned char>(alphabet[i % kAlphabetSize]);
  buildCase(t);
  for (int c = 0; c < 256; ++c) {
    // The code is the alphabet position of the upper-case form, so both cases share one code; a
    // character outside the alphabet gets 0, the same as A, which is why inAlphabet is kept apart.
    const auto pos = alphabet.find(static_cast<char>(t.upper[c]));
    t.code[c] = pos == std::string::npos ? 0 : static_cast<uint8_t>(pos);
    t.inAlphabet[c] = pos != std::string::npos;
  }
  buildLetterSets(t);
  buildSoundTables(t);
  return t;
}

}  // namespace

const SpellTables& spellTables() {
  // A function-local static is built once, on the first call.
  static const SpellTables tables = buildTables();
  return tables;
}

// Any character outside the alphabet gives no spelling at all; an empty word gives an empty
// spelling.
std::optional<std::string> dictionarySpelling(std::u32string_view word) {
  std::string spelling;
  spelling.reserve(word.size());
  for (char32_t c : word) {
    // A character the code page cannot hold becomes '?', which is no letter.
    const unsigned char byte = base::unicodeToCp1252(c);
    if (!spellTables().inAlphabet[byte]) return std::nullopt;
    spelling.push_back(static_cast<char>(byte));
  }
  return spelling;
}

// The word is taken by value and upper-cased in place byte by byte, so characters without a
// capital stay unchanged.
std::string upperCased(std::string word) {
  const auto& upper = spellTables().upper;
  for (char& c : word) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return word;
}

}  // namespace velmora::spell
