/*
 * Turns the diary password into a byte-shifted form and back, and keeps it under the Security key
 * of the preferences file in the program folder. Both directions use one shifting loop whose
 * amounts depend on the text length, which scrambling keeps, so unscrambling uses the same length.
 * loadStoredPassword reads the raw file and refuses damaged content, where readStoredPassword
 * takes any failure for no password.
 */
#include "store/core/password_scramble.h"

#include <algorithm>

#include "platform/base/program_dir.h"
#include "platform/ini/profile_document.h"
#include "platform/ini/profile_file.h"

namespace velmora::store {
namespace {

// Shifts odd positions by oddShift and even ones by evenShift, mod 256.
std::string shifted(std::string_view text, int oddShift, int evenShift) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int shift = (i % 2 == 0) ? oddShift : evenShift;  // i is 0-based: even i is an odd position
    // The sum goes through unsigned char and wraps back into a byte, so with L = 1, 'Z' (90) at
    // position 1 becomes 90 + 99 = 189.
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + shift);
  }
  return out;
}

constexpr char kNotOpened[] = " Without this file the diary's password is unknown, so the diary is not opened.";

// Settings files are text: a NUL or another control byte means the file is
// damaged (line ends, tab, form feed and the old end-of-file mark aside).
bool holdsNonTextBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1A;
  });
}

bool isAdmissiblePassword(std::string_view password) {
  return password.size() <= kMaxPasswordLength &&
         password.find_first_not_of(kPasswordAlphabet) == std::string_view::npos;
}

base::Status damaged(const std::string& path, const char* why) {
  return base::Status::invalidInput(path + " is damaged (" + why + ")." + kNotOpened);
}

ini::ProfileFile preferences(fs::FileSystem& fs, const std::string& programDir) {
  // Adding the slash makes "/diary" and "/diary/" name the same file.
  return ini::ProfileFile(fs, base::withTrailingSlash(programDir) + kPreferencesFileName);
}

}  // namespace

std::string EncryptString(std::string_view text) {
  const int length = static_cast<int>(text.size());
  return shifted(text, 100 - length, 100 + length);
}

std::string Decryptstring(std::string_view scrambled) {
  const int length = static_cast<int>(scrambled.size());
  // These are the negated shifts of EncryptString, and the length matches because scrambling keeps
  // it.
  return shifted(scrambled, length - 100, -length - 100);
}

std::string readStoredPassword(fs::FileSystem& fs, const std::string& programDir) {
  const std::string stored = preferences(fs, programDir).readString(kSecuritySection, kPasswordKey, "");
  // Nothing is validated here, so a damaged value is unscrambled as it stands.
  return stored.empty() ? std::string() : Decryptstring(stored);
}

base::Status writeStoredPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view password) {
  return preferences(fs, programDir).writeString(kSecuritySection, kPasswordKey, EncryptString(password));
}

base::Result<std::string> loadStoredPassword(fs::FileSystem& fs, const std::string& programDir) {
  const std::string path = base::withTrailingSlash(programDir) + kPreferencesFileName;
  auto text = fs.readFile(path);
  if (!text) {
    // A missing file is a diary with no password yet, not an error.
    if (text.status().code() == base::ErrorCode::NotFound) return std::string();
    return base::Status(text.status().code(), text.status().message() + "." + kNotOpened);
  }
  // Checked on the raw text before parsing, so a file with such bytes is refused even when its
  // Password key still parses.
  if (holdsNonTextBytes(*text)) return damaged(path, "it holds bytes no settings file holds");
  const auto scrambled = ini::ProfileDocument::parse(*text).value(kSecuritySection, kPasswordKey);
  if (!scrambled || scrambled->empty()) return std::string();
  std::string password = Decryptstring(*scrambled);
  // Scrambling keeps the length, so a stored value longer than kMaxPasswordLength bytes also fails
  // here. The check above stops an empty result from reaching this point.
  if (!isAdmissiblePassword(password)) return damaged(path, "its password is not one the diary can have");
  return password;
}

}  // namespace velmora::store
