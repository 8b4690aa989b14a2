#pragma once
// The rules of the icon palette that need no window: which menu caption a
// library ticks, which bonus sets a program folder offers, and how a library
// name of the program folder is found whatever the case of its letters.

#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/file_system.h"

namespace velmora::tools {

// The libraries the program ships, relative to the program folder.
inline constexpr std::string_view kActivitiesLibrary = "icons/activity.icl";
inline constexpr std::string_view kEventsLibrary = "icons/events.icl";
inline constexpr std::string_view kHolidaysLibrary = "icons/holiday.icl";
inline constexpr std::string_view kMisc1Library = "icons/misc1.icl";
inline constexpr std::string_view kMisc2Library = "icons/misc2.icl";
inline constexpr std::string_view kBonusFolder = "BonusIcons";

// The menu caption, in capitals, that a library's file name ticks: its name
// without folder, cut at the first period, in capitals, with the shipped
// libraries' names mapped to their captions ("HOLIDAY" -> "HOLIDAYS").
std::string tickNameOf(std::string_view path);

// The names (without extension) of the "*.icl" files in the bonus folder of
// the program folder, sorted; empty when the folder is missing.
std::vector<std::string> bonusIconSets(fs::FileSystem& files, const std::string& programDir);

// The file a path names, looking up each name below `programDir` without
// regard to case when the exact one does not exist; the path unchanged when
// nothing matches.
std::string findWithoutCase(fs::FileSystem& files, const std::string& programDir, const std::string& path);

}  // namespace velmora::tools
