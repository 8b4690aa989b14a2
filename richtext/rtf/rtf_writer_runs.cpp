// Character runs: each run of equal attributes gets a full attribute header;
// objects, insertion points and footnote marks are runs of one character.
#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

constexpr uint32_t kSingleCharacterRuns = kStyleObject | kStyleInsertPoint | kStyleFootnote;
constexpr char kHexDigits[] = "0123456789abcdef";

// A size of 0 is written as 10 points, so such text joins a run of 10
// points: the reader would join them, and the next save would differ.
bool sameWrittenFormat(TAttr a, TAttr b) {
  if (a.size == 0) a.size = 10;
  if (b.size == 0) b.size = 10;
  return a.sameFormat(b);
}

}  // namespace

// Characters that leave nothing in the output the reader keeps: 0..3 that
// stand for no object (not written), a carriage return (dropped by the
// reader) and an object character whose object is missing.
bool TWPRTFWriter::leavesNothing(TChar c, const TAttr& a) const {
  const bool objectCode = c == kObjectByTag || c == kObjectBySerial;
  if ((a.style & kStyleObject) && objectCode) return !m_doc->objectForCharacter(c, a.number);
  return c <= 3 || c == '\r';
}

// Runs go on across the lines of a paragraph and over characters that leave
// nothing: where lines break and such characters stood does not survive
// reading, so a header there would make the next save differ.
void TWPRTFWriter::characters(const TParagraph&, const TLine& line, int from, int to) {
  TAttr plainAttr = m_doc->inputAttr();
  plainAttr.font = 0;
  const bool rich = line.attrs;
  auto attrAt = [&](int i) -> const TAttr& { return rich ? line.attrs[i] : plainAttr; };
  int i = from;
  while (i < to) {
    const TAttr& a = attrAt(i);
    if (leavesNothing(line.text[i], a)) {
      ++i;
      continue;
    }
    const bool single = a.style & kSingleCharacterRuns;
    int end = i + 1;
    while (!single && end < to &&
           (leavesNothing(line.text[end], attrAt(end)) ||
            (sameWrittenFormat(attrAt(end), a) && !(attrAt(end).style & kSingleCharacterRuns))))
      ++end;
    if (single || !m_runOpen || !sameWrittenFormat(a, m_runAttr)) runHeader(a);
    m_runOpen = !single;
    m_runAttr = a;
    const TChar c = line.text[i];
    if ((a.style & kStyleObject) && (c == kObjectByTag || c == kObjectBySerial)) {
      object(c, a);
    } else if (a.style & kStyleFootnote) {
      footnote(c, a);
    } else {
      const bool skip = ((a.style & kStyleInsertPoint) && options.noInsertPointText) ||
                        ((a.style & kStyleAutoText) && options.noAutomaticText);
      if (!skip) text(&line.text[i], end - i, a.style & kStyleRtfCode);
    }
    i = end;
  }
}

void TWPRTFWriter::runHeader(const TAttr& a) {
  const bool code = a.style & kStyleRtfCode;
  if (m_prevRtfCode && code) return;
  if (m_prevRtfCode) out("\\wprtf0");
  outWord("\\plain\\f", a.font);
  outWord("\\fs", a.size ? a.size * 2 : 20);
  outWord("\\cf", a.textColour());
  if (a.backColour()) outWord("\\cb", a.backColour());
  const uint32_t s = a.style;
  if (s & kStyleBold) out("\\b");
  if (s & kStyleUnderline) out("\\ul");
  if (s & kStyleDoubleUnderline) out("\\uldb");
  if (s & kStyleSuperscript) out("\\super");
  if (s & kStyleSubscript) out("\\sub");
  if (s & kStyleItalic) out("\\i");
  if (s & kStyleStrikeout) out("\\strike");
  if ((s & kStyleProtected) && !options.noShad) out("\\shad");
  m_prevHidden = s & kStyleHidden;
  if (m_prevHidden) out("\\v");
  m_prevRtfCode = code;
  if (code) out("\\wprtf1");
  if ((s & kStyleInsertPoint) && !options.noInsertPointText) outWord("\\inspnt", a.number);
  if ((s & kStyleAutoText) && !options.noAutomaticText) out("\\inaut");
  out(' ');
}

