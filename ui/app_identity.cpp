#include "ui/app_identity.h"

#include <QString>

// The icon resources live in this static library, so they must be registered by hand.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace ui {

QIcon AppIcon() {
    RegisterIconResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace ui
