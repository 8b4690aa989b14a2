#pragma once
// TTextHeader: the document-wide tables of a document: fonts, colours, the
// shared tab table, page, document information and the memory format.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace velmora::richtext {

inline constexpr int kFontCount = 99;
inline constexpr int kFontNameMax = 31;
inline constexpr int kColourCount = 16;      // the table of a new document
inline constexpr int kColourTableMax = 256;  // the most a file's table may hold
inline constexpr int kTabCount = 64;
inline constexpr uint8_t kTabAny = 4;  // addTab kind: use the default kind

enum TTabKind : uint8_t { tkLeft = 0, tkRight = 1, tkCenter = 2, tkDecimal = 3 };
enum class TWPMemoryFormat : uint8_t { fmRichText, fmPlainText };
// The format a document was loaded from, remembered as the one to save in.
enum class TWPFormat : uint8_t { fmNone, fmRtf, fmPlain, fmHtml };

struct TRgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// The colour table: the 16 colours of a new document, of which the first 15
// are written, or as many entries as the file read defined beyond those
// (colour indices in the text are a byte each).
struct TColourTable {
  std::array<TRgb, kColourTableMax> entries{};
  int count = kColourCount - 1;  // the entries written

  TRgb& operator[](size_t i) { return entries[i]; }
  const TRgb& operator[](size_t i) const { return entries[i]; }
};

struct TFontEntry {
  std::string name;    // at most 31 characters; empty ends the table
  uint8_t family = 0;  // Windows family code; high nibble 0x20 swiss .. 0x50 decorative
  uint8_t charset = 0;
};

struct TTabEntry {
  int32_t position = 0;  // twips; 0 means free
  int32_t pixels = 0;
  TTabKind kind = tkLeft;
};

struct TPage {
  int32_t width = 12240, height = 15840;
  int32_t marginLeft = 1880, marginRight = 1880, marginTop = 1440, marginBottom = 1440;
};

class TTextHeader {
 public:
  TTextHeader();

  int32_t layoutWidthPixels = 0;
  int32_t layoutWidthTwips = 0;
  TColourTable colours;
  int32_t resolutionX = 0;  // pixels per inch; 0 while unknown
  int32_t resolutionY = 0;
  // Called when the tab table is full; returns after trying to free entries.
  std::function<void()> tabTableFull;
  std::array<TFontEntry, kFontCount> fonts;
  std::array<TTabEntry, kTabCount> tabs;
  std::array<uint8_t, kTabCount> tabOrder;  // entry indices by position, free last
  uint64_t lastTabSet = 0;
  std::string title, subject, comment;
  TPage page;
  bool facingPages = false;
  bool landscape = false;
  bool measureInches = true;
  TWPMemoryFormat memoryFormat = TWPMemoryFormat::fmRichText;
  TWPFormat format = TWPFormat::fmNone;
  TTabKind defaultTabKind = tkLeft;
  uint8_t defaultFont = 0;  // font table entry of text that names no font
  char decimalChar = '.';

  // Takes the fonts, colours, tabs, page and information of another header.
  void copyFormatsFrom(const TTextHeader& other);
  // Sets the page's margins and size; a value of kKeepPageValue leaves its
  // field as it is. The layout width in twips follows.
  static constexpr int32_t kKeepPageValue = -1000;
  void setPage(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t width, int32_t height);

  static const std::array<TRgb, kColourCount>& defaultColours();
  void resetColours();
  // Index of the colour in the table, appended when absent and there is
  // room; 0 (the first entry) when the table is full.
  uint8_t colourIndex(const TRgb& rgb);

  // Number of fonts before the first empty name.
  int fontCount() const;
  // Index of the font of this name (case-insensitive), appended when new;
  // -1 when the table is full. Names are cut to 31 characters.
  int addFont(const std::string& name);

  // Adds (or finds) a tab stop; returns the set with its bit, empty when the
  // position is not positive or the table stays full. kind may be kTabAny.
  // A new stop goes on the ruler's grid unless `keepPosition` (a file's stop
  // stays where the file has it).
  uint64_t addTab(int32_t positionTwips, uint8_t kind, bool keepPosition = false);
  void rebuildTabOrder();
  // Rounds a twips value to the ruler grid (0.1 inch or 0.25 cm); values stay
  // as they are while the display resolution is unknown.
  int32_t roundToGrid(int32_t value) const;
  int32_t toPixelsX(int32_t twips) const;
  // Computed wide and clamped: page values come from files and may be anything.
  int32_t usableWidth() const {
    const int64_t width = int64_t{page.width} - page.marginLeft - page.marginRight;
    return static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
  }

 private:
  int findTab(int32_t position, uint8_t kind) const;
  int freeTab() const;
};

}  // namespace velmora::richtext
