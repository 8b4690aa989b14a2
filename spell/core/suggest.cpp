// TRuvezSpell::Suggest: trie walks guided by the sound key, then split words.

#include "spell/core/suggest.h"
#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_tables.h"

namespace velmora::spell {

// One walk over a dictionary trie for one first letter: it enters only the
// subtrees whose prefix still has the reference sound key and offers every
// word it meets on the way.
class SuggestionWalk {
 public:
  SuggestionWalk(const SoundKey& key, const std::string& word, CandidateTable& table)
      : m_key(key), m_word(word), m_table(table) {}

  void run(DictSegment& segment) {
    m_prefix.clear();
    // A damaged file whose children point back or share lists would
    // otherwise make the walk endless.
    m_budget = segment.readBudget();
    walkList(segment, 1);
  }

 private:
  void walkList(DictSegment& segment, uint32_t index) {
    const auto& letterOfFlags = spellTables().letterOfFlags;
    for (;; ++index) {
      if (m_budget == 0) return;
      --m_budget;
      const Node node = segment.readNode(index);
      if (!node.valid) return;
      m_prefix.push_back(static_cast<char>(letterOfFlags[node.flags]));
      if (node.endsWord()) m_table.offer(m_prefix, similarityScore(m_prefix, m_word));
      if (node.child != 0 && m_prefix.size() <= kMaxPrefixLength && soundKey(m_prefix, KeyMode::Fill, m_key) == m_key) {
        walkList(segment, node.child);
      }
      m_prefix.pop_back();
      if (node.isLast()) return;
    }
  }

  const SoundKey& m_key;
  const std::string& m_word;
  CandidateTable& m_table;
  std::string m_prefix;
  uint32_t m_budget = 0;
};

const std::vector<std::string>& TRuvezSpell::Suggest(const std::string& word) {
  ensureMainDictionary();
  refreshUserHeaders();
  CandidateTable table(m_maxSuggestions);
  const std::string typed = word.substr(0, kMaxWordLength);
  const std::string upper = upperCased(typed);
  m_suggestions.clear();
  if (upper.empty()) return m_suggestions;

  const SoundKey wordKey = soundKey(upper, KeyMode::Pad);
  for (unsigned char letter : spellTables().neighbours[static_cast<unsigned char>(upper[0])]) {
    SoundKey key = wordKey;
    key[0] = letter;
    SuggestionWalk walk(key, upper, table);
    for (auto& segment : m_chain) walk.run(*segment);
  }

  // The word split in two, when both halves are correct; a half of one
  // letter is only tried when it is A or I.
  const auto isAorI = [](char c) { return c == 'A' || c == 'I'; };
  const size_t first = isAorI(upper.front()) ? 1 : 2;
  const size_t last = isAorI(upper.back()) ? upper.size() - 1 : upper.size() - 2;
  for (size_t d = first; d <= last && d < upper.size(); ++d) {
    const std::string head = upper.substr(0, d), tail = upper.substr(d);
    if (isKnown(head) && isKnown(tail)) {
      const std::string split = head + ' ' + tail;
      table.offer(split, similarityScore(split, upper));
    }
  }

  for (size_t i = 0; i < table.size(); ++i) m_suggestions.push_back(applyCasePattern(typed, table.text(i)));
  return m_suggestions;
}

}  // namespace velmora::spell
