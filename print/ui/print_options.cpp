/*
 * Builds the print dialog on top of the range dialog: TRangeOptions supplies the range radio
 * buttons and OK, and this adds a panel with a separate-or-merged layout pair, separate checked by
 * default. SetButtons reruns the base's enabling and then enables the pair only when all entries
 * or a range is chosen. done copies the merge choice only on acceptance, so merge() stays false
 * after Cancel.
 */
#include "print/ui/print_options.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::printui {

TPrintOptions::TPrintOptions(QWidget* parent)
    : TRangeOptions({"Print Options", "Print current entry only", "Print all entries", "Print range of dates"},
                    parent) {
  setObjectName("PrintOptions");
  auto* panel = new QWidget(this);
  panel->setObjectName("LayoutPanel");
  auto* layout = new QVBoxLayout(panel);
  EachPageSeparate = new QRadioButton("Print each page separately", panel);
  EachPageSeparate->setObjectName("EachPageSeparate");
  EachPageSeparate->setToolTip("Print each diary entry (day) on its own page");
  EachPageSeparate->setChecked(true);
  MergePages = new QRadioButton("Merge pages ", panel);
  MergePages->setObjectName("MergePages");
  MergePages->setToolTip("Print as many diary entries per page as possible to conserve paper");
  auto* group = new QButtonGroup(panel);  // exclusive among themselves only
  group->addButton(EachPageSeparate);
  group->addButton(MergePages);
  layout->addWidget(EachPageSeparate);
  layout->addWidget(MergePages);
  addPanel(panel);
  // Run once here so the layout pair starts enabled or disabled to match the initial range choice.
  SetButtons();
}

void TPrintOptions::SetButtons() {
  TRangeOptions::SetButtons();
  const bool severalDays = PrintRangeOfDates->isChecked() || PrintAll->isChecked();
  EachPageSeparate->setEnabled(severalDays);
  MergePages->setEnabled(severalDays);
}

void TPrintOptions::done(int result) {
  if (result == Accepted) m_merge = MergePages->isChecked();
  TRangeOptions::done(result);
}

}  // namespace velmora::printui
