#pragma once
// The diary window's menu bar, entry by entry, in display order.

#include <span>

namespace velmora::app {

struct MenuEntry {
  const char* menu;  // caption of the menu the entry belongs to
  const char* caption;
  const char* shortcut;  // QKeySequence text, empty for none
  const char* handler;   // the window's handler; also the action's object name
  bool separatorAfter;
  bool checked;  // a check item, checked at start
};

std::span<const MenuEntry> mainMenuEntries();

}  // namespace velmora::app
