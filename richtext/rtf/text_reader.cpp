/*
 * Implements the plain text and HTML readers. read resets the state, chooses the paragraph to
 * write into, calls begin, parse and end in that order, and turns any EWPError, ConversionError or
 * bad_alloc into result 7 with an error text. Each parse pulls bytes with nextByte, appends
 * characters through appendChar or starts paragraphs through newParagraph, and calls
 * reportProgress after each byte. The HTML parse adds tag handling, skipped elements and character
 * entities on top of the same loop.
 */
#include "richtext/rtf/text_reader.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <new>
#include <utility>

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"
#include "richtext/core/wp_errors.h"

namespace velmora::rtf {

using richtext::EWPError;

namespace {
constexpr size_t kProgressStep = 65536;
}

const char* TWPTextReader::wrongArgumentsText() const { return richtext::kErrWrongArguments; }

// On success the result stays kReadOk; m_result and m_error are cleared first, so nothing carries
// over from an earlier read.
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
  // Text read without formatting gets size 10, the same size the writer uses for a size of 0.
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
  // end also runs after a failure, so a subclass can close whatever parse left open.
  if (m_par) end();
  // The final call reports the whole data as done, even after a failure.
  if (m_progress) m_progress(m_data.size(), m_data.size());
  return m_result;
}

void TWPTextReader::progressStep() {
  // The next step is measured from the current position, so a parse that jumps far ahead gets one
  // call, not one per 64 KiB it skipped.
  m_nextProgress = m_pos + kProgressStep;
  if (m_progress) m_progress(m_pos, m_data.size());
}

void TWPTextReader::newParagraph() {
  m_par = m_doc->NewParagraph(m_par, 60);
  m_line = m_par->firstLine.get();
  m_charsInParagraph = 0;
}

// The sequence length comes from the lead byte: 0xF0 and above means 4, 0xE0 and above means 3,
// anything else 2. That includes stray continuation bytes, which then fail to decode. For example,
// C3 A9 decodes to é and m_pos moves past A9; on failure only the lead byte is taken, so the bytes
// after it are read again as characters of their own. A decoded U+FFFD counts only when the bytes
// really are EF BF BD.
richtext::TChar TWPTextReader::textChar(int first) {
  if (!utf8 || first < 0x80) return base::cp1252ToUnicode(static_cast<unsigned char>(first));
  const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
  const std::string_view sequence = m_data.substr(m_pos - 1, length);
  const std::u32string decoded = base::utf8ToCodePoints(sequence);
  const bool whole = sequence.size() == length && decoded.size() == 1 &&
                     (decoded[0] != base::kReplacementCharacter || sequence == "\xEF\xBF\xBD");
  if (!whole) return base::kReplacementCharacter;
  m_pos += length - 1;
  return decoded[0];
}

void TWPTextReader::parse() {
  m_lineCapacity = 200;
  for (int c = nextByte(); c >= 0; c = nextByte()) {
    // Only \r starts a paragraph and \n is dropped, so \r\n gives one break and a lone \n gives
    // none.
    if (c == '\r') {
      newParagraph();
    } else if (c != '\n' && c != 0) {
      appendChar(textChar(c));
    }
    reportProgress();
  }
}

int TWPHTMLReader::entityChar(std::string_view name) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},      {"quot", U'"'},    {"apos", U'\''},   {"nbsp", 0xA0},
      {"copy", 0xA9},    {"reg", 0xAE},     {"euro", 0x20AC},  {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026},
      {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
  };
  char32_t cp = 0;
  // While digits are added, the value is capped at 0x110000, so a long run of digits cannot
  // overflow and is then rejected as out of range; for example, #xe9 gives 233.
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return -1;
    for (const char d : digits) {
      const int v = std::isdigit(static_cast<unsigned char>(d))           ? d - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(d)) ? std::tolower(d) - 'a' + 10
                                                                          : -1;
      if (v < 0) return -1;
      cp = std::min<char32_t>(cp * (hex ? 16 : 10) + static_cast<char32_t>(v), 0x110000);
    }
  } else {
    // Names are matched exactly and are case-sensitive, because appendEntity passes the raw bytes.
    const auto* found =
        std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& e) { return e.first == name; });
    if (found == std::end(kNamed)) return -1;
    cp = found->second;
  }
  // Rejects characters below 0x20 (tab included), values beyond U+10FFFF and surrogates.
  if (cp < 0x20 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return -1;  // no control characters into the text
  return static_cast<int>(cp);
}

