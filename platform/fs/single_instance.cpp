/*
 * Takes a non-blocking exclusive flock on the lock file in programDir and keeps that descriptor
 * open for the rest of the process.
 */
#include "platform/fs/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::fs {

bool AlreadyRunning(const std::string& programDir) {
  // The held descriptor is never closed, so the lock lasts until the process ends.
  static int heldLock = -1;
  if (heldLock >= 0) return false;  // this process is the running instance
  const std::string path = programDir + kInstanceLockName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock file that cannot be opened never blocks the program.
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    heldLock = fd;
    return false;
  }
  // Only EWOULDBLOCK means another holder; any other flock error returns false.
  const bool busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

}  // namespace velmora::fs
