#include "platform/base/code_page.h"

#include <cerrno>
#include <cstring>

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"

namespace velmora::base {
namespace {

// The longest sequence any supported code page uses; more pending bytes than
// this means the converter will never accept them.
constexpr size_t kLongestSequence = 4;

std::string converterName(int codePage) {
  if (codePage == 10000) return "MACINTOSH";
  return "CP" + std::to_string(codePage);
}

}  // namespace

int codePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Korean
    case 130: return 1361;  // Johab
    case 134: return 936;   // Simplified Chinese
    case 136: return 950;   // Traditional Chinese
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;      // symbol (2) and the rest: no translation
  }
}

CodePageDecoder::CodePageDecoder(int codePage) : m_codePage(codePage) {
  if (codePage != 1252 && codePage > 0) m_cd = iconv_open("UTF-32LE", converterName(codePage).c_str());
}

CodePageDecoder::~CodePageDecoder() {
  if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
}

void CodePageDecoder::feed(unsigned char byte, std::u32string& out) {
  if (!usable()) {
    out.push_back(kReplacementCharacter);
    return;
  }
  if (m_codePage == 1252) {
    out.push_back(cp1252ToUnicode(byte));
    return;
  }
  m_pending.push_back(static_cast<char>(byte));
  convertPending(out);
}

void CodePageDecoder::convertPending(std::u32string& out) {
  while (!m_pending.empty()) {
    char32_t converted[8];
    char* in = m_pending.data();
    size_t inLeft = m_pending.size();
    char* to = reinterpret_cast<char*>(converted);
    size_t toLeft = sizeof converted;
    const bool failed = iconv(m_cd, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1);
    const int error = failed ? errno : 0;
    out.append(converted, (sizeof converted - toLeft) / sizeof(char32_t));
    m_pending.erase(0, m_pending.size() - inLeft);
    const bool invalid = error == EILSEQ || (error == EINVAL && m_pending.size() >= kLongestSequence);
    if (!invalid) return;  // all converted, or a character waits for its next byte
    // The first byte cannot start a character; what follows it still may.
    out.push_back(kReplacementCharacter);
    m_pending.erase(0, 1);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
  }
}

void CodePageDecoder::flush(std::u32string& out) {
  if (m_cd == reinterpret_cast<iconv_t>(-1)) return;
  if (!m_pending.empty()) out.push_back(kReplacementCharacter);
  char32_t converted[4];
  char* to = reinterpret_cast<char*>(converted);
  size_t toLeft = sizeof converted;
  iconv(m_cd, nullptr, nullptr, &to, &toLeft);
  out.append(converted, (sizeof converted - toLeft) / sizeof(char32_t));
  reset();
}

void CodePageDecoder::reset() {
  m_pending.clear();
  iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
}

std::u32string decodeCodePage(int codePage, std::string_view bytes) {
  CodePageDecoder decoder(codePage);
  std::u32string out;
  for (char byte : bytes) decoder.feed(static_cast<unsigned char>(byte), out);
  decoder.flush(out);
  return out;
}

}  // namespace velmora::base
