#pragma once
// "Remember Session", the same in every window: off unless the user switches it on, and then the
// session (files/session_file.h) comes back at the next start. It is on exactly while the session
// file exists: switching it on writes the file at once, switching it off deletes it at once, and
// with it off nothing is read or written. The file is read and decoded on the worker after the
// window shows (a file job: the busy state, ESC abandons it); a bad file is set aside, its line
// shown in the status line, and the start goes on as without one. Closing the window writes the
// session whole; of two windows the last to close wins.

#include <functional>
#include <string>

#include "calc/calculator.h"
#include "calc/view.h"
#include "files/session_file.h"

namespace frontend {

class CSessionKeeper {
public:
    // path: where the session lives (files::SessionFilePath() for the program).
    explicit CSessionKeeper(std::string path) : m_path(std::move(path)) {}

    bool IsOn() const { return m_bOn; }
    const std::string& Path() const { return m_path; }
    // Reads whether a session is kept (the file is there), without reading it.
    void Look();

    // Switches keeping on (writing now as the session) or off (deleting the file). A failure
    // shows a box and leaves it as it was.
    void SetOn(bool on, const files::SessionState& now, calc::IView& view);
    // At start, when on: restores the calculator's part, then hands the state to window for its
    // own part (always on top, font, place).
    void Restore(calc::CCalculatorController& controller, calc::IView& view,
                 std::function<void(const files::SessionState&)> window);
    // At close, when on: writes now; a failure shows a box.
    void Keep(const files::SessionState& now, calc::IView& view);

private:
    std::string m_path;
    bool m_bOn = false;
};

// The calculator's part of the session: the precision, the History (previews kept as previews)
// and the display; the window fills in its own part.
files::SessionState CalculatorSession(const calc::CCalculatorController& controller,
                                      const calc::IView& view);

inline constexpr std::string_view SESSION_ERROR_CAPTION = "Session Error";

}  // namespace frontend
