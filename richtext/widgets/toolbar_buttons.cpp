/*
 * Turns the fixed button table into what the toolbar shows: the buttons a set of masks picks,
 * default hint lines and their lookup, the font-size list and each button's x and row. Every
 * function reads the one table from toolbarButtonTable, so its order is the order of shown
 * buttons, hints and placement.
 */
#include "richtext/widgets/toolbar_buttons.h"

namespace velmora::richtext {

const std::vector<ButtonSpec>& toolbarButtonTable() {
  using S = SelSetId;
  // Built on the first call and kept afterwards. The numbers match those runButtonCommand switches
  // on; for example, 2 is bold in both.
  static const std::vector<ButtonSpec> table = {
      {"WPI_NORMAL", kGroupStyle, 1, S::Status, SelNormal},
      {"WPI_BOLD", kGroupStyle, 2, S::Status, SelBold},
      {"WPI_ITALIC", kGroupStyle, 3, S::Status, SelItalic},
      {"WPI_UNDER", kGroupStyle, 4, S::Status, SelUnder},
      {"WPI_SUPER", kGroupStyle, 7, S::Status, SelSuper},
      {"WPI_SUB", kGroupStyle, 8, S::Status, SelSub},
      {"WPI_STRIKEOUT", kGroupStyle, 6, S::Status, SelStrikeOut},
      {"WPI_HYPERLINK", kGroupStyle, 5, S::Status, SelHyperLink},
      {"WPI_HIDDEN", kGroupStyle, 9, S::Status, SelHidden},
      {"WPI_RTFCODE", kGroupStyle, 19, S::Status, SelRTFCode},
      {"WPI_LEFT", kGroupAlign, 1, S::Status, SelLeft},
      {"WPI_CENTER", kGroupAlign, 4, S::Status, SelCenter},
      {"WPI_JUSTIFIED", kGroupAlign, 3, S::Status, SelBlock},
      {"WPI_RIGHT", kGroupAlign, 2, S::Status, SelRight},
      {"WPI_New", kGroupFile, 2, S::Action, SelNew},
      {"WPI_OPEN", kGroupFile, 3, S::Action, SelOpen},
      {"WPI_SAVE", kGroupFile, 4, S::Action, SelSave},
      {"WPI_CLOSE", kGroupFile, 5, S::Action, SelClose},
      {"WPI_EXIT", kGroupFile, 1, S::Action, SelExit},
      {"WPI_PRINT", kGroupPrint, 1, S::Action, SelPrint},
      {"WPI_PRINTSETUP", kGroupPrint, 2, S::Action, SelPrintSetup},
      {"WPI_TOSTART", kGroupDatabase, 7, S::Database, SelToStart},
      {"WPI_PREV", kGroupDatabase, 2, S::Database, SelPrev},
      {"WPI_NEXT", kGroupDatabase, 1, S::Database, SelNext},
      {"WPI_TOEND", kGroupDatabase, 8, S::Database, SelToEnd},
      {"WPI_ADD", kGroupDatabase, 3, S::Database, SelAdd},
      {"WPI_DEL", kGroupDatabase, 4, S::Database, SelDel},
      {"WPI_EDIT", kGroupDatabase, 5, S::Database, SelEdit},
      {"WPI_CANCEL", kGroupDatabase, 6, S::Database, SelCancel},
      {"WPI_POST", kGroupDatabase, 9, S::Database, SelPost},
      {"WPI_SelAll", kGroupEdit, 4, S::Edit, SelSelAll},
      {"WPI_HideSel", kGroupEdit, 5, S::Edit, SelHideSel},
      {"WPI_CUT", kGroupEdit, 2, S::Edit, SelCut},
      {"WPI_COPY", kGroupEdit, 1, S::Edit, SelCopy},
      {"WPI_PASTE", kGroupEdit, 3, S::Edit, SelPaste},
      {"WPI_FIND", kGroupEdit, 6, S::Edit, SelFind},
      {"WPI_REPLACE", kGroupEdit, 7, S::Edit, SelReplace},
      {"WPI_SPELL", kGroupEdit, 8, S::Edit, SelSpellCheck},
  };
  return table;
}

std::vector<ButtonSpec> shownButtons(const SelSets& sets) {
  std::vector<ButtonSpec> shown;
  for (const ButtonSpec& b : toolbarButtonTable()) {
    SelSet set = 0;
    // Each spec's member indexes its own enum, so the same bit means different buttons in
    // different sets. With the default sets this yields 14 buttons: three style, four alignment,
    // two print and five edit buttons.
    switch (b.set) {
      case SelSetId::Status: set = sets.status; break;
      case SelSetId::Action: set = sets.action; break;
      case SelSetId::Database: set = sets.database; break;
      case SelSetId::Edit: set = sets.edit; break;
    }
    // The table holds 38 entries, fewer than kMaxButtons, so with this table the cap cuts nothing
    // off.
    if (inSet(set, b.member) && shown.size() < static_cast<size_t>(kMaxButtons)) shown.push_back(b);
  }
  return shown;
}

QStringList defaultHints() {
  QStringList hints;
  for (const ButtonSpec& b : toolbarButtonTable()) {
    const QString name = QString::fromLatin1(b.pictureName);
    // mid(4) drops the WPI_ prefix and keeps the case of the rest, so WPI_SelAll gives
    // WPI_SelAll=SelAll.
    hints << name + '=' + name.mid(4);
  }
  return hints;
}

std::optional<QString> hintFor(const QStringList& hints, const QString& pictureName) {
  for (const QString& line : hints) {
    // Only the first '=' splits a line, and lines without one are skipped. A line ending in '='
    // yields an empty string, not nullopt.
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    if (line.left(eq).compare(pictureName, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return std::nullopt;
}

QStringList fontSizeEntries(int from, int to) {
  // Both zero is checked before the clamp, so (0, 0) gives 8..72 while (0, 12) gives 1..12. When
  // to is below from, the list is empty.
  if (from == 0 && to == 0) {
    from = 8;
    to = 72;
  }
  if (from <= 0) from = 1;
  QStringList entries;
  for (int size = from; size <= to; ++size) entries << ' ' + QString::number(size);
  return entries;
}

RowLayout layoutButtonRows(const RowLayoutInput& in) {
  constexpr int kRowStart = 4;
  constexpr int kMinRowContent = 30;  // a row this short never wraps
  RowLayout out;
  int x = in.startX;
  int row = 0;
  for (size_t i = 0; i < in.groups.size(); ++i) {
    // A gap goes before the first button and at each change from the previous entry's group.
    if (i == 0 || in.groups[i] != in.groups[i - 1]) x += in.gapBetweenGroups;
    // The x > 30 guard keeps a button on a row with little before it, so a toolbar narrower than
    // one button does not put each button on its own row. On a wrap, the reset to 4 drops the gap
    // just added. Example: startX 4, side 22, width 100, one group gives places at 8, 30, 52 and
    // 74; the next one, at 96, would end at 118, so it goes to row 1 at x 4.
    if (in.mayWrap && x + in.side > in.toolbarWidth && x > kMinRowContent) {
      ++row;
      x = kRowStart;
    }
    out.places.push_back({x, row});
    x += in.side;
  }
  // An empty groups list still reports one row.
  out.rows = row + 1;
  return out;
}

}  // namespace velmora::richtext
