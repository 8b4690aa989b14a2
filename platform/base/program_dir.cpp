/*
 * Finds the executable's folder through the /proc/self/exe link, and falls back to the working
 * directory when the link cannot be read.
 */
#include "platform/base/program_dir.h"

#include <filesystem>

namespace velmora::base {

std::string withTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string programDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return withTrailingSlash(std::filesystem::current_path().string());
  return withTrailingSlash(exe.parent_path().string());
}

}  // namespace velmora::base
