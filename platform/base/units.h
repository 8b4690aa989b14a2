#pragma once
// Page sizes, indents and tab positions are twips (1/1440 inch); screen values
// are pixels. The two meet only through toPixels/toTwips at a given resolution.

#include <compare>
#include <cstdint>

namespace velmora::base {

// a * b / c rounded to the nearest integer, halves away from zero, computed in
// 64 bits; c == 0 gives -1 (the behaviour callers of the classic MulDiv expect).
constexpr int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t num = product < 0 ? -product : product;
  const int64_t den = c < 0 ? -static_cast<int64_t>(c) : c;
  const int64_t q = (num + den / 2) / den;
  return static_cast<int32_t>(negative ? -q : q);
}

struct Twips {
  int32_t value = 0;
  friend constexpr bool operator==(Twips, Twips) = default;
  friend constexpr auto operator<=>(Twips, Twips) = default;
};

struct Pixels {
  int32_t value = 0;
  friend constexpr bool operator==(Pixels, Pixels) = default;
  friend constexpr auto operator<=>(Pixels, Pixels) = default;
};

constexpr Pixels toPixels(Twips t, int32_t pixelsPerInch) { return {mulDiv(t.value, pixelsPerInch, 1440)}; }
constexpr Twips toTwips(Pixels p, int32_t pixelsPerInch) { return {mulDiv(p.value, 1440, pixelsPerInch)}; }

}  // namespace velmora::base
