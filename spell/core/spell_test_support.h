#pragma once
// Shared helpers of the spelling tests: a temporary folder and fixture dictionaries.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::spell::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string path(const std::string& name) const { return (m_dir / name).string(); }

 private:
  std::filesystem::path m_dir;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Builds a main dictionary from cp1252 words; fails the test when it cannot.
void buildFixture(const std::vector<std::string>& words, const std::string& path, uint32_t maxNodes = 63999);
// Converts UTF-8 test text to the engine's cp1252.
std::string cp(const std::string& utf8);

}  // namespace velmora::spell::testing
