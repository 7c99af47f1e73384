/*
 * Carries the session between the calculator and its file. On the way out, CalculatorSession
 * gathers the state and SetOn or Keep has it written; on the way in, Restore loads it in a file
 * job and applies it in that job's finish. Keep and Restore do nothing while m_bOn is false, as it
 * is at first, so Look has to run before Restore for a kept session to come back.
 */
#include "frontend/session_keeper.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "calc/control_ids.h"
#include "files/file_error.h"

namespace frontend {

namespace {

calc::CHistoryNumber ToHistoryNumber(const calc::CHistory& history,
                                     const files::SessionNumber& kept) {
    // The preview is tested first because ToSessionNumber stores one with an empty text: testing
    // the text first would turn it into an empty number.
    if (kept.preview) {
        return calc::CHistoryNumber(*kept.preview);
    }
    if (kept.text.empty()) {
        return {};
    }
    return calc::CHistoryNumber(kept.text,
                                history.FitsWhole(static_cast<std::int64_t>(kept.text.size())));
}

files::SessionNumber ToSessionNumber(const calc::CHistoryNumber& number) {
    // An empty number goes out as an empty text without a preview, which ToHistoryNumber reads
    // back as a default number.
    if (number.IsWhole() || number.IsEmpty()) {
        return {std::string(number.Text()), std::nullopt};
    }
    return {{}, number.PreviewParts()};
}

calc::HistoryEntry ToHistoryEntry(const calc::CHistory& history, const files::SessionEntry& kept) {
    return {ToHistoryNumber(history, kept.left), kept.operatorText,
            ToHistoryNumber(history, kept.right), ToHistoryNumber(history, kept.result)};
}

void ApplyCalculatorSession(calc::CCalculatorController& controller, calc::IView& view,
                            const files::SessionState& state) {
    // OnPrecisionEdited is handed no value, so the field is filled before the call, as if the user
    // had typed the number.
    view.SetItemText(calc::IDC_PRECISION, std::to_string(state.precision));
    controller.OnPrecisionEdited();
    std::vector<calc::HistoryEntry> entries;
    entries.reserve(state.history.size());
    for (const files::SessionEntry& kept : state.history) {
        entries.push_back(ToHistoryEntry(controller.History(), kept));
    }
    controller.RestoreHistory(std::move(entries));
    // The display comes back as an entry, as a paste of it would make it; a start shows "0.".
    if (!state.display.empty() && state.display != "0.") {
        controller.Paste(state.display);
    }
}

}  // namespace

void CSessionKeeper::Look() {
    // With an error code passed in, a file that cannot be queried counts as absent instead of
    // throwing. The path's bytes go through u8string so that they are read as UTF-8 whatever the
    // system's narrow encoding.
    std::error_code error;
    m_bOn = !m_path.empty() &&
            std::filesystem::exists(
                std::filesystem::path(std::u8string(m_path.begin(), m_path.end())), error);
}

void CSessionKeeper::SetOn(bool on, const files::SessionState& now, calc::IView& view) {
    if (on == m_bOn) {
        return;
    }
    if (!on) {
        // The flag is cleared only once the file is gone; on a failure the early return leaves
        // keeping switched on, in line with the file still there.
        if (const std::string reason = files::DeleteSession(m_path); !reason.empty()) {
            view.ShowWarning("The kept session \"" + m_path + "\" cannot be deleted: " + reason,
                             SESSION_ERROR_CAPTION);
            return;
        }
        m_bOn = false;
        return;
    }
    m_bOn = true;
    Keep(now, view);
}

void CSessionKeeper::Restore(calc::CCalculatorController& controller, calc::IView& view,
                             std::function<void(const files::SessionState&)> window) {
    if (!m_bOn) {
        return;
    }
    // The worker gets its own copy of the path and leaves controller and view to the finish. Both
    // are captured by reference, so they must outlive the job.
    controller.StartFileJob([&controller, &view, path = m_path, window = std::move(window)]() {
        auto loaded = std::make_shared<files::LoadedSession>(files::LoadSession(path));
        return calc::CJobRunner::Finish([&controller, &view, loaded, window] {
            // Notice and state are tested apart: a load may bring either without the other.
            if (!loaded->notice.empty()) {
                view.SetItemText(calc::IDC_STATUS_LINE, loaded->notice);
            }
            if (loaded->state) {
                ApplyCalculatorSession(controller, view, *loaded->state);
                window(*loaded->state);
            }
        });
    });
}

void CSessionKeeper::Keep(const files::SessionState& now, calc::IView& view) {
    if (!m_bOn) {
        return;
    }
    try {
        files::SaveSession(m_path, now);
    } catch (const files::FileError& error) {
        view.ShowWarning(
            "The session cannot be kept in \"" + error.Path() + "\": " + error.Reason(),
            SESSION_ERROR_CAPTION);
    }
}

files::SessionState CalculatorSession(const calc::CCalculatorController& controller,
                                      const calc::IView& view) {
    files::SessionState state;
    state.precision = controller.Accumulator().m_nPrecision;
    for (const calc::HistoryEntry& entry : controller.History().Entries()) {
        state.history.push_back({ToSessionNumber(entry.left), entry.operatorText,
                                 ToSessionNumber(entry.right), ToSessionNumber(entry.result)});
    }
    // A display of "0." is stored like any other text; it is the restore that leaves it out.
    state.display = view.DisplayText();
    return state;
}

}  // namespace frontend
