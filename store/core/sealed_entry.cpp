/*
 * Seals a day's entry with XChaCha20-Poly1305 and opens it again. sealEntry builds the header
 * (magic, version byte, algorithm byte, key id, fresh random nonce), then encrypts the plain bytes
 * right after it, with the header plus the date key as associated data. openSealedEntry checks
 * those header fields in turn, rebuilds the same associated data from the stored header, and
 * decrypts. Both call sodiumReady before any libsodium call.
 */
#include "store/core/sealed_entry.h"

#include <sodium.h>

#include <cstring>

namespace velmora::store {
namespace {

constexpr std::size_t kMagicSize = 5;
constexpr unsigned char kVersion = 1;
constexpr unsigned char kXChaCha20Poly1305 = 1;
// The key id follows the magic and the two one-byte fields, and the nonce follows the key id; the
// static_asserts tie these offsets to the sizes the header declares.
constexpr std::size_t kIdAt = kMagicSize + 2;
constexpr std::size_t kNonceAt = kIdAt + kKeyIdSize;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kNonceAt + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == kSealedHeaderSize);
static_assert(kSealedOverhead == kSealedHeaderSize + kTagSize);

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string associatedData(std::string_view header, std::string_view dateKey) {
  return std::string(header) + std::string(dateKey);
}

base::Status damagedEntry() { return base::Status::invalidInput(kDamagedEntryMessage); }

}  // namespace

bool isSealedEntry(std::string_view bytes) {
  return bytes.starts_with(std::string_view(kSealedEntryMagic, kMagicSize));
}

std::string sealEntry(const DiaryKey& key, std::string_view dateKey, std::string_view plain) {
  sodiumReady();
  std::string file(kSealedEntryMagic, kMagicSize);
  file += static_cast<char>(kVersion);
  file += static_cast<char>(kXChaCha20Poly1305);
  file.append(reinterpret_cast<const char*>(key.id.data()), kKeyIdSize);
  std::string nonce(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, '\0');
  randombytes_buf(nonce.data(), nonce.size());
  file += nonce;
  // The associated data is taken before the resize, so it holds exactly the header; the ciphertext
  // then fills the space after the header, followed by the tag.
  const std::string ad = associatedData(file, dateKey);
  file.resize(kSealedHeaderSize + plain.size() + kTagSize);
  crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(file.data()) + kSealedHeaderSize, nullptr,
                                             bytesOf(plain), plain.size(), bytesOf(ad), ad.size(), nullptr,
                                             bytesOf(file) + kNonceAt, key.key->data());
  return file;
}

base::Result<SecretText> openSealedEntry(const DiaryKey& key, std::string_view dateKey, std::string_view bytes) {
  sodiumReady();
  // Checking the length first keeps the substr calls and sealed.size() - kTagSize below from
  // underflowing.
  if (bytes.size() < kSealedOverhead || !isSealedEntry(bytes)) return damagedEntry();
  if (static_cast<unsigned char>(bytes[kMagicSize]) != kVersion ||
      static_cast<unsigned char>(bytes[kMagicSize + 1]) != kXChaCha20Poly1305) {
    return damagedEntry();
  }
  // A different key id gets its own message, and no decryption is tried for it.
  if (std::memcmp(bytes.data() + kIdAt, key.id.data(), kKeyIdSize) != 0) {
    return base::Status::invalidInput(kOtherKeyEntryMessage);
  }
  const std::string ad = associatedData(bytes.substr(0, kSealedHeaderSize), dateKey);
  const std::string_view sealed = bytes.substr(kSealedHeaderSize);
  SecretText plain(sealed.size() - kTagSize);
  // Any changed bit in the header, ciphertext or tag, or a different date key, makes this fail,
  // and that is reported as damaged.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), nullptr, nullptr,
                                                 bytesOf(sealed), sealed.size(), bytesOf(ad), ad.size(),
                                                 bytesOf(bytes) + kNonceAt, key.key->data()) != 0) {
    return damagedEntry();
  }
  return plain;
}

}  // namespace velmora::store
