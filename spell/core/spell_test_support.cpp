/*
 * Helpers for the spelling tests: a temporary folder that is removed with everything in it when
 * the object ends, whole-file byte reads and writes, and main dictionaries built on disk from word
 * lists.
 */
#include "spell/core/spell_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/base/cp1252.h"
#include "platform/fs/real_file_system.h"
#include "spell/core/dict_builder.h"

namespace velmora::spell::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-spell-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of the pattern in place, so it needs the string's writable buffer.
  m_dir = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_dir, ec);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void buildFixture(const std::vector<std::string>& words, const std::string& path, uint32_t maxNodes) {
  fs::RealFileSystem files;
  const auto result = buildMainDictionary(files, words, path, maxNodes);
  // A failed ASSERT here returns only from this helper; the calling test goes on.
  ASSERT_TRUE(result.isOk()) << result.status().message();
}

std::string cp(const std::string& utf8) { return base::utf8ToCp1252(utf8); }

}  // namespace velmora::spell::testing
