#pragma once
// TWPTextReader reads plain text into a document; TWPRtfReader (rtf_reader.h)
// and TWPHTMLReader replace its parsing step. A read never throws: failures
// become a result code (0 success, 2 or 7 failure) and an error text, and
// the text read before the failure stays in the document.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "richtext/core/wprtf_text.h"

namespace velmora::rtf {

inline constexpr int kReadOk = 0;
inline constexpr int kReadBadData = 2;
inline constexpr int kReadFailed = 7;

class TWPTextReader {
 public:
  virtual ~TWPTextReader() = default;

  // Reads `data` into `doc`: at the end of `start`, or into a new paragraph
  // appended to the document when `start` is null. Without a document the
  // result is 7 with the text "Wrong Arguments" (the RTF reader's own text
  // for its reader).
  int read(std::string_view data, richtext::TWPRTFText* doc, richtext::TParagraph* start = nullptr);
  // The bytes of plain text and HTML are UTF-8, not code page 1252 (RTF
  // names its own code pages).
  bool utf8 = false;
  const std::string& errorText() const { return m_error; }
  // Told the position in the data as reading advances (every 64 KiB).
  void setProgress(std::function<void(size_t done, size_t total)> progress) { m_progress = std::move(progress); }

 protected:
  virtual const char* wrongArgumentsText() const;
  virtual void begin() {}
  // Consumes the data; throws EWPError or ConversionError to fail.
  virtual void parse();
  // Runs after parse, also after a failure.
  virtual void end() {}

  int nextByte() {
    if (m_pos >= m_data.size()) return -1;
    return static_cast<unsigned char>(m_data[m_pos++]);
  }
  void pushBack() { --m_pos; }
  void reportProgress() {
    if (m_pos >= m_nextProgress) progressStep();
  }
  void progressStep();
  void appendChar(richtext::TChar c) {
    if (m_line->freePlaces() < 4) m_line = m_doc->newLine(*m_par, m_line, m_lineCapacity);
    m_line->text[m_line->length] = c;
    if (m_line->attrs) m_line->attrs[m_line->length] = m_attr;
    ++m_line->length;
    m_line->text[m_line->length] = 0;
    ++m_charsInParagraph;
  }
  // The character that byte `first` (just taken) starts: in UTF-8 its whole
  // sequence is taken, a malformed one gives U+FFFD for its first byte.
  richtext::TChar textChar(int first);
  // Ends the current paragraph; the next one inherits its properties.
  void newParagraph();

  std::string_view m_data;
  size_t m_pos = 0;
  size_t m_nextProgress = 0;
  richtext::TWPRTFText* m_doc = nullptr;
  richtext::TParagraph* m_firstRead = nullptr;
  richtext::TParagraph* m_par = nullptr;
  richtext::TLine* m_line = nullptr;
  richtext::TAttr m_attr;
  int m_lineCapacity = 200;
  size_t m_charsInParagraph = 0;
  int m_result = kReadOk;
  std::string m_error;
  std::function<void(size_t, size_t)> m_progress;
};

// Reads HTML as plain text: tags are dropped, and p, br, div, li, tr and
// headings end paragraphs; a tab parts the cells of a table row; line ends
// are spaces; the text of title, style
// and script is not read; character entities (&amp;, &#233;, &#xe9; and the
// common named ones) become their characters.
class TWPHTMLReader : public TWPTextReader {
 protected:
  void parse() override;

 private:
  // The character of the entity's name (without '&' and ';'), -1 for an
  // unknown name or a control character.
  static int entityChar(std::string_view name);
  void appendEntity();
};

// Thrown for a numeric parameter that is no number (a lone minus sign).
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmora::rtf
