/*
 * Two helpers for password input. One installs a proxy style, parented to the field, that answers
 * only the password-character hint with '*', and switches the field to password echo. The other
 * returns the typed text as NFC UTF-8 bytes.
 */
#include "store/ui/password_field.h"

#include <QProxyStyle>

namespace velmora::storeui {
namespace {

class AsteriskMaskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Every other hint falls through to the base style, so only the mask character differs from
    // the desktop look.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void maskWithAsterisks(QLineEdit& field) {
  auto* style = new AsteriskMaskStyle;
  style->setParent(&field);  // a widget does not own the style it is given
  field.setStyle(style);
  field.setEchoMode(QLineEdit::Password);
}

std::string strongPasswordBytes(const QString& typed) {
  return typed.normalized(QString::NormalizationForm_C).toStdString();
}

}  // namespace velmora::storeui
