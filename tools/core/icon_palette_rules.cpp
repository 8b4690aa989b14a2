/*
 * Carries out the icon palette's window-free rules by comparing names in capitals. tickNameOf maps
 * a library path to a menu caption, and bonusIconSets lists the .icl files of the bonus folder.
 * findWithoutCase walks a path below the program folder one name at a time, matching each name
 * against a folder listing.
 */
#include "tools/core/icon_palette_rules.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace velmora::tools {
namespace {

std::string upper(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : result) c = char(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// More than four characters are needed, so a file named just ".icl" is not a set.
bool endsWithIcl(std::string_view name) { return name.size() > 4 && upper(name.substr(name.size() - 4)) == ".ICL"; }

}  // namespace

std::string tickNameOf(std::string_view path) {
  const std::string name = upper(fs::fileNameOf(path));
  // The name is cut at the first period, so "Sea.Shells.icl" gives "SEA"; a name with no period is
  // kept whole.
  const std::string stem = name.substr(0, name.find('.'));
  static const std::pair<const char*, const char*> kCaptions[] = {{"ACTIVITY", "ACTIVITIES"},
                                                                  {"HOLIDAY", "HOLIDAYS"},
                                                                  {"MISC1", "MISCELLANEOUS #1"},
                                                                  {"MISC2", "MISCELLANEOUS #2"}};
  for (const auto& [file, caption] : kCaptions)
    if (stem == file) return caption;
  // Other stems are returned as they are, so "holidays.icl" already reads "HOLIDAYS".
  return stem;
}

std::vector<std::string> bonusIconSets(fs::FileSystem& files, const std::string& programDir) {
  std::vector<std::string> sets;
  auto entries = files.listFolder(fs::joinPath(programDir, kBonusFolder));
  if (!entries) return sets;
  for (const fs::FolderEntry& entry : *entries)
    if (entry.isFile && endsWithIcl(entry.name)) sets.push_back(entry.name.substr(0, entry.name.size() - 4));
  // Byte order puts capitals first, giving "Beach", "Zoo", "autumn".
  std::sort(sets.begin(), sets.end());
  return sets;
}

std::string findWithoutCase(fs::FileSystem& files, const std::string& programDir, const std::string& path) {
  // An existing path, or one that does not start with programDir byte for byte, is returned as
  // given.
  if (files.exists(path) || path.compare(0, programDir.size(), programDir) != 0) return path;
  std::string found = programDir;
  std::string_view rest = std::string_view(path).substr(programDir.size());
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    auto entries = files.listFolder(found);
    if (!entries) return path;
    // The first entry in listing order that matches without regard to case is taken.
    const auto match = std::find_if(entries->begin(), entries->end(),
                                    [&](const fs::FolderEntry& e) { return upper(e.name) == upper(name); });
    // Any name without a match, like a folder that cannot be listed, gives back the original path
    // rather than a partial one.
    if (match == entries->end()) return path;
    found = fs::joinPath(found, match->name);
  }
  return found;
}

}  // namespace velmora::tools
