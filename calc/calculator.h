#pragma once
// The calculator's state machine: turns button presses into edits of the display text, keeps the
// left operand (the accumulator) and the pending operation, and evaluates strictly left to right.
//
// The display text is the only home of the right operand: every evaluation parses it afresh.
// Everything here runs on the interface thread, which only reads and writes what the window
// shows: every parse of the display and every computation ("=", chained operators, "!", "sqrt",
// "Trunc", "Ceil", "Floor", and an operator's left operand when the display is long) runs as a
// job on the worker; while one runs, the busy state disables the keypad and only OnReset (ESC,
// closing the window) may be called, which abandons the job.
//
// Refused requests (a second point, Back on a result, a bad paste) beep; refused operations
// (division by zero, a fractional exponent, a factorial or combination of a negative or
// fractional number, the square root of a negative number) show a warning box. Running out of
// memory, or any other failure of a computation, drops the operation, leaves the calculator as
// it was before it and shows a box.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/busy_state.h"
#include "calc/constant_cache.h"
#include "calc/dispatcher.h"
#include "calc/history.h"
#include "calc/job_runner.h"
#include "calc/paste_text.h"
#include "calc/view.h"
#include "engine/big_number.h"

namespace calc {

class CCalculatorController {
public:
    CCalculatorController(IView& view, IDispatcher& dispatcher);
    ~CCalculatorController();
    CCalculatorController(const CCalculatorController&) = delete;
    CCalculatorController& operator=(const CCalculatorController&) = delete;

    // Set-up of the window's calculator part: appends VERSION_TEXT to the title and
    // BUILD_DATE_TEXT to the status line (saving both for the busy state), writes the precision
    // into IDC_PRECISION, then OnReset.
    void Initialize();

    // A click of the button controlId (calc/control_ids.h). Unknown ids, IDC_BINOMIAL and
    // IDC_CLOSE (the window's business) do nothing.
    void OnCommand(int controlId);

    // ch is '0'..'9' or '.'; anything else is ignored.
    void OnDigit(char ch);
    // The keys '0'..'9' and '.' of keys typed in one step: the same display, flags and beeps as
    // OnDigit for each of them, in time linear in keys. A text with any other character is
    // ignored whole.
    void OnDigits(std::string_view keys);
    // The same for keys its caller gives up: a long new entry of digits alone becomes the
    // display's text in keys' own buffer, without a copy.
    void OnTakenDigits(std::string keys);
    void OnSign();
    void OnBack();
    void OnErase();
    // Abandons a running job first, then erases and drops the pending operation.
    void OnReset();
    // op is a CalcOp (calc/calc_op.h) other than OP_NONE; other values are ignored.
    void OnOperator(int op);
    void OnEquals();
    void OnPi();
    void OnInvPi();
    void OnE();
    void OnFactorial();
    void OnTrunc();
    void OnCeil();
    void OnFloor();
    void OnSqrt();
    // Reads IDC_PRECISION as a decimal integer (like atoi, clamped to the int32 range).
    void OnPrecisionEdited();

    // Makes a pasted text the current entry (calc/paste_text.h); beeps and changes nothing when
    // the text is not a plain decimal number.
    void Paste(std::string_view clipboardText);
    // Makes an accepted pasted text the current entry, as a paste does.
    void TakeEntry(PastedEntry entry);
    // Runs job (reading or writing a file) with the busy state. ESC (OnReset) and closing abandon
    // it and leave the calculator as it was; its Finish runs once the busy state has ended.
    // Returns false, and does nothing, while another job runs.
    bool StartFileJob(CJobRunner::Job job);

    // Adds entries of an earlier session to the History, oldest first, within its bound.
    void RestoreHistory(std::vector<HistoryEntry> entries);

    // Exactly the display text: a copy, and shared without copying it.
    std::string CopyText() const;
    SharedText ShareText() const;

    // A job is current (the keyboard filter and closing ask this).
    bool IsJobRunning() const;

