#include "calc/calculator.h"

#include <array>
#include <cctype>
#include <climits>
#include <memory>
#include <new>
#include <utility>

#include "calc/calc_op.h"
#include "calc/constants.h"
#include "calc/control_ids.h"
#include "calc/display_text.h"
#include "calc/keypad.h"
#include "calc/messages.h"
#include "calc/operations.h"
#include "calc/paste_text.h"
#include "engine/base/memory.h"
#include "engine/digit_words.h"
#include "engine/natural/big_buffer.h"

namespace calc {

namespace {

// Like atoi: leading white space, an optional sign, then digits up to the first other
// character; no digits give 0. Values beyond the int32 range are clamped to it.
std::int32_t ParsePrecision(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : std::min(value, static_cast<long long>(INT_MAX));
    return static_cast<std::int32_t>(value);
}

// A display text longer than this is parsed as a job, so that the window stays responsive
// (10^6 digits take about 10 ms).
constexpr std::size_t LONG_OPERAND_CHARS = std::size_t{1} << 20;

// An entry this long is made in one step, in huge pages where there are any, rather than the
// display's buffer grown.
constexpr std::size_t LONG_KEYS = std::size_t{1} << 20;

// The first point of digit keys from `from` on, npos for none; their digits are looked through on
// all threads when they are many.
std::size_t FindPoint(std::string_view keys, std::size_t from) {
    const std::size_t end = from + engine::LeadingDigits(keys.data() + from, keys.size() - from);
    return end < keys.size() ? end : std::string_view::npos;
}

// Only '0'..'9' and '.'.
bool AreDigitKeys(std::string_view keys) {
    for (std::size_t i = engine::LeadingDigits(keys.data(), keys.size()); i < keys.size();
         i += 1 + engine::LeadingDigits(keys.data() + i + 1, keys.size() - i - 1)) {
        if (keys[i] != '.') {
            return false;
        }
    }
    return true;
}

// Shared ownership lets a job's Finish be copied as a std::function holds it.
template <typename T>
std::shared_ptr<T> Share(T value) {
    return std::make_shared<T>(std::move(value));
}

}  // namespace

CCalculatorController::CCalculatorController(IView& view, IDispatcher& dispatcher)
    : m_view(view),
      m_busy(view),
      m_jobs(dispatcher, [this](JobFailure failure) { OnFailure(failure); }) {}

CCalculatorController::~CCalculatorController() = default;

// Only the public handlers and the jobs' Finishes are guarded, and none calls another: one failure
// gives one box.
template <typename Handler>
void CCalculatorController::Guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        OnFailure(JobFailure::OutOfMemory);
    } catch (...) {
        OnFailure(JobFailure::Fault);
    }
}

void CCalculatorController::HandBackLeftOperand() noexcept {
    // A product's left operand that gave up its digits (StartEvaluation) is made again from the
    // history's text of it, which is its value (a zero gives zero either way); when even that
    // does not fit, the operation goes.
    if (!m_pJobLeft->IsZero() || !m_historyLeft.IsWhole()) {
        m_accumulator.Assign(std::move(*m_pJobLeft));
    } else {
        try {
            m_accumulator.Assign(CBigNumber(m_historyLeft.Text()));
        } catch (...) {
            m_accumulator.Clear();
            m_historyLeft = {};
            m_nPendingOp = OP_NONE;
        }
    }
    m_pJobLeft.reset();
}

void CCalculatorController::OnFailure(JobFailure failure) noexcept {
    // Nothing of the dropped operation was written yet; only a chained operator was noted, and
    // an evaluation's job holds the accumulator.
    m_nNextOp = OP_NONE;
    m_bFileJob = false;
    if (m_pJobLeft) {
        HandBackLeftOperand();
    }
    try {
        m_busy.SetBusy(false);
        if (failure == JobFailure::OutOfMemory) {
            m_view.ShowWarning(OUT_OF_MEMORY_TEXT, OUT_OF_MEMORY_CAPTION);
        } else {
            m_view.ShowWarning(FAULT_TEXT, CANNOT_COMPUTE_CAPTION);
        }
    } catch (...) {
        // Not even the box fits. ESC (OnReset) leaves a busy state that could not be left here.
        try {
            m_view.Beep();
        } catch (...) {
        }
    }
}

