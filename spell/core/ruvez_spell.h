#pragma once
// TRuvezSpell: the spelling engine. It keeps a chain of open dictionaries (one
// main dictionary of one or more read-only segments, then any number of user
// dictionaries) and answers lookups and suggestions by reading single trie
// nodes from the files; no dictionary is read whole for a lookup.
// A word is added by replacing its user dictionary in one step, so a failure
// at any moment leaves the file with its old words or with the new one too.
// Words are cp1252 bytes. Single-threaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "spell/core/dict_segment.h"

namespace velmora::spell {

constexpr int kMaxSuggestionsLimit = 220;
constexpr size_t kMaxWordLength = 25;  // longest word a user dictionary takes
constexpr uint32_t kMaxNodes = 63999;  // nodes a dictionary segment may hold
constexpr uint32_t kUserReservedSlots = 500;
// Each main segment has a 32 KB node cache; a damaged file of many tiny
// segments stops here (a real dictionary needs a handful).
constexpr size_t kMaxMainSegments = 256;

class TRuvezSpell {
 public:
  // Dictionaries on the local disk.
  TRuvezSpell();
  // Dictionaries in files, which must outlive the engine.
  explicit TRuvezSpell(fs::FileSystem& files);
  ~TRuvezSpell();
  TRuvezSpell(const TRuvezSpell&) = delete;
  TRuvezSpell& operator=(const TRuvezSpell&) = delete;

  // The main dictionary opened on the first lookup when none is open.
  const std::string& DictionaryName() const { return m_dictionaryName; }
  void setDictionaryName(std::string name) { m_dictionaryName = std::move(name); }
  // Kept as a setting only; the engine never reads it.
  const std::string& DictionaryUser() const { return m_dictionaryUser; }
  void setDictionaryUser(std::string name) { m_dictionaryUser = std::move(name); }
  int MaxSuggestions() const { return m_maxSuggestions; }
  // Values above 220 store 220, negative ones 0.
  void setMaxSuggestions(int value);
  bool isMainDictionaryOpen() const { return m_mainOpen; }
  fs::FileSystem& fileSystem() { return m_files; }

  // False when a main dictionary is already open, the file cannot be read,
  // holds no 0x1A or its first segment is a user segment. On success
  // DictionaryName becomes fileName.
  bool OpenMainDictionary(const std::string& fileName);
  // The new id; -1 when the file cannot be opened for reading and writing or
  // is too short; 0 when it is not a user dictionary (nothing is opened then).
  int16_t OpenUserDictionary(const std::string& fileName);
  // Writes a new user dictionary holding the word "A" in 500 slots (replacing
  // any file of that name), opens it and adds the given words (refused words
  // are skipped). The new id, or -1 when the file cannot be written.
  int16_t CreateUserDictionary(const std::string& fileName, const std::vector<std::string>& words);
  // Words under 2 characters are correct; a word ending in 'S is also correct
  // when the word without it is.
  bool IsCorrect(const std::string& word);
  // False, with nothing changed on disk, for an empty word, a word over 25
  // characters, an id no open dictionary has, a main dictionary id, a
  // dictionary that would pass 63999 nodes, or one whose lists loop; also
  // false when the file cannot be read or replaced, which leaves it with its
  // old words (or, when only the final flush failed, with the word added).
  bool AddWord(const std::string& word, int16_t id);
  // The engine's own list, replaced by every call: the best MaxSuggestions
  // dictionary words near the word (at least one when any is met), then split
  // candidates, each in the letter case of the word as typed.
  const std::vector<std::string>& Suggest(const std::string& word);
  void CloseDictionaries();
  // Nodes read from the open dictionaries since they were opened: the work
  // lookups, suggestions and insertions did.
  uint64_t nodesRead() const;

 private:
  void ensureMainDictionary();
  // Opens each user dictionary again by its name (it may have been replaced)
  // and reads its header.
  void refreshUserHeaders();
  DictSegment* userSegment(int16_t id);
  bool isKnown(const std::string& word);
  bool findInTrie(DictSegment& segment, const std::string& upperWord);
  int16_t takeUserId();

  std::unique_ptr<fs::FileSystem> m_ownFiles;  // the local disk, when no file system was given
  fs::FileSystem& m_files;
  std::string m_dictionaryName = "ruvez.dct";
  std::string m_dictionaryUser = "custom.dct";
  int m_maxSuggestions = 10;
  bool m_mainOpen = false;
  uint16_t m_nextUserId = 2;
  std::vector<std::unique_ptr<DictSegment>> m_chain;
  std::vector<std::string> m_suggestions;
};

}  // namespace velmora::spell
