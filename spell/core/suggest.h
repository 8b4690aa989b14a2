#pragma once
// The pieces of TRuvezSpell::Suggest, exposed so they can be checked alone.
// All text is upper-case cp1252 unless said otherwise.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::spell {

constexpr size_t kMaxCandidateLength = 30;
constexpr size_t kMaxPrefixLength = 40;

using SoundKey = std::array<unsigned char, 4>;

enum class KeyMode {
  Pad,   // a short key is padded with zero bytes (the word itself)
  Fill,  // a short key takes the reference key's characters (a trie prefix)
};

// Four-character sound key: the first character, then the sound classes of the
// following non-silent characters with every later repeat of a class removed.
SoundKey soundKey(std::string_view text, KeyMode mode, const SoundKey& reference = {});

// Similarity of a candidate and the word, 0..100: twice the characters of the
// matching substrings found, over the sum of both lengths. Apostrophes of the
// candidate are not counted.
int16_t similarityScore(std::string_view candidate, std::string_view word);

// The best candidates by descending score; among equal scores the earlier one
// stays first. The first candidate offered is always kept, even when the
// table may hold none.
class CandidateTable {
 public:
  explicit CandidateTable(int maxEntries);
  void offer(std::string_view text, int16_t score);
  size_t size() const { return m_count; }
  const std::string& text(size_t i) const { return m_entries[i].text; }
  int16_t score(size_t i) const { return m_entries[i].score; }

 private:
  struct Entry {
    std::string text;
    int16_t score = 0;
  };
  int m_max;
  size_t m_count = 0;
  std::vector<Entry> m_entries;
};

// Gives a suggestion (upper-case) the letter case of the word as typed: all
// capitals when the typed word has no lower-case letter, otherwise lower case
// with capitals where the typed word's letters are capitals, letter by letter.
std::string applyCasePattern(std::string_view typed, std::string suggestion);

}  // namespace velmora::spell
