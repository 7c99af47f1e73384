#pragma once
// The shape of a dialog template: what the window builds its controls from.
//
// Positions and sizes are in dialog units of the template's font: a horizontal unit is a quarter
// of the font's average character width, a vertical unit an eighth of its height
// (ui/dialog_units.h converts them). Controls are listed in creation order, which is also their
// stacking order.

#include <span>
#include <string_view>

namespace res {

// The id of controls that nothing refers to (an icon, a fixed label).
inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    PushButton,
    DefaultPushButton,  // ends the dialog with the accepted result
    DisplayEdit,        // the multi-line display
    NumberEdit,         // single-line, digits only
    LabelLeft,          // static text, left-aligned
    LabelCentred,       // static text, centred; takes the focus by Tab
    Icon,               // the application icon
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view caption;  // a line break is written "\r\n"
    int x;
    int y;
    int width;
    int height;
    bool hidden = false;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int width;  // client area
    int height;
    int fontPoints;
    std::span<const ControlTemplate> controls;
};

}  // namespace res
