#pragma once
// Text in the Windows code pages that RTF files name (\ansicpgN, \fcharsetN),
// decoded to Unicode through the C library's converters.

#include <iconv.h>

#include <string>
#include <string_view>

namespace velmora::base {

// The code page an RTF \fcharsetN stands for; 0 for the symbol charset (its
// bytes are glyph numbers of the font, not characters) and for values
// without one.
int codePageOfCharset(int charset);

// Decodes a stream of bytes, one at a time, so a reader can feed the bytes of
// \'hh escapes as they come: a double-byte character completes with its trail
// byte. Bytes the code page does not define become U+FFFD.
class CodePageDecoder {
 public:
  explicit CodePageDecoder(int codePage);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  int codePage() const { return m_codePage; }
  // False when the C library has no converter for the code page.
  bool usable() const { return m_codePage == 1252 || m_cd != reinterpret_cast<iconv_t>(-1); }

  // Appends to out every character the byte completes.
  void feed(unsigned char byte, std::u32string& out);
  // Ends a run: a lead byte still waiting becomes U+FFFD, a character the
  // converter held back (to combine it with a following mark) comes out.
  void flush(std::u32string& out);

 private:
  void convertPending(std::u32string& out);
  void reset();

  int m_codePage;
  iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
  std::string m_pending;
};

std::u32string decodeCodePage(int codePage, std::string_view bytes);

}  // namespace velmora::base
