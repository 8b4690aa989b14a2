#pragma once
// The FileSystem of the running program: POSIX calls on the local disk.

#include "platform/fs/file_system.h"

namespace velmora::fs {

class RealFileSystem final : public FileSystem {
 public:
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
  Status syncAll(const std::string& folder) override;
};

// The Status for an errno value of a failed call on path: NotFound, NoSpace
// or IoError, with the system's text ("path: No space left on device").
Status statusFromErrno(int error, const std::string& path);

// True when both paths name one file (the same inode, through links or not).
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace velmora::fs
