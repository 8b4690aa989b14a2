#include "spell/core/ruvez_spell.h"

#include <algorithm>

#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "spell/core/spell_tables.h"

namespace velmora::spell {
namespace {

constexpr char kUserTextHeader[] =
    "USER DICTIONARY\r\n"
    "Letter trie of user words, code page 1252; edit only with the diary\r\n"
    "\x1A";

std::optional<SegmentHeader> readHeaderAt(const DictFile& file, uint64_t offset) {
  uint8_t bytes[kSegmentHeaderSize];
  if (file.readAt(offset, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  SegmentHeader header = SegmentHeader::decode(bytes);
  // The position it was read at counts, whatever the field says.
  header.headerOffset = static_cast<uint32_t>(offset);
  return header;
}

// The bytes of a new user dictionary: the word A alone in the root list, then
// free slots up to the 500 reserved.
std::string newUserDictionaryBytes() {
  std::string bytes(kUserTextHeader, sizeof kUserTextHeader - 1);
  SegmentHeader header;
  header.nodesUsed = 1;
  header.nodeSlots = kUserReservedSlots;
  header.wordCount = 1;
  header.kind = 0;
  header.headerOffset = static_cast<uint32_t>(bytes.size());
  const auto encoded = header.encode();
  bytes.append(encoded.begin(), encoded.end());
  const char wordA[3] = {0, 0, static_cast<char>(kLastSibling | kWordEnd)};
  bytes.append(wordA, 3);
  const char freeSlot[3] = {static_cast<char>(kFreeSlot & 0xFF), static_cast<char>(kFreeSlot >> 8),
                            static_cast<char>(kLastSibling | kWordEnd)};
  for (uint32_t i = 2; i <= kUserReservedSlots; ++i) bytes.append(freeSlot, 3);
  return bytes;
}

}  // namespace

TRuvezSpell::TRuvezSpell() { spellTables(); }

TRuvezSpell::~TRuvezSpell() { CloseDictionaries(); }

void TRuvezSpell::setMaxSuggestions(int value) {
  m_maxSuggestions = std::clamp(value, 0, kMaxSuggestionsLimit);
}

bool TRuvezSpell::OpenMainDictionary(const std::string& fileName) {
  if (m_mainOpen) return false;
  if (!m_chain.empty() && m_chain.front()->role() == SegmentRole::MainFirst) return false;
  auto file = std::make_shared<DictFile>();
  if (!file->open(fileName, DictFile::Mode::Read)) return false;
  const auto start = skipTextHeader(*file);
  if (!start) return false;
  auto first = readHeaderAt(*file, *start);
  if (!first || first->kind == 0) return false;

  const uint64_t fileSize = file->size();
  std::vector<std::unique_ptr<DictSegment>> segments;
  segments.push_back(std::make_unique<DictSegment>(file, fileName, SegmentRole::MainFirst, -1, *first));
  uint64_t next = uint64_t{first->headerOffset} + kSegmentHeaderSize + 3ull * first->nodeSlots;
  while (next + 20 < fileSize && next <= UINT32_MAX && segments.size() < kMaxMainSegments) {
    const auto header = readHeaderAt(*file, next);
    if (!header) break;
    segments.push_back(std::make_unique<DictSegment>(file, fileName, SegmentRole::MainFurther, -1, *header));
    next = uint64_t{header->headerOffset} + kSegmentHeaderSize + 3ull * header->nodeSlots;
  }
  // The first segment goes to the head of the chain, further ones to its end.
  m_chain.insert(m_chain.begin(), std::move(segments.front()));
  for (size_t i = 1; i < segments.size(); ++i) m_chain.push_back(std::move(segments[i]));
  m_dictionaryName = fileName;
  m_mainOpen = true;
  return true;
}

int16_t TRuvezSpell::takeUserId() {
  const auto id = static_cast<int16_t>(m_nextUserId);
  ++m_nextUserId;
  if (m_nextUserId == 65535) m_nextUserId = 0;
  return id;
}

int16_t TRuvezSpell::OpenUserDictionary(const std::string& fileName) {
  auto file = std::make_shared<DictFile>();
  if (!file->open(fileName, DictFile::Mode::ReadWrite)) return -1;
  const auto start = skipTextHeader(*file);
  if (!start) return -1;
  const auto header = readHeaderAt(*file, *start);
  if (!header) return -1;
  if (header->kind != 0) return 0;
  const int16_t id = takeUserId();
  m_chain.push_back(std::make_unique<DictSegment>(file, fileName, SegmentRole::User, id, *header));
  return id;
}

int16_t TRuvezSpell::CreateUserDictionary(const std::string& fileName, const std::vector<std::string>& words) {
  // Replaced atomically, so a crash leaves either the old file or a complete new one.
  fs::RealFileSystem files;
  if (!fs::replaceFile(files, fileName, newUserDictionaryBytes()).isOk()) return -1;
  const int16_t id = OpenUserDictionary(fileName);
  if (id <= 0) return -1;
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end());
  for (const auto& word : sorted) AddWord(word, id);
  return id;
}

uint64_t TRuvezSpell::nodesRead() const {
  uint64_t total = 0;
  for (const auto& segment : m_chain) total += segment->nodesRead();
  return total;
}

void TRuvezSpell::CloseDictionaries() {
  // Segments of a main dictionary share one file; it closes with the last of them.
  m_chain.clear();
  m_mainOpen = false;
}

void TRuvezSpell::ensureMainDictionary() {
  if (!m_mainOpen) OpenMainDictionary(m_dictionaryName);
}

void TRuvezSpell::refreshUserHeaders() {
  for (auto& segment : m_chain) {
    if (segment->header().kind == 0) segment->refreshHeader();
  }
}

bool TRuvezSpell::findInTrie(DictSegment& segment, const std::string& upperWord) {
  const auto& code = spellTables().code;
  uint32_t index = 1;
  size_t pos = 0;
  const size_t last = upperWord.size() - 1;
  // Children that point back would otherwise let each letter rescan the file.
  for (uint32_t budget = segment.readBudget(); budget > 0; --budget) {
    const Node node = segment.readNode(index);
    if (!node.valid) return false;
    if (node.code() == code[static_cast<unsigned char>(upperWord[pos])]) {
      if (pos == last) {
        if (node.endsWord()) return true;
      } else if (node.child != 0) {
        index = node.child;
        ++pos;
        continue;
      }
    }
    if (node.isLast()) return false;
    ++index;
  }
  return false;
}

bool TRuvezSpell::isKnown(const std::string& word) {
  std::string upper = upperCased(word);
  for (;;) {
    if (upper.size() < 2) return true;
    const uint8_t first = spellTables().code[static_cast<unsigned char>(upper[0])];
    for (auto& segment : m_chain) {
      if (segment->mayStartWith(first) && findInTrie(*segment, upper)) return true;
    }
    if (!upper.ends_with("'S")) return false;
    upper.resize(upper.size() - 2);
  }
}

bool TRuvezSpell::IsCorrect(const std::string& word) {
  ensureMainDictionary();
  refreshUserHeaders();
  return isKnown(word);
}

}  // namespace velmora::spell
