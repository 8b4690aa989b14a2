#pragma once
// A FileSystem held in memory, for tests: fast, isolated, and inspectable
// (files() shows everything, including temporary files left behind).

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/fs/file_system.h"

namespace velmora::fs {

class MemoryFileSystem final : public FileSystem {
 public:
  // Starts with the root folder "/" and the current folder "." only.
  MemoryFileSystem();

  using FileSystem::readFile;
  Result<std::string> readFile(const std::string& path, std::uint64_t maxBytes) override;
  Result<std::unique_ptr<WritableFile>> createFile(const std::string& path, std::uint32_t permissions) override;
  Result<std::unique_ptr<RandomAccessFile>> openFile(const std::string& path, Access access) override;
  Result<std::uint32_t> permissions(const std::string& path) override;
  Status removeFile(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) override;
  Result<std::uint64_t> fileSize(const std::string& path) override;
  Result<std::vector<FolderEntry>> listFolder(const std::string& folder) override;
  Status createFolders(const std::string& folder) override;
  Status syncFolder(const std::string& folder) override;

  // Test set-up: creates the file (private, 0600) and its folders in one step.
  void putFile(const std::string& path, std::string contents);
  // Test set-up: the permission bits of an existing file.
  void setPermissions(const std::string& path, std::uint32_t permissions) { m_permissions[path] = permissions; }
  // Every file, by path.
  const std::map<std::string, std::string>& files() const { return *m_files; }

 private:
  // Shared with the open WritableFiles, which write into it.
  std::shared_ptr<std::map<std::string, std::string>> m_files;
  std::set<std::string> m_folders;
  std::map<std::string, std::uint32_t> m_permissions;
};

}  // namespace velmora::fs
