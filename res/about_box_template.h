/*
 * Describes the About box as constant data: a table of controls and the dialog record that refers
 * to it. The record holds a span over the table, not a copy, so the table has to come first and
 * last as long. The version label starts with the main window's title prefix.
 */
#pragma once
// The About box's template: 207 x 54 dialog units of an 8-point sans font.

#include "res/calculator_dialog_template.h"
#include "res/dialog_template.h"
#include "res/resource_ids.h"

namespace res {

inline constexpr const char* ABOUT_CAPTION = "About Quillaro";
inline constexpr const char* ABOUT_BUILT_PREFIX = "Built: ";
inline constexpr const char* ABOUT_NOTICE_TEXT = "Free software, MIT licence";

inline constexpr ControlTemplate kAboutControls[] = {
    // clang-format off
    {IDC_STATIC,        ControlKind::Icon,              "",                      11, 10, 20,  20},
    {IDC_ABOUT_VERSION, ControlKind::LabelLeft,         CALCULATOR_TITLE_PREFIX, 40, 10, 119, 8},
    {IDC_STATIC,        ControlKind::LabelLeft,         ABOUT_NOTICE_TEXT,       40, 34, 119, 8},
    {IDC_ABOUT_OK,      ControlKind::DefaultPushButton, "OK",                    165, 7, 35,  14},
    {IDC_ABOUT_BUILT,   ControlKind::LabelLeft,         ABOUT_BUILT_PREFIX,      40, 22, 120, 8},
    // clang-format on
};

// The OK button ends at 165 + 35 = 200, which leaves 7 units to the right edge.
inline constexpr DialogTemplate kAboutDialog = {
    IDD_ABOUTBOX, ABOUT_CAPTION, 207, 54, 8, kAboutControls,
};

}  // namespace res
