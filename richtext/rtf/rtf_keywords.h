#pragma once
// The RTF control words the reader understands: one row per word, searched in
// order by exact, case-sensitive comparison; the first match wins.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::rtf {

enum class KeywordKind : uint8_t { Character, Destination, Property, Special };

enum class Action : uint8_t {
  // character
  CharLineBreak,
  CharTab,
  CharQuote,
  CharLiteral,
  CharIgnore,
  CharUnicode,
  CharTypographic,  // a character other writers name by a word of its own
  // destination
  DestFontTable,
  DestColourTable,
  DestPicture,
  DestPictureFile,
  DestTitle,
  DestComment,
  DestSubject,
  DestFootnote,
  DestField,
  DestStyleSheet,
  DestSkip,
  // special
  SpecBin,
  SpecStar,
  SpecHex,
  // property: characters
  Plain,
  ParagraphStyle,
  StyleBasedOn,
  StyleBit,
  Super,
  NoSuperSub,
  InsertPoint,
  AutoText,
  RtfCode,
  Font,
  DefaultFont,
  FontSize,
  TextColour,
  BackColour,
  // property: paragraphs
  Par,
  Pard,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  LineSpacing,
  LineMultiple,
  Align,
  PageBreak,
  Keep,
  Tab,
  TabKind,
  // property: page
  PaperWidth,
  PaperHeight,
  MarginLeft,
  MarginRight,
  MarginTop,
  MarginBottom,
  FacingPages,
  Landscape,
  // property: sections; the first section's page is the document's
  SectionEnd,
  SectionBreakNone,
  SectionPaperWidth,
  SectionPaperHeight,
  SectionMarginLeft,
  SectionMarginRight,
  SectionMarginTop,
  SectionMarginBottom,
  SectionLandscape,
  Ignored,
  // property: borders and shading
  Border,
  CellBorder,
  BorderWidth,
  BorderSpacing,
  BorderColour,
  Shading,
  PatternColour,
  CellPatternColour,
  PatternBack,
  CellPatternBack,
  // property: tables
  RowDefine,
  RowGap,
  RowLeft,
  CellRight,
  CellMerge,
  InTable,
  Cell,
  Row,
  // property: colour table
  Red,
  Green,
  Blue,
  // property: pictures and objects
  PicKind,
  PicWidth,
  PicHeight,
  PicGoalWidth,
  PicGoalHeight,
  PicScaleX,
  PicScaleY,
  BitsPerPixel,
  Planes,
  WidthBytes,
  ObjectTag,
  ObjectWidth,
  ObjectHeight,
  FootnoteNumber,
  // property: characters beyond the Western code page
  UnicodeSkip,
  AnsiCodePage,
  FontCharset,
};

struct Keyword {
  std::string_view word;
  int32_t defaultValue;
  bool useDefault;  // the parameter is ignored and the default used always
  KeywordKind kind;
  Action action;
};

std::span<const Keyword> keywordTable();
// The first row for the word, or nullptr.
const Keyword* findKeyword(std::string_view word);

// Picture kinds set by \wbitmap, \dibitmap and \wmetafile (PicKind values).
inline constexpr int32_t kPicDeviceBitmap = 1;
inline constexpr int32_t kPicDib = 2;
inline constexpr int32_t kPicMetafile = 3;
inline constexpr int32_t kPicPng = 4;
inline constexpr int32_t kPicJpeg = 5;
inline constexpr int32_t kPicEmf = 6;  // kept as data, like every kind below
inline constexpr int32_t kPicMacPict = 7;

// Border words (Action::Border values) beyond the sides and styles of the
// engine's own writer.
inline constexpr int32_t kBorderWordHairline = 7;
inline constexpr int32_t kBorderWordBar = 8;
inline constexpr int32_t kBorderWordNone = 10;
inline constexpr int32_t kBorderWordPlain = 11;
inline constexpr int32_t kBorderWordThick = 12;

}  // namespace velmora::rtf
