#pragma once
// The editor's side of a toolbar click: a button (group, number, kind) or a box
// choice (kind, value) turned into commands on the bound editor.

#include <QString>

#include <functional>

#include "richtext/widgets/editor_binding.h"

namespace velmora::richtext {

// Raises the button of this group and number (a command button springs back;
// Super and Sub push each other out).
using PopButtonUp = std::function<void(int group, int number)>;

// Runs the command of a button that went down (kind 6) or up (kind 7).
// Commands that modify the text do nothing when the editor cannot change;
// Copy, Select All, Hide Selection and Find still work then.
void runButtonCommand(EditorBinding& editor, const PopButtonUp& popUp, int group, int number, int kind);

// Runs a box choice: kind 1 font name, 2 size (the entry's text as a number),
// 3 text colour, 4 background colour (colour indices keep their low four
// bits). Nothing changes when the editor cannot change or the value is not a
// number where one is needed.
void runBoxCommand(EditorBinding& editor, int kind, const QString& value);

}  // namespace velmora::richtext
