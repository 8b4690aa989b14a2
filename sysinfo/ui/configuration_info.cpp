/*
 * Shows the report lines in an editable, unwrapped text box, with buttons that copy the report to
 * the clipboard, save it to a file or close the dialog. The constructor builds every widget and
 * connects each button to its handler. The save handler asks SaveDialog1 for a path, which by
 * default runs a file dialog but can be replaced, and it writes through the FileSystem given at
 * construction, which must outlive the dialog. Copy and save both take the text box's current
 * contents, so the user's edits go along.
 */
#include "sysinfo/ui/configuration_info.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/fs/atomic_file.h"
#include "platform/widgets/message_boxes.h"

namespace velmora::sysinfoui {

TConfigurationInfo::TConfigurationInfo(const std::vector<std::string>& reportLines, QString programDir,
                                       fs::FileSystem& fs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_programDir(std::move(programDir)),
      m_fs(fs) {
  setObjectName("ConfigurationInfo");
  setWindowTitle("Configuration Information");
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(
      "This report describes Velmora and your computer. It helps technical support find the cause of a "
      "problem. \"Copy to Clipboard\" copies the report, so you can paste it into your e-mail program; "
      "\"Save As...\" keeps it as a text file.",
      this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  layout->addWidget(Label1);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(false);  // a tab typed into the report stays a tab
  // A fixed-pitch font keeps the values after the labels' tabs in one column.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  Memo1->setFont(fixed);
  // Tab stops fall every eight character widths of that font, for example every 64 pixels where a
  // space is 8 pixels wide.
  Memo1->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(' ') * 8);
  QStringList lines;
  for (const std::string& line : reportLines) lines << QString::fromStdString(line);
  // The lines are joined with '\n' and get no final newline; the save handler adds one.
  Memo1->setPlainText(lines.join('\n'));
  // Stretch 1 gives the text box all the height that the label and the button row leave.
  layout->addWidget(Memo1, 1);

  auto* row = new QHBoxLayout;
  Button1 = new QPushButton("Copy to Clipboard", this);
  Button3 = new QPushButton("Save As...", this);
  Button2 = new QPushButton("Close", this);
  Button1->setObjectName("Button1");
  Button2->setObjectName("Button2");
  Button3->setObjectName("Button3");
  Button2->setDefault(true);  // Enter closes; Escape closes as the dialog's cancel
  row->addWidget(Button1);
  row->addWidget(Button3);
  // The stretch pushes Close to the right edge, away from Copy and Save As.
  row->addStretch(1);
  row->addWidget(Button2);
  layout->addLayout(row);
  connect(Button1, &QPushButton::clicked, this, &TConfigurationInfo::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TConfigurationInfo::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TConfigurationInfo::Button3Click);
  // This is the default save dialog; tests assign their own function to answer without a window.
  SaveDialog1 = [this](const QString& proposed) { return runSaveDialog(proposed); };
  resize(640, 480);
}

void TConfigurationInfo::showModal(const std::vector<std::string>& reportLines, const QString& programDir,
                                   fs::FileSystem& fs, QWidget* parent) {
  // The dialog lives on the stack; exec blocks until it closes, and the dialog is destroyed on
  // return.
  TConfigurationInfo dialog(reportLines, programDir, fs, parent);
  platformui::CenterForm(dialog);
  dialog.exec();
}

void TConfigurationInfo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormActivate: the report is read from its start.
  Memo1->moveCursor(QTextCursor::Start);
  Memo1->ensureCursorVisible();
}

void TConfigurationInfo::informUser(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Configuration Information", text, QMessageBox::Ok, this);
  box.exec();
}

void TConfigurationInfo::Button1Click() {
  QApplication::clipboard()->setText(Memo1->toPlainText());
  // The message box is modal and parented to this dialog, so the user confirms it before going on.
  informUser("Information copied to Windows clipboard");
}

// reject ends exec with Rejected, and showModal ignores the result.
void TConfigurationInfo::Button2Click() { reject(); }

QString TConfigurationInfo::runSaveDialog(const QString& proposedPath) {
  QFileDialog dialog(this, "Save As");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets ".TXT" appended.
  dialog.setDefaultSuffix("TXT");
  dialog.setNameFilter("Text files (*.TXT)");
  dialog.selectFile(proposedPath);
  // A cancelled dialog, or an accepted one with no file, gives an empty path, which Button3Click
  // treats as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void TConfigurationInfo::Button3Click() {
  const QString path = SaveDialog1(m_programDir + "ConfigInfo.txt");
  if (path.isEmpty()) return;
  // Every line of the report as shown, each ended; written atomically, so a
  // failed save keeps a previous file of that name whole.
  const QString text = Memo1->toPlainText() + '\n';
  // encodeName turns the path into the file system's local byte encoding, and the text goes out as
  // UTF-8.
  const base::Status saved = fs::replaceFile(m_fs, QFile::encodeName(path).toStdString(), text.toStdString());
  if (!saved.isOk()) {
    // On failure only the error box is shown, not the success message.
    platformui::ErrorBox("The information could not be saved: " + QString::fromStdString(saved.message()));
    return;
  }
  informUser("Information was saved as: " + path);
}

}  // namespace velmora::sysinfoui
