/*
 * Implements FileSystem with POSIX calls on the local disk. The errno of each failed call goes
 * through statusFromErrno, which names the path and gives missing files and full disks their own
 * Status kinds. RealWritableFile closes its descriptor in close() or in its destructor, and
 * RealRandomAccessFile owns its descriptor through FileDescriptor. Reads and opens pass the file's
 * type and size through refuseUnreadable, so only regular files within a limit are read. Short
 * reads and writes, and EINTR, are retried in loops.
 */
#include "platform/fs/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace velmora::fs {
namespace {

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  // A negative value means no descriptor, and the destructor then closes nothing.
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }
  // Hands the descriptor to a new owner; after this call the destructor leaves it open.
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

class RealWritableFile final : public WritableFile {
 public:
  // Takes ownership of fd, which close() or the destructor closes exactly once.
  RealWritableFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  // Callers that care whether the data arrived call close() themselves.
  ~RealWritableFile() override { close().ignoreError(); }

  // write() may take fewer bytes than offered, so the loop repeats with the rest until all are
  // written or an error other than EINTR occurs.
  Status append(std::string_view data) override {
    while (!data.empty()) {
      const ssize_t written = ::write(m_fd, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return statusFromErrno(errno, m_path);
      }
      data.remove_prefix(static_cast<size_t>(written));
    }
    return Status::ok();
  }

  // Succeeds only once the kernel reports the data flushed to the device.
  Status sync() override {
    if (::fsync(m_fd) != 0) return statusFromErrno(errno, m_path);
    return Status::ok();
  }

  // A second call finds m_fd at -1 and returns ok. EINTR is counted as success, since the
  // descriptor is released either way.
  Status close() override {
    if (m_fd < 0) return Status::ok();
    // The descriptor is gone after close() whatever it returns; never retry.
    const int result = ::close(std::exchange(m_fd, -1));
    if (result != 0 && errno != EINTR) return statusFromErrno(errno, m_path);
    return Status::ok();
  }

 private:
  int m_fd;
  std::string m_path;
};

class RealRandomAccessFile final : public RandomAccessFile {
 public:
  RealRandomAccessFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

  // Loops until size bytes are read or pread reports the end of the file with 0. The result is
  // below size only at the end of the file.
  Result<std::size_t> readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      // pread leaves the descriptor's own position untouched; the position comes from offset +
      // done on each pass.
      const ssize_t got = ::pread(m_fd.get(), buffer + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return statusFromErrno(errno, m_path);
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  // offset and data advance together, so a short pwrite continues exactly where it stopped.
  Status writeAt(std::uint64_t offset, std::string_view data) override {
    while (!data.empty()) {
      const ssize_t written = ::pwrite(m_fd.get(), data.data(), data.size(), static_cast<off_t>(offset));
      if (written < 0) {
        if (errno == EINTR) continue;
        return statusFromErrno(errno, m_path);
      }
      data.remove_prefix(static_cast<std::size_t>(written));
      offset += static_cast<std::uint64_t>(written);
    }
    return Status::ok();
  }

  Status sync() override {
    if (::fsync(m_fd.get()) != 0) return statusFromErrno(errno, m_path);
    return Status::ok();
  }

  // fstat on the open descriptor follows the file itself, even after it is renamed.
  Result<std::uint64_t> size() override {
    struct stat info {};
    if (::fstat(m_fd.get(), &info) != 0) return statusFromErrno(errno, m_path);
    return static_cast<std::uint64_t>(info.st_size);
  }

 private:
  FileDescriptor m_fd;
  std::string m_path;
};

}  // namespace

// Both ENOSPC and EDQUOT map to NoSpace, so a full disk and an exhausted quota look the same to
// callers.
Status statusFromErrno(int error, const std::string& path) {
  const std::string text = path + ": " + std::strerror(error);
  switch (error) {
    case ENOENT: return Status::notFound(text);
    case ENOSPC:
    case EDQUOT: return Status::noSpace(text);
    default: return Status::ioError(text);
  }
}

namespace {

// A pipe or a device is refused before it is opened: opening a pipe waits for
// a writer, and reading /dev/zero never ends.
Status refuseUnreadable(const struct stat& info, const std::string& path, std::uint64_t maxBytes) {
  // Checks run in this order: folder, then any non-regular kind, then size. Callers pass
  // UINT64_MAX to skip the size limit.
  if (S_ISDIR(info.st_mode)) return statusFromErrno(EISDIR, path);
  if (!S_ISREG(info.st_mode)) return notARegularFile(path);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return fileTooLarge(path, maxBytes);
  return Status::ok();
}

}  // namespace

Result<std::string> RealFileSystem::readFile(const std::string& path, std::uint64_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return statusFromErrno(errno, path);
  // This first check works from the path before anything is opened.
  if (Status refused = refuseUnreadable(info, path, maxBytes); !refused.isOk()) return refused;
  // O_NONBLOCK: should a pipe take the file's place after the check, opening
  // it does not wait; the second check on the open file then refuses it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return statusFromErrno(errno, path);
  // This second check works on the opened file itself, so it judges what was actually opened.
  if (::fstat(fd.get(), &info) != 0) return statusFromErrno(errno, path);
  if (Status refused = refuseUnreadable(info, path, maxBytes); !refused.isOk()) return refused;
  std::string contents;
  // st_size is only a hint for the reservation; the loop below reads until the end of the file
  // whatever the size.
  contents.reserve(static_cast<size_t>(info.st_size));
  // Reads in 64 KiB chunks held on the stack.
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return statusFromErrno(errno, path);
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (contents.size() > maxBytes) return fileTooLarge(path, maxBytes);
  }
  return contents;
}

