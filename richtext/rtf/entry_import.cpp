/*
 * Turns the bytes of a file into the RTF of an entry. entryRtfFromFile strips a UTF-8 byte order
 * mark and lets TWPRTFTextIo::detectFormat choose the format. It refuses non-RTF bytes that hold
 * control characters and turns lone LFs in plain text into CR. It then decides between UTF-8 and
 * code page reading, loads the result into a TWPRTFText, and saves that again as RTF into a
 * StringSink. The helpers in the anonymous namespace keep no state.
 */
#include "richtext/rtf/entry_import.h"

#include <algorithm>

#include "richtext/rtf/rtf_text_io.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// True when no byte is below 0x20 other than tab, LF, VT, FF and CR; bytes from 0x80 up pass, and
// so does an empty view.
bool isText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r';
  });
}

// Well-formed UTF-8 with at least one character beyond ASCII: text in the
// code page 1252 almost never passes for it.
bool isUtf8BeyondAscii(std::string_view bytes) {
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte's high bits give the sequence length: 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4, while a continuation byte or 0xF8 and up gives 0.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Leads 0xC0 and 0xC1 would spell an ASCII character in two bytes, and a sequence cut off at
    // the end is refused too.
    if (length == 0 || i + length > bytes.size() || (length == 2 && lead < 0xC2)) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    // "caf\xC3\xA9" gives lengths 1, 1, 1 and 2, so true; pure ASCII never sets the flag and
    // returns false.
    beyondAscii |= length > 1;
    i += length;
  }
  return beyondAscii;
}

// The plain-text reader ends a paragraph at CR only; a line that ends in LF
// alone ends one too.
std::string lineFeedsAsParagraphEnds(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out[i] = '\r';
  return out;
}

}  // namespace

base::Result<std::string> entryRtfFromFile(std::string_view bytes) {
  const bool marked = bytes.starts_with(kUtf8Mark);
  std::string text(bytes.substr(marked ? kUtf8Mark.size() : 0));
  const TWPFormat format = TWPRTFTextIo::detectFormat(text);
  // Only non-RTF bytes go through the text check; RTF bytes are left for the reader to judge.
  if (format != TWPFormat::fmRtf) {
    if (!isText(text)) return base::Status::invalidInput("not an RTF, HTML or text file");
    // HTML keeps its LFs; only plain text has them turned into paragraph ends.
    if (format == TWPFormat::fmPlain) text = lineFeedsAsParagraphEnds(text);
  }
  TWPRTFText doc;
  TWPRTFTextIo io;
  // Pure ASCII stays on the code page, which reads it the same way; RTF is never read as UTF-8
  // here.
  io.utf8Text = format != TWPFormat::fmRtf && (marked || isUtf8BeyondAscii(text));
  const LoadResult loaded = io.load(text, doc);
  if (loaded.code != 0) {
    const char* what = format == TWPFormat::fmRtf ? "the RTF cannot be read: " : "the file cannot be read: ";
    return base::Status::invalidInput(what + loaded.error);
  }
  // A document without text gives an empty string rather than RTF with no text.
  if (doc.isEmpty()) return std::string();
  io.saveFormat = TWPFormat::fmRtf;  // entries are always stored as RTF
  io.forceRtf = true;
  StringSink sink;
  // Any nonzero result from save counts as a failed write.
  if (io.save(sink, doc) != 0) return base::Status::ioError("the entry could not be written as RTF");
  return std::move(sink.bytes);
}

}  // namespace velmora::rtf
