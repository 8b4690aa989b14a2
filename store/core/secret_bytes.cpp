#include "store/core/secret_bytes.h"

#include <sodium.h>

#include <cstdlib>

namespace velmora::store {

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

SecretBytes::SecretBytes(std::size_t size) : m_size(size) {
  if (!sodiumReady()) std::abort();
  m_data = static_cast<unsigned char*>(sodium_malloc(size));
  if (m_data == nullptr) std::abort();
  sodium_memzero(m_data, size);
}

SecretBytes::~SecretBytes() { sodium_free(m_data); }

void wipe(std::string& text) {
  if (!text.empty()) sodium_memzero(text.data(), text.size());
  text.clear();
}

}  // namespace velmora::store
