// The diary window's side of the icon palette: showing and hiding it, its
// place and library in the preferences, and icons dropped onto the entry.

#include <QDropEvent>
#include <QPainter>
#include <QToolButton>

#include "app/main_screen.h"
#include "richtext/core/edit_ops.h"
#include "tools/ui/floating_palette.h"

namespace velmora::app {

void TMainScreen::createIconPalette() {
  FloatingPalette = new tools::TFloatingPalette(m_fs, m_setting.programDir, this);
  FloatingPalette->OnHideIconTool = [this] { ShowHideIconToolClick(); };
  FloatingPalette->OnShowOrHide = [this] { setIconToolCaptions(); };
  ShowHideIconTool->setEnabled(true);
  connect(ShowHideIconTool, &QToolButton::clicked, this, &TMainScreen::ShowHideIconToolClick);
  WPRichText1->viewport()->setAcceptDrops(true);
  WPRichText1->viewport()->installEventFilter(this);
}

void TMainScreen::placeIconPalette() {
  FloatingPalette->move(preferences.IconsLeft, preferences.IconsTop);
  FloatingPalette->ShowIconFile(preferences.IconFile);
  preferences.IconFile = FloatingPalette->IconListBox->FileName();
  FloatingPalette->setVisible(preferences.IconsVisible);
  setIconToolCaptions();
}

void TMainScreen::readIconPalette() {
  // Before the first activation the palette has not been placed yet: the
  // values read from the preferences still hold.
  if (!FloatingPalette || FirstActivation) return;
  preferences.IconFile = FloatingPalette->IconListBox->FileName();
  preferences.IconsVisible = FloatingPalette->isVisible();
  preferences.IconsTop = FloatingPalette->y();
  preferences.IconsLeft = FloatingPalette->x();
}

// Showing or hiding the palette changes nothing in the entry, so unsaved
// changes keep their Save and Cancel buttons; only the captions follow.
void TMainScreen::ShowHideIconToolClick() {
  preferences.IconsVisible = !FloatingPalette->isVisible();
  FloatingPalette->setVisible(preferences.IconsVisible);
  setIconToolCaptions();
}

void TMainScreen::setIconToolCaptions() {
  if (!FloatingPalette) return;
  const QString caption = FloatingPalette->isVisible() ? "Hide Icon Tool" : "Show Icon Tool";
  menuAction("ShowHideIconToolClick")->setText(caption);
  ShowHideIconTool->setText(caption);
}

bool TMainScreen::WPRichText1DragOver(QObject* source) const {
  return qobject_cast<tools::TIconListBox*>(source) != nullptr && WPRichText1->changesAllowed();
}

void TMainScreen::WPRichText1DragDrop(QObject* source, const QPoint& viewportPoint) {
  auto* list = qobject_cast<tools::TIconListBox*>(source);
  if (!list || !WPRichText1->changesAllowed()) return;
  const QImage icon = list->selectedIcon();
  if (icon.isNull()) return;
  // A new bitmap of the icon's size, white where the icon is transparent.
  QImage bitmap(icon.size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  QPainter(&bitmap).drawImage(0, 0, icon);
  WPRichText1->SetCPPosition(
      richtext::globalPosition(WPRichText1->Document(), WPRichText1->positionAtPoint(viewportPoint)));
  WPRichText1->InsertGraphic(bitmap, 0, 0);
  WPRichText1->Changed();
}

bool TMainScreen::iconDropFilter(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  if (!WPRichText1DragOver(drag->source())) {
    drag->ignore();
    return true;
  }
  // A copy: the palette's list keeps its icon.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (type == QEvent::Drop) WPRichText1DragDrop(drag->source(), drag->position().toPoint());
  return true;
}

}  // namespace velmora::app
