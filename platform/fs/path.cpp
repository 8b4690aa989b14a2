/*
 * Path helpers and the shared error Statuses used by both file systems; paths are split at the
 * last '/' only, with no further normalising.
 */
#include "platform/fs/file_system.h"

namespace velmora::fs {

Status notARegularFile(const std::string& path) {
  return Status::invalidInput(path + ": not a regular file (a device, a pipe or a socket)");
}

Status fileTooLarge(const std::string& path, std::uint64_t maxBytes) {
  // A maxBytes of 2097152 reads "2 MB"; 1000 or 1572864 read as bytes.
  const bool wholeMegabytes = maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0;
  const std::string limit =
      wholeMegabytes ? std::to_string(maxBytes >> 20) + " MB" : std::to_string(maxBytes) + " bytes";
  return Status::invalidInput(path + ": larger than " + limit + ", too large to read");
}

// "a/b" gives "a", "/a" gives "/", "a" gives ".", and "a/" gives "a".
std::string parentFolder(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string fileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// ("", "x") gives "x", ("/", "x") gives "/x", and ("a", "x") gives "a/x".
std::string joinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace velmora::fs
