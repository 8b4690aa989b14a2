/*
 * Wraps a random data key under a password in a fixed-size key file, and unwraps it. The file is a
 * header (magic, version, KDF byte, Argon2id ops and memory limits, salt, key id, nonce), then the
 * data key sealed with XChaCha20-Poly1305 under a key that crypto_pwhash derives from the
 * password, then an unkeyed crypto_generichash checksum of all the bytes before it. The whole
 * header is the cipher's associated data, so a change to any header field makes the unwrap fail.
 * checkKeyFile inspects size, magic, checksum, version and limits without the password;
 * unlockKeyFile runs it first and then needs the password.
 */
#include "store/core/diary_key.h"

#include <sodium.h>

#include <cstring>

namespace velmora::store {
namespace {

constexpr char kMagic[] = "VMKEY\x1a";
constexpr std::size_t kMagicSize = 6;
constexpr unsigned char kVersion = 1;
constexpr unsigned char kKdfArgon2id13 = 1;
constexpr std::size_t kSaltSize = crypto_pwhash_argon2id_SALTBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kChecksumSize = 32;

// Offsets of the fields.
constexpr std::size_t kOpsAt = kMagicSize + 2;
// The version and KDF bytes sit between magic and ops, so ops start at 8, memory at 12 and salt at
// 20.
constexpr std::size_t kMemAt = kOpsAt + 4;
constexpr std::size_t kSaltAt = kMemAt + 8;
constexpr std::size_t kIdAt = kSaltAt + kSaltSize;
constexpr std::size_t kNonceAt = kIdAt + kKeyIdSize;
constexpr std::size_t kWrappedAt = kNonceAt + kNonceSize;
constexpr std::size_t kChecksumAt = kWrappedAt + kDataKeySize + kTagSize;
// Ties the offsets to kKeyFileSize, so a changed field size stops the build.
static_assert(kChecksumAt + kChecksumSize == kKeyFileSize);

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::uint64_t readLittleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  // Reads from the highest byte down, so the lowest byte is at `at`: bytes 01 02 with width 2 give
  // 0x0201.
  for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void appendLittleEndian(std::string& out, std::uint64_t value, std::size_t width) {
  // Least significant byte first, as readLittleEndian expects.
  for (std::size_t i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string randomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  randombytes_buf(bytes.data(), size);
  return bytes;
}

base::Status damaged(const char* why = nullptr) {
  // The reason, when given, follows the shared damaged-file message.
  return base::Status::invalidInput(why ? std::string(kDamagedKeyFileMessage) + " " + why : kDamagedKeyFileMessage);
}

base::Status sodiumMissing() { return base::Status::ioError("The encryption library cannot start."); }

// The key that wraps the data key, derived from the password in locked memory.
base::Result<std::unique_ptr<SecretBytes>> wrappingKey(std::string_view password, std::string_view salt,
                                                       KeyLimits limits) {
  auto key = std::make_unique<SecretBytes>(kDataKeySize);
  // A nonzero result from crypto_pwhash is reported as a lack of memory.
  if (crypto_pwhash(key->data(), key->size(), password.data(), password.size(), bytesOf(salt), limits.opsLimit,
                    static_cast<std::size_t>(limits.memLimitBytes), crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return base::Status::ioError("Not enough memory to check the password.");
  }
  return key;
}

base::Result<std::string> wrap(const DiaryKey& dataKey, std::string_view password, KeyLimits limits) {
  // The header is built in the order of the offsets; widths 4 and 8 match the gaps between kOpsAt,
  // kMemAt and kSaltAt.
  std::string file(kMagic, kMagicSize);
  file += static_cast<char>(kVersion);
  file += static_cast<char>(kKdfArgon2id13);
  appendLittleEndian(file, limits.opsLimit, 4);
  appendLittleEndian(file, limits.memLimitBytes, 8);
  // A fresh salt and nonce are drawn on every wrap, so wrapping the same key under the same
  // password twice gives different files.
  const std::string salt = randomBytes(kSaltSize);
  file += salt;
  file.append(reinterpret_cast<const char*>(dataKey.id.data()), kKeyIdSize);
  file += randomBytes(kNonceSize);
  auto kek = wrappingKey(password, salt, limits);
  if (!kek) return kek.status();
  std::string wrapped(kDataKeySize + kTagSize, '\0');
  // The associated data is the whole header built so far (up to kWrappedAt), and the nonce is read
  // back from that header at kNonceAt. The output is the sealed key followed by its tag.
  crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(wrapped.data()), nullptr,
                                             dataKey.key->data(), kDataKeySize, bytesOf(file), file.size(), nullptr,
                                             bytesOf(file) + kNonceAt, (*kek)->data());
  file += wrapped;
  std::string checksum(kChecksumSize, '\0');
  // The checksum needs no password, so a damaged file is reported as damaged before the slow key
  // derivation and not as a wrong password.
  crypto_generichash(reinterpret_cast<unsigned char*>(checksum.data()), kChecksumSize, bytesOf(file), file.size(),
                     nullptr, 0);
  return file + checksum;
}

}  // namespace

base::Result<std::string> wrapDataKey(const DiaryKey& key, std::string_view password, KeyLimits limits) {
  if (!sodiumReady()) return sodiumMissing();
  return wrap(key, password, limits);
}

base::Status checkKeyFile(std::string_view bytes) {
  if (!sodiumReady()) return sodiumMissing();
  // Size and magic come first, so every later offset lies inside the bytes.
  if (bytes.size() != kKeyFileSize || bytes.substr(0, kMagicSize) != std::string_view(kMagic, kMagicSize)) {
    return damaged();
  }
  unsigned char checksum[kChecksumSize];
  crypto_generichash(checksum, kChecksumSize, bytesOf(bytes), kChecksumAt, nullptr, 0);
  if (sodium_memcmp(checksum, bytesOf(bytes) + kChecksumAt, kChecksumSize) != 0) return damaged();
  // Version and KDF bytes are checked only after the checksum has matched, so any other value
  // there is reported as a newer file rather than as damage.
  if (bytes[kMagicSize] != kVersion || bytes[kMagicSize + 1] != kKdfArgon2id13) {
    return damaged("It was written by a newer version of Velmora.");
  }
  const std::uint64_t ops = readLittleEndian(bytes, kOpsAt, 4), mem = readLittleEndian(bytes, kMemAt, 8);
  // The stored limits must lie within Velmora's own range before unlockKeyFile passes them to
  // crypto_pwhash.
  if (ops < kFastestKeyLimits.opsLimit || ops > kMaxOpsLimit || mem < kFastestKeyLimits.memLimitBytes ||
      mem > kMaxMemLimitBytes) {
    return damaged("It asks for more time or memory than Velmora gives.");
  }
  return base::Status::ok();
}

base::Result<NewKeyFile> createKeyFile(std::string_view password, KeyLimits limits) {
  if (!sodiumReady()) return sodiumMissing();
  auto dataKey = std::make_shared<SecretBytes>(kDataKeySize);
  // The data key is drawn at random; the password only wraps it.
  crypto_aead_xchacha20poly1305_ietf_keygen(dataKey->data());
  DiaryKey key;
  // The random id is also written into the header, where unlockKeyFile reads it back.
  randombytes_buf(key.id.data(), kKeyIdSize);
  key.key = std::move(dataKey);
  auto file = wrap(key, password, limits);
  if (!file) return file.status();
  return NewKeyFile{std::move(*file), std::move(key)};
}

base::Result<DiaryKey> unlockKeyFile(std::string_view bytes, std::string_view password) {
  // After this check the size is exact and the limits are in range, so the fixed-offset reads
  // below stay inside the bytes.
  if (base::Status checked = checkKeyFile(bytes); !checked.isOk()) return checked;
  const KeyLimits limits{static_cast<std::uint32_t>(readLittleEndian(bytes, kOpsAt, 4)),
                         readLittleEndian(bytes, kMemAt, 8)};
  auto kek = wrappingKey(password, bytes.substr(kSaltAt, kSaltSize), limits);
  if (!kek) return kek.status();
  auto dataKey = std::make_shared<SecretBytes>(kDataKeySize);
  // The associated data is the header up to kWrappedAt, as in wrap. Any failure to open the sealed
  // key is reported as a wrong password.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(dataKey->data(), nullptr, nullptr, bytesOf(bytes) + kWrappedAt,
                                                 kDataKeySize + kTagSize, bytesOf(bytes), kWrappedAt,
                                                 bytesOf(bytes) + kNonceAt, (*kek)->data()) != 0) {
    return base::Status::refused(kWrongPasswordMessage);
  }
  DiaryKey key;
  std::memcpy(key.id.data(), bytes.data() + kIdAt, kKeyIdSize);
  key.key = std::move(dataKey);
  return key;
}

base::Result<std::string> rewrapKeyFile(std::string_view bytes, std::string_view oldPassword,
                                        std::string_view newPassword, KeyLimits limits) {
  // The id and data key come out unchanged; only the salt, nonce, limits and password-derived key
  // are new.
  auto key = unlockKeyFile(bytes, oldPassword);
  if (!key) return key.status();
  return wrap(*key, newPassword, limits);
}

}  // namespace velmora::store
