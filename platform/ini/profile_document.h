#pragma once
// The lines of a private-profile (INI) file: "[Section]" headers and
// "key=value" lines. Lookups ignore the letter case of section and key names;
// changing a value rewrites only its own line, so comments, blank lines and
// keys this program does not know stay exactly as they were.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::ini {

class ProfileDocument {
 public:
  // Never fails: lines that are neither a header nor a key line are kept as
  // they are and otherwise ignored.
  static ProfileDocument parse(std::string_view text);

  // The value of the first key of that name in the first section of that
  // name, without the blanks around it; nullopt when either is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Sets the value, adding the key at the end of its section, or the section
  // at the end of the file, when missing. The value must not hold a line break.
  void setValue(std::string_view section, std::string_view key, std::string_view value);

  // The file's text, with the line ending the file used ("\n" for a new file).
  std::string text() const;

 private:
  // Index of the header line of the section, or npos.
  size_t findSection(std::string_view section) const;
  // Index of the key's line within the section starting after header, or npos.
  size_t findKey(size_t header, std::string_view key) const;
  // Index one past the last key line of the section starting after header.
  size_t endOfSectionKeys(size_t header) const;

  std::vector<std::string> m_lines;
  std::string m_lineEnding = "\n";
};

// Section and key names compare without regard to ASCII letter case.
bool sameName(std::string_view a, std::string_view b);

}  // namespace velmora::ini