// A character of code page 1252 is written as that code page has it, so a
// document of Western text keeps its bytes; any other as \uN with '?' for
// readers that know no \u (one fallback character: the default \uc1).
void TWPRTFWriter::text(const TChar* s, int n, bool rtfCode) {
  for (int i = 0; i < n; ++i) {
    const TChar c = s[i] > 0x10FFFF || (s[i] >= 0xD800 && s[i] < 0xE000) ? base::kReplacementCharacter : s[i];
    const unsigned char byte = base::unicodeToCp1252(c);
    if (byte != '?' || c == '?' || rtfCode) {
      textByte(byte, rtfCode);
    } else if (c >= 0x80 && c < 0xA0) {
      textByte(static_cast<unsigned char>(c), false);  // a byte of a symbol font, kept as it was read
    } else if (c > 0xFFFF) {
      unicodeWord(0xD800 + ((c - 0x10000) >> 10));
      unicodeWord(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unicodeWord(c);
    }
  }
}

// \uN takes a signed 16-bit number: values above 32767 are written negative.
void TWPRTFWriter::unicodeWord(char32_t unit) {
  outWord("\\u", unit > 0x7FFF ? int64_t{unit} - 0x10000 : int64_t{unit});
  out('?');
}

void TWPRTFWriter::text(const std::string& cp1252) {
  for (const char c : cp1252) textByte(static_cast<unsigned char>(c), false);
}

void TWPRTFWriter::textByte(unsigned char c, bool rtfCode) {
  if (c == '\\' || c == '{' || c == '}') {
    if (!rtfCode) out('\\');
    out(static_cast<char>(c));
  } else if (c == '\t') {
    out("\\tab ");
  } else if (c == '\n') {
    out("\\line ");
  } else if (c >= 32 && c <= 126) {
    out(static_cast<char>(c));
  } else if (c > 3 && c != '\r') {
    const char esc[4] = {'\\', '\'', kHexDigits[c >> 4], kHexDigits[c & 15]};
    out(std::string_view(esc, 4));
  }
}

void TWPRTFWriter::hex(const uint8_t* data, size_t size) {
  std::string block(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    block[2 * i] = kHexDigits[data[i] >> 4];
    block[2 * i + 1] = kHexDigits[data[i] & 15];
  }
  out(block);
}

void TWPRTFWriter::object(TChar code, const TAttr& a) {
  TWPObject* obj = m_doc->objectForCharacter(code, a.number);
  obj->used = true;
  if (!obj->name.empty()) {
    if (options.pictureFilesAsReferences) {
      out("\\{bmc ");
      out(obj->name);
      out("\\}");
      return;
    }
    out("{\\*\\picfile");
    if (obj->picture) {
      outWord("\\picw", obj->picture->width);
      outWord("\\pich", obj->picture->height);
    }
    outWord("\\picwgoal", obj->width);
    outWord("\\pichgoal", obj->height);
    out(" \"");
    out(obj->name);
    out("\"}");
  } else if (!obj->picture) {
    outWord("\\wpobjtag", obj->tag);
    outWord("\\wpobjw", obj->width);
    outWord("\\wpobjh", obj->height);
    out(" \\'01");
  } else {
    picture(*obj);
  }
}

void TWPRTFWriter::picture(const TWPObject& obj) {
  const TPicture& p = *obj.picture;
  const auto sizes = [&] {
    outWord("\\picw", p.width);
    outWord("\\pich", p.height);
    outWord("\\picwgoal", obj.width);
    outWord("\\pichgoal", obj.height);
    out("\r\n");
  };
  if (p.kind == TPictureKind::Metafile) {
    out("{\\pict\\wmetafile8");
    sizes();
    if (p.bytes.size() > 22) hex(p.bytes.data() + 22, p.bytes.size() - 22);
  } else if (p.kind == TPictureKind::DeviceBitmap) {
    outWord("{\\pict\\wbitmap0\\wbmbitspixel", p.bitsPerPixel);
    outWord("\\wbmplanes", p.planes);
    outWord("\\wbmwidthbytes", p.widthBytes);
    sizes();
    // Width in bytes x height x planes bytes; data that a damaged file left
    // short is written as it is rather than padded to a size it claims.
    const int64_t want = std::max<int64_t>(0, int64_t{p.widthBytes} * p.height * p.planes);
    hex(p.bytes.data(), static_cast<size_t>(std::min<int64_t>(want, static_cast<int64_t>(p.bytes.size()))));
  } else if (p.kind == TPictureKind::Png || p.kind == TPictureKind::Jpeg || p.kind == TPictureKind::Opaque) {
    // Kept as it came: the kind's word and the bytes unchanged.
    out("{\\pict");
    if (p.kind == TPictureKind::Png) out("\\pngblip");
    if (p.kind == TPictureKind::Jpeg) out("\\jpegblip");
    if (p.kind == TPictureKind::Opaque && !p.format.empty()) {
      out('\\');
      out(p.format);
    }
    sizes();
    hex(p.bytes.data(), p.bytes.size());
  } else {
    outWord("{\\pict\\dibitmap0\\wbmbitspixel", p.bitsPerPixel);
    outWord("\\wbmplanes", p.planes);
    outWord("\\wbmwidthbytes", (int64_t{p.width} * p.bitsPerPixel + 7) / 8);
    sizes();
    if (p.bytes.size() > 14) hex(p.bytes.data() + 14, p.bytes.size() - 14);
  }
  out('}');
}

void TWPRTFWriter::footnote(TChar ref, const TAttr& a) {
  TFootnote* fn = m_doc->findFootnote(a.number);
  if (!fn) {
    text(&ref, 1, false);
    return;
  }
  const bool numbered = fn->number != 0 && !(fn->kind & kFootnoteWithoutNumber);
  out("{\\cs16\\super ");
  text(&ref, 1, false);
  out("{\\*\\footnote ");
  if (numbered) {
    outWord("\\wpfnnr", fn->number);
    out(' ');
  }
  out("\\pard\\plain \\s15\\widctlpar \\f4\\fs20\\lang1031 {\\cs16\\super");
  out(numbered ? "\t" : " ");
  text(&ref, 1, false);
  out("} ");
  text(fn->text.data(), static_cast<int>(fn->text.size()), false);
  out("}}");
}

}  // namespace velmora::rtf
