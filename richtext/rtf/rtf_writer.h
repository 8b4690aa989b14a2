#pragma once
// TWPRTFWriter: writes a document as RTF, the form in which every diary
// entry is stored. Paragraph properties are written only where they differ
// from those in force; groups (body, tab, row, border, shading) carry them.

#include <cstdint>
#include <string>
#include <vector>

#include "richtext/rtf/text_writer.h"

namespace velmora::rtf {

// The words that follow a border side word: its line style and, where the
// design's single width word would not reach it, the width.
std::string sideLine(const richtext::TBorder& b);

class TWPRTFWriter : public TWPTextWriter {
 protected:
  void start() override;
  void paragraphStart(const richtext::TParagraph& par) override;
  void characters(const richtext::TParagraph& par, const richtext::TLine& line, int from, int to) override;
  void paragraphEnd(const richtext::TParagraph& par, bool last) override;
  void documentEnd() override;

 private:
  enum class GroupKind : uint8_t { Body = 0, Tab = 1, Row = 2, Border = 3, Shading = 4 };
  struct ParState {
    uint8_t alignment = 0;
    int32_t firstIndent = 0, leftIndent = 0, rightIndent = 0;
    int32_t spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
    bool lineMultiple = false;
    richtext::TBorder border;
    uint64_t tabSet = 0;
  };
  struct Group {
    GroupKind kind;
    ParState inForce;
  };

  // rtf_writer.cpp
  void writeFontTable();
  void writeColourTable();
  void writeInfo();
  void closeGroups(const richtext::TParagraph& par);
  // The last paragraph, not a cell, with nothing the reader would keep.
  bool isEmptyLast(const richtext::TParagraph& par) const;
  bool hasGroup(GroupKind kind) const;
  void openGroup(GroupKind kind);
  void closeDownTo(GroupKind kind);
  ParState& inForce() { return m_groups.back().inForce; }
  static bool writesBorder(const richtext::TBorder& b, bool forCell = false);
  void writeBorderGroup(const richtext::TBorder& b);
  void writeShading(const richtext::TParagraph& par);
  static bool writesBackColour(const richtext::TParFormat& par);
  void writeTabs(uint64_t tabSet);
  void writeCellTabs(uint64_t tabSet);
  void writeParagraphState(const richtext::TParagraph& par);

  // rtf_writer_rows.cpp
  // The cell is the last of its row: its flags say so, or no cell of the
  // same row follows.
  static bool endsRow(const richtext::TParagraph& cell);
  // The words of the definition of the row that starts at `first`, from
  // \trowd to its last \cellx (at most 50 cells).
  std::string rowDefinition(const richtext::TParagraph& first) const;
  void openRow(const richtext::TParagraph& par);

  // rtf_writer_runs.cpp
  bool leavesNothing(richtext::TChar c, const richtext::TAttr& a) const;
  void runHeader(const richtext::TAttr& a);
  // Document text, and names and titles (code page 1252 bytes).
  void text(const richtext::TChar* s, int n, bool rtfCode);
  void text(const std::string& cp1252);
  void textByte(unsigned char c, bool rtfCode);
  void unicodeWord(char32_t unit);
  void object(richtext::TChar code, const richtext::TAttr& a);
  void picture(const richtext::TWPObject& obj);
  void footnote(richtext::TChar ref, const richtext::TAttr& a);
  void hex(const uint8_t* data, size_t size);

  std::vector<Group> m_groups;
  std::string m_lastRow;  // the definition of the row group last opened
  bool m_prevRtfCode = false;
  bool m_prevHidden = false;
  bool m_runOpen = false;  // text may follow without a header when its format is m_runAttr's
  richtext::TAttr m_runAttr;
};

}  // namespace velmora::rtf
