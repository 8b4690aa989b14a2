#pragma once
// Every file access of the program goes through a FileSystem, so tests can run
// on memory and prove, with FailingFileSystem, that a fault at any call loses
// nothing. Paths are plain byte strings with '/' separators.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace velmora::fs {

using base::ErrorCode;
using base::Result;
using base::Status;

// A file being written. Bytes reach the disk only after sync(); close() is
// also done by the destructor, whose error is then lost, so writers that care
// call close() themselves.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all of data after what was appended before. A failure may leave
  // part of it written.
  virtual Status append(std::string_view data) = 0;
  // Flushes the file's bytes to the disk. An error means the data may be lost;
  // it is never retried (the kernel may have dropped the dirty pages).
  virtual Status sync() = 0;
  virtual Status close() = 0;
};

// A file open for reading (and writing, when asked) at any position, as the
// dictionaries use it: one node read at a time from a file too large to read
// whole for every lookup. No lock is taken: others may read and write the
// file meanwhile.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  // Reads up to size bytes at offset into buffer and returns how many were
  // read: fewer only at the end of the file.
  virtual Result<std::size_t> readAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
  // Writes all of data at offset; writing past the end extends the file, any
  // gap reading as zeros. A failure may leave part of it written. Bytes reach
  // the disk only after sync().
  virtual Status writeAt(std::uint64_t offset, std::string_view data) = 0;
  // Flushes the file's bytes to the disk; never retried, as WritableFile::sync.
  virtual Status sync() = 0;
  // The file's size in bytes now.
  virtual Result<std::uint64_t> size() = 0;
};

enum class Access { Read, ReadWrite };

struct FolderEntry {
  std::string name;  // the name inside the folder, without the folder
  bool isFolder = false;
  // A regular file, itself or through a symbolic link; false for a dangling
  // link, a pipe or a device, which no reader of the diary can use.
  bool isFile = false;
};

// The most readFile(path) reads: far beyond any entry, preferences file or
// journal, and small enough that a hostile file cannot exhaust the memory.
inline constexpr std::uint64_t kDefaultReadLimit = std::uint64_t{64} << 20;

// The permission bits of every file the program creates: the diary is private.
inline constexpr std::uint32_t kPrivateFilePermissions = 0600;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole contents of a regular file (a symbolic link to one is followed).
  // NotFound when there is no such file; a folder, a pipe or a device is
  // refused without reading (or waiting on) it, and so is a file of more than
  // maxBytes bytes, whose size is checked before reading.
  virtual Result<std::string> readFile(const std::string& path, std::uint64_t maxBytes) = 0;
  Result<std::string> readFile(const std::string& path) { return readFile(path, kDefaultReadLimit); }
  // Creates a new file for writing with exactly these permission bits (the
  // umask does not narrow them). Fails when the name is taken, even by a
  // dangling symbolic link: it never follows a link or truncates a file. The
  // folder must exist. Prefer replaceFile() (atomic_file.h) for anything the
  // user keeps.
  virtual Result<std::unique_ptr<WritableFile>> createFile(const std::string& path, std::uint32_t permissions) = 0;
  // Opens an existing regular file (a symbolic link to one is followed) at any
  // position. NotFound when there is none; a folder, a pipe or a device is
  // refused without waiting on it; ReadWrite is refused for a file the
  // program may not write. Replacing or removing the file by its name later
  // leaves what the open file reads to the file system: prefer reopening.
  virtual Result<std::unique_ptr<RandomAccessFile>> openFile(const std::string& path, Access access) = 0;
  // The permission bits (0777) of an existing file. NotFound when there is none.
  virtual Result<std::uint32_t> permissions(const std::string& path) = 0;
  // Removes a file. NotFound when there is none.
  virtual Status removeFile(const std::string& path) = 0;
  // Renames a file, replacing an existing target in one step.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // True when a file or folder of that name exists.
  virtual bool exists(const std::string& path) = 0;
  // Size in bytes of a file. NotFound when there is no such file.
  virtual Result<std::uint64_t> fileSize(const std::string& path) = 0;
  // The entries of a folder (not "." and ".."), in no particular order.
  virtual Result<std::vector<FolderEntry>> listFolder(const std::string& folder) = 0;
  // Creates a folder and any missing parents, each open to its owner only
  // (0700); Ok when it already exists, whose permissions are left alone.
  virtual Status createFolders(const std::string& folder) = 0;
  // Makes the folder's entries (a rename into it) durable.
  virtual Status syncFolder(const std::string& folder) = 0;
  // Makes everything written to the file system that holds the folder
  // durable: the one flush after a batch of files written without one
  // (Durability::Batched). By default the folder alone.
  virtual Status syncAll(const std::string& folder) { return syncFolder(folder); }
};

// The refusals of readFile, alike in every file system.
Status notARegularFile(const std::string& path);
Status fileTooLarge(const std::string& path, std::uint64_t maxBytes);

// The folder part of a path without its trailing '/', "." when there is none.
std::string parentFolder(std::string_view path);
// The part after the last '/'.
std::string fileNameOf(std::string_view path);
// folder + '/' + name, without doubling a '/' the folder already ends in.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace velmora::fs