void CCalculatorController::Initialize() {
    Guarded([&] {
        m_busy.Initialize();
        m_view.SetItemText(IDC_PRECISION, std::to_string(m_accumulator.m_nPrecision));
        Reset();
    });
}

void CCalculatorController::OnCommand(int controlId) {
    const KeypadControl* control = FindKeypadControl(controlId);
    if (control == nullptr) {
        return;
    }
    switch (control->action) {
        case KeypadAction::None:
            return;
        case KeypadAction::Digit:
            return OnDigit(static_cast<char>(control->argument));
        case KeypadAction::Operator:
            return OnOperator(control->argument);
        case KeypadAction::Sign:
            return OnSign();
        case KeypadAction::Back:
            return OnBack();
        case KeypadAction::Erase:
            return OnErase();
        case KeypadAction::Reset:
            return OnReset();
        case KeypadAction::Pi:
            return OnPi();
        case KeypadAction::InvPi:
            return OnInvPi();
        case KeypadAction::E:
            return OnE();
        case KeypadAction::Factorial:
            return OnFactorial();
        case KeypadAction::Trunc:
            return OnTrunc();
        case KeypadAction::Ceil:
            return OnCeil();
        case KeypadAction::Floor:
            return OnFloor();
        case KeypadAction::Sqrt:
            return OnSqrt();
        case KeypadAction::Equals:
            return OnEquals();
    }
}

// Each handler does whatever can fail (allocate, parse, compute, write into the view) before it
// changes any of the calculator's state, so that a failure leaves the state as before the press.

void CCalculatorController::EditDisplay(std::int64_t start, std::int64_t end,
                                        std::string_view text) {
    m_view.SelectDisplay(start, end);
    m_view.ScrollDisplayCaret();
    m_view.ReplaceDisplaySelection(text);
}

void CCalculatorController::OnDigit(char ch) {
    if (ch != '.' && (ch < '0' || ch > '9')) {
        return;
    }
    Guarded([&] {
        if (m_bNewEntry) {
            if (ch == '0') {
                Erase();
                m_bZeroTyped = true;
                return;
            }
            m_view.SetDisplayText(ch == '.' ? std::string(ZERO_TEXT) : std::string{ch, '.'});
            m_bNewEntry = false;
            m_bZeroTyped = false;
            m_bPointEntered = ch == '.';
            m_bDisplayNegative = false;
            return;
        }
        if (ch == '.') {
            if (m_bPointEntered) {
                m_view.Beep();
            }
            // Without a point of its own the entry already ends in one.
            m_bPointEntered = true;
            return;
        }
        const std::int64_t n = m_view.DisplayTextLength();
        if (m_bPointEntered) {
            EditDisplay(n, n, std::string_view(&ch, 1));
        } else {
            EditDisplay(n - 1, n, std::string{ch, '.'});
        }
    });
}

void CCalculatorController::OnDigits(std::string_view keys) {
    if (!AreDigitKeys(keys)) {
        return;
    }
    Guarded([&] {
        if (m_bNewEntry) {
            // Zeros on a new entry keep it new; the first other key starts it.
            const std::size_t first = keys.find_first_not_of('0');
            if (first == std::string_view::npos) {
                if (!keys.empty()) {
                    OnDigit('0');
                }
                return;
            }
            OnDigit(keys[first]);
            keys.remove_prefix(first + 1);
        }
        ContinueEntry(keys);
    });
}

void CCalculatorController::OnTakenDigits(std::string keys) {
    // The text ends in the trailing point, which must fit in the buffer as it is.
    const bool inPlace = m_bNewEntry && keys.size() >= LONG_KEYS && keys.capacity() > keys.size() &&
                         keys.front() != '0' &&
                         engine::LeadingDigits(keys.data(), keys.size()) == keys.size();
    if (!inPlace) {
        OnDigits(std::string_view(keys));
        return;
    }
    Guarded([&] {
        OnDigit(keys.front());  // the flags as the first key leaves them
        keys += '.';
        m_view.SetDisplayText(std::move(keys));
        const std::int64_t end = m_view.DisplayTextLength();
        m_view.SelectDisplay(end, end);
        m_view.ScrollDisplayCaret();
    });
}

