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
#include "calc/messages.h"
#include "calc/operations.h"
#include "calc/paste_text.h"

namespace calc {

namespace {

// Button clicks by control id.
struct Route {
    int id;
    void (*press)(CCalculatorController&);
};

constexpr std::array ROUTES = {
    Route{IDC_DIGIT1, [](CCalculatorController& c) { c.OnDigit('1'); }},
    Route{IDC_DIGIT2, [](CCalculatorController& c) { c.OnDigit('2'); }},
    Route{IDC_DIGIT3, [](CCalculatorController& c) { c.OnDigit('3'); }},
    Route{IDC_DIGIT4, [](CCalculatorController& c) { c.OnDigit('4'); }},
    Route{IDC_DIGIT5, [](CCalculatorController& c) { c.OnDigit('5'); }},
    Route{IDC_DIGIT6, [](CCalculatorController& c) { c.OnDigit('6'); }},
    Route{IDC_DIGIT7, [](CCalculatorController& c) { c.OnDigit('7'); }},
    Route{IDC_DIGIT8, [](CCalculatorController& c) { c.OnDigit('8'); }},
    Route{IDC_DIGIT9, [](CCalculatorController& c) { c.OnDigit('9'); }},
    Route{IDC_DIGIT0, [](CCalculatorController& c) { c.OnDigit('0'); }},
    Route{IDC_SIGN, [](CCalculatorController& c) { c.OnSign(); }},
    Route{IDC_POINT, [](CCalculatorController& c) { c.OnDigit('.'); }},
    Route{IDC_BACK, [](CCalculatorController& c) { c.OnBack(); }},
    Route{IDC_ERASE, [](CCalculatorController& c) { c.OnErase(); }},
    Route{IDC_RESET, [](CCalculatorController& c) { c.OnReset(); }},
    Route{IDC_DIVIDE, [](CCalculatorController& c) { c.OnOperator(OP_DIVIDE); }},
    Route{IDC_MULTIPLY, [](CCalculatorController& c) { c.OnOperator(OP_MULTIPLY); }},
    Route{IDC_SUBTRACT, [](CCalculatorController& c) { c.OnOperator(OP_SUBTRACT); }},
    Route{IDC_ADD, [](CCalculatorController& c) { c.OnOperator(OP_ADD); }},
    Route{IDC_MODULUS, [](CCalculatorController& c) { c.OnOperator(OP_MODULUS); }},
    Route{IDC_POWER, [](CCalculatorController& c) { c.OnOperator(OP_POWER); }},
    Route{IDC_COMBINATION, [](CCalculatorController& c) { c.OnOperator(OP_COMBINATION); }},
    Route{IDC_PI, [](CCalculatorController& c) { c.OnPi(); }},
    Route{IDC_INV_PI, [](CCalculatorController& c) { c.OnInvPi(); }},
    Route{IDC_E, [](CCalculatorController& c) { c.OnE(); }},
    Route{IDC_FACTORIAL, [](CCalculatorController& c) { c.OnFactorial(); }},
    Route{IDC_TRUNC, [](CCalculatorController& c) { c.OnTrunc(); }},
    Route{IDC_CEIL, [](CCalculatorController& c) { c.OnCeil(); }},
    Route{IDC_FLOOR, [](CCalculatorController& c) { c.OnFloor(); }},
    Route{IDC_SQRT, [](CCalculatorController& c) { c.OnSqrt(); }},
    Route{IDC_EQUALS, [](CCalculatorController& c) { c.OnEquals(); }},
};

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

// The caption of an operation's button, for the history.
std::string_view OperatorCaption(int op) {
    constexpr std::array<std::string_view, 8> kCaptions = {"",  "-", "+", "%",
                                                           "/", "*", "^", "Comb"};
    return op >= 0 && op < static_cast<int>(kCaptions.size()) ? kCaptions[op] : "";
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

void CCalculatorController::OnFailure(JobFailure failure) {
    // Nothing of the dropped operation was written yet; only a chained operator was noted.
    m_nNextOp = OP_NONE;
    m_busy.SetBusy(false);
    if (failure == JobFailure::OutOfMemory) {
        m_view.ShowWarning(OUT_OF_MEMORY_TEXT, OUT_OF_MEMORY_CAPTION);
    } else {
        m_view.ShowWarning(FAULT_TEXT, CANNOT_COMPUTE_CAPTION);
    }
}

void CCalculatorController::Initialize() {
    Guarded([&] {
        m_busy.Initialize();
        m_view.SetItemText(IDC_PRECISION, std::to_string(m_accumulator.m_nPrecision));
        OnReset();
    });
}

void CCalculatorController::OnCommand(int controlId) {
    for (const Route& route : ROUTES) {
        if (route.id == controlId) {
            route.press(*this);
            return;
        }
    }
}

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
            OnErase();
            if (ch == '0') {
                m_bZeroTyped = true;
                return;
            }
            m_view.SetDisplayText(ch == '.' ? std::string(ZERO_TEXT) : std::string{ch, '.'});
            m_bNewEntry = false;
            m_bPointEntered = ch == '.';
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
            OnErase();
            return;
        }
        if (m_view.DisplayText().back() != '.') {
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
    Guarded([&] {
        m_view.SetDisplayText(std::string(ZERO_TEXT));
        MarkNewEntry();
        m_bPointEntered = false;
        m_bDisplayNegative = false;
        m_view.SelectDisplay(-1, -1);
        m_view.ScrollDisplayCaret();
    });
}

void CCalculatorController::OnReset() {
    if (m_jobs.Stop()) {
        m_busy.SetBusy(false);
    }
    OnErase();
    m_nNextOp = OP_NONE;
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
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
        // Parsed apart first, so that running out of memory leaves the accumulator as it was.
        const std::string text = m_view.DisplayText();
        CHistoryNumber left = HistoryNumber(text);
        m_accumulator.Assign(CBigNumber(text));
        m_historyLeft = std::move(left);
        m_nPendingOp = op;
        MarkNewEntry();
    });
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
    const std::string operandText = m_view.DisplayText();
    CBigNumber operand(operandText);
    const std::string_view refusal = EvaluationRefusal(m_nPendingOp, m_accumulator, operand);
    if (!refusal.empty()) {
        m_view.ShowWarning(refusal, CANNOT_COMPUTE_CAPTION);
        DropOperation();
        return;
    }
    // The job works on copies: the accumulator stays intact should the job fail or be dropped.
    auto left = Share(CBigNumber(m_accumulator));
    auto right = Share(std::move(operand));
    auto entry = Share(HistoryEntry{
        m_historyLeft, std::string(OperatorCaption(m_nPendingOp)), HistoryNumber(operandText), {}});
    m_busy.SetBusy(true);
    m_jobs.Start([this, op = m_nPendingOp, left, right, entry]() -> CJobRunner::Finish {
        auto result = Share(ApplyOperation(op, *left, *right));
        auto text = Share(EvaluationText(*result));
        return [this, result, text, entry] {
            Guarded([&] { FinishEvaluation(*result, *text, *entry); });
        };
    });
}

