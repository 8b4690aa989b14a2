#include "store/core/password_scramble.h"

#include "platform/base/program_dir.h"
#include "platform/ini/profile_file.h"

namespace velmora::store {
namespace {

// Shifts odd positions by oddShift and even ones by evenShift, mod 256.
std::string shifted(std::string_view text, int oddShift, int evenShift) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int shift = (i % 2 == 0) ? oddShift : evenShift;  // i is 0-based: even i is an odd position
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + shift);
  }
  return out;
}

ini::ProfileFile preferences(fs::FileSystem& fs, const std::string& programDir) {
  return ini::ProfileFile(fs, base::withTrailingSlash(programDir) + kPreferencesFileName);
}

}  // namespace

std::string EncryptString(std::string_view text) {
  const int length = static_cast<int>(text.size());
  return shifted(text, 100 - length, 100 + length);
}

std::string Decryptstring(std::string_view scrambled) {
  const int length = static_cast<int>(scrambled.size());
  return shifted(scrambled, length - 100, -length - 100);
}

std::string readStoredPassword(fs::FileSystem& fs, const std::string& programDir) {
  const std::string stored = preferences(fs, programDir).readString(kSecuritySection, kPasswordKey, "");
  return stored.empty() ? std::string() : Decryptstring(stored);
}

base::Status writeStoredPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view password) {
  return preferences(fs, programDir).writeString(kSecuritySection, kPasswordKey, EncryptString(password));
}

}  // namespace velmora::store
