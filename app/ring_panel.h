#pragma once
#include <QPixmap>
#include <QWidget>

namespace velmora::app {

// The page of the diary: a white rounded sheet on grey, bound with rings down
// its left edge. LeftEdge and RightEdge are set by every paint and read by the
// window's layout of the page.
class TRingPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TRingPanel(QWidget* parent = nullptr);

  bool DoubleRing = false;
  bool SmallRing = false;
  int LeftEdge = 0;
  int RightEdge = 0;

  // Computes the edges as a paint would, for layout before the first paint.
  void updateEdges();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& ringPicture() const;
};

// The ring artwork, drawn in code: "RINGIMAGES" is the small ring, "RINGIMAGE"
// the large one.
QPixmap ringImage(bool small);

}  // namespace velmora::app
