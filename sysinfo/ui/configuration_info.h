#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora::sysinfoui {

// "Configuration Information": the report on the program, the machine and the
// diary's preferences, to copy into a message to technical support or to save
// as a text file.
class TConfigurationInfo : public QDialog {
  Q_OBJECT
 public:
  // programDir ends in '/'; the save dialog starts there.
  TConfigurationInfo(const std::vector<std::string>& reportLines, QString programDir, fs::FileSystem& fs,
                     QWidget* parent = nullptr);

  // Builds the dialog, places it and shows it modally.
  static void showModal(const std::vector<std::string>& reportLines, const QString& programDir, fs::FileSystem& fs,
                        QWidget* parent);

  QLabel* Label1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Copy to Clipboard"
  QPushButton* Button2 = nullptr;  // "Close"
  QPushButton* Button3 = nullptr;  // "Save As..."

  void Button1Click();
  void Button2Click();
  void Button3Click();

  // Asks where to save, given the proposed path; an empty answer cancels.
  // Runs the save dialog unless a test replaces it.
  std::function<QString(const QString& proposedPath)> SaveDialog1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString runSaveDialog(const QString& proposedPath);
  void informUser(const QString& text);

  QString m_programDir;
  fs::FileSystem& m_fs;
};

}  // namespace velmora::sysinfoui
