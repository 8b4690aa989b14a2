#include <algorithm>

#include "spell/core/spell_tables.h"
#include "spell/core/suggest.h"

namespace velmora::spell {
namespace {

// Positions past either text read as values that match nothing, as the
// substring search may look one character past its range.
struct MatchState {
  std::string_view x;
  std::string_view w;
  int total = 0;

  int charX(int i) const {
    return i >= 1 && i <= static_cast<int>(x.size()) ? static_cast<unsigned char>(x[i - 1]) : -1;
  }
  int charW(int j) const {
    return j >= 1 && j <= static_cast<int>(w.size()) ? static_cast<unsigned char>(w[j - 1]) : -2;
  }

  // Finds the longest common run of x[s1..e1] and w[s2..e2] (positions from 1),
  // counts it and recurses on the parts after and before it. After a new best
  // run the limits shrink and the scan of x jumps past the run; both decide
  // which runs count and are kept as they are.
  void match(int s1, int e1, int s2, int e2) {
    if (s1 == e1 || s2 == e2) return;
    int best = 0, bestX = 0, bestW = 0;
    int limX = e1, limW = e2;
    int i = s1 - 1;
    if (i < limX) {
      do {
        ++i;
        int j = s2 - 1;
        if (j < limW) {
          do {
            ++j;
            if (charX(i) == charW(j)) {
              int m = i, n = j;
              while (n <= limW && m <= limX && charX(m) == charW(n)) {
                ++m;
                ++n;
              }
              const int run = n - j;
              if (run > best) {
                bestX = i;
                bestW = j;
                best = run;
                limX = e1 - run - 1;
                limW = e2 - run - 1;
                i += run;
              }
              j += run;
            }
          } while (j < limW);
        }
      } while (i < limX);
    }
    if (best > 0) {
      total += 2 * best;
      match(bestX + best, e1, bestW + best, e2);
      match(s1, bestX - 1, s2, bestW - 1);
    }
  }
};

}  // namespace

SoundKey soundKey(std::string_view text, KeyMode mode, const SoundKey& reference) {
  const auto& t = spellTables();
  unsigned char s[64];
  size_t len = 0;
  if (!text.empty()) s[len++] = static_cast<unsigned char>(text[0]);
  for (size_t i = 1; i < text.size() && len < sizeof s; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!t.isSilent[c]) s[len++] = t.soundClass[c];
  }
  // Every later repeat of a character from the second position on goes.
  for (size_t p = 1; p + 1 < len; ++p) {
    size_t kept = p + 1;
    for (size_t q = p + 1; q < len; ++q) {
      if (s[q] != s[p]) s[kept++] = s[q];
    }
    len = kept;
  }
  SoundKey key{};
  for (size_t i = 0; i < 4; ++i) {
    if (i < len)
      key[i] = s[i];
    else
      key[i] = mode == KeyMode::Pad ? 0 : reference[i];
  }
  return key;
}

int16_t similarityScore(std::string_view candidate, std::string_view word) {
  std::string x;
  x.reserve(candidate.size());
  for (char c : candidate) {
    if (c != '\'') x += c;
  }
  const size_t sum = x.size() + word.size();
  if (sum == 0) return 0;
  MatchState state{x, word};
  state.match(1, static_cast<int>(x.size()), 1, static_cast<int>(word.size()));
  return static_cast<int16_t>(state.total * 100 / static_cast<int>(sum));
}

CandidateTable::CandidateTable(int maxEntries) : m_max(maxEntries), m_entries(255) {}

void CandidateTable::offer(std::string_view text, int16_t score) {
  text = text.substr(0, kMaxCandidateLength);
  if (m_count == 0) {
    m_entries[0] = {std::string(text), score};
    m_count = 1;
    return;
  }
  // Positions from 1 as the rule is stated; entry k is m_entries[k - 1].
  for (int k = 1; k <= m_max;) {
    if (m_entries[k - 1].score >= score) {
      ++k;
      if (k > static_cast<int>(m_count)) {
        if (k <= m_max) {
          m_entries[k - 1] = {std::string(text), score};
          ++m_count;
        }
        return;
      }
      continue;
    }
    for (int e = m_max - 1; e >= k; --e) m_entries[e] = std::move(m_entries[e - 1]);
    m_entries[k - 1] = {std::string(text), score};
    m_count = std::min<size_t>(m_count + 1, static_cast<size_t>(m_max));
    return;
  }
}

std::string applyCasePattern(std::string_view typed, std::string suggestion) {
  const auto& t = spellTables();
  const auto u = [](char c) { return static_cast<unsigned char>(c); };
  if (std::none_of(typed.begin(), typed.end(), [&](char c) { return t.isLowerLetter[u(c)]; })) {
    return suggestion;
  }
  for (char& c : suggestion) c = static_cast<char>(t.lower[u(c)]);
  if (typed.empty() || suggestion.empty()) return suggestion;
  const size_t lastK = typed.size() - 1, lastL = suggestion.size() - 1;
  size_t k = 0, l = 0;
  for (;;) {
    while (k < lastK && !t.isLetter[u(typed[k])]) ++k;
    while (l < lastL && !t.isLetter[u(suggestion[l])]) ++l;
    if (t.isCapital[u(typed[k])]) suggestion[l] = static_cast<char>(t.upper[u(suggestion[l])]);
    if (k == lastK || l == lastL) return suggestion;
    ++k;
    ++l;
  }
}

}  // namespace velmora::spell
