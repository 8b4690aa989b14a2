/*
 * Brings a typed password to Unicode NFC with ICU by three conversions: UTF-8 to UTF-16,
 * normalisation, and UTF-16 back to UTF-8. Each conversion runs through convertInto, which asks
 * for the length with no buffer, then calls again with a buffer of that size. The UTF-16 copies
 * live in locked, wiped buffers. If any step fails, for instance on bytes that are not UTF-8, or
 * the input is too long, the typed bytes come back unchanged.
 */
#include "cli/password_text.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <limits>
#include <vector>

namespace velmora::cli {
namespace {

// UTF-16 for the normaliser, in locked memory wiped on release like the text.
using SecretUtf16 = std::vector<UChar, store::LockedAllocator<UChar>>;

// Runs an ICU conversion into out: asked once for the length, then done.
template <typename Buffer, typename Convert>
bool convertInto(Buffer& out, Convert convert) {
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = convert(nullptr, 0, &error);
  // The sizing call normally reports U_BUFFER_OVERFLOW_ERROR; only another failure stops here.
  if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error)) return false;
  // One spare unit so ICU can end with its terminator; the resize below drops it from the content.
  out.resize(static_cast<std::size_t>(length) + 1);  // room for the terminator ICU adds when it fits
  error = U_ZERO_ERROR;
  convert(out.data(), static_cast<int32_t>(out.size()), &error);
  if (U_FAILURE(error)) return false;
  out.resize(static_cast<std::size_t>(length));
  return true;
}

}  // namespace

store::SecretText composedPassword(std::string_view typed) {
  // Very long input is passed through untouched, keeping the int32_t sizes ICU works with in
  // range.
  if (typed.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4)) return store::SecretText(typed);
  UErrorCode error = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
  SecretUtf16 utf16, composed;
  store::SecretText result;
  const bool done =
      U_SUCCESS(error) &&
      convertInto(utf16,
                  [&](UChar* to, int32_t room, UErrorCode* e) {
                    int32_t length = 0;
                    u_strFromUTF8(to, room, &length, typed.data(), static_cast<int32_t>(typed.size()), e);
                    return length;
                  }) &&
      convertInto(composed,
                  [&](UChar* to, int32_t room, UErrorCode* e) {
                    return unorm2_normalize(nfc, utf16.data(), static_cast<int32_t>(utf16.size()), to, room, e);
                  }) &&
      convertInto(result, [&](char* to, int32_t room, UErrorCode* e) {
        int32_t length = 0;
        u_strToUTF8(to, room, &length, composed.data(), static_cast<int32_t>(composed.size()), e);
        return length;
      });
  // The && chain stops at the first failed step, and then result is not used.
  return done ? std::move(result) : store::SecretText(typed);
}

}  // namespace velmora::cli
