/*
 * Drives TGetPassword and the opening prompt against a FakeDiary whose PasswordServices callbacks
 * keep the stored password, a strong flag and a log of every walk in plain fields. ModalAnswerer
 * records the text of each modal box and answers it. Each test then checks the messages shown, the
 * stored password and the walks made. Later tests use the real store functions, with the fastest
 * key limits and an in-memory file system, to check strong opening and the upgrade.
 */
#include "store/ui/password_dialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"
#include "platform/widgets/modal_answerer.h"
#include "store/core/entry_cipher.h"
#include "store/ui/opening_password.h"
#include "store/ui/password_field.h"
#include "store/ui/protection_upgrade.h"

namespace velmora::storeui {
namespace {

using platformui::ModalAnswerer;

// The diary behind the dialog: a stored password, its protection and a log
// of walks (strong ones included).
struct FakeDiary {
  QString stored;
  int entries = 3;
  std::vector<std::pair<QString, QString>> walks{};
  base::Status walkResult{};
  bool strong = false;

  PasswordServices services() {
    PasswordServices s;
    // A strong fake keeps no password in the preferences, so reloadPassword gives empty and the
    // dialog must take the old password from its field.
    s.reloadPassword = [this] { return strong ? QString() : stored; };
    s.storePassword = [this](const QString& p) -> base::Result<QString> {
      stored = p;
      return stored;
    };
    s.countEntries = [this] { return entries; };
    // Both walk and changeProtection log (old, new) pairs, so walks.size() counts conversions of
    // either kind.
    s.walk = [this](const QString& o, const QString& n, const std::function<void(int)>& progress) {
      walks.emplace_back(o, n);
      for (int i = 1; i <= entries; ++i) progress(i);
      return walkResult;
    };
    s.protection = [this] {
      return strong             ? store::Protection::Strong
             : stored.isEmpty() ? store::Protection::None
                                : store::Protection::OldCipher;
    };
    s.checkStrongPassword = [this](const QString& typed) {
      return typed == stored ? base::Status::ok() : base::Status::refused("wrong");
    };
    s.changeProtection = [this](const QString& o, const QString& n, bool toStrong,
                                const std::function<void(int)>& progress) {
      walks.emplace_back(o, n);
      for (int i = 1; i <= entries; ++i) progress(i);
      // A failing change leaves stored and strong as they were, as if the walk had been undone.
      if (!walkResult.isOk()) return walkResult;
      stored = n;
      // Clearing leaves the diary not strong: an empty new password is never strong.
      strong = toStrong && !n.isEmpty();
      return walkResult;
    };
    return s;
  }
};

TEST(PasswordDialog, FirstPasswordWarnsThenEnciphersEverything) {
  FakeDiary diary;
  TGetPassword dialog(diary.services());
  EXPECT_TRUE(dialog.OldPassword->isHidden());
  EXPECT_FALSE(dialog.NoneLabel->isHidden());
  dialog.NewPassword->setText("Secret 1");
  ModalAnswerer answers;
  dialog.OkButtonClick();
  // The first text seen is the are-you-sure form's, shown because the diary had no password.
  EXPECT_EQ(answers.seen(), QStringList({"Password Protection", "Be sure to write down your new password: Secret 1"}));
  EXPECT_EQ(diary.stored, "Secret 1");
  ASSERT_EQ(diary.walks.size(), 1u);
  EXPECT_EQ(diary.walks[0], std::make_pair(QString(), QString("Secret 1")));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PasswordDialog, DecliningTheWarningChangesNothing) {
  FakeDiary diary;
  TGetPassword dialog(diary.services());
  dialog.NewPassword->setText("abc");
  ModalAnswerer answers;
  // Rejecting the are-you-sure form returns before any store or walk.
  answers.then(ModalAnswerer::reject());
  dialog.OkButtonClick();
  EXPECT_TRUE(diary.stored.isEmpty());
  EXPECT_TRUE(diary.walks.empty());
}

TEST(PasswordDialog, OldPasswordMustMatchExactly) {
  // Aggregate initialisation sets only stored, so the diary is old-cipher with three entries.
  FakeDiary diary{"Abc"};
  TGetPassword dialog(diary.services());
  dialog.NewPassword->setText("new");
  struct Case {
    const char* typed;
    const char* message;
  };
  // Empty and wrong-case old passwords give two different messages; the comparison is exact, so
  // "abc" does not match "Abc".
  for (const Case c : {Case{"", "Previous password is required"}, Case{"abc", "Previous password is incorrect"}}) {
    dialog.OldPassword->setText(c.typed);
    ModalAnswerer answers;
    dialog.OkButtonClick();
    EXPECT_EQ(answers.seen(), QStringList({c.message}));
    EXPECT_EQ(diary.stored, "Abc");
  }
  EXPECT_TRUE(diary.walks.empty());
}

TEST(PasswordDialog, EmptyNewPasswordClearsLikeTheClearButton) {
  FakeDiary diary{"Abc"};
  TGetPassword dialog(diary.services());
  dialog.OldPassword->setText("Abc");
  ModalAnswerer answers;
  // The empty new field is not flagged as refused, so OK clears: checkoldpassword passes, then the
  // old cipher walks from Abc to empty.
  dialog.OkButtonClick();
  EXPECT_EQ(answers.seen(), QStringList({"Password cleared. No password now required."}));
  EXPECT_TRUE(diary.stored.isEmpty());
  ASSERT_EQ(diary.walks.size(), 1u);
  EXPECT_EQ(diary.walks[0], std::make_pair(QString("Abc"), QString()));
}

TEST(PasswordDialog, ClearingWithoutAPasswordOrSettingTheSameOneTouchesNoFile) {
  FakeDiary none;
  TGetPassword clearing(none.services());
  ModalAnswerer answers;
  // With no password the old field is hidden, empty is stored over empty, and ProcessPassword sees
  // equal passwords, so there is no walk and no message.
  clearing.ClearButtonClick();
  EXPECT_TRUE(answers.seen().isEmpty());
  EXPECT_TRUE(none.walks.empty());

  FakeDiary same{"Abc"};
  TGetPassword again(same.services());
  again.CompatibleBox->setChecked(true);  // unticked, the same password upgrades the protection
  again.OldPassword->setText("Abc");
  again.NewPassword->setText("Abc");
  // Ticked on an old-cipher diary, OK stores the same text and accepts without a walk, since old
  // equals CurrentPassword.
  again.OkButtonClick();
  EXPECT_TRUE(answers.seen().isEmpty());
  EXPECT_TRUE(same.walks.empty());
  EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST(PasswordDialog, BlankPasswordCountsAsNoneForTheWarning) {
  FakeDiary diary{"   "};
  TGetPassword dialog(diary.services());
  // A password of spaces trims to empty, so the are-you-sure form still appears.
  dialog.OldPassword->setText("   ");
  dialog.NewPassword->setText("abc");
  ModalAnswerer answers;
  dialog.OkButtonClick();
  ASSERT_FALSE(answers.seen().isEmpty());
  EXPECT_EQ(answers.seen().front(), "Password Protection");
}

TEST(PasswordDialog, RefusesCharactersOutsideTheAlphabet) {
  FakeDiary diary;
  TGetPassword dialog(diary.services());
  dialog.CompatibleBox->setChecked(true);
  dialog.NewPassword->setText("ab-c");
  ModalAnswerer answers;
  // Called directly, as the focus-out filter would call it; the box is ticked, so the alphabet
  // check applies.
  dialog.NewPasswordExit();
  EXPECT_EQ(answers.seen(), QStringList({"Valid password characters are A-Z, 0-9 and spaces"}));
  EXPECT_TRUE(dialog.NewPassword->text().isEmpty());
}

// A new password the character check refused empties the field; confirming
// then (Enter in the field, or OK clicked, which first takes the focus) must
// keep the password, never clear it.
TEST(PasswordDialog, RefusedNewPasswordNeverClearsThePassword) {
  // Both ways of confirming are tried, each with a fresh diary and a fresh dialog.
  const std::map<std::string, std::function<void(TGetPassword&)>> confirmations = {
      {"Enter", [](TGetPassword& d) { QTest::keyClick(d.NewPassword, Qt::Key_Return); }},
      {"OK clicked", [](TGetPassword& d) { QTest::mouseClick(d.OkButton, Qt::LeftButton); }},
  };
  for (const auto& [how, confirm] : confirmations) {
    SCOPED_TRACE(how);
    FakeDiary diary{"abc"};
    TGetPassword dialog(diary.services());
    dialog.CompatibleBox->setChecked(true);
    dialog.show();
    dialog.activateWindow();
    // The window must be active for the focus changes this test depends on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.OldPassword->setText("abc");
    dialog.NewPassword->setFocus();
    // Typed as key clicks, not setText, so the text arrives as a user edit, as it does in real
    // use.
    QTest::keyClicks(dialog.NewPassword, "x!y");
    ModalAnswerer answers;
    confirm(dialog);
    QApplication::processEvents();
    // Exactly one message: the refusal empties the field before the box takes the focus, so the
    // second check (focus-out or OK) finds nothing to refuse and OK does not clear.
    EXPECT_EQ(answers.seen().join(" | ").toStdString(), "Valid password characters are A-Z, 0-9 and spaces");
    EXPECT_EQ(diary.stored, "abc");
    EXPECT_TRUE(diary.walks.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.NewPassword->text().isEmpty());
  }
}

TEST(PasswordDialog, FailedWalkIsReportedAndTheDialogStaysClosable) {
  FakeDiary diary{"Abc"};
  // Both walk callbacks return this error, so the first walk fails whichever path OK takes.
  diary.walkResult = base::Status::ioError("Entries/20030303.VME: Permission denied");
  TGetPassword dialog(diary.services());
  dialog.OldPassword->setText("Abc");
  dialog.NewPassword->setText("xyz");
  ModalAnswerer answers;
  dialog.OkButtonClick();
  EXPECT_EQ(answers.seen(), QStringList({"Entries/20030303.VME: Permission denied"}));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // After a failure only Cancel works; OK stays disabled.
  EXPECT_TRUE(dialog.CancelButton->isEnabled());
  EXPECT_FALSE(dialog.OkButton->isEnabled());
}

// Unticked, the box gives the strong protection: any characters, any length,
// and an old-cipher diary changing (or keeping) its password is upgraded.
// Ticked, the design's limits and texts hold, with the warning shown.
TEST(PasswordDialog, TheStrongProtectionIsTheDefaultAndTheWeakOneIsWarnedOf) {
  FakeDiary diary{"Abc"};
  TGetPassword dialog(diary.services());
  EXPECT_EQ(dialog.CompatibleBox->text().toStdString(), kCompatibleCaption);
  EXPECT_FALSE(dialog.CompatibleBox->isChecked());
  EXPECT_TRUE(dialog.WeakWarning->isHidden());
  EXPECT_TRUE(dialog.LimitsLabel->isHidden());
  dialog.CompatibleBox->setChecked(true);
  EXPECT_FALSE(dialog.WeakWarning->isHidden());
  EXPECT_FALSE(dialog.LimitsLabel->isHidden());
  // Ticked, the new password is capped at store::kMaxPasswordLength, which this checks is 8.
  EXPECT_EQ(dialog.NewPassword->maxLength(), 8);
  dialog.CompatibleBox->setChecked(false);
  // A long text with non-ASCII letters and punctuation, allowed only while the box is unticked.
  const QString longPassword = QString::fromUtf8("Grüße-aus-Köln, 2003!");
  dialog.OldPassword->setText("Abc");
  dialog.NewPassword->setText(longPassword);
  ModalAnswerer answers;
  dialog.OkButtonClick();
  // No are-you-sure form here, since the diary already had a password.
  EXPECT_EQ(answers.seen(), QStringList({"Be sure to write down your new password: " + longPassword}));
  ASSERT_EQ(diary.walks.size(), 1u);
  EXPECT_EQ(diary.walks[0], std::make_pair(QString("Abc"), longPassword));
  EXPECT_TRUE(diary.strong);
}

// A strong diary checks the old password by its key; clearing walks the
// entries back to plain text.
TEST(PasswordDialog, AStrongDiaryNeedsItsPasswordToChangeOrClear) {
  // Aggregate order is stored, entries, walks, walkResult, strong, so the diary starts strong with
  // three entries.
  FakeDiary diary{"Grüße", 3, {}, {}, true};
  TGetPassword dialog(diary.services());
  EXPECT_FALSE(dialog.OldPassword->isHidden());
  dialog.NewPassword->setText("new one");
  // An empty old password and one differing only in letter case each give one message and no walk.
  for (const char* wrong : {"", "grüße"}) {
    dialog.OldPassword->setText(QString::fromUtf8(wrong));
    ModalAnswerer answers;
    dialog.OkButtonClick();
    EXPECT_EQ(answers.seen().size(), 1) << wrong;
  }
  EXPECT_TRUE(diary.walks.empty());
  dialog.OldPassword->setText(QString::fromUtf8("Grüße"));
  ModalAnswerer answers;
  // The fake's log shows that the typed old password was passed to the change.
  dialog.ClearButtonClick();
  EXPECT_EQ(answers.seen(), QStringList({"Password cleared. No password now required."}));
  ASSERT_EQ(diary.walks.size(), 1u);
  EXPECT_EQ(diary.walks[0], std::make_pair(QString::fromUtf8("Grüße"), QString()));
  EXPECT_FALSE(diary.strong);
}

TEST(PasswordFields, PasswordsShowAsAsterisksAndTheNewOneInClear) {
  FakeDiary diary{"Abc"};
  TGetPassword dialog(diary.services());
  TGetOpeningPassword prompt("Abc");
  for (QLineEdit* field : {dialog.OldPassword, dialog.NewPassword, prompt.Pass}) field->setText("Abc");
  EXPECT_EQ(dialog.OldPassword->displayText().toStdString(), "***");
  EXPECT_EQ(prompt.Pass->displayText().toStdString(), "***");
  // Only the new password shows in clear, since maskWithAsterisks is applied to the other two
  // fields.
  EXPECT_EQ(dialog.NewPassword->displayText().toStdString(), "Abc");
}

// The window manager shows the whole caption: the prompt is wide enough for it.
TEST(OpeningPassword, ThePromptIsWideEnoughForItsCaption) {
  ModalAnswerer answers;
  int width = 0;
  // The callback reads the prompt's width while it is shown, then rejects it, so
  // askOpeningPassword returns false.
  answers.then([&width](QWidget* prompt) {
    width = prompt->width();
    qobject_cast<QDialog*>(prompt)->reject();
  });
  EXPECT_FALSE(askOpeningPassword("Abc"));
  QFont caption = QApplication::font();
  caption.setBold(true);
  // The width must exceed the caption, measured in a bold application font, by at least 100
  // pixels.
  EXPECT_GE(width, QFontMetrics(caption).horizontalAdvance("Velmora! - Password Required") + 100);
}

TEST(OpeningPassword, WrongPasswordsAreRetriedUntilTheRightOne) {
  TGetOpeningPassword prompt("Abc");
  ModalAnswerer answers;
  // The message stands over the prompt, which stays on top of other windows.
  QWidget* owner = nullptr;
  answers.then([&owner](QWidget* box) {
    owner = box->parentWidget();
    ModalAnswerer::accept()(box);
  });
  // An empty typed text is refused too, since it differs from "Abc".
  for (const char* wrong : {"abc", "", "Abcd"}) {
    prompt.Pass->setText(wrong);
    prompt.BitBtn1Click();
  }
  EXPECT_EQ(answers.seen().size(), 3);
  EXPECT_EQ(answers.seen().front(), "Sorry, that is the wrong password");
  // owner comes from the last box answered, so it shows the last refusal was parented to the
  // prompt.
  EXPECT_EQ(owner, &prompt);
  EXPECT_NE(prompt.result(), QDialog::Accepted);
  prompt.Pass->setText("Abc");
  prompt.BitBtn1Click();
  EXPECT_EQ(prompt.result(), QDialog::Accepted);
  EXPECT_TRUE(askOpeningPassword(""));  // nothing stored: no prompt at all
}

// A strong diary's prompt refuses a password differing only in letter case
// and opens with the right one, typed composed or decomposed alike.
TEST(OpeningPassword, AStrongDiaryOpensWithItsExactPasswordOnly) {
  const QString password = QString::fromUtf8("Caf\u00e9 Noir");
  store::StoredProtection stored;
  stored.protection = store::Protection::Strong;
  // createKeyFile gives a result whose bytes become the stored key file; the fastest limits keep
  // derivation short.
  stored.keyFile = store::createKeyFile(strongPasswordBytes(password), store::kFastestKeyLimits)->bytes;
  ModalAnswerer answers;
  answers.then([](QWidget* prompt) {
    auto* dialog = qobject_cast<TGetOpeningPassword*>(prompt);
    // The first queued answer drives the prompt itself; the refusal box opened inside it takes the
    // second answer, so seen() holds two texts.
    dialog->Pass->setText(QString::fromUtf8("caf\u00e9 noir"));
    dialog->BitBtn1Click();  // refused: the message box is answered below
    // The decomposed form (e plus a combining acute) opens the key, so strongPasswordBytes must
    // give it the same bytes as the composed form.
    dialog->Pass->setText(QString::fromUtf8("Cafe\u0301 Noir"));
    dialog->BitBtn1Click();
  });
  answers.then(ModalAnswerer::accept());
  const auto scheme = askOpeningPassword(stored);
  ASSERT_TRUE(scheme);
  EXPECT_EQ(scheme->protection(), store::Protection::Strong);
  // Two boxes are seen: the prompt and one refusal.
  EXPECT_EQ(answers.seen().size(), 2);
}

// Entering the password of an old-cipher diary offers the upgrade: declined,
// nothing changes; accepted, every entry is sealed under the same password.
TEST(ProtectionUpgrade, DeclinedKeepsTheOldCipherAcceptedSealsEveryEntry) {
  fs::MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders("/diary/Entries"));
  ASSERT_OK(store::writeStoredPassword(memory, "/diary/", "Abc"));
  memory.putFile("/diary/Entries/20030303.VME", store::encipherBytes("{\\rtf1 day}", "Abc"));
  // A snapshot of every file, used to show that declining writes nothing.
  const auto before = memory.files();
  {
    ModalAnswerer answers;
    answers.then(ModalAnswerer::reject());
    const auto kept = OfferUpgrade(memory, "/diary/", store::EntryScheme::oldCipher("Abc"), store::kFastestKeyLimits);
    EXPECT_EQ(kept.protection(), store::Protection::OldCipher);
    EXPECT_EQ(answers.seen(), QStringList({kUpgradeQuestion}));
    EXPECT_EQ(memory.files(), before);
  }
  ModalAnswerer answers;
  const auto upgraded = OfferUpgrade(memory, "/diary/", store::EntryScheme::oldCipher("Abc"), store::kFastestKeyLimits);
  ASSERT_EQ(upgraded.protection(), store::Protection::Strong);
  auto stored = store::loadStoredProtection(memory, "/diary/");
  ASSERT_TRUE(stored && stored->protection == store::Protection::Strong);
  // The same password opens the new key file, and the entry reads back as its original text.
  auto opened = store::unlockDiary(*stored, "Abc");
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened->open("20030303", memory.files().at("/diary/Entries/20030303.VME")), "{\\rtf1 day}");
  // After the upgrade the preferences keep no password.
  EXPECT_EQ(store::readStoredPassword(memory, "/diary/"), "");
}

}  // namespace
}  // namespace velmora::storeui
