/*
 * Loads a byte buffer into a document with a reader picked from the data (an RTF header, a few
 * common HTML tags, otherwise plain text), and saves through a writer picked from the settings, a
 * file name or the format the document remembers. load stores the format it used in the header,
 * and chooseSaveFormat reads it back when no save format is set. save clears object marks before
 * writing and frees unmarked objects only after an RTF write succeeds.
 */
#include "richtext/rtf/rtf_text_io.h"

#include <cctype>
#include <memory>
#include <string>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

// Only this many leading bytes are searched for tags; the 500000-byte limit applies only when the
// format was detected.
constexpr size_t kHtmlScanBytes = 2000;
constexpr size_t kPlainTextLimit = 500000;

bool looksLikeHtml(std::string_view data) {
  const std::string_view head = data.substr(0, kHtmlScanBytes);
  for (size_t open = head.find('<'); open != std::string_view::npos; open = head.find('<', open + 1)) {
    const size_t close = head.find('>', open + 1);
    if (close == std::string_view::npos) break;
    const size_t len = close - open - 1;
    // Only tag text of 1 to 9 characters is compared, lower-cased: "<BR>" gives "br" and counts,
    // while "</p>" gives "/p" and does not.
    if (len < 1 || len > 9) continue;
    std::string tag(head.substr(open + 1, len));
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tag == "html" || tag == "b" || tag == "p" || tag == "br" || tag == "title" || tag == "body" || tag == "h1")
      return true;
  }
  return false;
}

}  // namespace

TWPFormat TWPRTFTextIo::detectFormat(std::string_view data) {
  size_t i = 0;
  // Leading whitespace, including backspace, is skipped, so " \r\n{\rtf1" is still read as RTF.
  while (i < data.size() &&
         (data[i] == ' ' || data[i] == '\n' || data[i] == '\r' || data[i] == '\t' || data[i] == '\b'))
    ++i;
  if (data.substr(i, 5) == "{\\rtf") return TWPFormat::fmRtf;
  if (looksLikeHtml(data)) return TWPFormat::fmHtml;
  return TWPFormat::fmPlain;
}

LoadResult TWPRTFTextIo::load(std::string_view data, TWPRTFText& doc) const {
  LoadResult result;
  result.format = loadFormat != TWPFormat::fmNone ? loadFormat : detectFormat(data);
  std::unique_ptr<TWPTextReader> reader;
  if (result.format == TWPFormat::fmRtf) {
    reader = std::make_unique<TWPRtfReader>();
  } else if (result.format == TWPFormat::fmHtml) {
    reader = std::make_unique<TWPHTMLReader>();
  } else {
    reader = std::make_unique<TWPTextReader>();
    // A detected plain text longer than the limit switches the document's memory format to plain
    // text.
    if (loadFormat == TWPFormat::fmNone && data.size() > kPlainTextLimit)
      doc.setMemoryFormat(TWPMemoryFormat::fmPlainText);
  }
  TParagraph* start = nullptr;
  // For a non-empty document start stays null, which leaves the reader to append.
  if (doc.isEmpty()) {
    doc.header().title.clear();
    doc.header().subject.clear();
    doc.header().comment.clear();
    start = doc.firstParagraph();
  }
  if (result.format != TWPFormat::fmRtf) reader->utf8 = utf8Text;
  result.code = reader->read(data, &doc, start);
  result.error = reader->errorText();
  doc.header().format = result.format;
  return result;
}

int TWPRTFTextIo::saveForFileName(const std::string& fileName, ByteSink& sink, TWPRTFText& doc) const {
  std::string upper = fileName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The copy keeps the caller's settings unchanged; ".RTF" is tested first and may sit anywhere in
  // the name, so "A.RTF.BAK" saves as RTF.
  TWPRTFTextIo io = *this;
  if (upper.find(".RTF") != std::string::npos) {
    io.saveFormat = TWPFormat::fmRtf;
    io.forceRtf = true;
  } else if (upper.find(".HTM") != std::string::npos) {
    io.saveFormat = TWPFormat::fmHtml;
  }
  return io.save(sink, doc);
}

TWPFormat TWPRTFTextIo::chooseSaveFormat(const TWPRTFText& doc) const {
  if (saveFormat != TWPFormat::fmNone) return saveFormat;
  TWPFormat f = doc.header().format;
  if (f == TWPFormat::fmNone) f = doc.isRich() ? TWPFormat::fmRtf : TWPFormat::fmPlain;
  // An empty document remembered as RTF is saved as plain text unless forceRtf is set.
  if (f == TWPFormat::fmRtf && doc.isEmpty() && !forceRtf) f = TWPFormat::fmPlain;
  return f;
}

int TWPRTFTextIo::save(ByteSink& sink, TWPRTFText& doc) const {
  // HTML export is not part of the engine; HTML is written as plain text.
  std::unique_ptr<TWPTextWriter> writer;
  const bool rtf = chooseSaveFormat(doc) == TWPFormat::fmRtf;
  if (rtf) {
    writer = std::make_unique<TWPRTFWriter>();
  } else {
    writer = std::make_unique<TWPTextWriter>();
  }
  writer->options = writerOptions;
  doc.clearObjectMarks();
  const int code = writer->write(sink, doc);
  // Only the RTF writer marks the objects it meets.
  if (rtf && code == kWriteOk) doc.sweepUnmarkedObjects();
  return code;
}

}  // namespace velmora::rtf
