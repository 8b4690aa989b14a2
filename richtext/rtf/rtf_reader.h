#pragma once
// TWPRtfReader: reads RTF into a document. It understands what the engine's
// own writer produces plus the common words of other word processors (the
// table in rtf_keywords.cpp); everything else is skipped.
//
// Result codes: 0 success (also for a missing final brace, an unbalanced
// closing brace or a NUL byte, which end reading and keep what was read);
// 2 for a bad \' escape; 7 for a minus sign without digits or an engine
// failure. Text read before a failure stays. A numeric parameter beyond the
// signed 32-bit range is clamped to it.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "richtext/rtf/rtf_keywords.h"
#include "richtext/rtf/text_reader.h"

namespace velmora::rtf {

class TWPRtfReader : public TWPTextReader {
 public:
  // While set, page size, margins, page flags and colours stay as they are.
  bool keepHeader = false;

  enum class Dest : uint8_t {
    Text = 0,
    Skip,
    FontTable,
    ColourTable,
    Picture,
    PictureFile,
    Title,
    Comment,
    Subject,
    Footnote,
    FieldNumber,
    StyleSheet
  };
  enum class Sub : uint8_t { None = 0, Binary, Hex, Quoted };

  static constexpr int kMaxCells = 50;
  static constexpr size_t kMaxGroupDepth = 1024;

  struct CellFormat {
    richtext::TBorder border;
    uint8_t pattern = 0;  // colour indices
    uint8_t back = 0;
    uint8_t shading = 0;
  };
  // Cell definitions of the current row; saved with each group.
  struct TableCells {
    std::array<CellFormat, kMaxCells + 1> cells{};  // one spare for words after the last \cellx
  };

  // The words and data of the picture being read.
  struct PictureData {
    int32_t kind = 0, picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int32_t bits = 1, planes = 1, widthBytes = 0;
    std::vector<uint8_t> bytes;
    int nibble = -1;
    std::string fileName;
  };

  struct GroupState {
    richtext::TAttr attr;
    richtext::TParFormat props;
    int32_t pendingFirstIndent;
    TableCells table;
    Dest dest;
    Sub sub;
    bool tabsInherited;
    bool inTable;
    size_t paragraphsEnded;
  };

 protected:
  const char* wrongArgumentsText() const override;
  void begin() override;
  void parse() override;
  void end() override;

 private:
  // rtf_reader.cpp: bytes, groups, control words, destinations
  void controlWord();
  void appendPlainRun(int first);
  void dispatch(std::string_view word, bool hasParam, int32_t param);
  void changeDestination(Action action);
  void putChar(int c, bool fromKeyword);
  void putText(char c, bool keepLineFeed);
  void pushGroup();
  bool popGroup();
  void takeGroupProperties();
  void rtfCodeByte(int c);
  void hexByte(int c);
  void fontTableChar(char c);
  void colourTableEntryEnd();
  void footnoteChar(char c);
  void styleSheetChar(char c);
  void applyStyle(int32_t number, int depth);
  void startFootnote();
  void applicationObject();

  // rtf_reader_props.cpp: property words
  void property(Action action, std::string_view word, int32_t value);
  void characterProperty(Action action, std::string_view word, int32_t value);
  void styleSheetWord(Action action, std::string_view word, int32_t value);
  bool paragraphProperty(Action action, int32_t value);
  bool borderProperty(Action action, int32_t value);
  bool tableProperty(Action action, int32_t value);
  bool headerProperty(Action action, int32_t value);
  bool sectionProperty(Action action, int32_t value);
  bool pictureProperty(Action action, int32_t value);
  void setInt(int32_t richtext::TParFormat::*field, int32_t value);
  void setAlignment(uint8_t value);
  void setLineMultiple(bool multiple);
  void setBorder(const richtext::TBorder& border);
  void setShading(uint8_t pattern, uint8_t back, uint8_t shading);
  void setTabSet(uint64_t set);
  richtext::TBorder& borderTarget();
  void borderWord(int32_t which, bool forCell);
  bool colourInTable(int32_t index) const;
  void endParagraph();
  void pard();
  void endCell();
  void endRow();

  // rtf_reader_pictures.cpp
  void startPicture();
  void finishPicture();
  void finishPictureFile();
  void insertObjectChar(char code, int32_t number);

  int m_depth = 0;
  bool m_started = false;
  bool m_stop = false;
  std::vector<GroupState> m_stack;
  size_t m_overflow = 0;  // groups opened beyond kMaxGroupDepth
  Dest m_overflowDest = Dest::Text;
  Dest m_dest = Dest::Text;
  Sub m_sub = Sub::None;
  bool m_skipIfUnknown = false;
  int m_hexValue = 0;
  int m_hexDigits = 0;

  richtext::TParFormat m_props;
  int32_t m_pendingFirstIndent = 0;
  bool m_tabsInherited = false;
  size_t m_paragraphsEnded = 0;
  uint8_t m_pendingTabKind = 0;
  bool m_borderFresh = true;

  std::array<int8_t, richtext::kFontCount> m_fontMap{};
  int32_t m_defaultFontNumber = 0;  // \deff: the file's number of the font of text that names none
  uint8_t m_plainFont = 0;          // what \plain and the start of the text use
  uint8_t m_borderSide = 0;         // the side the last border word named
  int32_t m_fontDefining = 0;
  // The character words of the paragraph styles the style sheet defines,
  // given again to text that names a style, after those of its base style.
  struct StyleWord {
    Action action;
    std::string word;
    int32_t value;
  };
  struct StyleDef {
    int32_t base = -1;
    std::vector<StyleWord> words;
  };
  std::unordered_map<int32_t, StyleDef> m_styles;
  StyleDef m_styleDef;  // the style being defined
  int32_t m_styleDefining = 0;
  std::string m_fontName;
  int m_colourIndex = 0;
  bool m_seenTitle = false, m_seenComment = false, m_seenSubject = false;

  bool m_sectionEnded = false;                     // past the first \sect
  richtext::TParagraph* m_sectionStart = nullptr;  // the paragraph a \sect began

  bool m_inTable = false;
  TableCells m_table;
  std::array<int32_t, kMaxCells> m_cellEdges{};
  int m_cellCount = 0;
  int32_t m_maxEdge = 0;
  int32_t m_rowLeft = 0;
  int m_cellIndex = 0;
  int m_shareSum = 0;
  uint8_t m_cellGap = 0;
  bool m_mergePending = false;

  PictureData m_pic;
  int32_t m_objTag = 0, m_objWidth = 0, m_objHeight = 0;

  bool m_rtfCode = false;
  int m_codeMatch = 0;

  int m_footnote = -1;  // index of the footnote being read
  richtext::TLine* m_refLine = nullptr;
  int m_refPos = 0;
};

}  // namespace velmora::rtf
