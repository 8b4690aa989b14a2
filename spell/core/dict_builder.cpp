#include "spell/core/dict_builder.h"

#include <algorithm>
#include <string_view>

#include "platform/base/cp1252.h"
#include "platform/fs/atomic_file.h"
#include "spell/core/dict_segment.h"
#include "spell/core/spell_tables.h"

namespace velmora::spell {
namespace {

using base::ErrorCode;
using base::Status;

constexpr char kMainTextHeader[] =
    "VELMORA MAIN DICTIONARY\r\n"
    "Letter trie, code page 1252, read-only\r\n"
    "\x1A";

// A word as its letter codes, which is how lookups compare it.
std::string toCodes(const std::string& word) {
  const auto& t = spellTables();
  std::string codes(word.size(), '\0');
  for (size_t i = 0; i < word.size(); ++i) codes[i] = static_cast<char>(t.code[static_cast<unsigned char>(word[i])]);
  return codes;
}

size_t commonPrefix(const std::string& a, const std::string& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

struct TrieNode {
  uint8_t code = 0;
  bool endsWord = false;
  uint32_t words = 0;              // words in this subtree
  std::vector<uint32_t> children;  // indices into the node vector, by code
  uint16_t firstChildSlot = 0;
};

class SegmentWriter {
 public:
  // `words` are sorted letter codes.
  explicit SegmentWriter(const std::vector<std::string>& words) {
    m_nodes.emplace_back();  // the root
    for (const auto& w : words) addWord(w);
    for (auto& node : m_nodes) {
      // Lookups scan a sibling list from its start: letters that begin more
      // words come first, so the common paths are short.
      std::stable_sort(node.children.begin(), node.children.end(),
                       [this](uint32_t a, uint32_t b) { return m_nodes[a].words > m_nodes[b].words; });
    }
  }

  // Lays each sibling list out in consecutive slots, depth first, and returns
  // the node table; node 1 is the root list's first node.
  std::string nodeTable(uint32_t& nodesUsed) {
    m_next = 1;
    m_slotOf.assign(m_nodes.size(), 0);
    layout(0);
    nodesUsed = m_next - 1;
    std::string table(3ull * nodesUsed, '\0');
    for (size_t n = 1; n < m_nodes.size(); ++n) {
      const TrieNode& node = m_nodes[n];
      const size_t at = 3ull * (m_slotOf[n] - 1);
      table[at] = static_cast<char>(node.firstChildSlot & 0xFF);
      table[at + 1] = static_cast<char>(node.firstChildSlot >> 8);
      table[at + 2] = static_cast<char>(node.code | (node.endsWord ? kWordEnd : 0));
    }
    return table;
  }

  void markLast(std::string& table) const {
    for (const auto& node : m_nodes) {
      if (!node.children.empty())
        table[3ull * (m_slotOf[node.children.back()] - 1) + 2] |= static_cast<char>(kLastSibling);
    }
  }

 private:
  void addWord(const std::string& codes) {
    uint32_t at = 0;
    m_nodes[0].words += 1;
    for (char c : codes) {
      const auto code = static_cast<uint8_t>(c);
      auto& kids = m_nodes[at].children;
      // Sorted input: a letter is either the last child so far or new.
      if (kids.empty() || m_nodes[kids.back()].code != code) {
        m_nodes.push_back({code, false, 0, {}, 0});
        m_nodes[at].children.push_back(static_cast<uint32_t>(m_nodes.size() - 1));
      }
      at = m_nodes[at].children.back();
      m_nodes[at].words += 1;
    }
    m_nodes[at].endsWord = true;
  }

  void layout(uint32_t parent) {
    const auto& kids = m_nodes[parent].children;
    if (kids.empty()) return;
    const uint32_t first = m_next;
    for (uint32_t k : kids) m_slotOf[k] = m_next++;
    if (parent != 0) m_nodes[parent].firstChildSlot = static_cast<uint16_t>(first);
    for (uint32_t k : m_nodes[parent].children) layout(k);
  }

  std::vector<TrieNode> m_nodes;
  std::vector<uint32_t> m_slotOf;
  uint32_t m_next = 1;
};

uint64_t trieNodes(const std::vector<std::string>& sortedWords) {
  uint64_t nodes = 0;
  for (size_t i = 0; i < sortedWords.size(); ++i) {
    nodes += sortedWords[i].size() - (i == 0 ? 0 : commonPrefix(sortedWords[i - 1], sortedWords[i]));
  }
  return nodes;
}

// Letters by how often English words begin with them. A lookup scans the root
// list of every segment before the one holding its word, so the segments of
// the common first letters come first.
int firstLetterRank(uint8_t code) {
  static constexpr std::string_view kByFrequency = "TAOSWIHCBMFPDRLENGUYVKJQZX";
  const auto pos = code < 26 ? kByFrequency.find(static_cast<char>('A' + code)) : std::string_view::npos;
  return pos == std::string_view::npos ? 26 + code : static_cast<int>(pos);
}

// Words grouped by first letter, whole groups packed into segments in the
// order above; a group too large for one segment is cut where the next word
// would not fit (each word adds its letters past the prefix it shares with
// the word before it).
std::vector<std::vector<std::string>> splitIntoSegments(const std::vector<std::string>& codes, uint32_t maxNodes) {
  std::vector<std::vector<std::string>> groups;
  for (const auto& w : codes) {
    if (groups.empty() || groups.back().front()[0] != w[0]) groups.emplace_back();
    groups.back().push_back(w);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return firstLetterRank(static_cast<uint8_t>(a.front()[0])) < firstLetterRank(static_cast<uint8_t>(b.front()[0]));
  });
  std::vector<std::vector<std::string>> segments(1);
  uint64_t nodes = 0;
  for (const auto& group : groups) {
    const uint64_t groupNodes = trieNodes(group);
    if (nodes + groupNodes <= maxNodes) {
      segments.back().insert(segments.back().end(), group.begin(), group.end());
      nodes += groupNodes;
      continue;
    }
    for (size_t i = 0; i < group.size(); ++i) {
      const uint64_t added = group[i].size() - (i == 0 ? 0 : commonPrefix(group[i - 1], group[i]));
      if (!segments.back().empty() && nodes + added > maxNodes) {
        segments.emplace_back();
        nodes = 0;
      }
      // A word that opens a segment brings all its letters.
      nodes += segments.back().empty() ? group[i].size() : added;
      segments.back().push_back(group[i]);
    }
  }
  for (auto& segment : segments) std::sort(segment.begin(), segment.end());
  return segments;
}

}  // namespace

base::Result<BuildReport> buildMainDictionary(fs::FileSystem& files, const std::vector<std::string>& words,
                                              const std::string& outPath, uint32_t maxNodesPerSegment) {
  std::vector<std::string> codes;
  codes.reserve(words.size());
  for (const auto& w : words) {
    if (!w.empty()) codes.push_back(toCodes(w));
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (const auto& c : codes) {
    if (c.size() > maxNodesPerSegment) return Status::invalidInput("a word is longer than a segment");
  }

  BuildReport report;
  report.wordsStored = codes.size();
  std::string bytes(kMainTextHeader, sizeof kMainTextHeader - 1);
  for (const auto& segmentWords : splitIntoSegments(codes, maxNodesPerSegment)) {
    SegmentWriter writer(segmentWords);
    SegmentHeader header;
    std::string table = writer.nodeTable(header.nodesUsed);
    writer.markLast(table);
    // A reader takes a further segment only when it is longer than 20 bytes,
    // so no segment has fewer than two slots.
    header.nodeSlots = std::max<uint32_t>(header.nodesUsed, 2);
    while (table.size() < 3ull * header.nodeSlots) {
      table += {static_cast<char>(kFreeSlot & 0xFF), static_cast<char>(kFreeSlot >> 8),
                static_cast<char>(kLastSibling | kWordEnd)};
    }
    header.wordCount = static_cast<uint32_t>(segmentWords.size());
    header.kind = 1;
    header.headerOffset = static_cast<uint32_t>(bytes.size());
    const auto encoded = header.encode();
    bytes.append(encoded.begin(), encoded.end());
    bytes += table;
    report.segmentNodes.push_back(header.nodesUsed);
  }
  const Status written = fs::replaceFile(files, outPath, bytes);
  if (!written.isOk()) return written;
  return report;
}

base::Result<BuildReport> buildMainDictionaryFromList(fs::FileSystem& files, const std::string& listPath,
                                                      const std::string& outPath) {
  auto list = files.readFile(listPath);
  if (!list) return Status{list.status().code(), "cannot read " + list.status().message()};
  std::vector<std::string> words;
  size_t skipped = 0;
  for (size_t start = 0, end; start < list->size(); start = end + 1) {
    end = std::min(list->find('\n', start), list->size());
    std::string line = list->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string word = base::utf8ToCp1252(line);
    // '?' also stands for what cp1252 cannot hold: a word counts only when it
    // converts back unchanged.
    if (base::cp1252ToUtf8(word) != line) {
      ++skipped;
      continue;
    }
    words.push_back(std::move(word));
  }
  auto result = buildMainDictionary(files, words, outPath);
  if (result) result->wordsSkipped = skipped;
  return result;
}

}  // namespace velmora::spell
