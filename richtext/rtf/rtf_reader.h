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
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/code_page.h"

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
    uint8_t unicodeSkip;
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
  void footnoteChar(richtext::TChar c);
  void styleSheetChar(char c);
  void applyStyle(int32_t number, int depth);
  void startFootnote();
  void applicationObject();

  // rtf_reader_unicode.cpp: \u, \uc, \ansicpg and the fonts' \fcharset
  bool unicodeProperty(Action action, int32_t value);
  void unicodeWord(int32_t value);
  // Takes one fallback character when some are still to be skipped.
  bool skipsFallback() {
    if (m_fallbackLeft == 0) return false;
    --m_fallbackLeft;
    return true;
  }
  void textByte(unsigned char byte);
  void putCodePoint(richtext::TChar c);
  void flushDecoder() {
    if (m_decoder) drainDecoder();
  }
  void drainDecoder();
  int codePageOfText() const;
  void fontDefined(int index);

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
  void insertObjectChar(richtext::TChar code, int32_t number);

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

  // \uN is followed by \ucN fallback characters that are skipped; a \'hh
  // byte is decoded in the code page of the font in force, else of \ansicpg.
  uint8_t m_unicodeSkip = 1;
  int m_fallbackLeft = 0;
  char16_t m_highSurrogate = 0;
  int m_documentCodePage = 1252;
  int32_t m_definingCharset = -1;
  std::array<int, richtext::kFontCount> m_fontCodePage{};  // 0: the document's
  std::unique_ptr<base::CodePageDecoder> m_decoder;
  std::u32string m_decoded;

  int m_footnote = -1;  // index of the footnote being read
  richtext::TLine* m_refLine = nullptr;
  int m_refPos = 0;
};

}  // namespace velmora::rtf
