/*
 * Runs the spelling engine's chain of dictionaries. A main dictionary opens as a first segment put
 * at the chain's head, plus further segments found by stepping past each segment's node slots.
 * User dictionaries are appended with ids counting up from 2. A lookup upper-cases the word, tries
 * each segment that may hold its first letter and walks that trie one node at a time within the
 * segment's read budget, then retries without a trailing 'S. Lookups and insertions first open the
 * named main dictionary if none is open, then re-read user headers, because an insertion replaces
 * the user file on disk.
 */
#include "spell/core/ruvez_spell.h"

#include <algorithm>

#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "spell/core/spell_tables.h"
#include "spell/core/user_trie.h"

namespace velmora::spell {
namespace {

// The 0x1A byte ends the text part; the segment header is placed right after it, at headerOffset.
constexpr char kUserTextHeader[] =
    "USER DICTIONARY\r\n"
    "Letter trie of user words, code page 1252; edit only with the diary\r\n"
    "\x1A";

// A new user dictionary: the word A alone in the root list, then free slots
// up to the 500 reserved.
UserTrie newUserDictionary() {
  // Subtracting one drops the literal's terminating NUL, so the text ends on the 0x1A byte.
  std::string bytes(kUserTextHeader, sizeof kUserTextHeader - 1);
  SegmentHeader header;
  header.nodesUsed = 1;
  header.nodeSlots = kUserReservedSlots;
  header.wordCount = 1;
  header.kind = 0;
  header.headerOffset = static_cast<uint32_t>(bytes.size());
  // Only room for the header is appended here; the header's values reach UserTrie as a separate
  // argument.
  bytes.append(kSegmentHeaderSize, '\0');
  // Node 1 has code 0, the alphabet's first letter A, and is both last sibling and word end, so
  // the root list holds the single word A.
  const char wordA[3] = {0, 0, static_cast<char>(kLastSibling | kWordEnd)};
  bytes.append(wordA, 3);
  const char freeSlot[3] = {static_cast<char>(kFreeSlot & 0xFF), static_cast<char>(kFreeSlot >> 8),
                            static_cast<char>(kLastSibling | kWordEnd)};
  // Slots 2 through 500 are free, so 1500 node bytes follow the header while nodesUsed stays 1.
  for (uint32_t i = 2; i <= kUserReservedSlots; ++i) bytes.append(freeSlot, 3);
  return UserTrie(std::move(bytes), header);
}

}  // namespace

// m_ownFiles is declared before m_files, so it exists when the reference binds; calling
// spellTables() here builds the shared tables before the first lookup.
TRuvezSpell::TRuvezSpell() : m_ownFiles(std::make_unique<fs::RealFileSystem>()), m_files(*m_ownFiles) { spellTables(); }

TRuvezSpell::TRuvezSpell(fs::FileSystem& files) : m_files(files) { spellTables(); }

TRuvezSpell::~TRuvezSpell() { CloseDictionaries(); }

// For example, 500 stores 220 and -3 stores 0.
void TRuvezSpell::setMaxSuggestions(int value) { m_maxSuggestions = std::clamp(value, 0, kMaxSuggestionsLimit); }

bool TRuvezSpell::OpenMainDictionary(const std::string& fileName) {
  if (m_mainOpen) return false;
  // A chain already headed by a main first segment also counts as an open main dictionary.
  if (!m_chain.empty() && m_chain.front()->role() == SegmentRole::MainFirst) return false;
  auto opened = m_files.openFile(fileName, fs::Access::Read);
  if (!opened) return false;
  std::shared_ptr<fs::RandomAccessFile> file = std::move(*opened);
  const auto start = skipTextHeader(*file);
  if (!start) return false;
  auto first = readHeaderAt(*file, *start);
  // Kind 0 marks a user segment, which may not start a main dictionary.
  if (!first || first->kind == 0) return false;

  const auto size = file->size();
  if (!size) return false;
  const uint64_t fileSize = *size;
  std::vector<std::unique_ptr<DictSegment>> segments;
  segments.push_back(std::make_unique<DictSegment>(file, fileName, SegmentRole::MainFirst, -1, *first));
  // The next header starts after this header and its slots, three bytes each; for example, offset
  // 10 with 100 slots gives 10 + kSegmentHeaderSize + 300.
  uint64_t next = uint64_t{first->headerOffset} + kSegmentHeaderSize + 3ull * first->nodeSlots;
  // Stops when 20 bytes or fewer remain, when the offset passes 32 bits or at kMaxMainSegments; a
  // header that cannot be read ends the list without failing the open.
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
  // Ids run 2, 3 and so on, and the counter wraps to 0 after 65534.
  const auto id = static_cast<int16_t>(m_nextUserId);
  ++m_nextUserId;
  if (m_nextUserId == 65535) m_nextUserId = 0;
  return id;
}

int16_t TRuvezSpell::OpenUserDictionary(const std::string& fileName) {
  // A user dictionary must be writable, so a file that cannot be opened for writing gives -1.
  auto opened = m_files.openFile(fileName, fs::Access::ReadWrite);
  if (!opened) return -1;
  std::shared_ptr<fs::RandomAccessFile> file = std::move(*opened);
  const auto start = skipTextHeader(*file);
  if (!start) return -1;
  const auto header = readHeaderAt(*file, *start);
  if (!header) return -1;
  // A main segment gives 0; nothing joins the chain and no id is used up.
  if (header->kind != 0) return 0;
  const int16_t id = takeUserId();
  // User segments go to the chain's end, so lookups try main segments before them.
  m_chain.push_back(std::make_unique<DictSegment>(file, fileName, SegmentRole::User, id, *header));
  return id;
}

int16_t TRuvezSpell::CreateUserDictionary(const std::string& fileName, const std::vector<std::string>& words) {
  UserTrie trie = newUserDictionary();
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end());
  for (const auto& word : sorted) trie.addWord(word);  // a refused word is skipped
  // Replaced atomically, so a crash leaves either the old file or a complete new one.
  if (!fs::replaceFile(m_files, fileName, trie.bytes()).isOk()) return -1;
  // The new file goes through the normal open, and a result of 0 is also reported as -1.
  const int16_t id = OpenUserDictionary(fileName);
  return id > 0 ? id : -1;
}

