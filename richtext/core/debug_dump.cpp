// debugDump(): the document as text, the shared language of the tests. Lines
// and layout fields are left out: two documents with the same text, attributes
// and properties dump the same however their text is split into lines.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/base/unicode_text.h"
#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

namespace {

// Lowercase hex without prefix or padding, for example 255 gives "ff"; 24 bytes hold the 16 digits
// of any 64-bit value.
std::string hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return buf;
}

// Control characters as \xhh, every other character as itself in UTF-8.
std::string quoted(TStringView s) {
  std::string out = "\"";
  for (const TChar c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || (c >= 127 && c < 160)) {
      // Codes below 16 get a leading zero, so a tab becomes "\x09". The range 127 to 159 escapes
      // DEL and the C1 controls too.
      out += "\\x" + std::string(c < 16 ? "0" : "") + hex(c);
    } else {
      base::appendUtf8(out, c);
    }
  }
  return out + "\"";
}

// Names and titles are code page 1252 bytes: shown byte for byte.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      out += "\\x" + std::string(c < 16 ? "0" : "") + hex(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void dumpHeader(std::ostream& os, const TTextHeader& h) {
  os << "page " << h.page.width << "x" << h.page.height << " margins " << h.page.marginLeft << "/" << h.page.marginRight
     << "/" << h.page.marginTop << "/" << h.page.marginBottom << (h.facingPages ? " facing" : "")
     << (h.landscape ? " landscape" : "") << "\n";
  for (int i = 0; i < h.fontCount(); ++i) os << "font " << i << " " << quoted(h.fonts[i].name) << "\n";
  // The count gets its own line only when it differs from kColourCount - 1.
  if (h.colours.count != kColourCount - 1) os << "colours " << h.colours.count << "\n";
  // Entries below kColourCount appear only when they differ from the default table. Entries past
  // it, up to the count, always appear.
  for (int i = 0; i < std::max(h.colours.count, kColourCount); ++i) {
    const TRgb& c = h.colours[i];
    if (i >= kColourCount || !(c == TTextHeader::defaultColours()[i]))
      os << "colour " << i << " " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "\n";
  }
  if (h.defaultFont) os << "default font " << int(h.defaultFont) << "\n";
  if (!h.title.empty()) os << "title " << quoted(h.title) << "\n";
  if (!h.subject.empty()) os << "subject " << quoted(h.subject) << "\n";
  if (!h.comment.empty()) os << "comment " << quoted(h.comment) << "\n";
}

void dumpTabs(std::ostream& os, const TTextHeader& h, uint64_t set) {
  if (!set) return;
  os << " tabs";
  // The set is a bit mask over tab indices. Tabs are listed in tabOrder sequence and only when
  // their bit is set; a set of 0b101 lists tabs 0 and 2 in whatever order tabOrder gives them.
  for (uint8_t i : h.tabOrder) {
    if (set & (uint64_t{1} << i)) os << " " << h.tabs[i].position << "/" << int(h.tabs[i].kind);
  }
}

void dumpParagraph(std::ostream& os, const TTextHeader& h, const TParagraph& p) {
  os << "par";
  if (p.alignment) os << " align " << int(p.alignment);
  if (p.firstIndent || p.leftIndent || p.rightIndent)
    os << " indent " << p.firstIndent << "/" << p.leftIndent << "/" << p.rightIndent;
  if (p.spaceBefore || p.spaceAfter || p.lineSpacing)
    os << " space " << p.spaceBefore << "/" << p.spaceAfter << "/" << p.lineSpacing << (p.lineMultiple ? "x" : "");
  if (p.flags) os << " flags " << hex(p.flags);
  const TBorder& b = p.border;
  if (b.flags || b.style || b.width || b.colourSpacing)
    os << " border " << hex(b.flags) << "/" << hex(b.style) << "/" << int(b.width) << "/" << hex(b.colourSpacing);
  if (b.widthExtra) os << " border twips " << b.widthTwips();
  if (b.colourIndex >= kColourCount) os << " border colour " << int(b.colourIndex);
  if (p.shadingColours || p.shading) os << " shading " << int(p.shading) << "/" << hex(p.shadingColours);
  if (p.patternWide || p.shadingBackWide)
    os << " shading colours " << int(p.patternColour()) << "/" << int(p.shadingBack());
  if (p.isCell()) os << " cell " << int(p.cellOffset) << "+" << int(p.cellShare);
  dumpTabs(os, h, p.tabSet);
  os << "\n";
}

void dumpRun(std::ostream& os, const TString& text, const TAttr& a) {
  // A size of 0 is shown as s10.
  os << "  " << quoted(text) << " f" << int(a.font) << " s" << int(a.size ? a.size : 10);
  // When both indices are below kColourCount they are packed into one hex value with the
  // background in the high nibble, so fore 3 and back 1 give "c13". The pair is omitted when both
  // are 0, and otherwise written as decimal fore/back.
  if (a.foreIndex < kColourCount && a.backIndex < kColourCount) {
    if (a.foreIndex || a.backIndex) os << " c" << hex(a.backIndex << 4 | a.foreIndex);
  } else {
    os << " c" << int(a.foreIndex) << "/" << int(a.backIndex);
  }
  // Only the style bits in kStyleWritten are shown, so other bits never change the dump.
  if (a.style & kStyleWritten) os << " st" << hex(a.style & kStyleWritten);
  if (a.number) os << " n" << a.number;
  os << "\n";
}

// The lines are walked as one stream, so a run that spans a line split is still one run, as the
// file's opening comment requires. A line without attributes counts as all default attributes.
void dumpRuns(std::ostream& os, const TParagraph& p) {
  TString text;
  TAttr current;
  for (const TLine* l = p.firstLine.get(); l; l = l->next.get()) {
    for (int i = 0; i < l->length; ++i) {
      const TAttr a = !l->attrs ? TAttr{} : l->attrs[i];
      // A run ends when the format or the number changes. The empty check stops the first
      // character from flushing an empty run.
      if (!text.empty() && (!a.sameFormat(current) || a.number != current.number)) {
        dumpRun(os, text, current);
        text.clear();
      }
      current = a;
      text += l->text[i];
    }
  }
  if (!text.empty()) dumpRun(os, text, current);
}

}  // namespace

// The order is the header, then each paragraph's line followed by its runs, then the objects, then
// the footnotes.
std::string TWPRTFText::debugDump() const {
  std::ostringstream os;
  dumpHeader(os, m_header);
  for (const TParagraph* p = m_first.get(); p; p = p->next.get()) {
    dumpParagraph(os, m_header, *p);
    dumpRuns(os, *p);
  }
  for (const TWPObject& o : m_objects) {
    os << "object tag " << o.tag << " serial " << o.serial << " size " << o.width << "x" << o.height;
    if (!o.name.empty()) os << " name " << quoted(o.name);
    if (o.picture) {
      const TPicture& pic = *o.picture;
      os << " picture " << int(pic.kind) << " " << pic.width << "x" << pic.height << " bits " << pic.bitsPerPixel
         << " bytes " << pic.bytes.size();
      if (!pic.format.empty()) os << " format " << pic.format;
    }
    os << "\n";
  }
  for (const TFootnote& f : m_footnotes)
    os << "footnote " << f.number << " ref " << quoted(TString(1, f.reference)) << " " << quoted(f.text) << "\n";
  return os.str();
}

}  // namespace velmora::richtext
