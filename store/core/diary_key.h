#pragma once
// The strong protection's key file. Entries are sealed with a random data key;
// the key file holds that data key wrapped (XChaCha20-Poly1305) under a key
// derived from the password with Argon2id, so a password change re-wraps one
// small file instead of touching every entry.
//
// Layout (integers little-endian), kKeyFileSize bytes:
//   magic "VMKEY\x1a" | version 1 | kdf 1 (Argon2id v1.3) | opsLimit u32 |
//   memLimit u64 (bytes) | salt 16 | key id 16 | nonce 24 |
//   wrapped data key 32 + tag 16 (associated data: every byte before it) |
//   checksum 32 (BLAKE2b of every byte before it)
// The checksum tells a damaged file from a wrong password: random damage
// breaks it, while a wrong password leaves it intact and fails the tag.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "store/core/secret_bytes.h"

namespace velmora::store {

// The cost of deriving the key from the password. The program's default takes
// about half a second and 256 MiB here; tests pass the smallest limits.
struct KeyLimits {
  std::uint32_t opsLimit;
  std::uint64_t memLimitBytes;
};
inline constexpr KeyLimits kDefaultKeyLimits{3, std::uint64_t{256} << 20};
inline constexpr KeyLimits kFastestKeyLimits{1, 8192};  // libsodium's minimum; for tests only
// A key file asking for more is refused unread, so a crafted one cannot
// exhaust the memory or hang the start.
inline constexpr std::uint32_t kMaxOpsLimit = 10;
inline constexpr std::uint64_t kMaxMemLimitBytes = std::uint64_t{1} << 30;

inline constexpr std::size_t kKeyIdSize = 16;
inline constexpr std::size_t kDataKeySize = 32;
inline constexpr std::size_t kKeyFileSize = 6 + 1 + 1 + 4 + 8 + 16 + kKeyIdSize + 24 + kDataKeySize + 16 + 32;

inline constexpr char kWrongPasswordMessage[] = "Sorry, that is the wrong password";
inline constexpr char kDamagedKeyFileMessage[] = "The diary's key file is damaged.";

using KeyId = std::array<unsigned char, kKeyIdSize>;

// An unwrapped data key, in locked memory; shared by every reader of the diary.
struct DiaryKey {
  KeyId id{};
  std::shared_ptr<const SecretBytes> key;
};

struct NewKeyFile {
  std::string bytes;  // the key file
  DiaryKey key;
};

// A fresh random data key wrapped under password (UTF-8, any length).
base::Result<NewKeyFile> createKeyFile(std::string_view password, KeyLimits limits);

// Ok when bytes are a whole, undamaged key file whose limits are acceptable;
// else InvalidInput with kDamagedKeyFileMessage (or a word on the limits).
base::Status checkKeyFile(std::string_view bytes);

// The data key. Refused with kWrongPasswordMessage for a wrong password;
// InvalidInput as checkKeyFile for a damaged file.
base::Result<DiaryKey> unlockKeyFile(std::string_view bytes, std::string_view password);

// A key file holding key under password, with a fresh salt and nonce.
base::Result<std::string> wrapDataKey(const DiaryKey& key, std::string_view password, KeyLimits limits);

// The same data key wrapped under newPassword with a fresh salt and nonce;
// errors as unlockKeyFile for oldPassword.
base::Result<std::string> rewrapKeyFile(std::string_view bytes, std::string_view oldPassword,
                                        std::string_view newPassword, KeyLimits limits);

}  // namespace velmora::store
