#include "richtext/rtf/text_reader.h"

#include <cctype>
#include <new>

#include "richtext/core/wp_errors.h"

namespace velmora::rtf {

using richtext::EWPError;

namespace {
constexpr size_t kProgressStep = 65536;
}

const char* TWPTextReader::wrongArgumentsText() const { return richtext::kErrWrongArguments; }

int TWPTextReader::read(std::string_view data, richtext::TWPRTFText* doc, richtext::TParagraph* start) {
  m_result = kReadOk;
  m_error.clear();
  if (!doc) {
    m_error = wrongArgumentsText();
    m_result = kReadFailed;
    return m_result;
  }
  m_data = data;
  m_pos = 0;
  m_nextProgress = kProgressStep;
  m_doc = doc;
  m_attr = richtext::TAttr{};
  m_attr.size = 10;
  m_charsInParagraph = 0;
  try {
    m_par = start ? start : doc->NewParagraph(doc->lastParagraph(), 60);
    m_firstRead = m_par;
    m_line = doc->Get_LastLine(*m_par);
    begin();
    parse();
  } catch (const EWPError& e) {
    m_result = kReadFailed;
    m_error = e.what();
  } catch (const ConversionError& e) {
    m_result = kReadFailed;
    m_error = e.what();
  } catch (const std::bad_alloc&) {
    m_result = kReadFailed;
    m_error = richtext::kErrNewParagraphMemory;
  }
  if (m_par) end();
  if (m_progress) m_progress(m_data.size(), m_data.size());
  return m_result;
}

void TWPTextReader::progressStep() {
  m_nextProgress = m_pos + kProgressStep;
  if (m_progress) m_progress(m_pos, m_data.size());
}

void TWPTextReader::newParagraph() {
  m_par = m_doc->NewParagraph(m_par, 60);
  m_line = m_par->firstLine.get();
  m_charsInParagraph = 0;
}

void TWPTextReader::parse() {
  m_lineCapacity = 200;
  for (int c = nextByte(); c >= 0; c = nextByte()) {
    if (c == '\r') {
      newParagraph();
    } else if (c != '\n' && c != 0) {
      appendChar(static_cast<char>(c));
    }
    reportProgress();
  }
}

void TWPHTMLReader::parse() {
  m_lineCapacity = 200;
  for (int c = nextByte(); c >= 0; c = nextByte()) {
    if (c == '<') {
      std::string tag;
      for (int t = nextByte(); t >= 0 && t != '>'; t = nextByte()) {
        if (tag.size() < 16) tag += static_cast<char>(std::tolower(t));
      }
      if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
      const std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
      if (name == "p" || name == "br" || name == "div" || name == "li" || name == "tr" ||
          (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) {
        if (m_charsInParagraph > 0) newParagraph();
      }
    } else if (c == '\r' || c == '\n' || c == '\t') {
      if (m_charsInParagraph > 0) appendChar(' ');
    } else if (c != 0) {
      appendChar(static_cast<char>(c));
    }
    reportProgress();
  }
}

}  // namespace velmora::rtf
