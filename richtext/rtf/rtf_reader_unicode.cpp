// The RTF reader's characters beyond the Western code page: \uN words with
// the fallback characters that follow them, and bytes (\'hh or plain) in the
// code page of the font in force (\fcharsetN) or of the document (\ansicpgN).
#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"
#include "richtext/rtf/rtf_reader.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

// The bytes of a symbol font are glyph numbers, not characters: they are kept
// as the code points of the same value.
constexpr int kUntranslated = -1;
constexpr int32_t kSymbolCharset = 2;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

bool TWPRtfReader::unicodeProperty(Action action, int32_t value) {
  switch (action) {
    case Action::UnicodeSkip: m_unicodeSkip = static_cast<uint8_t>(std::clamp(value, 0, 255)); return true;
    case Action::AnsiCodePage:
      // A code page the C library cannot convert reads as the Western one.
      m_documentCodePage = value > 0 && base::CodePageDecoder(value).usable() ? value : 1252;
      return true;
    case Action::FontCharset:
      if (m_dest == Dest::FontTable) m_definingCharset = value;
      return true;
    default: return false;
  }
}

void TWPRtfReader::fontDefined(int index) {
  const int32_t charset = m_definingCharset;
  m_definingCharset = -1;
  if (charset < 0) return;
  int codePage = charset == kSymbolCharset ? kUntranslated : base::codePageOfCharset(charset);
  if (codePage > 0 && !base::CodePageDecoder(codePage).usable()) codePage = 0;
  m_fontCodePage[static_cast<size_t>(index)] = codePage;
}

int TWPRtfReader::codePageOfText() const {
  const int font = m_attr.font < kFontCount ? m_fontCodePage[m_attr.font] : 0;
  return font != 0 ? font : m_documentCodePage;
}

// \uN: N is a signed 16-bit number; characters beyond U+FFFF come as two
// words, a high and a low surrogate. A surrogate without its other half
// becomes U+FFFD.
void TWPRtfReader::unicodeWord(int32_t value) {
  m_fallbackLeft = m_unicodeSkip;
  char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value);
  if (value < -32768 || c > 0x10FFFF) c = base::kReplacementCharacter;
  if (isHighSurrogate(c)) {
    if (m_highSurrogate) putCodePoint(base::kReplacementCharacter);
    m_highSurrogate = static_cast<char16_t>(c);
    return;
  }
  if (isLowSurrogate(c)) {
    c = m_highSurrogate ? 0x10000 + ((char32_t{m_highSurrogate} - 0xD800) << 10) + (c - 0xDC00)
                        : base::kReplacementCharacter;
  } else if (m_highSurrogate) {
    putCodePoint(base::kReplacementCharacter);
  }
  m_highSurrogate = 0;
  if (c < 32 && c != '\t') return;  // no control characters, and no object marks, by number
  putCodePoint(c);
}

void TWPRtfReader::textByte(unsigned char byte) {
  const int codePage = codePageOfText();
  if (codePage == 1252 || codePage == kUntranslated) {
    flushDecoder();
    putCodePoint(codePage == 1252 ? base::cp1252ToUnicode(byte) : char32_t{byte});
    return;
  }
  if (!m_decoder || m_decoder->codePage() != codePage) {
    flushDecoder();
    m_decoder = std::make_unique<base::CodePageDecoder>(codePage);
  }
  m_decoded.clear();
  m_decoder->feed(byte, m_decoded);
  for (const char32_t c : m_decoded) putCodePoint(c);
}

// A double-byte character waits for its trail byte, and some converters hold
// a letter back for a combining mark: anything else that comes ends that.
void TWPRtfReader::drainDecoder() {
  m_decoded.clear();
  m_decoder->flush(m_decoded);
  for (const char32_t c : m_decoded) putCodePoint(c);
}

void TWPRtfReader::putCodePoint(TChar c) {
  if (c < 0x80) {
    putChar(static_cast<int>(c), false);
    return;
  }
  switch (m_dest) {
    case Dest::Text: appendChar(c); return;
    case Dest::Footnote: footnoteChar(c); return;
    default: putChar(base::unicodeToCp1252(c), false); return;  // names and titles are code page 1252
  }
}

}  // namespace velmora::rtf
