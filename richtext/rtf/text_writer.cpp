/*
 * Writes a document as plain text through virtual steps called in a fixed order: start, then each
 * paragraph's start, every line's characters with a step between lines, and its end, then the
 * document end. Output gathers in a buffer that is flushed after each paragraph. After the first
 * short write nothing more is written and later buffers are dropped.
 */
#include "richtext/rtf/text_writer.h"

#include <charconv>

#include "platform/base/cp1252.h"

namespace velmora::rtf {

using namespace velmora::richtext;

int TWPTextWriter::write(ByteSink& sink, TWPRTFText& doc) {
  m_sink = &sink;
  m_doc = &doc;
  m_buffer.clear();
  m_result = kWriteOk;
  m_prevPar = nullptr;
  start();
  flush();
  if (failed()) return m_result;
  for (const TParagraph* p = doc.firstParagraph(); p && !failed(); p = p->next.get()) {
    paragraphStart(*p);
    for (const TLine* l = p->firstLine.get(); l; l = l->next.get()) {
      characters(*p, *l, 0, l->length);
      if (l->next) betweenLines();
    }
    paragraphEnd(*p, !p->next);
    flush();
    m_prevPar = p;
  }
  if (!failed()) {
    documentEnd();
    flush();
  }
  return m_result;
}

void TWPTextWriter::characters(const TParagraph&, const TLine& line, int from, int to) {
  out(base::codePointsToCp1252(TStringView(line.text + from, to - from)));
}

void TWPTextWriter::paragraphEnd(const TParagraph&, bool last) {
  // Paragraphs are separated by CR LF, with none after the last.
  if (!last) out("\r\n");
}

// The text ends with a single zero byte.
void TWPTextWriter::documentEnd() { out('\0'); }

void TWPTextWriter::outNumber(int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out(std::string_view(buf, r.ptr - buf));
}

void TWPTextWriter::flush() {
  if (m_buffer.empty()) return;
  if (!failed() && m_sink->write(m_buffer.data(), m_buffer.size()) < m_buffer.size()) m_result = kWriteFailed;
  m_buffer.clear();
}

}  // namespace velmora::rtf
