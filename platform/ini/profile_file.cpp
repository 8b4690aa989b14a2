/*
 * Reads and writes single keys of one INI file through the FileSystem, parsing the whole file into
 * a ProfileDocument on every call. Reads go through readValue and fall back to the caller's
 * default when anything is missing. Every write funnels into writeValues, which reads the current
 * text, applies all changes to one document and hands the result to fs::replaceFile. Failures are
 * relabelled by unableToWrite with the path, keeping the cause's error code.
 */
#include "platform/ini/profile_file.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/fs/atomic_file.h"
#include "platform/ini/profile_document.h"

namespace velmora::ini {
namespace {

std::optional<std::string> readValue(fs::FileSystem& fs, const std::string& path, std::string_view section,
                                     std::string_view key) {
  auto text = fs.readFile(path);
  // Any read failure, not only a missing file, ends in nullopt and so in the default.
  if (!text) return std::nullopt;
  return ProfileDocument::parse(*text).value(section, key);
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

int parseProfileInteger(std::string_view text, int defaultValue) {
  // "0x" alone has size 2, so it goes to the decimal parse, which stops at 'x' and gives the
  // default.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    // Parsed unsigned so 0xFFFFFFFF fits; "0x1FFFFFFFF" is out of range and gives the default.
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return defaultValue;
    return static_cast<int>(value);  // 0xFFFFFFFF is -1, as a 32-bit register holds it
  }
  // from_chars rejects a leading '+', so it is dropped here; a lone "+" becomes empty and gives
  // the default.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Requiring the whole text rejects "12abc", which stops after "12"; "99999999999" overflows int
  // and fails too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

ProfileFile::ProfileFile(fs::FileSystem& fs, std::string path) : m_fs(fs), m_path(std::move(path)) {}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  // The cut comes after the default is chosen, so a long default is cut as well.
  std::string value = readValue(m_fs, m_path, section, key).value_or(std::string(defaultValue));
  if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
  return value;
}

int ProfileFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = readValue(m_fs, m_path, section, key);
  return value ? parseProfileInteger(*value, defaultValue) : defaultValue;
}

bool ProfileFile::readFlag(std::string_view section, std::string_view key, bool defaultValue) const {
  // Any nonzero value, such as -1 or "0x10", reads as true.
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

Status ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  return writeValues({{std::string(section), std::string(key), std::string(value)}});
}

Status ProfileFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

Status ProfileFile::writeFlag(std::string_view section, std::string_view key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}

Status ProfileFile::writeValues(const std::vector<ProfileValue>& values) {
  auto text = m_fs.readFile(m_path);
  // NotFound means a new file, built from empty text; any other read error stops the write, since
  // writing then would drop the file's keys.
  if (!text && text.status().code() != base::ErrorCode::NotFound) return unableToWrite(text.status());
  ProfileDocument document = ProfileDocument::parse(text ? *text : std::string());
  for (const auto& v : values) {
    // A line break would split the line and corrupt the keys after it.
    if (holdsLineBreak(v.section) || holdsLineBreak(v.key) || holdsLineBreak(v.value)) {
      // Checked before anything is written, so earlier values of the same batch are not saved
      // either.
      return unableToWrite(Status::invalidInput(""));
    }
    document.setValue(v.section, v.key, v.value);
  }
  // The file is replaced once, after every value has been applied.
  if (Status written = fs::replaceFile(m_fs, m_path, document.text()); !written.isOk()) return unableToWrite(written);
  return Status::ok();
}

Status ProfileFile::unableToWrite(const Status& cause) const {
  // Only the cause's code survives; its own text is dropped.
  return Status(cause.code(), "Unable to write to " + m_path);
}

}  // namespace velmora::ini
