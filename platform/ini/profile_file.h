#pragma once
// Private-profile access to one INI file (VM.INI), key by key. Every read
// opens the file afresh, so values written by anyone are seen at once; every
// write replaces the whole file atomically, so a crash never leaves a
// truncated file. Values are bytes, read and written exactly (the scrambled
// password holds bytes above 127): nothing is decoded.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::ini {

using base::Status;

// Longest string value a read returns; longer values are cut.
constexpr size_t kMaxValueLength = 1023;

// The integer an INI value stands for: decimal, or hexadecimal when the text
// is longer than two characters and starts with "0x" or "0X". Text that is no
// number (or does not fit 32 bits) gives defaultValue.
int parseProfileInteger(std::string_view text, int defaultValue);

struct ProfileValue {
  std::string section;
  std::string key;
  std::string value;
};

class ProfileFile {
 public:
  ProfileFile(fs::FileSystem& fs, std::string path);

  // The value, at most kMaxValueLength bytes. A missing or unreadable file,
  // section or key gives defaultValue.
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // parseProfileInteger of the value; defaultValue when missing.
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // readInteger != 0.
  bool readFlag(std::string_view section, std::string_view key, bool defaultValue) const;

  // Sets one key, creating the file, section or key as needed and keeping
  // every other line. Fails with the text "Unable to write to <path>" when the
  // file cannot be written (or read back in full first, since writing then
  // would drop the keys it holds); the file is then unchanged.
  Status writeString(std::string_view section, std::string_view key, std::string_view value);
  Status writeInteger(std::string_view section, std::string_view key, int value);
  Status writeFlag(std::string_view section, std::string_view key, bool value);
  // Sets several keys in one atomic replacement: all of them or none.
  Status writeValues(const std::vector<ProfileValue>& values);

  const std::string& path() const { return m_path; }

 private:
  // The fixed error text, keeping the kind of failure (a full disk, ...).
  Status unableToWrite(const Status& cause) const;

  fs::FileSystem& m_fs;
  std::string m_path;
};

}  // namespace velmora::ini
