#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora::platformui {

// Modal message box, caption "Information", OK button, information icon. It
// stands over `owner`, or over the diary window when there is no owner.
void InfoBox(const QString& text, QWidget* owner = nullptr);

// The report of an operation that failed: a modal box with the error's text.
void ErrorBox(const QString& text);

// Modal message box, caption "Confirm", Yes and No; true only for Yes.
bool ConfirmBox(const QString& text);

// The diary window, once it exists and until it is destroyed (null then);
// dialogs are placed relative to it.
QPointer<QWidget>& diaryWindow();

// Places a window before it is shown: the diary window itself, and every window
// while the diary window is maximised, is centred on the screen; any other is
// centred over the diary window. Windows that can be maximised get a system menu.
// Also widens the form so that its caption shows whole (fitCaption).
void CenterForm(QWidget& form);

// Widens a window not yet shown so that the window manager need not cut its
// caption short: the caption in a bold font and the frame's icon and buttons.
void fitCaption(QWidget& form);

}  // namespace velmora::platformui