void CCalculatorController::ContinueEntry(std::string_view keys) {
    constexpr std::size_t npos = std::string_view::npos;
    const bool hadPoint = m_bPointEntered;
    // The entry's own point, when this types it.
    const std::size_t point = hadPoint ? npos : FindPoint(keys, 0);
    // Every point after that one beeps and types nothing.
    const std::size_t othersFrom = hadPoint ? 0 : point == npos ? keys.size() : point + 1;
    std::string kept;
    if (FindPoint(keys, othersFrom) != npos) {
        kept.assign(keys.substr(0, othersFrom));
        for (const char c : keys.substr(othersFrom)) {
            if (c == '.') {
                m_view.Beep();
            } else {
                kept += c;
            }
        }
        keys = kept;
    }
    const std::int64_t n = m_view.DisplayTextLength();
    if (point != npos) {
        m_bPointEntered = true;
        if (keys.size() > 1) {
            // The typed point takes the place of the trailing one.
            ReplaceEntryEnd(n - 1, keys, "");
        }
    } else if (keys.empty()) {
        return;
    } else if (hadPoint) {
        ReplaceEntryEnd(n, keys, "");
    } else {
        ReplaceEntryEnd(n - 1, keys, ".");
    }
}

void CCalculatorController::ReplaceEntryEnd(std::int64_t start, std::string_view keys,
                                            std::string_view tail) {
    // A long number on a short entry: the whole text made at once, its pages faulted in on all
    // threads (on one, their clearing takes longer than the copy).
    constexpr std::int64_t kShortStart = 64;
    const std::int64_t n = m_view.DisplayTextLength();
    if (keys.size() >= LONG_KEYS && start <= kShortStart) {
        std::string text;
        text.reserve(static_cast<std::size_t>(start) + keys.size() + tail.size());
        engine::AdviseHugePages(text.data(), text.capacity());
        engine::natural::PrefaultInParallel(text.data(), text.capacity());
        for (std::int64_t i = 0; i < start; ++i) {
            text += m_view.DisplayCharAt(i);
        }
        text.append(keys).append(tail);
        m_view.SetDisplayText(std::move(text));
    } else if (tail.empty()) {
        EditDisplay(start, n, keys);
        return;
    } else {
        // Before the tail, which is already the text's end.
        EditDisplay(start, start, keys);
    }
    // The caret ends behind the text, as after typing the last digit.
    const std::int64_t end = m_view.DisplayTextLength();
    m_view.SelectDisplay(end, end);
    m_view.ScrollDisplayCaret();
}

void CCalculatorController::OnSign() {
    Guarded([&] {
        if (m_bDisplayNegative) {
            EditDisplay(0, 1, "");
        } else {
            EditDisplay(0, 0, "-");
        }
        m_bDisplayNegative = !m_bDisplayNegative;
    });
}

void CCalculatorController::OnBack() {
    Guarded([&] {
        if (m_bNewEntry) {
            m_view.Beep();
            return;
        }
        const std::int64_t n = m_view.DisplayTextLength();
        if (n <= 2) {
            Erase();
            return;
        }
        if (m_view.DisplayCharAt(n - 1) != '.') {
            EditDisplay(n - 1, n, "");
        } else if (m_bPointEntered) {
            // The point stays as the trailing point of an entry without one.
            m_bPointEntered = false;
        } else {
            EditDisplay(n - 2, n - 1, "");
        }
    });
}

void CCalculatorController::OnErase() {
    Guarded([&] { Erase(); });
}

void CCalculatorController::Erase() {
    m_view.SetDisplayText(std::string(ZERO_TEXT));
    MarkNewEntry();
    m_bPointEntered = false;
    m_bDisplayNegative = false;
    m_view.SelectDisplay(-1, -1);
    m_view.ScrollDisplayCaret();
}

void CCalculatorController::OnReset() {
    Guarded([&] { Reset(); });
}

void CCalculatorController::Reset() {
    if (m_bFileJob) {
        // Abandoning a save or an open loses nothing the calculator holds.
        m_bFileJob = false;
        m_jobs.Stop();
        m_busy.SetBusy(false);
        return;
    }
    m_jobs.Stop();
    m_pJobLeft.reset();  // an abandoned job may still read it
    // Also after a busy state that a failure could not leave.
    m_busy.SetBusy(false);
    Erase();
    m_nNextOp = OP_NONE;
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
    m_historyLeft = {};
}