    // While busy: the time so far, and the running job's share done when it can tell (for any
    // thread to poll cheaply); the share is empty when not busy or unknown.
    bool IsBusy() const { return m_busy.IsBusy(); }
    double BusySeconds() const { return m_busy.RunningSeconds(); }
    std::optional<double> JobShare() const;

    // The evaluations and functions finished in this session, oldest first.
    const CHistory& History() const { return m_history; }

    // For tests.
    const CBigNumber& Accumulator() const { return m_accumulator; }
    int PendingOp() const { return m_nPendingOp; }
    bool IsNewEntry() const { return m_bNewEntry; }
    bool IsPointEntered() const { return m_bPointEntered; }
    bool IsDisplayNegative() const { return m_bDisplayNegative; }

private:
    void StartEvaluation();
    // Runs function of the displayed number as a job; caption names it in the history. When
    // accepts is given and refuses the number, the job shows the refusal box instead and nothing
    // else changes.
    void StartUnaryJob(CBigNumber (CBigNumber::*function)() const, std::string_view caption,
                       bool (*accepts)(const CBigNumber&) = nullptr, std::string_view refusal = {},
                       std::string_view refusalCaption = {});
    void TakeLeftOperand(int op, CBigNumber left, CHistoryNumber history);
    void RefuseEvaluation(std::string_view refusal);
    // The history's entry and the display share the result's text; count is its digit count,
    // taken on the worker.
    void FinishEvaluation(CBigNumber& result, const std::shared_ptr<std::string>& text,
                          DigitCount count, HistoryEntry& entry);
    void FinishUnary(const std::shared_ptr<std::string>& text, DigitCount count,
                     HistoryEntry& entry);
    CHistoryNumber HistoryNumber(SharedText text) const;
    CHistoryNumber ResultNumber(const std::shared_ptr<std::string>& text, DigitCount count) const;
    // After a failed evaluation: the accumulator is its left operand again.
    void HandBackLeftOperand() noexcept;
    void FinishOperation();
    void DropOperation();
    void Erase();
    void Reset();
    void UpdateDisplayNegative();
    void MarkNewEntry();
    void EditDisplay(std::int64_t start, std::int64_t end, std::string_view text);
    // OnDigits on an entry that is not new.
    void ContinueEntry(std::string_view keys);
    // The display from start on becomes keys followed by tail (which, when not empty, is the
    // text's end already), as edits do.
    void ReplaceEntryEnd(std::int64_t start, std::string_view keys, std::string_view tail);
    // The built-in text at a precision up to its decimals; above, the constant to the precision:
    // cut from the session's cache, else computed as a job.
    void ShowConstant(engine::Constant constant, std::string_view builtIn);
    void ShowConstantText(std::shared_ptr<std::string> text);
    // Drops the operation that failed, with a box that says why (or, when not even that can be
    // shown, a beep).
    void OnFailure(JobFailure failure) noexcept;
    // Runs handler; running out of memory in it, or any other exception, drops the operation
    // with one box.
    template <typename Handler>
    void Guarded(Handler&& handler);

    IView& m_view;
    CBusyState m_busy;

    int m_nPendingOp = 0;
    int m_nNextOp = 0;
    bool m_bNewEntry = true;
    bool m_bPointEntered = false;
    bool m_bDisplayNegative = false;
    // A "0" pressed on a new entry: the entry stays new, but the 0 counts as a typed operand.
    bool m_bZeroTyped = false;
    // The current job reads or writes a file: ESC abandons it without a reset.
    bool m_bFileJob = false;
    CBigNumber m_accumulator;
    // The left operand of the running evaluation, taken from the accumulator; empty otherwise.
    std::shared_ptr<CBigNumber> m_pJobLeft;
    CHistory m_history;
    CHistoryNumber m_historyLeft;  // the accumulator as the history shows it
    CConstantCache m_constants{CHistory::kDefaultBound};
    // Last, so that it is destroyed first: no job outlives the state its Finish writes.
    CJobRunner m_jobs;
};

}  // namespace calc
