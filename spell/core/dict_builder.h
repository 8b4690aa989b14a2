#pragma once
// Writes a main dictionary from a word list: one or more read-only segments,
// each a letter trie of at most kBuiltSegmentNodes nodes. Words are sorted by letter code
// and cut into segments where the next word would not fit, so each first
// letter lives in as few segments as possible.

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::spell {

// Segments of the built main dictionary hold at most this many nodes (the
// format allows 63999): a segment's node cache of 1024 lines of 8 nodes then
// covers the segment, so a lookup rarely goes to the file.
inline constexpr uint32_t kBuiltSegmentNodes = 8192;

struct BuildReport {
  size_t wordsStored = 0;              // distinct words after upper-casing
  size_t wordsSkipped = 0;             // UTF-8 lines cp1252 cannot hold
  std::vector<uint32_t> segmentNodes;  // nodes used, per segment
};

// `words` are cp1252. The file is written beside `outPath` and renamed over it.
base::Result<BuildReport> buildMainDictionary(fs::FileSystem& files, const std::vector<std::string>& words,
                                              const std::string& outPath,
                                              uint32_t maxNodesPerSegment = kBuiltSegmentNodes);

// Reads a UTF-8 word list (one word a line; blank lines ignored) and builds
// from it. Words holding a character cp1252 lacks are skipped and counted.
base::Result<BuildReport> buildMainDictionaryFromList(fs::FileSystem& files, const std::string& listPath,
                                                      const std::string& outPath);

}  // namespace velmora::spell
