#pragma once
// TPrintOptions ("Print Options"): the days to print and whether each day is
// printed on its own pages or the days are merged onto as few pages as
// possible.

#include "print/ui/range_options.h"

namespace velmora::printui {

class TPrintOptions : public TRangeOptions {
  Q_OBJECT
 public:
  explicit TPrintOptions(QWidget* parent = nullptr);

  // After OK: true when the days are merged.
  bool merge() const { return m_merge; }

  QRadioButton *EachPageSeparate = nullptr, *MergePages = nullptr;

  // The layout choice is enabled for all entries and for a range, not for the
  // current entry alone.
  void SetButtons() override;

 protected:
  void done(int result) override;

 private:
  bool m_merge = false;
};

}  // namespace velmora::printui
