#pragma once
// What a window does for its context menu's entries (frontend/context_menu.h) and for the keys
// it takes for itself (frontend/window_shortcuts.h), so that one dispatch serves every window.

#include "frontend/context_menu.h"
#include "frontend/display_model.h"
#include "frontend/filter_operations.h"
#include "frontend/window_shortcuts.h"

namespace frontend {

class IMenuWindow : public IClipboardWindow {
public:
    // The file commands ask for a file in the system's dialog, then save or open it as a job.
    virtual void SaveNumberAs() = 0;
    virtual void OpenNumber() = 0;
    virtual void SaveHistoryAs() = 0;
    virtual void ShowHistory() = 0;
    virtual void SetAlwaysOnTop(bool onTop) = 0;
    virtual bool IsAlwaysOnTop() const = 0;
    virtual void SetRememberSession(bool on) = 0;
    virtual bool IsRememberingSession() const = 0;
    virtual void ShowAbout() = 0;
    // Ends the window as its close button does when no job runs.
    virtual void Quit() = 0;
};

// Carries out command on window; a check entry toggles its state, a separator does nothing.
void RunMenuCommand(MenuCommand command, IMenuWindow& window);

class IShortcutWindow : public IMenuWindow {
public:
    // The context menu over the display, as the keyboard asks for it.
    virtual void OpenContextMenuOverDisplay() = 0;
    virtual CDisplayModel& DisplayModel() = 0;
};

// Carries out shortcut on window: the history, the files and Quit as their menu entries do, the
// moves on the display; None does nothing.
void RunWindowShortcut(WindowShortcut shortcut, IShortcutWindow& window);

}  // namespace frontend