// The file is created with 0600 and then set to the requested bits. If fchmod fails, the
// descriptor is closed, the new file is removed, and fchmod's error is reported.
Result<std::unique_ptr<WritableFile>> RealFileSystem::createFile(const std::string& path, std::uint32_t permissions) {
  // O_EXCL with O_NOFOLLOW: a file or a symbolic link planted at this name
  // makes the call fail instead of being written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return statusFromErrno(errno, path);
  auto file = std::make_unique<RealWritableFile>(fd, path);
  // fchmod, unlike the mode of open(), is not narrowed by the umask.
  if (::fchmod(fd, static_cast<mode_t>(permissions & 0777)) != 0) {
    // errno is saved first because closing and unlinking can overwrite it.
    const int error = errno;
    // Closes the descriptor before the name is unlinked.
    file.reset();
    ::unlink(path.c_str());
    return statusFromErrno(error, path);
  }
  return std::unique_ptr<WritableFile>(std::move(file));
}

// Access::ReadWrite opens with O_RDWR; anything else opens read-only.
Result<std::unique_ptr<RandomAccessFile>> RealFileSystem::openFile(const std::string& path, Access access) {
  const int mode = access == Access::ReadWrite ? O_RDWR : O_RDONLY;
  // O_NONBLOCK: opening a pipe does not wait for a writer; the check below
  // then refuses it, and a device, before any read.
  FileDescriptor fd(::open(path.c_str(), mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return statusFromErrno(errno, path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return statusFromErrno(errno, path);
  // UINT64_MAX lets a file of any size through; only folders and non-regular kinds are refused.
  if (Status refused = refuseUnreadable(info, path, UINT64_MAX); !refused.isOk()) return refused;
  // release() moves ownership into the RealRandomAccessFile, so the local FileDescriptor does not
  // close it on return.
  auto file = std::make_unique<RealRandomAccessFile>(fd.release(), path);
  return std::unique_ptr<RandomAccessFile>(std::move(file));
}

// stat follows symbolic links, so the bits are those of the target; only the low nine are
// returned.
Result<std::uint32_t> RealFileSystem::permissions(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return statusFromErrno(errno, path);
  return static_cast<std::uint32_t>(info.st_mode & 0777);
}

Status RealFileSystem::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return statusFromErrno(errno, path);
  return Status::ok();
}

Status RealFileSystem::rename(const std::string& from, const std::string& to) {
  // The error names `to`, even when it is `from` that is missing.
  if (::rename(from.c_str(), to.c_str()) != 0) return statusFromErrno(errno, to);
  return Status::ok();
}

// Any kind of entry counts. Because stat follows links, a link whose target is missing reports
// false.
bool RealFileSystem::exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

Result<std::uint64_t> RealFileSystem::fileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return statusFromErrno(errno, path);
  // Folders are refused with EISDIR; other non-regular kinds report their st_size.
  if (S_ISDIR(info.st_mode)) return statusFromErrno(EISDIR, path);
  return static_cast<std::uint64_t>(info.st_size);
}

// Entries are listed in readdir order, skipping "." and "..". Each is stat-ed through joinPath,
// following links. An entry whose stat fails is listed as neither a folder nor a regular file.
Result<std::vector<FolderEntry>> RealFileSystem::listFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return statusFromErrno(errno, folder);
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    const bool known = ::stat(joinPath(folder, name).c_str(), &info) == 0;
    entries.push_back({name, known && S_ISDIR(info.st_mode), known && S_ISREG(info.st_mode)});
  }
  ::closedir(dir);
  return entries;
}

// Walks the prefixes ending at each '/', making each missing one with mode 0700. For "a/b/c" it
// tries "a", "a/b" and "a/b/c". A leading '/' gives an empty prefix, which is skipped. EEXIST is
// ignored, which covers a folder made by someone else in the meantime.
Status RealFileSystem::createFolders(const std::string& folder) {
  std::string prefix;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    prefix = folder.substr(0, slash);
    start = slash + 1;
    if (prefix.empty() || exists(prefix)) continue;
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return statusFromErrno(errno, prefix);
  }
  struct stat info {};
  // The final stat catches a file standing at any level; that case reports ENOTDIR.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return statusFromErrno(ENOTDIR, folder);
  return Status::ok();
}

// Both paths must stat successfully; the same device and inode then mean one file.
bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// fsync on a folder descriptor makes the folder's entries durable, such as files created or
// renamed in it.
Status RealFileSystem::syncFolder(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return statusFromErrno(errno, folder);
  if (::fsync(fd.get()) != 0) return statusFromErrno(errno, folder);
  return Status::ok();
}

// syncfs flushes the whole file system that contains the folder, not only this folder.
Status RealFileSystem::syncAll(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return statusFromErrno(errno, folder);
  if (::syncfs(fd.get()) != 0) return statusFromErrno(errno, folder);
  return Status::ok();
}

}  // namespace velmora::fs
