#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "richtext/widgets/fake_editor.h"
#include "richtext/widgets/wp_ruler.h"

namespace velmora::richtext {
namespace {

using testing::FakeEditor;

TEST(RulerGrid, RoundsToTheGridAndNeverBelowZero) {
  struct Case {
    int32_t value;
    int grid;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 144, 0},       {70, 144, 0},      {71, 144, 144}, {1440, 144, 1440}, {1500, 144, 1440},
      {1510, 144, 1440}, {1511, 144, 1584}, {-50, 144, 0},  {-300, 144, 0},    {0, 141, 0},
      {1500, 141, 1551}, {555, 141, 564},   {69, 141, 0},   {70, 141, 141},
  };
  for (const Case& c : cases) EXPECT_EQ(roundToGrid(c.value, c.grid), c.expected) << c.value << "/" << c.grid;
  EXPECT_EQ(gridTwips(Inch), 144);
  EXPECT_EQ(gridTwips(Centimeter), 141);
}

// A ruler 700 pixels wide at 96 pixels per inch; the text area starts 10
// pixels in and is 6 inches (576 pixels) wide.
class RulerTest : public ::testing::Test {
 protected:
  static constexpr int kOrigin = 10;

  void SetUp() override {
    editor.ruler.resolution = 96;
    editor.ruler.layoutWidthPixels = 576;
    editor.ruler.layoutWidthTwips = 8640;
    editor.ruler.textOffset = kOrigin;
    ruler.resize(700, 22);
    ruler.setUnits(Inch);
    ruler.setUpdateObject(&editor);
  }
  void send(QEvent::Type type, QPoint pos, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, QPointF(pos), ruler.mapToGlobal(QPointF(pos)), Qt::LeftButton, held, mods);
    QApplication::sendEvent(&ruler, &e);
  }
  // Presses at `from`, moves through each x of `path` and lets go.
  void drag(QPoint from, std::initializer_list<int> path, Qt::KeyboardModifiers mods = {}) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    for (int x : path) send(QEvent::MouseMove, {x, from.y()}, Qt::LeftButton, mods);
    send(QEvent::MouseButtonRelease, {path.size() ? *(path.end() - 1) : from.x(), from.y()}, Qt::NoButton, mods);
  }
  void click(int x) {
    send(QEvent::MouseButtonPress, {x, 5}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {x, 5}, Qt::NoButton);
  }
  void setIndents(int32_t first, int32_t left, int32_t right) {
    editor.ruler.firstIndent = first;
    editor.ruler.leftIndent = left;
    editor.ruler.rightIndent = right;
    editor.stateChanged();
  }
  QPoint triangleOf(Marker m) const {
    return ruler.markerRect(m).center() - QPoint(0, ruler.markerRect(m).height() / 4);
  }
  QPoint lowerRectangleOfLeft() const {
    return {ruler.markerRect(Marker::Left).center().x(), ruler.markerRect(Marker::Left).bottom() - 1};
  }
  int finals() const {
    return static_cast<int>(
        std::count_if(editor.indentCalls.begin(), editor.indentCalls.end(), [](const auto& c) { return !c.live; }));
  }

  FakeEditor editor;
  TWPRuler ruler;
};

TEST_F(RulerTest, MarkersSitAtTheirIndents) {
  setIndents(720, 1440, 1440);
  EXPECT_EQ(ruler.markerRect(Marker::First).center().x(), kOrigin + 48);
  EXPECT_EQ(ruler.markerRect(Marker::Left).center().x(), kOrigin + 96);
  EXPECT_EQ(ruler.markerRect(Marker::Right).center().x(), kOrigin + 576 - 96);
  EXPECT_EQ(ruler.markerSize(), 22 / 3);

  setIndents(-100, -5, -1440);  // negative indents show as 0; the right marker stays at the layout width
  EXPECT_EQ(ruler.indents(), (Indents{0, 0, 0}));
  EXPECT_EQ(ruler.markerRect(Marker::Right).center().x(), kOrigin + 576);

  editor.ruler.horizontalScroll = 40;  // the scale follows the editor's scrolling
  editor.stateChanged();
  EXPECT_EQ(ruler.xOffset(), -40);
  EXPECT_EQ(ruler.markerRect(Marker::Left).center().x(), kOrigin - 40);
}

