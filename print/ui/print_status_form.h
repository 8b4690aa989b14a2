#pragma once
// TPrintStatusForm ("Print Status"): prints the days when it is first shown,
// says which day was printed last, and lets the user cancel between days.

#include <QDialog>

#include "print/ui/entry_printing.h"

class QLabel;
class QPushButton;

namespace velmora::printui {

class TPrintStatusForm : public QDialog {
  Q_OBJECT
 public:
  // days.afterDay is the form's own; shortDateFormat is Qt's pattern of the
  // short date format, for "Printed " and the day.
  TPrintStatusForm(PrintTarget& target, PrintDays days, bool merged, QString shortDateFormat,
                   QWidget* parent = nullptr);

  QLabel* printerstatus = nullptr;
  QPushButton* CancelButton = nullptr;
  richtext::TWPRichText* WPRichTextAllPurpose = nullptr;
  richtext::TWPRichText* WPRichTextLoader = nullptr;

  void CancelButtonClick();
  bool cancelled() const { return m_cancelled; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormActivate();
  bool afterDay(QDate day);

  PrintTarget& m_target;
  PrintDays m_days;
  bool m_merged;
  QString m_shortDateFormat;
  bool m_cancelled = false;
  bool m_started = false;
  bool m_running = false;
};

}  // namespace velmora::printui