void CCalculatorController::OnOperator(int op) {
    if (op < OP_SUBTRACT || op > OP_COMBINATION) {
        return;
    }
    Guarded([&] {
        if (m_nPendingOp != OP_NONE && (!m_bNewEntry || m_bZeroTyped)) {
            m_nNextOp = op;
            StartEvaluation();
            return;
        }
        SharedText display = m_view.ShareDisplayText();
        if (display.text.size() <= LONG_OPERAND_CHARS) {
            TakeLeftOperand(op, CBigNumber(display.text), HistoryNumber(display));
            return;
        }
        if (IsJobRunning()) {
            return;
        }
        m_busy.SetBusy(true);
        m_jobs.Start([this, op, display = std::move(display)]() mutable -> CJobRunner::Finish {
            auto left = Share(CBigNumber(display.text));
            // The history keeps the display's text; the display copies it before changing it.
            auto history = Share(HistoryNumber(std::exchange(display, {})));
            return [this, op, left, history] {
                Guarded([&] {
                    m_busy.SetBusy(false);
                    TakeLeftOperand(op, std::move(*left), std::move(*history));
                });
            };
        });
    });
}

void CCalculatorController::TakeLeftOperand(int op, CBigNumber left, CHistoryNumber history) {
    m_accumulator.Assign(std::move(left));
    m_historyLeft = std::move(history);
    m_nPendingOp = op;
    MarkNewEntry();
}

void CCalculatorController::OnEquals() {
    if (m_nPendingOp != OP_NONE) {
        Guarded([&] { StartEvaluation(); });
    }
}

void CCalculatorController::StartEvaluation() {
    if (IsJobRunning()) {
        return;
    }
    auto entry = Share(HistoryEntry{
        m_historyLeft, std::string(HistoryCaption(KeypadAction::Operator, m_nPendingOp)), {}, {}});
    // The job takes the accumulator's digits without a copy; a failure hands them back
    // (OnFailure), and only the job reads them meanwhile.
    m_pJobLeft = std::make_shared<CBigNumber>(std::move(m_accumulator));
    m_busy.SetBusy(true);
    m_jobs.Start([this, op = m_nPendingOp, left = m_pJobLeft, entry,
                  operand = m_view.ShareDisplayText()]() mutable -> CJobRunner::Finish {
        CBigNumber right(operand.text);
        // Only an entry the history will have keeps the display's text: a refusal lets it go, so
        // that the display need not copy it to change it.
        SharedText shown = std::exchange(operand, {});
        const std::string_view refusal = EvaluationRefusal(op, *left, right);
        if (!refusal.empty()) {
            return [this, refusal] { Guarded([&] { RefuseEvaluation(refusal); }); };
        }
        entry->right = HistoryNumber(std::move(shown));
        // A product's left operand gives up its digits too while the history holds its whole
        // text, from which a failure makes it again (OnFailure).
        auto result = Share(op == OP_MULTIPLY && entry->left.IsWhole()
                                ? left->MultiplySpending(std::move(right))
                                : ApplyOperation(op, *left, std::move(right)));
        auto text = Share(EvaluationText(*result));
        const DigitCount count = CountDigits(*text);
        return [this, result, text, count, entry] {
            Guarded([&] { FinishEvaluation(*result, text, count, *entry); });
        };
    });
}

// Safe on the worker: it reads only the history's bound, which never changes. Counts the digits.
CHistoryNumber CCalculatorController::HistoryNumber(SharedText text) const {
    const bool whole = m_history.FitsWhole(static_cast<std::int64_t>(text.text.size()));
    return CHistoryNumber(std::move(text), whole);
}

CHistoryNumber CCalculatorController::ResultNumber(const std::shared_ptr<std::string>& text,
                                                   DigitCount count) const {
    const bool whole = m_history.FitsWhole(static_cast<std::int64_t>(text->size()));
    return CHistoryNumber(SharedText{text, *text}, count, whole);
}

void CCalculatorController::RefuseEvaluation(std::string_view refusal) {
    m_busy.SetBusy(false);
    m_view.ShowWarning(refusal, CANNOT_COMPUTE_CAPTION);
    DropOperation();
}

