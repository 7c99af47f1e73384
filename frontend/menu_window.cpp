/*
 * Dispatches menu entries and window shortcuts to the window's own methods. A shortcut that has a
 * menu entry goes through RunMenuCommand, so that key and menu reach the same call; the others go
 * to the window or its display model. Neither switch has a default, so a value without a case does
 * nothing.
 */
#include "frontend/menu_window.h"

namespace frontend {

void RunMenuCommand(MenuCommand command, IMenuWindow& window) {
    switch (command) {
        case MenuCommand::Separator:
            break;
        case MenuCommand::Copy:
            window.CopyToClipboard();
            break;
        case MenuCommand::Paste:
            window.PasteFromClipboard();
            break;
        case MenuCommand::SaveNumber:
            window.SaveNumberAs();
            break;
        case MenuCommand::OpenNumber:
            window.OpenNumber();
            break;
        case MenuCommand::SaveHistory:
            window.SaveHistoryAs();
            break;
        case MenuCommand::History:
            window.ShowHistory();
            break;
        case MenuCommand::AlwaysOnTop:
            // The window owns the state and is asked for it at each toggle, so no copy kept here
            // can fall out of step with it.
            window.SetAlwaysOnTop(!window.IsAlwaysOnTop());
            break;
        case MenuCommand::RememberSession:
            window.SetRememberSession(!window.IsRememberingSession());
            break;
        case MenuCommand::About:
            window.ShowAbout();
            break;
        case MenuCommand::Quit:
            window.Quit();
            break;
    }
}

void RunWindowShortcut(WindowShortcut shortcut, IShortcutWindow& window) {
    switch (shortcut) {
        case WindowShortcut::None:
            break;
        case WindowShortcut::History:
            // An IShortcutWindow is an IMenuWindow too, so it is passed on as it stands.
            RunMenuCommand(MenuCommand::History, window);
            break;
        case WindowShortcut::SaveNumber:
            RunMenuCommand(MenuCommand::SaveNumber, window);
            break;
        case WindowShortcut::OpenNumber:
            RunMenuCommand(MenuCommand::OpenNumber, window);
            break;
        case WindowShortcut::Quit:
            RunMenuCommand(MenuCommand::Quit, window);
            break;
        case WindowShortcut::ContextMenu:
            window.OpenContextMenuOverDisplay();
            break;
        case WindowShortcut::PageUp:
        case WindowShortcut::PageDown:
        case WindowShortcut::TextStart:
        case WindowShortcut::TextEnd:
            // The four moves share one call because the model takes the shortcut itself and tells
            // them apart.
            window.DisplayModel().Move(shortcut);
            break;
    }
}

}  // namespace frontend
