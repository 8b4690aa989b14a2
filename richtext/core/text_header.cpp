/*
 * Holds a document's shared tables: a font table searched by name without regard to case, a colour
 * table that starts from 16 defaults and grows as colours are asked for, and 64 tab entries with
 * `tabOrder` as a view of them sorted by position. `addTab` first looks for an existing stop at
 * the given position, then at its position rounded to the ruler grid. Only when neither exists
 * does it fill the first free entry and re-sort `tabOrder`. `setPage` keeps `layoutWidthTwips`
 * equal to `usableWidth()`. The constructor builds the colours and `tabOrder`, so a new header
 * starts with an empty, sorted tab table.
 */
#include "richtext/core/text_header.h"

#include <cctype>
#include <climits>

#include "platform/base/units.h"

namespace velmora::richtext {

namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts to unsigned char matter because `std::tolower` is undefined for negative values
    // other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// Returns one static array on every call, so callers may keep the reference.
const std::array<TRgb, kColourCount>& TTextHeader::defaultColours() {
  static const std::array<TRgb, kColourCount> kDefaults = {{
      {0, 0, 0},
      {255, 0, 0},
      {0, 128, 0},
      {0, 0, 255},
      {255, 255, 0},
      {255, 0, 255},
      {128, 0, 128},
      {128, 0, 0},
      {0, 255, 0},
      {0, 255, 255},
      {0, 128, 128},
      {0, 0, 128},
      {255, 255, 255},
      {192, 192, 192},
      {128, 128, 128},
      {0, 0, 0},
  }};
  return kDefaults;
}

void TTextHeader::resetColours() {
  // Assigning a fresh table zeroes all 256 entries and sets `count` back to 15; the copy then
  // fills 16, leaving entry 15 outside `count`.
  colours = TColourTable{};
  std::copy(defaultColours().begin(), defaultColours().end(), colours.entries.begin());
}

// Only the first `count` entries are searched. A colour that is absent is stored at index 16 or
// later. For example, in a new table (`count` 15) it goes to 16, 16 is returned, and `count`
// becomes 17. Entry 255 is the last one that can be added.
uint8_t TTextHeader::colourIndex(const TRgb& rgb) {
  for (int i = 0; i < colours.count; ++i)
    if (colours[i] == rgb) return static_cast<uint8_t>(i);
  if (colours.count >= kColourTableMax) return 0;
  colours.count = std::max(colours.count, kColourCount);  // past the never-written entry 15
  colours[colours.count] = rgb;
  return static_cast<uint8_t>(colours.count++);
}

TTextHeader::TTextHeader() {
  resetColours();
  rebuildTabOrder();
}

int TTextHeader::fontCount() const {
  int n = 0;
  while (n < kFontCount && !fonts[n].name.empty()) ++n;
  return n;
}

int TTextHeader::addFont(const std::string& name) {
  // The cut happens before the comparison, so two names that agree in their first 31 characters
  // share one entry. An existing name is still found when the table is full.
  const std::string cut = name.substr(0, kFontNameMax);
  const int count = fontCount();
  for (int i = 0; i < count; ++i) {
    if (sameNameIgnoringCase(fonts[i].name, cut)) return i;
  }
  if (count >= kFontCount || cut.empty()) return -1;
  fonts[count] = TFontEntry{cut, 0, 0};
  return count;
}

int32_t TTextHeader::roundToGrid(int32_t value) const {
  if (resolutionX == 0) return value;
  // 144 twips is 0.1 inch; 141 approximates 0.25 cm.
  const int64_t grid = measureInches ? 144 : 141;
  // Negative values are rounded by their magnitude so that a rounded value
  // rounds to itself again (a save and reload never moves an indent).
  const bool negative = value < 0;
  // The 64-bit value avoids overflow when negating INT32_MIN or adding to INT32_MAX. Adding
  // grid/2+1 and then truncating rounds halves up: with grid 144, 1000 gives 1073, which becomes
  // 1008, and 1008 gives 1081, which again becomes 1008.
  const int64_t v = (negative ? -static_cast<int64_t>(value) : value) + grid / 2 + 1;
  int64_t rounded = v - v % grid;
  if (rounded > INT32_MAX) rounded -= grid;  // the grid point below, not a wrapped value
  return static_cast<int32_t>(negative ? -rounded : rounded);
}

int32_t TTextHeader::toPixelsX(int32_t twips) const { return base::toPixels(base::Twips{twips}, resolutionX).value; }

int TTextHeader::findTab(int32_t position, uint8_t kind) const {
  for (int i = 0; i < kTabCount; ++i) {
    // Free entries (position 0) are searched too; `addTab` never asks for position 0.
    if (tabs[i].position == position && (kind == kTabAny || tabs[i].kind == kind)) return i;
  }
  return -1;
}

int TTextHeader::freeTab() const {
  for (int i = 0; i < kTabCount; ++i) {
    if (tabs[i].position == 0) return i;
  }
  return -1;
}

uint64_t TTextHeader::addTab(int32_t positionTwips, uint8_t kind, bool keepPosition) {
  // Cleared first, so an early return leaves no bit set.
  lastTabSet = 0;
  if (positionTwips <= 0) return 0;
  int index = findTab(positionTwips, kind);
  const int32_t rounded = keepPosition ? positionTwips : roundToGrid(positionTwips);
  // A stop that rounds to the margin would take a free entry's place (a free
  // entry has position 0), so it is none.
  if (index < 0 && rounded <= 0) return 0;
  if (index < 0) index = findTab(rounded, kind);
  if (index < 0) {
    index = freeTab();
    // The callback runs only when it is set, and only once; the free entry is looked for again
    // after it.
    if (index < 0 && tabTableFull) {
      tabTableFull();
      index = freeTab();
    }
    if (index < 0) return 0;
    tabs[index].position = rounded;
    tabs[index].pixels = toPixelsX(rounded);
    // The mask keeps a kind within 0..3.
    tabs[index].kind = kind == kTabAny ? defaultTabKind : static_cast<TTabKind>(kind & 3);
    // The order is re-sorted only when an entry was filled; a stop that already existed leaves it
    // as it is.
    rebuildTabOrder();
  }
  lastTabSet = uint64_t{1} << index;
  return lastTabSet;
}

void TTextHeader::rebuildTabOrder() {
  for (int i = 0; i < kTabCount; ++i) tabOrder[i] = static_cast<uint8_t>(i);
  // Free entries sort as INT64_MAX, so they stay behind every stop.
  auto key = [this](uint8_t i) -> int64_t { return tabs[i].position == 0 ? INT64_MAX : tabs[i].position; };
  // A stable bubble sort: 64 entries, and equal positions keep their order.
  for (int pass = 0; pass < kTabCount - 1; ++pass) {
    bool swapped = false;
    for (int i = 0; i < kTabCount - 1 - pass; ++i) {
      if (key(tabOrder[i]) > key(tabOrder[i + 1])) {
        std::swap(tabOrder[i], tabOrder[i + 1]);
        swapped = true;
      }
    }
    // Stops early once a pass swaps nothing, as with an already sorted table.
    if (!swapped) break;
  }
}

// Resolution, layout widths, formats, defaults, `decimalChar`, `lastTabSet` and the `tabTableFull`
// callback of this header stay as they were. The tab pixel values come over as the other header
// computed them.
void TTextHeader::copyFormatsFrom(const TTextHeader& other) {
  fonts = other.fonts;
  colours = other.colours;
  tabs = other.tabs;
  tabOrder = other.tabOrder;
  page = other.page;
  facingPages = other.facingPages;
  landscape = other.landscape;
  title = other.title;
  subject = other.subject;
  comment = other.comment;
}

void TTextHeader::setPage(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t width, int32_t height) {
  auto set = [](int32_t& field, int32_t v) {
    // Because -1000 is the sentinel, a value of exactly -1000 twips can never be set.
    if (v != kKeepPageValue) field = v;
  };
  set(page.marginLeft, left);
  set(page.marginRight, right);
  set(page.marginTop, top);
  set(page.marginBottom, bottom);
  set(page.width, width);
  set(page.height, height);
  // Recomputed on every call, even when every argument was kKeepPageValue.
  layoutWidthTwips = usableWidth();
}

}  // namespace velmora::richtext
