/*
 * Implements FileSystem entirely in memory. File contents live in a path-to-bytes map that is
 * shared through a shared_ptr with every open handle. Folders are a set of normalised names, and
 * permission bits sit in a separate map keyed by path. Handles keep only the path, not the bytes,
 * so each call looks the path up again and sees removals and renames made through the file system.
 * A RandomAccessFile whose path is gone reports a stale handle, and a WritableFile drops its
 * bytes. createFile and rename need the target's folder to exist already; putFile creates the
 * folders as part of test set-up.
 */
#include "platform/fs/memory_file_system.h"

namespace velmora::fs {
namespace {

using FileMap = std::map<std::string, std::string>;

// Folder names are kept without a trailing '/' (except the root).
std::string normalFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // For example "a/b//" becomes "a/b" and "///" becomes "/"; the size() > 1 test keeps a lone "/"
  // as the root.
  return folder;
}

// NotFound is the same kind statusFromErrno gives for ENOENT.
Status notFound(const std::string& path) { return Status::notFound(path + ": No such file or directory"); }

class MemoryWritableFile final : public WritableFile {
 public:
  // The shared_ptr keeps the map alive for this handle even after the MemoryFileSystem that made
  // it is destroyed.
  MemoryWritableFile(std::shared_ptr<FileMap> files, std::string path)
      : m_files(std::move(files)), m_path(std::move(path)) {}

  // The path is looked up on every call, so bytes always land in whatever the map holds under that
  // path now.
  Status append(std::string_view data) override {
    if (m_closed) return Status::ioError(m_path + ": Bad file descriptor");
    auto it = m_files->find(m_path);
    // The file was removed or renamed while open: the bytes go nowhere, as
    // they would into an unlinked file on disk.
    if (it != m_files->end()) it->second.append(data);
    return Status::ok();
  }
  // There is nothing to make durable in memory.
  Status sync() override { return Status::ok(); }
  Status close() override {
    m_closed = true;
    return Status::ok();
  }

 private:
  std::shared_ptr<FileMap> m_files;
  std::string m_path;
  // Set by close() and checked only by append(); sync() still succeeds after close.
  bool m_closed = false;
};

// Reads and writes whatever the path holds at the moment of the call.
class MemoryRandomAccessFile final : public RandomAccessFile {
 public:
  // access only decides whether writeAt is allowed; openFile has already checked the permission
  // bits.
  MemoryRandomAccessFile(std::shared_ptr<FileMap> files, std::string path, Access access)
      : m_files(std::move(files)), m_path(std::move(path)), m_access(access) {}

  // Returns the count copied, which is fewer than size near the end: a 10-byte file read at offset
  // 8 for 5 bytes gives 2.
  Result<std::size_t> readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    const std::string* bytes = contents();
    if (!bytes) return gone();
    // Needed because std::string::copy throws out_of_range for a position past the end; an offset
    // equal to the size gives 0 either way.
    if (offset >= bytes->size()) return std::size_t{0};
    return bytes->copy(buffer, size, static_cast<std::size_t>(offset));
  }
  // Writing past the end grows the file with zero bytes. For a 4-byte file, 2 bytes written at
  // offset 6 resize it to 8, leaving bytes 4 and 5 as '\0'.
  Status writeAt(std::uint64_t offset, std::string_view data) override {
    if (m_access != Access::ReadWrite) return Status::ioError(m_path + ": Bad file descriptor");
    std::string* bytes = contents();
    if (!bytes) return gone();
    const auto at = static_cast<std::size_t>(offset);
    if (bytes->size() < at + data.size()) bytes->resize(at + data.size(), '\0');
    bytes->replace(at, data.size(), data);
    return Status::ok();
  }
  Status sync() override { return Status::ok(); }
  // Reports the current size under the path, so growth through any handle or putFile shows up.
  Result<std::uint64_t> size() override {
    const std::string* bytes = contents();
    if (!bytes) return gone();
    return static_cast<std::uint64_t>(bytes->size());
  }

 private:
  // Null once the path was removed or renamed away.
  std::string* contents() {
    auto it = m_files->find(m_path);
    return it == m_files->end() ? nullptr : &it->second;
  }
  Status gone() const { return Status::ioError(m_path + ": Stale file handle"); }

  std::shared_ptr<FileMap> m_files;
  std::string m_path;
  Access m_access;
};

}  // namespace

// "/" and "." are seeded so that a top-level absolute path or a bare name (whose parent is ".")
// can be created without createFolders.
MemoryFileSystem::MemoryFileSystem() : m_files(std::make_shared<FileMap>()), m_folders{"/", "."} {}

// The folder test comes first, so a folder path gives "Is a directory" rather than NotFound. A
// file exactly maxBytes long is still returned.
Result<std::string> MemoryFileSystem::readFile(const std::string& path, std::uint64_t maxBytes) {
  if (m_folders.count(normalFolder(path))) return Status::ioError(path + ": Is a directory");
  auto it = m_files->find(path);
  if (it == m_files->end()) return notFound(path);
  if (it->second.size() > maxBytes) return fileTooLarge(path, maxBytes);
  return it->second;
}

