/*
 * Converts between ruler pixels and grid-rounded twips, and works out what dragging an indent
 * marker or clicking the tab area should do. RulerFrame holds the origin, resolution, layout width
 * and grid that every conversion uses. dragMarker turns a pointer x into new indents, clamps them
 * at zero and keeps the old ones when first or left would pass the right marker. planTabClick
 * finds the nearest stop within a tolerance and chooses to add, replace or remove one. Neither
 * touches the document; callers apply the result.
 */
#include "richtext/widgets/ruler_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/units.h"

namespace velmora::richtext {

// 1440 twips make an inch, so 144 is a tenth of an inch and 141 is a quarter of 567, a centimetre,
// rounded down.
int gridTwips(TRulerUnits units) { return units == Inch ? 144 : 141; }

int32_t roundToGrid(int32_t value, int grid) {
  if (grid <= 0) return std::max(value, 0);
  // Rounds halfway values upward: with grid 144, 71 becomes 144 while 70 becomes 0; -100 gives -27
  // - (-27) = 0, and the max catches anything below zero.
  const int32_t shifted = value + grid / 2 + 1;
  return std::max(shifted - shifted % grid, 0);  // % keeps the sign: the remainder goes towards zero
}

int32_t RulerFrame::twipsOfDistance(int pixels) const {
  if (resolution <= 0) return 0;
  // 64-bit arithmetic keeps pixels * 1440 from overflowing; at 96 pixels per inch, 100 pixels give
  // 1500 twips, which rounds to 1440.
  return roundToGrid(static_cast<int32_t>(static_cast<int64_t>(pixels) * 1440 / resolution), grid);
}

int32_t RulerFrame::twipsAt(int x) const { return twipsOfDistance(x - origin()); }

int RulerFrame::indentX(int32_t twips) const { return origin() + base::toPixels(base::Twips{twips}, resolution).value; }

int RulerFrame::rightMarkerX(int32_t rightIndent) const {
  // A negative right indent would put the marker past the text's edge, so the min keeps it at the
  // layout width.
  return origin() + std::min(layoutWidth, layoutWidth - base::toPixels(base::Twips{rightIndent}, resolution).value);
}

bool RulerFrame::accepts(const Indents& in) const {
  const int right = rightMarkerX(in.right);
  return indentX(in.first) <= right && indentX(in.left) <= right;
}

Indents dragMarker(const RulerFrame& frame, const MarkerDrag& drag, int x, const Indents& current) {
  Indents next = current;
  switch (drag.marker) {
    case Marker::Right:
      if (x > frame.origin() + frame.layoutWidth) return current;  // beyond the text's right edge
      next.right = frame.twipsOfDistance(frame.origin() + frame.layoutWidth - x);
      break;
    case Marker::Left:
      next.left = frame.twipsAt(x);
      if (drag.firstFollowsLeft) {
        // Keeps the first line's offset from the start of the drag: with first 720 and left 0 at
        // the start, moving left to 288 puts first at 1008.
        next.first = next.left + drag.start.first - drag.start.left;
        if (next.first < 0) {  // the first line cannot start left of the margin
          next.left -= next.first;
          next.first = 0;
        }
      } else {
        next.first = drag.start.first;
      }
      break;
    case Marker::First: next.first = frame.twipsAt(x); break;
    case Marker::None: return current;
  }
  next.first = std::max(next.first, 0);
  next.left = std::max(next.left, 0);
  next.right = std::max(next.right, 0);
  // A position that would put first or left past the right marker is ignored, so the markers stay
  // where they were.
  return frame.accepts(next) ? next : current;
}

namespace {

TabStopKind nextKind(TabStopKind kind) {
  switch (kind) {
    case TabStopKind::Left: return TabStopKind::Right;
    case TabStopKind::Right: return TabStopKind::Centre;
    default: return TabStopKind::Decimal;
  }
}

TabStopKind kindToAdd(TNewTabKind kind) {
  switch (kind) {
    case TNewTabKind::tkRight: return TabStopKind::Right;
    case TNewTabKind::tkCenter: return TabStopKind::Centre;
    case TNewTabKind::tkDecimal: return TabStopKind::Decimal;
    default: return TabStopKind::Left;
  }
}

}  // namespace

TabClick planTabClick(const RulerFrame& frame, const RulerState& state, int x, TNewTabKind newKind,
                      int tolerancePixels) {
  TabClick click;
  if (frame.resolution <= 0) return click;
  int p = x - frame.origin();
  if (state.inCell) {
    if (p < state.cellLeft || p > state.cellRight) return click;
    p -= state.cellLeft;
  }
  // Tab positions are not rounded to the grid.
  const int32_t t = static_cast<int32_t>(static_cast<int64_t>(p) * 1440 / frame.resolution);
  if (t <= 0 || t >= state.layoutWidthTwips) return click;

  const int32_t tolerance = base::toTwips(base::Pixels{tolerancePixels}, frame.resolution).value;
  const TabStop* found = nullptr;
  for (const TabStop& stop : state.tabs) {
    const int32_t distance = std::abs(stop.twips - t);
    // The strict < keeps the earlier stop when two lie at the same distance.
    if (distance <= tolerance && (!found || distance < std::abs(found->twips - t))) found = &stop;
  }
  if (!found) {
    click.action = TabClick::Action::Add;
    click.added = {t, kindToAdd(newKind)};
    return click;
  }
  click.found = *found;
  // Decimal is the end of the cycle, so clicking a decimal stop removes it.
  if (newKind == TNewTabKind::tkAll && found->kind != TabStopKind::Decimal) {
    click.action = TabClick::Action::Replace;
    click.added = {t, nextKind(found->kind)};
  } else {
    // The clicked stop is already in the paragraph, so applying its bit removes it.
    click.action = TabClick::Action::Remove;
  }
  return click;
}

}  // namespace velmora::richtext
