/*
 * Wraps another FileSystem so that one fallible call, picked by its position in the order of
 * calls, returns an injected errno error instead of reaching the inner file system. Each
 * forwarding method, and each method of the file wrappers that createFile and openFile hand out,
 * first asks nextCall, which advances one counter kept on the FailingFileSystem. The file wrappers
 * hold a reference to their owner, so the owner must outlive every file it returned. exists() is
 * forwarded without counting.
 */
#include "platform/fs/failing_file_system.h"

#include <cerrno>

#include "platform/fs/real_file_system.h"

namespace velmora::fs {
namespace {

// ShortWrite reports ENOSPC like NoSpace, so on any call other than a write the two behave the
// same; the final return covers a value outside the enum.
int errnoOf(Fault fault) {
  switch (fault) {
    case Fault::NoSpace:
    case Fault::ShortWrite: return ENOSPC;
    case Fault::IoError: return EIO;
    case Fault::AccessDenied: return EACCES;
  }
  return EIO;
}

class FailingWritableFile final : public WritableFile {
 public:
  FailingWritableFile(FailingFileSystem& owner, std::unique_ptr<WritableFile> inner, std::string path)
      : m_owner(owner), m_inner(std::move(inner)), m_path(std::move(path)) {}

  Status append(std::string_view data) override {
    // The verdict is an error only on the one failing call; every other call passes straight to
    // the wrapped file.
    Status verdict = m_owner.nextCall(m_path);
    if (verdict.isOk()) return m_inner->append(data);
    // A short write leaves half of the data behind and still reports the fault.
    if (m_owner.fault() == Fault::ShortWrite) m_inner->append(data.substr(0, data.size() / 2)).ignoreError();
    return verdict;
  }
  Status sync() override {
    Status verdict = m_owner.nextCall(m_path);
    return verdict.isOk() ? m_inner->sync() : verdict;
  }
  Status close() override {
    // The call is counted before the inner file is closed, and the inner close runs even on the
    // failing call, so its own error is dropped whenever the verdict is an error.
    Status verdict = m_owner.nextCall(m_path);
    // A failed close still releases the file, as close(2) does.
    Status closed = m_inner->close();
    return verdict.isOk() ? closed : verdict;
  }

 private:
  FailingFileSystem& m_owner;
  std::unique_ptr<WritableFile> m_inner;
  std::string m_path;
};

class FailingRandomAccessFile final : public RandomAccessFile {
 public:
  FailingRandomAccessFile(FailingFileSystem& owner, std::unique_ptr<RandomAccessFile> inner, std::string path)
      : m_owner(owner), m_inner(std::move(inner)), m_path(std::move(path)) {}

  Result<std::size_t> readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    // Reads are counted too, so a fault can land on a read between writes.
    if (Status verdict = m_owner.nextCall(m_path); !verdict.isOk()) return verdict;
    return m_inner->readAt(offset, buffer, size);
  }
  Status writeAt(std::uint64_t offset, std::string_view data) override {
    Status verdict = m_owner.nextCall(m_path);
    if (verdict.isOk()) return m_inner->writeAt(offset, data);
    // The half is written at the same offset: writeAt(0, "abcd") over "0123" leaves "ab23", and
    // its own result is dropped.
    if (m_owner.fault() == Fault::ShortWrite) {
      // The half that reached the file stays; the caller only learns of the failure.
      m_inner->writeAt(offset, data.substr(0, data.size() / 2)).ignoreError();
    }
    return verdict;
  }
  Status sync() override {
    Status verdict = m_owner.nextCall(m_path);
    return verdict.isOk() ? m_inner->sync() : verdict;
  }
  Result<std::uint64_t> size() override {
    if (Status verdict = m_owner.nextCall(m_path); !verdict.isOk()) return verdict;
    return m_inner->size();
  }

 private:
  FailingFileSystem& m_owner;
  std::unique_ptr<RandomAccessFile> m_inner;
  std::string m_path;
};

}  // namespace

FailingFileSystem::FailingFileSystem(FileSystem& inner, int failAtCall, Fault fault)
    : m_inner(inner), m_failAt(failAtCall), m_fault(fault) {}

// The counter is increased before the comparison, so failAtCall 1 fails the very first call and 0
// never matches. Calls after the failing one succeed again, while m_injected stays true.
Status FailingFileSystem::nextCall(const std::string& path) {
  ++m_calls;
  if (m_calls != m_failAt) return Status::ok();
  m_injected = true;
  // The path passed in becomes part of the error message.
  return statusFromErrno(errnoOf(m_fault), path);
}

Result<std::string> FailingFileSystem::readFile(const std::string& path, std::uint64_t maxBytes) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  return m_inner.readFile(path, maxBytes);
}

Result<std::unique_ptr<WritableFile>> FailingFileSystem::createFile(const std::string& path,
                                                                    std::uint32_t permissions) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  auto file = m_inner.createFile(path, permissions);
  if (!file) return file.status();
  // The wrapper shares this object's counter, so calls on the open file count in the same sequence
  // as calls on the file system.
  return std::unique_ptr<WritableFile>(std::make_unique<FailingWritableFile>(*this, std::move(*file), path));
}

Result<std::unique_ptr<RandomAccessFile>> FailingFileSystem::openFile(const std::string& path, Access access) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  auto file = m_inner.openFile(path, access);
  if (!file) return file.status();
  return std::unique_ptr<RandomAccessFile>(std::make_unique<FailingRandomAccessFile>(*this, std::move(*file), path));
}

Result<std::uint32_t> FailingFileSystem::permissions(const std::string& path) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  return m_inner.permissions(path);
}

Status FailingFileSystem::removeFile(const std::string& path) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  return m_inner.removeFile(path);
}

Status FailingFileSystem::rename(const std::string& from, const std::string& to) {
  // A failing rename names its target, not its source.
  if (Status s = nextCall(to); !s.isOk()) return s;
  return m_inner.rename(from, to);
}

// Not counted, so a test's callCount and failAt positions skip exists() calls.
bool FailingFileSystem::exists(const std::string& path) { return m_inner.exists(path); }

Result<std::uint64_t> FailingFileSystem::fileSize(const std::string& path) {
  if (Status s = nextCall(path); !s.isOk()) return s;
  return m_inner.fileSize(path);
}

Result<std::vector<FolderEntry>> FailingFileSystem::listFolder(const std::string& folder) {
  if (Status s = nextCall(folder); !s.isOk()) return s;
  return m_inner.listFolder(folder);
}

Status FailingFileSystem::createFolders(const std::string& folder) {
  if (Status s = nextCall(folder); !s.isOk()) return s;
  return m_inner.createFolders(folder);
}

Status FailingFileSystem::syncFolder(const std::string& folder) {
  if (Status s = nextCall(folder); !s.isOk()) return s;
  return m_inner.syncFolder(folder);
}

}  // namespace velmora::fs
