#pragma once
// A stand-in editor for the toolbar and ruler tests: a line of characters
// with attributes, a caret, a selection, one paragraph's alignment, indents
// and tab stops, and counters for the commands the bars send.

#include <algorithm>
#include <string>
#include <vector>

#include "richtext/widgets/editor_binding.h"

namespace velmora::richtext::testing {

struct FakeChar {
  uint32_t style = 0;
  int size = 10;
  int textColour = 0;
  int backColour = 0;
  QString font = QStringLiteral("Arial");
};

struct IndentCall {
  int32_t first, left, right;
  bool live;
};

class FakeEditor : public EditorBinding {
 public:
  std::vector<FakeChar> chars = std::vector<FakeChar>(11);
  FakeChar input;
  int selStart = 0, selEnd = 0;  // [selStart, selEnd)
  bool readOnly = false;
  ParAlignment alignment = ParAlignment::Left;
  RulerState ruler;
  std::vector<IndentCall> indentCalls;
  std::vector<std::string> log;  // commands in the order they arrived
  int changes = 0;               // change notifications raised
  bool gridInches = false;

  // --- moves made by the "user" in the editor ---
  void moveCaret(int pos) {
    selStart = selEnd = pos;
    if (pos > 0) input = chars[static_cast<size_t>(pos - 1)];
    notifyStateChanged();
  }
  void select(int from, int to) {
    selStart = from;
    selEnd = to;
    notifyStateChanged();
  }
  void stateChanged() { notifyStateChanged(); }
  int count(const std::string& command) const { return static_cast<int>(std::count(log.begin(), log.end(), command)); }

  // --- EditorBinding ---
  CaretFormat caretFormat() const override {
    const FakeChar& c = hasSelection() ? chars[static_cast<size_t>(selStart)] : input;
    return {c.font, c.size, c.style, c.textColour, c.backColour, alignment};
  }
  bool isReadOnly() const override { return readOnly; }
  bool canChange() const override { return !readOnly; }
  bool hasSelection() const override { return selEnd > selStart; }
  bool allSelected() const override { return selStart == 0 && selEnd == static_cast<int>(chars.size()); }
  RulerState rulerState() const override { return ruler; }

  void changeStyle(uint32_t set, uint32_t clear) override {
    // Applied literally (no super/subscript rule of its own), so the tests
    // see what the toolbar asks for.
    forTarget([&](FakeChar& c) { c.style = (c.style & ~clear) | set; });
  }
  void applyFontName(const QString& name) override {
    forTarget([&](FakeChar& c) { c.font = name; });
  }
  void applyFontSize(int points) override {
    forTarget([&](FakeChar& c) { c.size = points; });
  }
  void applyTextColour(int index) override {
    forTarget([&](FakeChar& c) { c.textColour = index; });
  }
  void applyBackColour(int index) override {
    forTarget([&](FakeChar& c) { c.backColour = index; });
  }
  void setAlignment(ParAlignment a) override {
    alignment = a;
    changed();
  }

  void copy() override { log.push_back("copy"); }
  void cut() override { log.push_back("cut"); }
  void paste() override { log.push_back("paste"); }
  void selectAll() override { select(0, static_cast<int>(chars.size())); }
  void hideSelection() override { select(selEnd, selEnd); }
  void showFindDialog() override { log.push_back("find"); }
  void showReplaceDialog() override { log.push_back("replace"); }
  void startSpellCheck() override { log.push_back("spell"); }
  void takeFocus() override { log.push_back("focus"); }

  void setIndents(int32_t first, int32_t left, int32_t right, bool live) override {
    indentCalls.push_back({first, left, right, live});
    ruler.firstIndent = first;
    ruler.leftIndent = left;
    ruler.rightIndent = right;
    if (!live) ++changes;
    notifyStateChanged();
  }
  void addTab(int32_t twips, TabStopKind kind) override {
    ruler.tabs.push_back({twips, kind});
    notifyStateChanged();
  }
  void setGridInches(bool inches) override { gridInches = inches; }
  void removeTab(const TabStop& stop) override {
    std::erase(ruler.tabs, stop);
    notifyStateChanged();
  }

 private:
  // Applies a format change to the selection or the input attribute, followed
  // by a change notification. It does not refuse when read-only, so the tests
  // see whether the toolbar itself holds a refused command back.
  template <typename F>
  void forTarget(F apply) {
    if (hasSelection()) {
      for (int i = selStart; i < selEnd; ++i) apply(chars[static_cast<size_t>(i)]);
    } else {
      apply(input);
    }
    changed();
  }
  void changed() {
    ++changes;
    notifyStateChanged();
  }
};

}  // namespace velmora::richtext::testing
