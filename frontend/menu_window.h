#pragma once
// What a window does for its context menu's entries (frontend/context_menu.h), so that one
// dispatch serves every window.

#include "frontend/context_menu.h"
#include "frontend/filter_operations.h"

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

}  // namespace frontend
