#pragma once
// The password is kept in VM.INI ([Security] Password) in a scrambled form:
// byte i (counting from 1) of a text of length L becomes c - L + 100 at odd
// and c + L + 100 at even positions (mod 256), so "abc" is 0xC2 0xC9 0xC4.
// For the passwords the diary admits every scrambled byte lies in 124..230.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::store {

inline constexpr char kPreferencesFileName[] = "VM.INI";
inline constexpr char kSecuritySection[] = "Security";
inline constexpr char kPasswordKey[] = "Password";

std::string EncryptString(std::string_view text);
std::string Decryptstring(std::string_view scrambled);

// What a password may hold: at most kMaxPasswordLength of these characters.
inline constexpr char kPasswordAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
inline constexpr std::size_t kMaxPasswordLength = 8;

// The diary's password as stored in programDir + "VM.INI", unscrambled; empty
// when none is set or the file or key is missing. Takes an unreadable file
// for one without password: start-up uses loadStoredPassword instead.
std::string readStoredPassword(fs::FileSystem& fs, const std::string& programDir);

// The same, for opening the diary: an error when VM.INI exists but cannot be
// read, or is damaged (it holds bytes no settings file holds, or a password
// that does not unscramble to one of the alphabet above). Taking such a file
// for "no password" would show enciphered entries as noise and save them so.
base::Result<std::string> loadStoredPassword(fs::FileSystem& fs, const std::string& programDir);

// Stores password scrambled (an empty value for no password). Fails with
// "Unable to write to <path>".
base::Status writeStoredPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view password);

}  // namespace velmora::store