CHistoryNumber CCalculatorController::HistoryNumber(std::string_view text) const {
    return CHistoryNumber(text, m_history.FitsWhole(static_cast<std::int64_t>(text.size())));
}

void CCalculatorController::FinishEvaluation(CBigNumber& result, std::string& text,
                                             HistoryEntry& entry) {
    entry.result = HistoryNumber(text);
    if (m_nNextOp != OP_NONE) {
        m_historyLeft = entry.result;  // the chained operation's left operand
    }
    m_history.Add(std::move(entry));
    m_view.SetDisplayText(std::move(text));
    m_accumulator.Assign(std::move(result));
    m_busy.SetBusy(false);
    if (m_nNextOp != OP_NONE) {
        m_nPendingOp = std::exchange(m_nNextOp, OP_NONE);
        MarkNewEntry();
        UpdateDisplayNegative();
    } else {
        FinishOperation();
    }
}

void CCalculatorController::DropOperation() {
    OnErase();
    m_nNextOp = OP_NONE;
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
}

void CCalculatorController::FinishOperation() {
    UpdateDisplayNegative();
    MarkNewEntry();
    m_nPendingOp = OP_NONE;
    m_accumulator.Clear();
}

void CCalculatorController::FinishUnary(std::string& text, HistoryEntry& entry) {
    entry.result = HistoryNumber(text);
    m_history.Add(std::move(entry));
    m_view.SetDisplayText(std::move(text));
    m_busy.SetBusy(false);
    FinishOperation();
}

