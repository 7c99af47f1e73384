#pragma once
// The window's context menu, the same in every window: its entries in order, their texts and the
// shortcuts shown beside them, and which act while a job runs.

#include <array>
#include <string_view>

#include "res/resource_ids.h"

namespace frontend {

enum class MenuCommand {
    Separator,
    Copy,
    Paste,
    SaveNumber,
    OpenNumber,
    SaveHistory,
    History,
    AlwaysOnTop,
    RememberSession,
    About,
    Quit
};

struct MenuEntry {
    MenuCommand command;
    std::string_view text;      // with the "&" of its access key
    std::string_view shortcut;  // empty for none
    // Windows closes a window with Alt+F4, and Ctrl+Q is the sqrt key there.
    std::string_view windowsShortcut;
};

inline constexpr std::array<MenuEntry, 13> CONTEXT_MENU = {{
    {MenuCommand::Copy, "&Copy", "Ctrl+C", "Ctrl+C"},
    {MenuCommand::Paste, "&Paste", "Ctrl+V", "Ctrl+V"},
    {MenuCommand::Separator, {}, {}, {}},
    {MenuCommand::SaveNumber, "&Save Number As...", "Ctrl+S", "Ctrl+S"},
    {MenuCommand::OpenNumber, "&Open Number...", "Ctrl+O", "Ctrl+O"},
    {MenuCommand::SaveHistory, "Save Histor&y...", {}, {}},
    {MenuCommand::Separator, {}, {}, {}},
    {MenuCommand::History, "&History...", "Ctrl+H", "Ctrl+H"},
    {MenuCommand::AlwaysOnTop, "Always on &Top", {}, {}},
    {MenuCommand::RememberSession, "&Remember Session", {}, {}},
    {MenuCommand::Separator, {}, {}, {}},
    {MenuCommand::About, res::ABOUT_ENTRY_TEXT, {}, {}},
    {MenuCommand::Quit, "&Quit", "Ctrl+Q", "Alt+F4"},
}};

// Whether command acts now: the clipboard and the files only while no job runs, Save History only
// with something to save. Always on Top and Remember Session are checked or not.
inline bool IsMenuCommandEnabled(MenuCommand command, bool idle, bool historyEmpty) {
    switch (command) {
        case MenuCommand::Copy:
        case MenuCommand::Paste:
        case MenuCommand::SaveNumber:
        case MenuCommand::OpenNumber:
            return idle;
        case MenuCommand::SaveHistory:
            return idle && !historyEmpty;
        case MenuCommand::RememberSession:
            return idle;
        default:
            return true;
    }
}

}  // namespace frontend
