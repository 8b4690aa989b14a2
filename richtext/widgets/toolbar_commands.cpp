/*
 * Turns a toolbar button event or a box choice into calls on the editor binding. runButtonCommand
 * filters the event kind and hands each group to a helper keyed on the button number. Those
 * helpers call popUp to raise a button that should not stay pressed. runBoxCommand handles the
 * font-name, size and colour boxes on its own. No state is kept between calls.
 */
#include "richtext/widgets/toolbar_commands.h"

#include "richtext/widgets/toolbar_buttons.h"

namespace velmora::richtext {
namespace {

// Style buttons: the bit each number sets when down and clears when up.
uint32_t styleBitOf(int number) {
  switch (number) {
    case 2: return kStyleBold;
    case 3: return kStyleItalic;
    case 4: return kStyleUnderline;
    case 5: return kStyleDoubleUnderline;
    case 6: return kStyleStrikeout;
    case 7: return kStyleSuperscript;
    case 8: return kStyleSubscript;
    case 9: return kStyleHidden;
    case 19: return kStyleRtfCode;
    default: return 0;
  }
}

void runStyleCommand(EditorBinding& editor, const PopButtonUp& popUp, int number, bool down) {
  // Normal acts only on press, clearing kNormalClearsStyles; its release does nothing.
  if (number == 1) {
    if (down) editor.changeStyle(0, kNormalClearsStyles);
    return;
  }
  const uint32_t bit = styleBitOf(number);
  if (bit == 0) return;
  // Going by these calls, changeStyle takes the bits to set and then the bits to clear. A release
  // clears the button's bit, even for hidden.
  if (!down) {
    editor.changeStyle(0, bit);
    return;
  }
  if (bit == kStyleSuperscript) {
    // Superscript (7) and subscript (8) exclude each other: pressing one raises the other's button
    // and clears its bit.
    popUp(kGroupStyle, 8);
    editor.changeStyle(kStyleSuperscript, kStyleSubscript);
  } else if (bit == kStyleSubscript) {
    popUp(kGroupStyle, 7);
    editor.changeStyle(kStyleSubscript, kStyleSuperscript);
  } else if (bit == kStyleHidden) {
    // Hidden toggles: the bit at the caret decides which way.
    const bool hidden = editor.caretFormat().style & kStyleHidden;
    editor.changeStyle(hidden ? 0 : kStyleHidden, hidden ? kStyleHidden : 0);
  } else {
    editor.changeStyle(bit, 0);
  }
}

void runAlignCommand(EditorBinding& editor, int number) {
  switch (number) {
    case 1: editor.setAlignment(ParAlignment::Left); break;
    case 2: editor.setAlignment(ParAlignment::Right); break;
    case 3: editor.setAlignment(ParAlignment::Justified); break;
    case 4: editor.setAlignment(ParAlignment::Centred); break;
    default: break;
  }
}

void runEditCommand(EditorBinding& editor, const PopButtonUp& popUp, int number, bool down) {
  if (number == 4) {  // Select All stays down while everything is selected
    // Releasing Select All hides the selection.
    down ? editor.selectAll() : editor.hideSelection();
    return;
  }
  // Hide selection acts on both press and release and pops up each time.
  if (number == 5) {
    // Without a selection the button is disabled; it springs back so it
    // does not sit there pressed.
    editor.hideSelection();
    popUp(kGroupEdit, number);
    return;
  }
  if (!down) return;
  switch (number) {
    case 1: editor.copy(); break;
    case 2:
      if (editor.canChange()) editor.cut();
      break;
    case 3:
      if (editor.canChange()) editor.paste();
      break;
    case 6: editor.showFindDialog(); break;
    case 7:
      if (!editor.isReadOnly()) editor.showReplaceDialog();
      break;
    case 8:
      if (!editor.isReadOnly()) editor.startSpellCheck();
      break;
    default: return;
  }
  // Reached after each break, so the button pops up even when canChange or isReadOnly skipped the
  // action. Unknown numbers return before this and stay down.
  popUp(kGroupEdit, number);
}

void runFileOrPrintCommand(EditorBinding& editor, const PopButtonUp& popUp, int group, int number) {
  if (group == kGroupFile) {
    // File numbers 1 and 2 reach the plain return, so they do nothing here and are not popped.
    if (number == 3)
      editor.openFile();
    else if (number == 4)
      editor.saveFile();
    else if (number == 5)
      editor.closeFile();
    else
      return;
  } else {
    if (number == 1)
      editor.print();
    else if (number == 2)
      editor.printSetup();
    else
      return;
  }
  popUp(group, number);
}

}  // namespace

void runButtonCommand(EditorBinding& editor, const PopButtonUp& popUp, int group, int number, int kind) {
  const bool down = kind == kKindButtonDown;
  // Kinds other than press and release, such as box kinds 1 to 4, are ignored.
  if (!down && kind != kKindButtonUp) return;
  switch (group) {
    case kGroupStyle:
      // Releases also pass through canChange, so a release while changes are refused leaves the
      // style bit set.
      if (editor.canChange()) runStyleCommand(editor, popUp, number, down);
      break;
    case kGroupAlign:
      // Alignment acts only on press and is never popped, so the chosen button stays down.
      if (down && editor.canChange()) runAlignCommand(editor, number);
      break;
    case kGroupEdit: runEditCommand(editor, popUp, number, down); break;
    case kGroupFile:
    case kGroupPrint:
      if (down) runFileOrPrintCommand(editor, popUp, group, number);
      break;
    default: break;  // database buttons and unknown groups: only the owner's event sees them
  }
}

void runBoxCommand(EditorBinding& editor, int kind, const QString& value) {
  if (!editor.canChange()) return;
  if (kind == kKindFontName) {
    // The name is trimmed and cut to 31 characters; a blank entry changes nothing.
    const QString name = value.trimmed().left(31);
    if (!name.isEmpty()) editor.applyFontName(name);
    return;
  }
  bool ok = false;
  const int number = value.trimmed().toInt(&ok);
  // Input that is not a whole number after trimming changes nothing.
  if (!ok) return;
  switch (kind) {
    case kKindFontSize:
      // A typed size outside what the attribute record holds is ignored.
      if (number > 0 && number <= 255) editor.applyFontSize(number);
      break;
    // Only the low four bits are kept, so 18 becomes 2.
    case kKindTextColour: editor.applyTextColour(number & 0x0F); break;
    case kKindBackColour: editor.applyBackColour(number & 0x0F); break;
    default: break;
  }
}

}  // namespace velmora::richtext
