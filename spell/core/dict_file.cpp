/*
 * Implements DictFile over a POSIX descriptor. m_fd is -1 when closed; the object owns the
 * descriptor and closes it, and moving hands it over. Reads and writes use pread and pwrite at
 * explicit offsets, so no file position is shared between calls. Both loops retry on EINTR and
 * continue after short transfers.
 */
#include "spell/core/dict_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velmora::spell {

DictFile::~DictFile() { close(); }

// The moved-from object is left at -1, so its destructor closes nothing.
DictFile::DictFile(DictFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DictFile& DictFile::operator=(DictFile&& other) noexcept {
  // Without this guard, a self-move would close the descriptor it is about to keep.
  if (this != &other) {
    close();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

bool DictFile::open(const std::string& path, Mode mode) {
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
  }
  // O_NONBLOCK and the check after it: a pipe must not keep the caller waiting
  // and a device is no dictionary.
  m_fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY);
  struct stat info {};
  // A failed fstat or a file that is not regular closes the descriptor again, so open returns
  // false.
  if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) close();
  return m_fd >= 0;
}

void DictFile::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

size_t DictFile::readAt(uint64_t offset, void* buffer, size_t size) const {
  if (m_fd < 0) return 0;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(m_fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes means end of file, and any other error also stops the loop; the caller gets the
    // short count.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool DictFile::writeAt(uint64_t offset, const void* buffer, size_t size) {
  if (m_fd < 0) return false;
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(m_fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure, so the loop cannot spin forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DictFile::sync() { return m_fd >= 0 && ::fdatasync(m_fd) == 0; }

uint64_t DictFile::size() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace velmora::spell