TEST_F(RulerTest, DragsEndOnGridMultiplesInBothUnits) {
  struct Case {
    TRulerUnits units;
    int pixels;
    int32_t expected;
  };
  const Case cases[] = {{Inch, 100, 1440},       {Inch, 37, 576},       {Inch, 200, 3024},
                        {Centimeter, 100, 1551}, {Centimeter, 37, 564}, {Centimeter, 200, 2961}};
  for (const Case& c : cases) {
    ruler.setUnits(c.units);
    EXPECT_EQ(editor.gridInches, c.units == Inch);  // the document's grid follows the ruler
    setIndents(0, 0, 0);
    editor.indentCalls.clear();
    drag(triangleOf(Marker::First), {kOrigin + c.pixels / 2, kOrigin + c.pixels});
    EXPECT_EQ(editor.ruler.firstIndent, c.expected) << c.pixels;
    EXPECT_EQ(editor.ruler.firstIndent % gridTwips(c.units), 0);
    EXPECT_EQ(editor.ruler.leftIndent, 0);

    setIndents(0, 0, 0);
    drag(triangleOf(Marker::Right), {kOrigin + 576 - c.pixels});
    EXPECT_EQ(editor.ruler.rightIndent, c.expected) << c.pixels;
  }
}

TEST_F(RulerTest, LiveChangesWhileDraggingAndOneFinalChangeOnRelease) {
  int whileSelection = 0, released = 0;
  ruler.WhileSelection = [&](TWPRuler&, bool done) { (done ? released : whileSelection)++; };
  drag(triangleOf(Marker::Left), {kOrigin + 20, kOrigin + 48, kOrigin + 96});
  ASSERT_FALSE(editor.indentCalls.empty());
  EXPECT_TRUE(editor.indentCalls.front().live);
  EXPECT_EQ(finals(), 1);
  EXPECT_FALSE(editor.indentCalls.back().live);
  EXPECT_EQ(editor.indentCalls.back().left, 1440);
  EXPECT_EQ(editor.changes, 1);
  EXPECT_EQ(whileSelection, 3);
  EXPECT_EQ(released, 1);

  // In a table cell nothing reaches the editor before the release.
  editor.ruler.inCell = true;
  editor.ruler.cellLeft = 0;
  editor.ruler.cellRight = 300;
  setIndents(0, 0, 0);
  editor.indentCalls.clear();
  drag(triangleOf(Marker::Left), {kOrigin + 48, kOrigin + 96});
  ASSERT_EQ(editor.indentCalls.size(), 1u);
  EXPECT_FALSE(editor.indentCalls[0].live);
  EXPECT_EQ(editor.indentCalls[0].left, 1440);
}

TEST_F(RulerTest, LeftMarkerByItsRectangleOrWithShiftTakesTheFirstLineAlong) {
  setIndents(720, 1440, 0);
  drag(lowerRectangleOfLeft(), {kOrigin + 144});  // left 1440 -> 2160
  EXPECT_EQ(editor.ruler.leftIndent, 2160);
  EXPECT_EQ(editor.ruler.firstIndent, 1440);

  setIndents(720, 1440, 0);
  drag(triangleOf(Marker::Left), {kOrigin + 144});
  EXPECT_EQ(editor.ruler.leftIndent, 2160);
  EXPECT_EQ(editor.ruler.firstIndent, 720);

  setIndents(720, 1440, 0);
  drag(triangleOf(Marker::Left), {kOrigin + 144}, Qt::ShiftModifier);
  EXPECT_EQ(editor.ruler.firstIndent, 1440);

  // Dragged so far left that the first line would start before the margin:
  // the first line stops at 0 and the left indent keeps the distance.
  setIndents(720, 1440, 0);
  drag(lowerRectangleOfLeft(), {kOrigin + 20});
  EXPECT_EQ(editor.ruler.firstIndent, 0);
  EXPECT_EQ(editor.ruler.leftIndent, 720);
}

