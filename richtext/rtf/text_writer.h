#pragma once
// TWPTextWriter walks a document and writes it as plain text; TWPRTFWriter
// (rtf_writer.h) replaces its steps with RTF. Result 0 is success, 7 a short
// write: the writer then stops at the end of the current step.

#include <string>
#include <string_view>

#include "richtext/core/wprtf_text.h"
#include "richtext/rtf/byte_sink.h"

namespace velmora::rtf {

inline constexpr int kWriteOk = 0;
inline constexpr int kWriteFailed = 7;

struct WriterOptions {
  bool noInsertPointText = false;  // leave insertion-point text out
  bool noAutomaticText = false;    // leave automatic text out
  bool writeBitmapAsDib = false;   // `WriteBitmapAsDib`
  bool pictureFilesAsReferences = false;
  bool noShad = false;  // leave \shad out
};

class TWPTextWriter {
 public:
  virtual ~TWPTextWriter() = default;
  WriterOptions options;

  // Writes the whole document: start (header), each paragraph and line, and
  // the end step only when the start and the body succeeded.
  int write(ByteSink& sink, richtext::TWPRTFText& doc);

 protected:
  virtual void start() {}
  virtual void paragraphStart(const richtext::TParagraph& par) {}
  virtual void characters(const richtext::TParagraph& par, const richtext::TLine& line, int from, int to);
  virtual void betweenLines() {}
  virtual void paragraphEnd(const richtext::TParagraph& par, bool last);
  virtual void documentEnd();

  void out(std::string_view s) {
    m_buffer.append(s);
    if (m_buffer.size() > kFlushAt) flush();
  }
  void out(char c) {
    m_buffer.push_back(c);
    if (m_buffer.size() > kFlushAt) flush();
  }
  void outNumber(int64_t v);
  // A control word and its number: outWord("\\fs", 24) writes \fs24.
  void outWord(std::string_view word, int64_t v) {
    out(word);
    outNumber(v);
  }
  void flush();
  bool failed() const { return m_result != kWriteOk; }

  richtext::TWPRTFText* m_doc = nullptr;
  const richtext::TParagraph* m_prevPar = nullptr;

 private:
  static constexpr size_t kFlushAt = 8192;
  ByteSink* m_sink = nullptr;
  std::string m_buffer;
  int m_result = kWriteOk;
};

}  // namespace velmora::rtf
