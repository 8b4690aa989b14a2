#pragma once
// A FileSystem that forwards to another one and makes exactly one call fail:
// the Nth call that can fail (everything but exists()), counting the calls on
// the files it hands out too. Tests run an operation once to learn how many
// calls it makes (callCount()), then once per call with the fault there, and
// check that nothing was lost each time.

#include <memory>
#include <string>

#include "platform/fs/file_system.h"

namespace velmora::fs {

enum class Fault {
  NoSpace,       // ENOSPC: the disk is full
  IoError,       // EIO: the device failed
  AccessDenied,  // EACCES: the file or folder may not be written
  ShortWrite,    // a write (append or positioned) writes only the first half of its bytes, then fails
                 // with ENOSPC; on any other call it acts as NoSpace
};

class FailingFileSystem final : public FileSystem {
 public:
  // failAtCall counts from 1; 0 never fails (for counting the calls).
  FailingFileSystem(FileSystem& inner, int failAtCall, Fault fault = Fault::IoError);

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

  // Calls that could fail so far.
  int callCount() const { return m_calls; }
  // True once the fault was injected.
  bool faultInjected() const { return m_injected; }

  // Counts one call; returns the injected error when it is the failing one.
  Status nextCall(const std::string& path);
  Fault fault() const { return m_fault; }

 private:
  FileSystem& m_inner;
  int m_failAt;
  Fault m_fault;
  int m_calls = 0;
  bool m_injected = false;
};

}  // namespace velmora::fs
