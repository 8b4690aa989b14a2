/*
 * Copies paragraphs from one document into another so that the copied text keeps its look.
 * AttrMapper rewrites each character's font and colour indices against the target's header and
 * gives each referenced object a copy in the target. mappedCopy joins copyParagraph with that
 * mapping. insertDocument splits the target at the caret, puts the copies between the two halves
 * and joins both edges again. copyRange clears the target, copies the header tables, then copies
 * the paragraphs clipped to the range. appendDocument adds the copies after the target's last
 * paragraph. Each call makes its own mapper, so the font cache lasts only for one merge.
 */
#include "richtext/core/document_merge.h"

#include <algorithm>
#include <map>

#include "richtext/core/paragraph_copy.h"

namespace velmora::richtext {

namespace {

// Rewrites attributes of `from` for the tables and objects of `into`.
class AttrMapper {
 public:
  // Holds references only, so both documents must outlive the mapper.
  AttrMapper(TWPRTFText& into, const TWPRTFText& from) : m_into(into), m_from(from) {}

  void map(TAttr& a) {
    a.font = fontIndex(a.font);
    a.setTextColour(colourIndex(a.textColour()));
    a.setBackColour(colourIndex(a.backColour()));
    // Formatter marks are cleared and the width is reset to 0, so neither carries over from the
    // source document.
    a.style &= ~kStyleFormatterMarks;
    a.width = 0;
  }
  // Object characters get the number of a copy of their object in `into`.
  void mapObject(TChar& c, TAttr& a) {
    // Only characters marked as objects in their attribute and holding one of the two object codes
    // are rewritten; a character whose object is not found stays as it is.
    if (!(a.style & kStyleObject) || (c != kObjectByTag && c != kObjectBySerial)) return;
    const TWPObject* obj = const_cast<TWPRTFText&>(m_from).objectForCharacter(c, a.number);
    if (!obj) return;
    // addObject gives the copy a fresh serial. The whole source object is then assigned over it,
    // so the serial is saved first and put back, and the tag is cleared. A reference by tag
    // therefore becomes a reference by serial.
    TWPObject& copy = m_into.addObject(obj->picture, 0);
    const int32_t serial = copy.serial;
    copy = *obj;
    copy.tag = 0;
    copy.serial = serial;
    c = kObjectBySerial;
    // The serial is narrowed to 16 bits to fit the attribute's number.
    a.number = static_cast<uint16_t>(serial);
  }

 private:
  // Each source font index is resolved once and then cached. For example, source font 3 named
  // "Courier New" is added to the target by name, and every later character in font 3 reuses that
  // index. An index of kFontCount or more, or an empty name, maps to 0, and a negative result from
  // addFont is clamped to 0.
  uint8_t fontIndex(uint8_t f) {
    auto it = m_fonts.find(f);
    if (it != m_fonts.end()) return it->second;
    const std::string& name = f < kFontCount ? m_from.header().fonts[f].name : std::string();
    const int index = name.empty() ? 0 : m_into.header().addFont(name);
    return m_fonts[f] = static_cast<uint8_t>(std::max(0, index));
  }
  uint8_t colourIndex(uint8_t c) {
    const TRgb& rgb = m_from.header().colours[c];
    // The index is kept when the target already has the same colour at that place, as after
    // copyRange copied the colour table; otherwise the target's colourIndex looks the colour up by
    // value.
    if (c < m_into.header().colours.count && m_into.header().colours[c] == rgb) return c;
    return m_into.header().colourIndex(rgb);
  }

  TWPRTFText& m_into;
  const TWPRTFText& m_from;
  std::map<uint8_t, uint8_t> m_fonts;
};

ParagraphCopy mappedCopy(const TParagraph& par, AttrMapper& mapper) {
  ParagraphCopy copy = copyParagraph(par);
  for (size_t i = 0; i < copy.attrs.size(); ++i) {
    mapper.map(copy.attrs[i]);
    mapper.mapObject(copy.text[i], copy.attrs[i]);
  }
  return copy;
}

}  // namespace

TextPos insertDocument(TWPRTFText& into, TextPos at, const TWPRTFText& from) {
  // Inside a table cell nothing is inserted and the caret position comes back unchanged.
  if (at.par->isCell()) return at;
  AttrMapper mapper(into, from);
  // This is taken before splitAt, because after the split the caret's paragraph always ends at the
  // caret.
  const bool atStart = at.offset == 0;
  splitAt(into, at);
  TParagraph* last = at.par;
  for (const TParagraph* p = from.firstParagraph(); p; p = p->next.get())
    last = insertCopy(into, last, mappedCopy(*p, mapper));
  TParagraph* first = at.par->next.get();
  // Only the TParFormat part is assigned, so the caret paragraph takes the first inserted
  // paragraph's properties and keeps its own text.
  if (atStart) static_cast<TParFormat&>(*at.par) = static_cast<const TParFormat&>(*first);
  // The first inserted paragraph continues the caret's paragraph...
  const bool single = first == last;
  // When only one paragraph was inserted, this join absorbs it into at.par, so last must move to
  // at.par.
  joinWithNext(into, *at.par);
  if (single) last = at.par;
  // ...and the text after the caret continues the last one.
  const TextPos end{last, TWPRTFText::paragraphLength(*last)};
  joinWithNext(into, *last);
  return end;
}

void copyRange(const TWPRTFText& from, TextPos start, TextPos end, TWPRTFText& to) {
  // Positions given in reverse order are swapped, so either order works.
  if (isBefore(end, start)) std::swap(start, end);
  to.clear();
  const TTextHeader& src = from.header();
  TTextHeader& dst = to.header();
  // The source's tables are copied before any mapping, so most font and colour indices map to
  // themselves.
  dst.fonts = src.fonts;
  dst.colours = src.colours;
  dst.tabs = src.tabs;
  dst.tabOrder = src.tabOrder;
  dst.page = src.page;
  AttrMapper mapper(to, from);
  TParagraph* last = nullptr;
  for (TParagraph* p : paragraphsBetween(start, end)) {
    ParagraphCopy copy = mappedCopy(*p, mapper);
    // The first and last paragraphs are clipped by their offsets; a range inside one paragraph is
    // clipped at both ends.
    const int b = p == start.par ? start.offset : 0;
    const int e = p == end.par ? end.offset : static_cast<int>(copy.text.size());
    copy.text = copy.text.substr(b, e - b);
    if (!copy.attrs.empty()) copy.attrs = std::vector<TAttr>(copy.attrs.begin() + b, copy.attrs.begin() + e);
    last = insertCopy(to, last, copy);
    if (!last->prev) {  // the first copy went to the start: drop the empty paragraph of clear()
      to.deleteParagraph(last->next.get());
    }
  }
}

void appendDocument(TWPRTFText& into, const TWPRTFText& from) {
  AttrMapper mapper(into, from);
  // An empty target still holds one empty paragraph. It is remembered here and deleted after the
  // appended paragraphs have been placed behind it.
  const bool fill = into.isEmpty();
  TParagraph* last = into.lastParagraph();
  for (const TParagraph* p = from.firstParagraph(); p; p = p->next.get())
    last = insertCopy(into, last, mappedCopy(*p, mapper));
  if (fill) into.deleteParagraph(into.firstParagraph());
}

}  // namespace velmora::richtext