void CCalculatorController::FinishEvaluation(CBigNumber& result,
                                             const std::shared_ptr<std::string>& text,
                                             DigitCount count, HistoryEntry& entry) {
    entry.result = ResultNumber(text, count);
    std::optional<CHistoryNumber> nextLeft;  // the chained operation's left operand
    if (m_nNextOp != OP_NONE) {
        nextLeft = entry.result;
    }
    m_busy.SetBusy(false);
    m_history.Add(std::move(entry));
    m_view.SetDisplayText(text);
    m_accumulator.Assign(std::move(result));
    m_pJobLeft.reset();
    if (nextLeft) {
        m_historyLeft = std::move(*nextLeft);
        m_nPendingOp = std::exchange(m_nNextOp, OP_NONE);
        MarkNewEntry();
        UpdateDisplayNegative();
    } else {
        FinishOperation();
    }
}

void CCalculatorController::DropOperation() {
    Erase();
    m_nNextOp = OP_NONE;
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
    m_historyLeft = {};
    m_pJobLeft.reset();
}

void CCalculatorController::FinishOperation() {
    UpdateDisplayNegative();
    MarkNewEntry();
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
    m_historyLeft = {};
}

void CCalculatorController::MarkNewEntry() {
    m_bNewEntry = true;
    m_bZeroTyped = false;
}

void CCalculatorController::UpdateDisplayNegative() {
    m_bDisplayNegative = m_view.DisplayTextLength() > 0 && m_view.DisplayCharAt(0) == '-';
}

void CCalculatorController::ShowConstant(engine::Constant constant, std::string_view builtIn) {
    if (IsJobRunning()) {
        return;
    }
    Guarded([&] {
        const std::int64_t decimals = m_accumulator.m_nPrecision;
        // Timed: the text is made inside the busy period. The busy state is left before the
        // display changes, since leaving it can fail too.
        if (decimals <= static_cast<std::int64_t>(builtIn.size()) - 2) {
            m_busy.SetBusy(true);
            auto display = std::make_shared<std::string>(builtIn);
            m_busy.SetBusy(false);
            ShowConstantText(std::move(display));
            return;
        }
        m_busy.SetBusy(true);
        if (std::shared_ptr<std::string> kept = m_constants.Find(constant, decimals)) {
            m_busy.SetBusy(false);
            ShowConstantText(std::move(kept));
            return;
        }
        m_jobs.Start([this, constant, decimals]() -> CJobRunner::Finish {
            auto text = Share(engine::ConstantText(constant, decimals));
            return [this, constant, text] {
                Guarded([&] {
                    m_busy.SetBusy(false);
                    ShowConstantText(text);
                    m_constants.Keep(constant, text);
                });
            };
        });
    });
}

void CCalculatorController::ShowConstantText(std::shared_ptr<std::string> text) {
    m_view.SetDisplayText(std::move(text));
    MarkNewEntry();
    m_bPointEntered = true;
    m_bDisplayNegative = false;
}

void CCalculatorController::OnPi() {
    ShowConstant(engine::Constant::Pi, PI_TEXT);
}
void CCalculatorController::OnInvPi() {
    ShowConstant(engine::Constant::InvPi, INV_PI_TEXT);
}
void CCalculatorController::OnE() {
    ShowConstant(engine::Constant::E, E_TEXT);
}

void CCalculatorController::OnFactorial() {
    StartUnaryJob(&CBigNumber::Factorial, HistoryCaption(KeypadAction::Factorial),
                  IsWholeNonNegative, FACTORIAL_DOMAIN_TEXT, CANNOT_COMPUTE_CAPTION);
}

void CCalculatorController::OnSqrt() {
    StartUnaryJob(
        &CBigNumber::SquareRoot, HistoryCaption(KeypadAction::Sqrt),
        [](const CBigNumber& x) { return !x.IsNegative(); }, NEGATIVE_ROOT_TEXT,
        NEGATIVE_ROOT_CAPTION);
}

void CCalculatorController::OnTrunc() {
    StartUnaryJob(&CBigNumber::Truncate, HistoryCaption(KeypadAction::Trunc));
}
void CCalculatorController::OnCeil() {
    StartUnaryJob(&CBigNumber::Ceiling, HistoryCaption(KeypadAction::Ceil));
}
void CCalculatorController::OnFloor() {
    StartUnaryJob(&CBigNumber::Floor, HistoryCaption(KeypadAction::Floor));
}

