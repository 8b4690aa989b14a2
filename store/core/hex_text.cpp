/*
 * Converts bytes to two lower-case hex digits each, high nibble first, and back. Decoding accepts
 * either case, and fails on odd-length text or on any non-hex digit, returning nullopt.
 */
#include "store/core/hex_text.h"

namespace velmora::store {

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
  // An odd count would leave half a byte.
  if (hex.size() % 2) return std::nullopt;
  auto value = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "4f": 4 * 16 + 15 = 79.
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

}  // namespace velmora::store
