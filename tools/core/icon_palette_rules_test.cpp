/*
 * Checks the icon palette rules on in-memory file systems: the captions tickNameOf gives, which
 * entries of the bonus folder count as sets and in what order, and when findWithoutCase changes a
 * path.
 */
#include "tools/core/icon_palette_rules.h"

#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"

namespace velmora::tools {
namespace {

// Creates an empty file with its parent folders; a failed ASSERT here ends only this helper.
void touch(fs::FileSystem& files, const std::string& path) {
  ASSERT_OK(files.createFolders(fs::parentFolder(path)));
  auto out = files.createFile(path, 0600);
  ASSERT_OK(out);
  ASSERT_OK((*out)->close());
}

TEST(IconPaletteRulesTest, TickNames) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/p/icons/activity.icl", "ACTIVITIES"},
      {"/p/icons/events.icl", "EVENTS"},
      {"/p/BonusIcons/Holiday.icl", "HOLIDAYS"},
      {"/p/icons/Misc1.ICL", "MISCELLANEOUS #1"},
      {"/p/icons/misc2.icl", "MISCELLANEOUS #2"},
      {"/x/Sea.Shells.icl", "SEA"},
      {"/x/holidays.icl", "HOLIDAYS"},
      {"/x/no_extension", "NO_EXTENSION"},
  };
  for (const auto& c : cases) EXPECT_EQ(tickNameOf(c.path), c.name) << c.path;
}

TEST(IconPaletteRulesTest, BonusSetsAreTheIclFilesSortedByName) {
  fs::MemoryFileSystem files;
  EXPECT_TRUE(bonusIconSets(files, "/p/").empty());
  for (const char* name : {"Zoo.icl", "autumn.ICL", "notes.txt", "Beach.icl"})
    touch(files, std::string("/p/BonusIcons/") + name);
  // A folder named like a library must not count as a set.
  ASSERT_OK(files.createFolders("/p/BonusIcons/folder.icl"));
  EXPECT_EQ(bonusIconSets(files, "/p/"), (std::vector<std::string>{"Beach", "Zoo", "autumn"}));
}

TEST(IconPaletteRulesTest, NamesOfTheProgramFolderAreFoundWithoutCase) {
  fs::MemoryFileSystem files;
  touch(files, "/p/icons/misc1.icl");
  EXPECT_EQ(findWithoutCase(files, "/p/", "/p/ICONS/Misc1.icl"), "/p/icons/misc1.icl");
  EXPECT_EQ(findWithoutCase(files, "/p/", "/p/icons/misc1.icl"), "/p/icons/misc1.icl");
  // When no name matches, the path stays as it is.
  EXPECT_EQ(findWithoutCase(files, "/p/", "/p/icons/none.icl"), "/p/icons/none.icl");
  // Paths outside the program folder are never looked up.
  EXPECT_EQ(findWithoutCase(files, "/p/", "/elsewhere/MISC1.ICL"), "/elsewhere/MISC1.ICL");
}

}  // namespace
}  // namespace velmora::tools