// The parent folder must already exist, and the path must not name any file or folder. The file
// starts empty, and its bits are kept as given with no umask.
Result<std::unique_ptr<WritableFile>> MemoryFileSystem::createFile(const std::string& path, std::uint32_t permissions) {
  if (!m_folders.count(normalFolder(parentFolder(path)))) return notFound(path);
  if (exists(path)) return Status::ioError(path + ": File exists");
  (*m_files)[path].clear();
  // Only the low nine permission bits are stored.
  m_permissions[path] = permissions & 0777;
  return std::unique_ptr<WritableFile>(std::make_unique<MemoryWritableFile>(m_files, path));
}

// Write access needs the owner-write bit (0200) of the stored permissions; read access is not
// checked.
Result<std::unique_ptr<RandomAccessFile>> MemoryFileSystem::openFile(const std::string& path, Access access) {
  if (m_folders.count(normalFolder(path))) return Status::ioError(path + ": Is a directory");
  if (!m_files->count(path)) return notFound(path);
  // The dereference relies on the file check just above, which guarantees that permissions()
  // succeeds.
  if (access == Access::ReadWrite && (*permissions(path) & 0200) == 0) {
    return Status::ioError(path + ": Permission denied");
  }
  return std::unique_ptr<RandomAccessFile>(std::make_unique<MemoryRandomAccessFile>(m_files, path, access));
}

// Bits are reported only for paths that hold a file. A file with no stored entry reports
// kPrivateFilePermissions.
Result<std::uint32_t> MemoryFileSystem::permissions(const std::string& path) {
  if (!m_files->count(path)) return notFound(path);
  auto it = m_permissions.find(path);
  return it == m_permissions.end() ? kPrivateFilePermissions : it->second;
}

// Only files are removed. Open handles on the path become stale, since they look it up by name.
Status MemoryFileSystem::removeFile(const std::string& path) {
  if (m_files->erase(path) == 0) return notFound(path);
  m_permissions.erase(path);
  return Status::ok();
}

// An existing file at `to` is replaced, and the permission bits move with the contents. Handles
// open on `from` become stale, and handles on `to` see the new bytes. The steps also work when
// from equals to, because the contents and bits are taken out before erasing and put back
// afterwards.
Status MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = m_files->find(from);
  if (it == m_files->end()) return notFound(from);
  if (!m_folders.count(normalFolder(parentFolder(to)))) return notFound(to);
  std::string contents = std::move(it->second);
  // This must run before the erase, because permissions() returns NotFound once the file has left
  // the map.
  const std::uint32_t bits = *permissions(from);
  m_files->erase(it);
  m_permissions.erase(from);
  (*m_files)[to] = std::move(contents);
  m_permissions[to] = bits;
  return Status::ok();
}

bool MemoryFileSystem::exists(const std::string& path) {
  return m_files->count(path) || m_folders.count(normalFolder(path));
}

Result<std::uint64_t> MemoryFileSystem::fileSize(const std::string& path) {
  auto it = m_files->find(path);
  if (it == m_files->end()) return notFound(path);
  return static_cast<std::uint64_t>(it->second.size());
}

// Every file and folder is scanned and kept when its normalised parent equals the wanted folder.
// Files come first, then subfolders, each in sorted order.
Result<std::vector<FolderEntry>> MemoryFileSystem::listFolder(const std::string& folder) {
  const std::string wanted = normalFolder(folder);
  if (!m_folders.count(wanted)) return notFound(folder);
  std::vector<FolderEntry> entries;
  for (const auto& [path, contents] : *m_files) {
    if (normalFolder(parentFolder(path)) == wanted) entries.push_back({fileNameOf(path), false, true});
  }
  for (const auto& sub : m_folders) {
    // "/" is skipped because its own parent is "/", which would list the root inside itself.
    if (sub != wanted && sub != "/" && normalFolder(parentFolder(sub)) == wanted) {
      entries.push_back({fileNameOf(sub), true});
    }
  }
  return entries;
}

// Walks upward from the deepest level and inserts each one, stopping at "/", "." or an empty name.
// "a/b/c" inserts "a/b/c", "a/b" and "a"; "/x/y" inserts "/x/y" and "/x". A file at any level
// stops the walk, and the levels inserted before it stay.
Status MemoryFileSystem::createFolders(const std::string& folder) {
  std::string path = normalFolder(folder);
  while (!path.empty() && path != "/" && path != ".") {
    if (m_files->count(path)) return Status::ioError(path + ": Not a directory");
    m_folders.insert(path);
    path = parentFolder(path);
  }
  return Status::ok();
}

// Only checks that the folder exists; there is nothing to flush.
Status MemoryFileSystem::syncFolder(const std::string& folder) {
  if (!m_folders.count(normalFolder(folder))) return notFound(folder);
  return Status::ok();
}

// An existing file is overwritten, and its permissions are reset to kPrivateFilePermissions.
void MemoryFileSystem::putFile(const std::string& path, std::string contents) {
  // A test that puts a file below another file gets its failure from the next
  // read or listing; putting files is set-up and reports nothing.
  createFolders(parentFolder(path)).ignoreError();
  (*m_files)[path] = std::move(contents);
  m_permissions[path] = kPrivateFilePermissions;
}

}  // namespace velmora::fs