TEST_F(RulerTest, IndentsNeverCrossTheRightMarker) {
  setIndents(0, 0, 1440);  // right marker at 10 + 480
  drag(triangleOf(Marker::Left), {kOrigin + 400, kOrigin + 470, kOrigin + 510, kOrigin + 560});
  EXPECT_EQ(editor.ruler.leftIndent, 7056);  // the place at 470 pixels, the last one accepted
  EXPECT_EQ(editor.indentCalls.back().left, 7056);
  EXPECT_FALSE(editor.indentCalls.back().live);

  setIndents(0, 2880, 1440);
  drag(triangleOf(Marker::Right), {kOrigin + 576 - 300, kOrigin + 576 - 450});  // right marker onto the left one
  EXPECT_EQ(editor.ruler.rightIndent, 4464);              // 300 pixels; 450 would put it left of the left marker
  drag(triangleOf(Marker::Right), {kOrigin + 576 + 40});  // beyond the text's right edge: unchanged
  EXPECT_EQ(editor.ruler.rightIndent, 4464);
}

TEST_F(RulerTest, ClicksCycleATabStopThroughItsKindsAndTheFifthRemovesIt) {
  const int twoInches = kOrigin + 192;
  const std::vector<std::vector<TabStop>> expected = {{{2880, TabStopKind::Left}},
                                                      {{2880, TabStopKind::Right}},
                                                      {{2880, TabStopKind::Centre}},
                                                      {{2880, TabStopKind::Decimal}},
                                                      {}};
  for (size_t i = 0; i < expected.size(); ++i) {
    click(twoInches + (i % 2));  // a pixel off still hits the stop
    EXPECT_EQ(editor.ruler.tabs.size(), expected[i].size()) << "click " << i + 1;
    if (!expected[i].empty()) {
      EXPECT_EQ(editor.ruler.tabs[0].kind, expected[i][0].kind) << "click " << i + 1;
    }
  }
  EXPECT_EQ(ruler.state().tabs.size(), 0u);

  ruler.setNewTabKind(TNewTabKind::tkCenter);  // a fixed kind: added, then removed by the next click
  click(twoInches);
  ASSERT_EQ(editor.ruler.tabs.size(), 1u);
  EXPECT_EQ(editor.ruler.tabs[0], (TabStop{2880, TabStopKind::Centre}));
  click(twoInches);
  EXPECT_TRUE(editor.ruler.tabs.empty());
}

// The band where tab marks stand is free of the scale's numbers, so a stop at
// a whole inch stays visible.
TEST_F(RulerTest, TabMarksStandClearOfTheNumbers) {
  ruler.setShowNumbers(true);
  const int stripBottom = 3 + (22 - 7) - 1;
  auto inkInMarkBand = [&](int x) {
    const QImage shown = ruler.grab().toImage();
    int ink = 0;
    for (int y = stripBottom - 5; y <= stripBottom - 1; ++y)
      for (int dx = -5; dx <= 5; ++dx) ink += qGray(shown.pixel(x + dx, y)) < 128;
    return ink;
  };
  for (int inch = 1; inch <= 5; ++inch) EXPECT_EQ(inkInMarkBand(kOrigin + 96 * inch), 0) << inch;
  editor.ruler.tabs = {{1440, TabStopKind::Left}};
  editor.stateChanged();
  EXPECT_GE(inkInMarkBand(kOrigin + 96), 8);  // its stem and its foot
}

TEST_F(RulerTest, ClicksOutsideTheTextOrTheCellAddNoStop) {
  click(kOrigin + 576 + 20);  // beyond the text's right edge
  click(kOrigin + 576);       // on it
  click(kOrigin - 5);         // left of the text
  click(kOrigin);             // at its very start
  EXPECT_TRUE(editor.ruler.tabs.empty());

  editor.ruler.inCell = true;
  editor.ruler.cellLeft = 100;
  editor.ruler.cellRight = 300;
  editor.stateChanged();
  click(kOrigin + 50);
  click(kOrigin + 350);
  EXPECT_TRUE(editor.ruler.tabs.empty());
  click(kOrigin + 100 + 96);  // positions in a cell count from its left edge
  ASSERT_EQ(editor.ruler.tabs.size(), 1u);
  EXPECT_EQ(editor.ruler.tabs[0].twips, 1440);
}

TEST_F(RulerTest, EveryPressIsReportedToTheOwner) {
  int presses = 0;
  ruler.OnMouseDown = [&](TWPRuler&) { ++presses; };
  click(kOrigin + 300);
  drag(triangleOf(Marker::Left), {kOrigin + 48});
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace velmora::richtext
