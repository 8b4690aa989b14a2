/*
 * Maps RTF control words to how the reader treats them. A constant table gives each word its kind,
 * its action and a default value. A hash index built over that table finds a word by its exact,
 * case-sensitive spelling. The reader's dispatch passes each scanned word to findKeyword and then
 * branches on the row's kind and action. It uses the row's default when the word has no digits or
 * the row sets useDefault. The index is built once, on the first lookup, in row order, so the
 * first row of a repeated word is the one found.
 */
#include "richtext/rtf/rtf_keywords.h"

#include <array>

namespace velmora::rtf {

namespace {

using K = KeywordKind;
using A = Action;

// Rows are matched by word alone, and kind and action choose the branch in dispatch. With
// useDefault false, the value is the fallback for a word written without digits, so "\fs" gives
// 100 and "\fs24" gives 24. With useDefault true, the written number is dropped, so "\qc5" still
// gives 2. CharLiteral and CharTypographic rows use the value as the character itself. A word
// listed twice, as "pict" and "tab" are, resolves only to its earlier row.
constexpr std::array kTable = {
    Keyword{"plain", 0, false, K::Property, A::Plain},
    Keyword{"b", 1, false, K::Property, A::StyleBit},
    Keyword{"i", 1, false, K::Property, A::StyleBit},
    Keyword{"ul", 1, false, K::Property, A::StyleBit},
    Keyword{"strike", 1, false, K::Property, A::StyleBit},
    Keyword{"uldb", 1, false, K::Property, A::StyleBit},
    Keyword{"shad", 1, false, K::Property, A::StyleBit},
    Keyword{"v", 1, false, K::Property, A::StyleBit},
    Keyword{"sub", 1, false, K::Property, A::StyleBit},
    Keyword{"super", 1, false, K::Property, A::Super},
    Keyword{"nosupersub", 1, false, K::Property, A::NoSuperSub},
    Keyword{"inspnt", 0, false, K::Property, A::InsertPoint},
    Keyword{"inaut", 1, false, K::Property, A::AutoText},
    Keyword{"wprtf", 1, false, K::Property, A::RtfCode},
    Keyword{"f", 0, false, K::Property, A::Font},
    Keyword{"fs", 100, false, K::Property, A::FontSize},
    Keyword{"cf", 0, false, K::Property, A::TextColour},
    Keyword{"cb", 0, false, K::Property, A::BackColour},
    Keyword{"s", 0, false, K::Property, A::ParagraphStyle},
    Keyword{"sbasedon", 0, false, K::Property, A::StyleBasedOn},
    Keyword{"stylesheet", 0, false, K::Destination, A::DestStyleSheet},
    Keyword{"chcbpat", 0, false, K::Property, A::BackColour},
    Keyword{"highlight", 0, false, K::Property, A::BackColour},
    Keyword{"deff", 0, false, K::Property, A::DefaultFont},
    Keyword{"slmult", 0, false, K::Property, A::LineMultiple},
    Keyword{"par", 0, false, K::Property, A::Par},
    Keyword{"pard", 0, false, K::Property, A::Pard},
    Keyword{"li", 0, false, K::Property, A::LeftIndent},
    Keyword{"ri", 0, false, K::Property, A::RightIndent},
    Keyword{"fi", 0, false, K::Property, A::FirstIndent},
    Keyword{"sb", 0, false, K::Property, A::SpaceBefore},
    Keyword{"sa", 0, false, K::Property, A::SpaceAfter},
    Keyword{"sl", 0, false, K::Property, A::LineSpacing},
    Keyword{"ql", 0, true, K::Property, A::Align},
    Keyword{"qr", 1, true, K::Property, A::Align},
    Keyword{"qc", 2, true, K::Property, A::Align},
    Keyword{"qj", 3, true, K::Property, A::Align},
    Keyword{"page", 0, false, K::Property, A::PageBreak},
    Keyword{"keep", 1, true, K::Property, A::Keep},
    Keyword{"keepn", 1, true, K::Property, A::Keep},
    Keyword{"tx", 0, false, K::Property, A::Tab},
    Keyword{"tqr", 1, false, K::Property, A::TabKind},
    Keyword{"tqc", 2, false, K::Property, A::TabKind},
    Keyword{"tqdec", 3, false, K::Property, A::TabKind},
    Keyword{"paperw", 12240, false, K::Property, A::PaperWidth},
    Keyword{"paperh", 15480, false, K::Property, A::PaperHeight},
    Keyword{"margl", 1800, false, K::Property, A::MarginLeft},
    Keyword{"margr", 1800, false, K::Property, A::MarginRight},
    Keyword{"margt", 1440, false, K::Property, A::MarginTop},
    Keyword{"margb", 1440, false, K::Property, A::MarginBottom},
    Keyword{"facingp", 1, true, K::Property, A::FacingPages},
    Keyword{"landscape", 1, true, K::Property, A::Landscape},
    Keyword{"sect", 0, false, K::Property, A::SectionEnd},
    Keyword{"pgwsxn", 12240, false, K::Property, A::SectionPaperWidth},
    Keyword{"pghsxn", 15840, false, K::Property, A::SectionPaperHeight},
    Keyword{"marglsxn", 1800, false, K::Property, A::SectionMarginLeft},
    Keyword{"margrsxn", 1800, false, K::Property, A::SectionMarginRight},
    Keyword{"margtsxn", 1440, false, K::Property, A::SectionMarginTop},
    Keyword{"margbsxn", 1440, false, K::Property, A::SectionMarginBottom},
    Keyword{"lndscpsxn", 1, true, K::Property, A::SectionLandscape},
    Keyword{"cols", 1, false, K::Property, A::Ignored},
    Keyword{"pgnx", 0, false, K::Property, A::Ignored},
    Keyword{"pgny", 0, false, K::Property, A::Ignored},
    Keyword{"pgnstart", 1, false, K::Property, A::Ignored},
    Keyword{"sbknone", 0, false, K::Property, A::SectionBreakNone},
    Keyword{"sbkcol", 1, false, K::Property, A::Ignored},
    Keyword{"sbkeven", 2, false, K::Property, A::Ignored},
    Keyword{"sbkodd", 3, false, K::Property, A::Ignored},
    Keyword{"sbkpage", 4, false, K::Property, A::Ignored},
    Keyword{"pgndec", 1, false, K::Property, A::Ignored},
    Keyword{"pgnucrm", 2, false, K::Property, A::Ignored},
    Keyword{"pgnlcrm", 3, false, K::Property, A::Ignored},
    Keyword{"pgnucltr", 4, false, K::Property, A::Ignored},
    Keyword{"pgnlcltr", 5, false, K::Property, A::Ignored},
    Keyword{"box", 0, true, K::Property, A::Border},
    Keyword{"brdrt", 1, true, K::Property, A::Border},
    Keyword{"brdrl", 2, true, K::Property, A::Border},
    Keyword{"brdrb", 3, true, K::Property, A::Border},
    Keyword{"brdrr", 4, true, K::Property, A::Border},
    Keyword{"brdrdb", 5, true, K::Property, A::Border},
    Keyword{"brdrdot", 6, true, K::Property, A::Border},
    Keyword{"brdrtablin", 9, true, K::Property, A::Border},
    Keyword{"brdrhair", kBorderWordHairline, true, K::Property, A::Border},
    Keyword{"brdrbar", kBorderWordBar, true, K::Property, A::Border},
    Keyword{"brdrnone", kBorderWordNone, true, K::Property, A::Border},
    Keyword{"brdrs", kBorderWordPlain, true, K::Property, A::Border},
    Keyword{"brdrth", kBorderWordThick, true, K::Property, A::Border},
    Keyword{"brdrdash", 6, true, K::Property, A::Border},
    Keyword{"clbrdrt", 1, true, K::Property, A::CellBorder},
    Keyword{"clbrdrl", 2, true, K::Property, A::CellBorder},
    Keyword{"clbrdrb", 3, true, K::Property, A::CellBorder},
    Keyword{"clbrdrr", 4, true, K::Property, A::CellBorder},
    Keyword{"brdrw", 0, false, K::Property, A::BorderWidth},
    Keyword{"brsp", 0, false, K::Property, A::BorderSpacing},
    Keyword{"brdrcf", 0, false, K::Property, A::BorderColour},
    Keyword{"shading", 0, false, K::Property, A::Shading},
    Keyword{"cfpat", 0, false, K::Property, A::PatternColour},
    Keyword{"clcfpat", 0, false, K::Property, A::CellPatternColour},
    Keyword{"cbpat", 0, false, K::Property, A::PatternBack},
    Keyword{"clcbpat", 0, false, K::Property, A::CellPatternBack},
    Keyword{"trowd", 0, false, K::Property, A::RowDefine},
    Keyword{"trgaph", 0, false, K::Property, A::RowGap},
    Keyword{"trleft", 0, false, K::Property, A::RowLeft},
    Keyword{"cellx", 0, false, K::Property, A::CellRight},
    Keyword{"clmrg", 0, false, K::Property, A::CellMerge},
    Keyword{"intbl", 0, false, K::Property, A::InTable},
    Keyword{"cell", 0, false, K::Property, A::Cell},
    Keyword{"row", 0, false, K::Property, A::Row},
    Keyword{"red", 0, false, K::Property, A::Red},
    Keyword{"green", 0, false, K::Property, A::Green},
    Keyword{"blue", 0, false, K::Property, A::Blue},
    Keyword{"wbitmap", kPicDeviceBitmap, true, K::Property, A::PicKind},
    Keyword{"dibitmap", kPicDib, true, K::Property, A::PicKind},
    Keyword{"wmetafile", kPicMetafile, true, K::Property, A::PicKind},
    Keyword{"pngblip", kPicPng, true, K::Property, A::PicKind},
    Keyword{"jpegblip", kPicJpeg, true, K::Property, A::PicKind},
    Keyword{"emfblip", kPicEmf, true, K::Property, A::PicKind},
    Keyword{"macpict", kPicMacPict, true, K::Property, A::PicKind},
    Keyword{"picw", 0, false, K::Property, A::PicWidth},
    Keyword{"pich", 0, false, K::Property, A::PicHeight},
    Keyword{"picwgoal", 0, false, K::Property, A::PicGoalWidth},
    Keyword{"pichgoal", 0, false, K::Property, A::PicGoalHeight},
    Keyword{"picscalex", 100, false, K::Property, A::PicScaleX},
    Keyword{"picscaley", 100, false, K::Property, A::PicScaleY},
    Keyword{"wbmbitspixel", 1, false, K::Property, A::BitsPerPixel},
    Keyword{"wbmplanes", 1, true, K::Property, A::Planes},
    Keyword{"wbmwidthbytes", 0, false, K::Property, A::WidthBytes},
    Keyword{"wpobjtag", 0, false, K::Property, A::ObjectTag},
    Keyword{"wpobjw", 0, false, K::Property, A::ObjectWidth},
    Keyword{"wpobjh", 0, false, K::Property, A::ObjectHeight},
    Keyword{"wpfnnr", 0, false, K::Property, A::FootnoteNumber},
    Keyword{"fonttbl", 0, false, K::Destination, A::DestFontTable},
    Keyword{"colortbl", 0, false, K::Destination, A::DestColourTable},
    Keyword{"pict", 0, false, K::Destination, A::DestPicture},
    Keyword{"picfile", 0, false, K::Destination, A::DestPictureFile},
    Keyword{"title", 0, false, K::Destination, A::DestTitle},
    Keyword{"comment", 0, false, K::Destination, A::DestComment},
    Keyword{"subject", 0, false, K::Destination, A::DestSubject},
    Keyword{"footnote", 0, false, K::Destination, A::DestFootnote},
    Keyword{"field", 0, false, K::Destination, A::DestField},
    // A picture in the form newer readers take; its contents are read as usual.
    Keyword{"shppict", 0, false, K::Destination, A::DestField},
    // The same picture again for older readers: one copy is enough.
    Keyword{"nonshppict", 0, false, K::Destination, A::DestSkip},
    Keyword{"author", 0, false, K::Destination, A::DestSkip},
    Keyword{"buptim", 0, false, K::Destination, A::DestSkip},
    Keyword{"creatim", 0, false, K::Destination, A::DestSkip},
    Keyword{"doccomm", 0, false, K::Destination, A::DestSkip},
    Keyword{"footer", 0, false, K::Destination, A::DestSkip},
    Keyword{"footerf", 0, false, K::Destination, A::DestSkip},
    Keyword{"footerl", 0, false, K::Destination, A::DestSkip},
    Keyword{"footerr", 0, false, K::Destination, A::DestSkip},
    Keyword{"ftncn", 0, false, K::Destination, A::DestSkip},
    Keyword{"ftnsep", 0, false, K::Destination, A::DestSkip},
    Keyword{"ftnsepc", 0, false, K::Destination, A::DestSkip},
    Keyword{"header", 0, false, K::Destination, A::DestSkip},
    Keyword{"headerf", 0, false, K::Destination, A::DestSkip},
    Keyword{"headerl", 0, false, K::Destination, A::DestSkip},
    Keyword{"headerr", 0, false, K::Destination, A::DestSkip},
    Keyword{"info", 0, false, K::Destination, A::DestSkip},
    Keyword{"keywords", 0, false, K::Destination, A::DestSkip},
    Keyword{"operator", 0, false, K::Destination, A::DestSkip},
    Keyword{"printim", 0, false, K::Destination, A::DestSkip},
    Keyword{"private1", 0, false, K::Destination, A::DestSkip},
    Keyword{"revtim", 0, false, K::Destination, A::DestSkip},
    Keyword{"rxe", 0, false, K::Destination, A::DestSkip},
    Keyword{"tc", 0, false, K::Destination, A::DestSkip},
    Keyword{"pict", 0, false, K::Destination, A::DestSkip},  // shadowed by the row above
    Keyword{"line", 0, false, K::Character, A::CharLineBreak},
    Keyword{"tab", 0, false, K::Character, A::CharTab},
    Keyword{"tab", 0, false, K::Character, A::CharTab},  // shadowed by the row above
    Keyword{"ldblquote", 0, false, K::Character, A::CharQuote},
    Keyword{"rdblquote", 0, false, K::Character, A::CharQuote},
    // Dropped, these would join words ("10\~km") or lose their dashes and bullets.
    Keyword{"lquote", 0x2018, true, K::Character, A::CharTypographic},
    Keyword{"rquote", 0x2019, true, K::Character, A::CharTypographic},
    Keyword{"endash", 0x2013, true, K::Character, A::CharTypographic},
    Keyword{"emdash", 0x2014, true, K::Character, A::CharTypographic},
    Keyword{"bullet", 0x2022, true, K::Character, A::CharTypographic},
    Keyword{"enspace", 0x2002, true, K::Character, A::CharTypographic},
    Keyword{"emspace", 0x2003, true, K::Character, A::CharTypographic},
    Keyword{"qmspace", 0x2005, true, K::Character, A::CharTypographic},
    Keyword{"~", 0x00A0, true, K::Character, A::CharTypographic},
    Keyword{"_", 0x2011, true, K::Character, A::CharTypographic},
    Keyword{"{", '{', false, K::Character, A::CharLiteral},
    Keyword{"}", '}', false, K::Character, A::CharLiteral},
    Keyword{"\\", '\\', false, K::Character, A::CharLiteral},
    Keyword{"\n", 0, false, K::Character, A::CharIgnore},
    Keyword{"\r", 0, false, K::Character, A::CharIgnore},
    Keyword{"u", 0, false, K::Character, A::CharUnicode},
    Keyword{"uc", 1, false, K::Property, A::UnicodeSkip},
    Keyword{"ansicpg", 1252, false, K::Property, A::AnsiCodePage},
    Keyword{"fcharset", 0, false, K::Property, A::FontCharset},
    Keyword{"bin", 0, false, K::Special, A::SpecBin},
    Keyword{"*", 0, false, K::Special, A::SpecStar},
    Keyword{"'", 0, false, K::Special, A::SpecHex},
    // Embedded control objects of development tools: skipped whole.
    Keyword{"wpctrlobj", 0, false, K::Destination, A::DestSkip},
};
// Pins the row count, so adding or removing a row means updating it. The count stays well under
// the 512 index slots, so probing always reaches an empty slot, and each row index plus one fits a
// 16-bit slot.
static_assert(kTable.size() == 194);

}  // namespace

// Exposes every row, duplicates included, in table order. The span refers to the static table, so
// it stays valid for the whole run.
std::span<const Keyword> keywordTable() { return kTable; }

namespace {

// Open addressing over a power-of-two table; a slot holds a row index + 1.
constexpr size_t kSlots = 512;

// Hashes a word byte by byte: each byte is XORed into the running value, which is then multiplied
// by a fixed constant, wrapping modulo 2^32. The same spelling always gives the same hash, which
// both the index build and the lookup rely on to start at the same slot.
uint32_t wordHash(std::string_view w) {
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned char keeps a byte above 0x7F from being sign-extended before the
  // XOR.
  for (unsigned char c : w) h = (h ^ c) * 16777619u;
  return h;
}

// Built once from kTable in row order. A word is stored only by its first row, so a lookup can
// never land on a later row with the same spelling.
struct KeywordIndex {
  // Value-initialized to zero, so every slot starts empty before the constructor fills any.
  std::array<uint16_t, kSlots> slots{};
  KeywordIndex() {
    for (size_t i = 0; i < kTable.size(); ++i) {
      // Masking with kSlots - 1 keeps the low 9 bits of the hash, giving a start slot from 0 to
      // 511. This works only because kSlots is a power of two.
      size_t at = wordHash(kTable[i].word) & (kSlots - 1);
      bool present = false;
      // Linear probing walks forward, wrapping from slot 511 to slot 0, until it finds an empty
      // slot. There are more slots than rows, so the walk always ends.
      while (slots[at] != 0) {
        // Rows with equal words share a start slot, and slots are never cleared, so an earlier row
        // with this word lies on the same chain. Finding it marks the word as present. The walk
        // still runs on to the empty slot, but nothing is stored there for this row.
        present = present || kTable[slots[at] - 1].word == kTable[i].word;
        at = (at + 1) & (kSlots - 1);
      }
      // Storing i + 1 keeps row 0 (stored as 1) distinct from an empty slot, which holds 0.
      if (!present) slots[at] = static_cast<uint16_t>(i + 1);  // the first row of a word wins
    }
  }
};

}  // namespace

// Looks a word up by its exact bytes and returns a pointer into the static table, valid for the
// program's life. An empty word, or any word not in the table, gives nullptr. The probe follows
// the same path the build took from the same start slot.
const Keyword* findKeyword(std::string_view word) {
  // As a function-local static, the index is built on the first call. C++ runs that initialization
  // once even when several threads make the first call together.
  static const KeywordIndex index;
  // Each step reads the slot at `at` and moves one slot on, wrapping at 512. An empty slot ends
  // the chain, because a stored row is never preceded on its chain by a gap.
  for (size_t at = wordHash(word) & (kSlots - 1); index.slots[at] != 0; at = (at + 1) & (kSlots - 1)) {
    // Subtracting one turns the stored slot value back into a row index.
    const Keyword& k = kTable[index.slots[at] - 1];
    // Words are short: compare by hand rather than through memcmp.
    if (k.word.size() != word.size()) continue;
    // The lengths are already equal here, so i reaching word.size() means every byte matched. For
    // example, "sb" against the row "sa" stops with i = 1 and the probe moves on.
    size_t i = 0;
    while (i < word.size() && k.word[i] == word[i]) ++i;
    if (i == word.size()) return &k;
  }
  // Reached at the first empty slot, which means the word was never stored.
  return nullptr;
}

}  // namespace velmora::rtf
