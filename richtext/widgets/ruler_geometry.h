#pragma once
// The ruler's arithmetic: pixels <-> twips with the grid, the places of the
// three indent markers, the rule that keeps them left of the right marker,
// marker dragging and what a click on the scale does to the tab stops.
// No widgets here, so every rule can be checked with plain numbers.

#include <cstdint>
#include <optional>

#include "richtext/widgets/editor_binding.h"

namespace velmora::richtext {

enum TRulerUnits { Centimeter, Inch };
// Kind of a stop a click adds; tkAll adds a left stop and makes clicks on an
// existing stop cycle its kind.
enum class TNewTabKind { tkLeft, tkRight, tkCenter, tkDecimal, tkAll };

// 0.1 inch or 0.25 cm in twips.
int gridTwips(TRulerUnits units);
// value := (value + grid/2 + 1) - ((value + grid/2 + 1) mod grid); below 0 gives 0.
int32_t roundToGrid(int32_t value, int grid);

struct Indents {
  int32_t first = 0;
  int32_t left = 0;
  int32_t right = 0;
  friend bool operator==(const Indents&, const Indents&) = default;
};

// Where the text's left edge lies on the ruler, and how wide it is.
struct RulerFrame {
  int resolution = 96;
  int layoutWidth = 0;  // pixels
  int textOffset = 0;
  int xOffset = 0;  // the ruler's XOffset
  int grid = 144;

  int origin() const { return xOffset + textOffset; }
  // Twips of a ruler position, rounded to the grid, never negative.
  int32_t twipsAt(int x) const;
  // Twips of a pixel distance, rounded to the grid, never negative.
  int32_t twipsOfDistance(int pixels) const;
  int indentX(int32_t twips) const;
  // The right marker, drawn at the layout width when it would lie beyond it.
  int rightMarkerX(int32_t rightIndent) const;
  // Neither the first-line nor the left marker lies right of the right marker.
  bool accepts(const Indents& indents) const;
};

enum class Marker { None, Right, Left, First };

struct MarkerDrag {
  Marker marker = Marker::None;
  Indents start;                  // the indents when the button went down
  bool firstFollowsLeft = false;  // pressed on the left marker's rectangle, or Shift held
};

// The indents while a marker is dragged to x. Negative indents become 0; a
// result the frame does not accept gives `current` back unchanged, so the
// marker stops at the last accepted place.
Indents dragMarker(const RulerFrame& frame, const MarkerDrag& drag, int x, const Indents& current);

// What a click on the scale does to the caret paragraph's tab stops.
struct TabClick {
  enum class Action { None, Add, Remove, Replace } action = Action::None;
  TabStop found;  // the stop clicked on (Remove, Replace)
  TabStop added;  // the stop to add (Add, Replace)
};
// x is the ruler position; tolerancePixels how far a click may miss a stop.
TabClick planTabClick(const RulerFrame& frame, const RulerState& state, int x, TNewTabKind newKind,
                      int tolerancePixels);

}  // namespace velmora::richtext