DictSegment* TRuvezSpell::userSegment(int16_t id) {
  auto it = std::find_if(m_chain.begin(), m_chain.end(), [id](const auto& s) { return s->id() == id; });
  // Main segments carry id -1, and only a segment in the User role counts.
  if (it == m_chain.end() || (*it)->role() != SegmentRole::User) return nullptr;
  return it->get();
}

bool TRuvezSpell::AddWord(const std::string& word, int16_t id) {
  // Negative ids, such as the -1 of main segments, never name a user dictionary.
  if (id < 0) return false;
  ensureMainDictionary();
  refreshUserHeaders();
  DictSegment* segment = userSegment(id);
  if (!segment) return false;
  // The whole file is read, edited in memory as a UserTrie and written back by one replacement.
  auto bytes = m_files.readFile(segment->fileName());
  if (!bytes) return false;
  UserTrie trie(std::move(*bytes), segment->header());
  const bool added = trie.addWord(word);
  // Nodes read while inserting count toward nodesRead even when the word is refused.
  segment->countNodesRead(trie.nodesRead());
  if (!added) return false;
  const bool replaced = fs::replaceFile(m_files, segment->fileName(), trie.bytes()).isOk();
  refreshUserHeaders();  // the engine's own lookups see the new file
  return replaced;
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
  // A failed open leaves m_mainOpen false, so the next lookup tries the same name again.
  if (!m_mainOpen) OpenMainDictionary(m_dictionaryName);
}

void TRuvezSpell::refreshUserHeaders() {
  for (auto& segment : m_chain) {
    // Only kind 0 headers are refreshed; main segments keep the headers read when they opened.
    if (segment->header().kind != 0) continue;
    if (segment->role() == SegmentRole::User) {
      // A file that cannot be opened now is read through the handle held.
      if (auto reopened = m_files.openFile(segment->fileName(), fs::Access::ReadWrite)) {
        segment->setFile(std::move(*reopened));
      }
    }
    segment->refreshHeader();
  }
}

// Walks sibling lists from node 1. A letter that matches before the last position descends into
// its child list, a match at the last letter succeeds only on a word-end node, and any other node
// steps to the next sibling until a last-sibling node. For DOG, D is matched in the root list,
// then O in D's children, then G must end a word.
bool TRuvezSpell::findInTrie(DictSegment& segment, const std::string& upperWord) {
  const auto& code = spellTables().code;
  uint32_t index = 1;
  size_t pos = 0;
  // The word is never empty here, because isKnown accepts words under 2 bytes before calling.
  const size_t last = upperWord.size() - 1;
  // Children that point back would otherwise let each letter rescan the file.
  for (uint32_t budget = segment.readBudget(); budget > 0; --budget) {
    const Node node = segment.readNode(index);
    // An invalid node ends the search as not found.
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
  // Spending the whole budget counts as not found.
  return false;
}

bool TRuvezSpell::isKnown(const std::string& word) {
  std::string upper = upperCased(word);
  for (;;) {
    // Words under 2 bytes are accepted, including the empty word and one cut down to a single
    // letter: X'S'S becomes X'S, then X, which passes.
    if (upper.size() < 2) return true;
    const uint8_t first = spellTables().code[static_cast<unsigned char>(upper[0])];
    for (auto& segment : m_chain) {
      // mayStartWith skips segments that cannot hold a word with this first letter code.
      if (segment->mayStartWith(first) && findInTrie(*segment, upper)) return true;
    }
    if (!upper.ends_with("'S")) return false;
    // For example, DOG'S'S is retried as DOG'S and then as DOG.
    upper.resize(upper.size() - 2);
  }
}

bool TRuvezSpell::IsCorrect(const std::string& word) {
  ensureMainDictionary();
  refreshUserHeaders();
  return isKnown(word);
}

}  // namespace velmora::spell
