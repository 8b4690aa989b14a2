#pragma once
// The small file layer the dictionaries use: positioned reads and writes on one
// open file. Dictionaries are opened shared (no locks), as other processes may
// read and write the same user dictionary; every operation re-reads what it needs.

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::spell {

class DictFile {
 public:
  enum class Mode { Read, ReadWrite };

  DictFile() = default;
  ~DictFile();
  DictFile(const DictFile&) = delete;
  DictFile& operator=(const DictFile&) = delete;
  DictFile(DictFile&& other) noexcept;
  DictFile& operator=(DictFile&& other) noexcept;

  // False when the operating system refuses the file.
  bool open(const std::string& path, Mode mode);
  void close();
  bool isOpen() const { return m_fd >= 0; }

  // Bytes actually read (fewer at the end of the file or on an error).
  size_t readAt(uint64_t offset, void* buffer, size_t size) const;
  // True when every byte was written; writing past the end extends the file.
  bool writeAt(uint64_t offset, const void* buffer, size_t size);
  // Pushes written data to the disk; the order of two syncs is the order on disk.
  bool sync();
  // Size in bytes, or 0 when it cannot be told.
  uint64_t size() const;

 private:
  int m_fd = -1;
};

}  // namespace velmora::spell
