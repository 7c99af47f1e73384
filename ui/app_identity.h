#pragma once
// Who the program is to the desktop: its application id (the desktop file's name, the window
// class) and its icon.

#include <QIcon>

namespace ui {

// Reverse-DNS id, also the base name of the installed desktop, metainfo and icon files.
inline constexpr const char* APP_ID = QUILLARO_APP_ID;

// The application icon in every size the program ships.
QIcon AppIcon();

}  // namespace ui
