#pragma once
#include <QIcon>
#include <QImage>

namespace velmora::app {

// The program's icon: a white ring-bound page with a purple date line and
// ruled lines, the diary window's page in small. Drawn, not loaded, so the
// window and the installed icon files are the same picture.
QImage drawVelmoraIcon(int size);

// The icon sizes desktops ask for.
inline constexpr int kVelmoraIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon in every size, for the window and the task bar.
QIcon velmoraIcon();

}  // namespace velmora::app