void CCalculatorController::MarkNewEntry() {
    m_bNewEntry = true;
    m_bZeroTyped = false;
}

void CCalculatorController::UpdateDisplayNegative() {
    m_bDisplayNegative = m_view.DisplayTextLength() > 0 && m_view.DisplayText().front() == '-';
}

void CCalculatorController::ShowConstant(std::string_view text) {
    Guarded([&] {
        std::string display(text);
        m_busy.SetBusy(true);
        m_view.SetDisplayText(std::move(display));
        MarkNewEntry();
        m_bPointEntered = true;
        m_bDisplayNegative = false;
        m_busy.SetBusy(false);
    });
}

void CCalculatorController::OnPi() {
    ShowConstant(PI_TEXT);
}
void CCalculatorController::OnInvPi() {
    ShowConstant(INV_PI_TEXT);
}
void CCalculatorController::OnE() {
    ShowConstant(E_TEXT);
}

void CCalculatorController::OnFactorial() {
    StartUnaryJob(&CBigNumber::Factorial, IsWholeNonNegative, FACTORIAL_DOMAIN_TEXT,
                  CANNOT_COMPUTE_CAPTION, "!");
}

void CCalculatorController::OnSqrt() {
    StartUnaryJob(
        &CBigNumber::SquareRoot, [](const CBigNumber& x) { return !x.IsNegative(); },
        NEGATIVE_ROOT_TEXT, NEGATIVE_ROOT_CAPTION, "sqrt");
}

void CCalculatorController::StartUnaryJob(CBigNumber (CBigNumber::*function)() const,
                                          bool (*accepts)(const CBigNumber&),
                                          std::string_view refusal, std::string_view caption,
                                          std::string_view operatorText) {
    if (IsJobRunning()) {
        return;
    }
    Guarded([&] {
        // Parsed afresh, so the result has the default precision whatever the field holds.
        const std::string operandText = m_view.DisplayText();
        auto x = Share(CBigNumber(operandText));
        if (!accepts(*x)) {
            m_view.ShowWarning(refusal, caption);
            return;
        }
        auto entry =
            Share(HistoryEntry{HistoryNumber(operandText), std::string(operatorText), {}, {}});
        m_busy.SetBusy(true);
        m_jobs.Start([this, function, x, entry]() -> CJobRunner::Finish {
            auto text = Share(UnaryResultText(((*x).*function)()));
            return [this, text, entry] { Guarded([&] { FinishUnary(*text, *entry); }); };
        });
    });
}

void CCalculatorController::ApplyIntegerFunction(CBigNumber (CBigNumber::*function)() const) {
    Guarded([&] {
        const CBigNumber x(m_view.DisplayText());
        m_view.SetDisplayText(UnaryResultText((x.*function)()));
        FinishOperation();
    });
}

void CCalculatorController::OnTrunc() {
    ApplyIntegerFunction(&CBigNumber::Truncate);
}
void CCalculatorController::OnCeil() {
    ApplyIntegerFunction(&CBigNumber::Ceiling);
}
void CCalculatorController::OnFloor() {
    ApplyIntegerFunction(&CBigNumber::Floor);
}

void CCalculatorController::OnPrecisionKillFocus() {
    Guarded([&] { m_accumulator.m_nPrecision = ParsePrecision(m_view.ItemText(IDC_PRECISION)); });
}

void CCalculatorController::Paste(std::string_view clipboardText) {
    Guarded([&] {
        std::optional<PastedEntry> entry = ParsePastedText(clipboardText);
        if (!entry) {
            m_view.Beep();
            return;
        }
        // The sign is read before the text moves on: reading it back would copy the text.
        const bool negative = entry->display.front() == '-';
        m_view.SetDisplayText(std::move(entry->display));
        m_bNewEntry = false;
        m_bPointEntered = entry->pointEntered;
        m_bDisplayNegative = negative;
    });
}

std::string CCalculatorController::CopyText() const {
    return m_view.DisplayText();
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