void TWPHTMLReader::parse() {
  m_lineCapacity = 200;
  std::string skipUntil;  // the closing tag of an element whose text is not shown
  // A paragraph ends only when text follows, so that closing tags at the
  // end leave no empty paragraphs behind.
  bool breakPending = false;
  for (int c = nextByte(); c >= 0; c = nextByte()) {
    if (c == '<') {
      std::string tag;
      // The whole tag is consumed up to '>', but only its first 16 characters are kept,
      // lowercased, which is enough for the names compared below.
      for (int t = nextByte(); t >= 0 && t != '>'; t = nextByte()) {
        if (tag.size() < 16) tag += static_cast<char>(std::tolower(t));
      }
      const bool closing = !tag.empty() && tag[0] == '/';
      if (closing) tag.erase(0, 1);
      // The name ends at whitespace or '/', so <br/> and <p class=x> still match.
      const std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
      // While inside title, style or script, only that element's own closing tag is acted on.
      if (!skipUntil.empty()) {
        if (closing && name == skipUntil) skipUntil.clear();
      } else if (!closing && (name == "title" || name == "style" || name == "script")) {
        skipUntil = name;
      } else if (name == "p" || name == "br" || name == "div" || name == "li" || name == "tr" ||
                 (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) {
        // A block tag only marks a break when the paragraph has text, and it clears a pending
        // break when the paragraph is empty.
        breakPending = m_charsInParagraph > 0;
      } else if (!closing && (name == "td" || name == "th") && m_charsInParagraph > 0 && !breakPending) {
        appendChar('\t');  // cells of a row apart
      }
    } else if (!skipUntil.empty() || c == 0) {
      // inside title, style or script
    } else if (c == '\r' || c == '\n' || c == '\t') {
      // Each whitespace byte becomes its own space, with no collapsing, except at the start of a
      // paragraph or while a break is pending.
      if (m_charsInParagraph > 0 && !breakPending) appendChar(' ');
    } else {
      // A space also counts as text here, so it opens the pending paragraph.
      if (breakPending) newParagraph();
      breakPending = false;
      if (c == '&') {
        appendEntity();
      } else {
        appendChar(textChar(c));
      }
    }
    reportProgress();
  }
}

// After '&': the character of an entity, or the '&' itself when what
// follows is none.
void TWPHTMLReader::appendEntity() {
  constexpr size_t kLongestEntity = 10;
  const size_t start = m_pos;
  size_t end = start;
  // The scan stops at ';', '<', '&' or whitespace, or after about ten characters, so a stray '&'
  // cannot swallow long text.
  while (end < m_data.size() && end - start <= kLongestEntity && m_data[end] != ';' && m_data[end] != '<' &&
         m_data[end] != '&' && !std::isspace(static_cast<unsigned char>(m_data[end])))
    ++end;
  const int c = end < m_data.size() && m_data[end] == ';' ? entityChar(m_data.substr(start, end - start)) : -1;
  if (c < 0) {
    // m_pos is not moved, so what follows the '&' is read again as ordinary text; for example, an
    // unknown &eacute; stays in the text as it is.
    appendChar('&');
    return;
  }
  appendChar(static_cast<richtext::TChar>(c));
  // Skips the name and its ';'.
  m_pos = end + 1;
}

}  // namespace velmora::rtf
