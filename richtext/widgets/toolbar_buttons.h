#pragma once
// The toolbar's selection sets, its fixed button table and the placement of
// boxes and buttons in rows. Plain data and arithmetic, no widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::richtext {

// Members of the toolbar's selection sets; a set is a bit mask with bit
// (1 << member), so the defaults read as the familiar numbers (39, 14606, 103).
enum TSelListBox { SelFontName, SelFontSize, SelFontColor, SelBackgroundColor, SelStyle, SelParColor };
enum TSelStatusIcon {
  SelNormal,
  SelBold,
  SelItalic,
  SelUnder,
  SelHyperLink,
  SelStrikeOut,
  SelSuper,
  SelSub,
  SelLeft,
  SelHidden,
  SelRTFCode,
  SelRight,
  SelBlock,
  SelCenter
};
enum TSelActionIcon { SelExit, SelNew, SelOpen, SelSave, SelClose, SelPrint, SelPrintSetup };
enum TSelDatabaseIcon { SelToStart, SelNext, SelPrev, SelToEnd, SelEdit, SelAdd, SelDel, SelCancel, SelPost };
enum TSelEditIcon { SelCopy, SelCut, SelPaste, SelSelAll, SelHideSel, SelFind, SelReplace, SelSpellCheck };

using SelSet = uint32_t;
template <typename... M>
constexpr SelSet selSet(M... members) {
  return (SelSet{0} | ... | (SelSet{1} << members));
}
constexpr bool inSet(SelSet set, int member) { return (set >> member) & 1u; }

inline constexpr SelSet kDefaultListBoxes = selSet(SelFontName, SelFontSize, SelFontColor, SelParColor);
inline constexpr SelSet kDefaultStatusIcons =
    selSet(SelBold, SelItalic, SelUnder, SelLeft, SelRight, SelBlock, SelCenter);
inline constexpr SelSet kDefaultActionIcons = selSet(SelPrint, SelPrintSetup);
inline constexpr SelSet kDefaultDatabaseIcons = 0;
inline constexpr SelSet kDefaultEditIcons = selSet(SelCopy, SelCut, SelPaste, SelFind, SelReplace);

// Button groups.
inline constexpr int kGroupStyle = 256;
inline constexpr int kGroupAlign = 512;
inline constexpr int kGroupEdit = 768;
inline constexpr int kGroupFile = 1024;
inline constexpr int kGroupPrint = 1280;
inline constexpr int kGroupDatabase = 1536;

// Event kinds passed with a button click or a box choice.
inline constexpr int kKindFontName = 1;
inline constexpr int kKindFontSize = 2;
inline constexpr int kKindTextColour = 3;
inline constexpr int kKindBackColour = 4;
inline constexpr int kKindButtonDown = 6;
inline constexpr int kKindButtonUp = 7;

inline constexpr int kMaxButtons = 49;
inline constexpr int kMaxPictureName = 20;

enum class SelSetId { Status, Action, Database, Edit };

struct ButtonSpec {
  const char* pictureName;
  int group;
  int number;
  SelSetId set;
  int member;
};

// Every button in the order of creation and placement.
const std::vector<ButtonSpec>& toolbarButtonTable();

struct SelSets {
  SelSet status = kDefaultStatusIcons;
  SelSet action = kDefaultActionIcons;
  SelSet database = kDefaultDatabaseIcons;
  SelSet edit = kDefaultEditIcons;
};
// The buttons these sets show, in table order.
std::vector<ButtonSpec> shownButtons(const SelSets& sets);

// One line per button: "WPI_BOLD=BOLD".
QStringList defaultHints();
// The text after "=" of the first line whose part before "=" equals the
// picture name ignoring case; nothing when no line matches.
std::optional<QString> hintFor(const QStringList& hints, const QString& pictureName);

// " 8" ... " 72": a blank and each whole number of the range; a zero start
// counts as 1, and both zero gives 8..72.
QStringList fontSizeEntries(int from, int to);

// Placement of the buttons after the boxes.
struct RowLayoutInput {
  int startX = 4;  // right of the last box
  int side = 22;   // button square
  int gapBetweenGroups = 4;
  int toolbarWidth = 0;
  bool mayWrap = true;      // the toolbar is aligned to the top or bottom of its window
  std::vector<int> groups;  // group of each button, in placement order
};
struct ButtonPlace {
  int x = 0;
  int row = 0;
};
struct RowLayout {
  std::vector<ButtonPlace> places;
  int rows = 1;
};
RowLayout layoutButtonRows(const RowLayoutInput& in);

}  // namespace velmora::richtext