void CCalculatorController::StartUnaryJob(CBigNumber (CBigNumber::*function)() const,
                                          std::string_view caption,
                                          bool (*accepts)(const CBigNumber&),
                                          std::string_view refusal,
                                          std::string_view refusalCaption) {
    if (IsJobRunning()) {
        return;
    }
    Guarded([&] {
        auto entry = Share(HistoryEntry{{}, std::string(caption), {}, {}});
        m_busy.SetBusy(true);
        m_jobs.Start([this, function, accepts, refusal, refusalCaption, entry,
                      display = m_view.ShareDisplayText()]() mutable -> CJobRunner::Finish {
            // Parsed afresh, so the result has the default precision whatever the field holds.
            const CBigNumber x(display.text);
            SharedText shown = std::exchange(display, {});  // as for an evaluation
            if (accepts != nullptr && !accepts(x)) {
                return [this, refusal, refusalCaption] {
                    Guarded([&] {
                        m_busy.SetBusy(false);
                        m_view.ShowWarning(refusal, refusalCaption);
                    });
                };
            }
            entry->left = HistoryNumber(std::move(shown));
            auto text = Share(UnaryResultText((x.*function)()));
            const DigitCount count = CountDigits(*text);
            return
                [this, text, count, entry] { Guarded([&] { FinishUnary(text, count, *entry); }); };
        });
    });
}

void CCalculatorController::FinishUnary(const std::shared_ptr<std::string>& text, DigitCount count,
                                        HistoryEntry& entry) {
    entry.result = ResultNumber(text, count);
    m_busy.SetBusy(false);
    m_history.Add(std::move(entry));
    m_view.SetDisplayText(text);
    FinishOperation();
}

void CCalculatorController::OnPrecisionEdited() {
    Guarded([&] {
        const std::string typed = m_view.ItemText(IDC_PRECISION);
        const std::int32_t precision = ParsePrecision(typed);
        // The field shows the precision in force (a value beyond the int32 range is clamped).
        if (std::string shown = std::to_string(precision); shown != typed) {
            m_view.SetItemText(IDC_PRECISION, shown);
        }
        m_accumulator.m_nPrecision = precision;
    });
}

void CCalculatorController::Paste(std::string_view clipboardText) {
    Guarded([&] {
        std::optional<PastedEntry> entry = ParsePastedText(clipboardText);
        if (!entry) {
            m_view.Beep();
            return;
        }
        TakeEntry(std::move(*entry));
    });
}

void CCalculatorController::TakeEntry(PastedEntry entry) {
    // The sign is read before the text moves on: reading it back would copy the text.
    const bool negative = entry.display.front() == '-';
    m_view.SetDisplayText(std::move(entry.display));
    m_bNewEntry = false;
    m_bZeroTyped = false;
    m_bPointEntered = entry.pointEntered;
    m_bDisplayNegative = negative;
}

void CCalculatorController::RestoreHistory(std::vector<HistoryEntry> entries) {
    Guarded([&] {
        for (HistoryEntry& entry : entries) {
            m_history.Add(std::move(entry));
        }
    });
}

bool CCalculatorController::StartFileJob(CJobRunner::Job job) {
    if (m_jobs.IsRunning()) {
        return false;
    }
    m_busy.SetBusy(true);
    try {
        m_jobs.Start([this, job = std::move(job)]() -> CJobRunner::Finish {
            CJobRunner::Finish finish = job();
            return [this, finish = std::move(finish)] {
                m_bFileJob = false;
                m_busy.SetBusy(false);
                if (finish) {
                    Guarded(finish);
                }
            };
        });
    } catch (...) {
        m_busy.SetBusy(false);
        throw;
    }
    m_bFileJob = true;
    return true;
}

std::string CCalculatorController::CopyText() const {
    return m_view.DisplayText();
}

SharedText CCalculatorController::ShareText() const {
    return m_view.ShareDisplayText();
}

bool CCalculatorController::IsJobRunning() const {
    return m_jobs.IsRunning();
}

std::optional<double> CCalculatorController::JobShare() const {
    const auto progress = m_jobs.Progress();
    if (!m_busy.IsBusy() || progress == nullptr || !progress->Known()) {
        return std::nullopt;
    }
    return progress->Share();
}

}  // namespace calc
