/*
 * Splits profile text into lines, finds sections and keys by scanning those lines with ASCII case
 * folding, and edits the line list in place so text() can rebuild the file. parse fixes the line
 * ending once, from the first line break. value and setValue both go through findSection and then
 * findKey, and setValue falls back to endOfSectionKeys to place a new key. A section runs from its
 * header to the next header line, and only the first matching header and the first matching key
 * are ever used.
 */
#include "platform/ini/profile_document.h"

namespace velmora::ini {
namespace {

// Line indices use this as "not found", so callers compare against npos.
constexpr size_t kNone = std::string::npos;

// '\r' counts as a blank, so a carriage return at either end of a line is trimmed as well.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only a to z are folded; bytes above 127 compare exactly.
unsigned char asciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  // An unclosed header still counts: "[Icons" names "Icons".
  if (close == std::string_view::npos) return trimmed(line.substr(1));
  // Text after the first ']' is ignored: "[ Icons ] x" names "Icons".
  return trimmed(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; comments (";") are no key lines.
std::optional<KeyLine> keyLine(std::string_view line) {
  const std::string_view content = trimmed(line);
  // Lines starting with '[' are excluded, so a header holding '=' is never read as a key.
  if (content.empty() || content.front() == ';' || content.front() == '[') return std::nullopt;
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Only the first '=' splits: "  NAME = a=b " gives key "NAME" and value "a=b".
  return KeyLine{trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1))};
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(static_cast<unsigned char>(a[i])) != asciiUpper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

ProfileDocument ProfileDocument::parse(std::string_view text) {
  ProfileDocument document;
  // Judged from the first line break only: if it is "\r\n", every line is written back with
  // "\r\n", even lines that had "\n". Text with no line break keeps "\n".
  if (const size_t newline = text.find('\n'); newline != kNone && newline > 0 && text[newline - 1] == '\r') {
    document.m_lineEnding = "\r\n";
  }
  size_t start = 0;
  // A final newline makes no empty last line: for "a\nb\n", start reaches the size after "b",
  // giving two lines, and text() restores the newline.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == kNone) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    document.m_lines.emplace_back(line);
    start = end + 1;
  }
  return document;
}

size_t ProfileDocument::findSection(std::string_view section) const {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = headerName(m_lines[i]);
    if (name && sameName(*name, section)) return i;
  }
  return kNone;
}

size_t ProfileDocument::findKey(size_t header, std::string_view key) const {
  // The scan stops at any header, even a repeat of the same section, so keys under a second
  // "[Security]" are never found.
  for (size_t i = header + 1; i < m_lines.size() && !headerName(m_lines[i]); ++i) {
    const auto line = keyLine(m_lines[i]);
    if (line && sameName(line->key, key)) return i;
  }
  return kNone;
}

size_t ProfileDocument::endOfSectionKeys(size_t header) const {
  // With no key lines this stays header + 1, so a new key goes right after the header.
  size_t end = header + 1;
  for (size_t i = header + 1; i < m_lines.size() && !headerName(m_lines[i]); ++i) {
    // Blank and comment lines after the last key are not counted, so they stay below an added key:
    // with keys at 1 and 2, a blank at 3 and a comment at 4, the result is 3.
    if (keyLine(m_lines[i])) end = i + 1;
  }
  return end;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const size_t header = findSection(section);
  if (header == kNone) return std::nullopt;
  const size_t line = findKey(header, key);
  if (line == kNone) return std::nullopt;
  // Cannot be nullopt: findKey matched this line as a key line.
  return std::string(keyLine(m_lines[line])->value);
}

void ProfileDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  std::string newLine = std::string(key) + "=" + std::string(value);
  size_t header = findSection(section);
  // A missing section is appended under the name as given, with no blank line before it.
  if (header == kNone) {
    std::string header("[");
    header.append(section).append("]");
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::move(newLine));
    return;
  }
  if (const size_t line = findKey(header, key); line != kNone) {
    // Keep the key as the file spells it.
    newLine = std::string(keyLine(m_lines[line])->key) + "=" + std::string(value);
    m_lines[line] = std::move(newLine);
    return;
  }
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(endOfSectionKeys(header)), std::move(newLine));
}

std::string ProfileDocument::text() const {
  std::string out;
  for (const auto& line : m_lines) out += line + m_lineEnding;
  return out;
}

}  // namespace velmora::ini
