/*
 * Runs the optional move of an old-cipher diary to the strong protection. It asks first, then
 * re-derives the password as normalized bytes. While changeProtection works through the entries,
 * it shows a progress window and a wait cursor.
 */
#include "store/ui/protection_upgrade.h"

#include <QApplication>

#include "platform/widgets/convert_notify.h"
#include "platform/widgets/message_boxes.h"
#include "store/core/diary_protection.h"
#include "store/ui/password_field.h"

namespace velmora::storeui {

store::EntryScheme OfferUpgrade(fs::FileSystem& fs, const std::string& programDir, store::EntryScheme scheme,
                                store::KeyLimits limits) {
  // Any other protection is returned untouched, without asking the user.
  if (scheme.protection() != store::Protection::OldCipher) return scheme;
  if (!platformui::ConfirmBox(kUpgradeQuestion)) return scheme;
  const std::string password = strongPasswordBytes(QString::fromStdString(scheme.password()));
  platformui::TConvertNotify notify;
  notify.report("Protecting the diary strongly...", "");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto upgraded = store::changeProtection(fs, programDir, scheme, password, true, limits, [&notify](int done) {
    notify.report("Protecting the diary strongly...", QString("%1 entries done").arg(done));
  });
  // The cursor and the progress window are cleared before any error box appears, so the message
  // never shows under a wait cursor.
  QApplication::restoreOverrideCursor();
  notify.close();
  if (!upgraded) {
    platformui::ErrorBox(QString::fromStdString(upgraded.status().message()));
    return scheme;
  }
  return std::move(*upgraded);
}

}  // namespace velmora::storeui
