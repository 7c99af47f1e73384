// What the outside world hands the calculator: clipboard texts and keyboard messages.
//
// The whole input is a clipboard text. The paste validation accepts exactly the plain numbers
// (after leading and trailing white space, an optional leading "-", at least one digit and at
// most one "."),
// and an accepted paste shows the number its text holds; the controller takes an accepted paste
// as the new entry and leaves everything as it was, with a beep, on a refused one. The input is
// also a clipboard's UTF-8 bytes and, two bytes a unit, its UTF-16 text: what either conversion
// hands the rules gets the verdict the whole text deserves. The first three bytes are also a
// keyboard message, whose decision keeps the filter's promises.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_op.h"
#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/paste_text.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"
#include "calc/virtual_key_codes.h"
#include "engine/big_number.h"
#include "engine/number_chars.h"
#include "frontend/keyboard_filter.h"
#include "fuzz/fuzz_support.h"

namespace {

// The result is a view into text, so it lives no longer than the caller's buffer; text of nothing
// but white space ends up empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && engine::IsNumberSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && engine::IsNumberSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The test's own statement of the paste rule, written without the parser so that the two can
// disagree. One leading "-" is set aside, and the rest may hold only digits and a point: "-.5" and
// "5." pass, while "-", "." and "--5" fail.
bool IsPlainNumber(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const std::string_view body = text.front() == '-' ? text.substr(1) : text;
    return std::count(body.begin(), body.end(), '.') <= 1 &&
           std::any_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::all_of(body.begin(), body.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Compares the parser's verdict with IsPlainNumber, then checks the accepted entry's point flag,
// its display text and its value. It takes the raw text, because trimming is part of what the
// parser must do.
void CheckPasteValidation(std::string_view text) {
    const std::string_view number = Trimmed(text);
    const auto entry = calc::ParsePastedText(text);
    fuzz::Require(
        entry.has_value() == IsPlainNumber(number),
        entry ? "a paste that is no plain number was accepted" : "a plain number was refused",
        std::string(text));
    if (!entry) {
        return;
    }
    const bool point = number.find('.') != std::string_view::npos;
    fuzz::Require(entry->pointEntered == point, "the point flag differs from the text",
                  std::string(text));
    // A fraction loses its trailing zeros (the point stays); an integer gets its trailing point.
    const std::string cleaned =
        point ? std::string(number.substr(0, number.find_last_not_of('0') + 1))
              : std::string(number) + ".";
    // For example, "1.500" must show as "1.5", "2.000" as "2." and "12" as "12.". Leading zeros
    // are kept, so "007" becomes "007.".
    fuzz::Require(entry->display == cleaned, "the display text is not the cleaned paste",
                  entry->display);
    // The engine reads both texts, so cleaning the display may change its form but not its value.
    fuzz::Require(CBigNumber(entry->display).Equals(CBigNumber(number)),
                  "the display shows another number than the paste", std::string(text));
}

// A calculator with 5 + pending and 7.25 being entered, as the paste finds it.
struct Calculator {
    // The view and the dispatcher are declared before the controller because members are
    // initialised in this order and the controller is built from both.
    calc::CTextView view;
    calc::CQueueDispatcher dispatcher;
    calc::CCalculatorController controller{view, dispatcher};

    // Puts the calculator in the same state before each paste, whatever the previous input left.
    // The point goes in through OnDigit like the digits.
    void Prepare() {
        controller.OnReset();
        controller.OnDigit('5');
        controller.OnOperator(calc::OP_ADD);
        for (const char c : std::string_view("7.25")) {
            controller.OnDigit(c);
        }
        // Drops the events of the preparation, so that the next TakeEvents returns only what the
        // paste caused.
        view.TakeEvents();
    }
};

// Pastes into the prepared calculator and uses ParsePastedText, called separately, to know which
// outcome to expect. The pending addition and its 5 must survive both outcomes.
void CheckControllerPaste(Calculator& calculator, std::string_view text) {
    calculator.Prepare();
    const std::string before = calculator.view.DisplayText();
    calculator.controller.Paste(text);
    const auto events = calculator.view.TakeEvents();
    const auto entry = calc::ParsePastedText(text);
    const auto& c = calculator.controller;
    fuzz::Require(c.PendingOp() == calc::OP_ADD && c.Accumulator().Equals(CBigNumber("5")),
                  "a paste touched the pending operation", std::string(text));
    if (!entry) {
        // The expected flags are those of the 7.25 under entry: an entry already begun, its point
        // typed, no minus sign.
        fuzz::Require(calculator.view.DisplayText() == before && !c.IsNewEntry() &&
                          c.IsPointEntered() && !c.IsDisplayNegative(),
                      "a refused paste changed the calculator", std::string(text));
        // Exactly one event is allowed; the size is tested first, so events[0] is not read from an
        // empty list.
        fuzz::Require(events.size() == 1 && events[0].kind == calc::CTextView::Event::BEEP,
                      "a refused paste did not beep", std::string(text));
        return;
    }
    // An accepted paste replaces 7.25 at once and silently: its flags come from the pasted text,
    // and no event may be recorded.
    fuzz::Require(calculator.view.DisplayText() == entry->display && !c.IsNewEntry() &&
                      c.IsPointEntered() == entry->pointEntered &&
                      c.IsDisplayNegative() == (entry->display.front() == '-') && events.empty(),
                  "an accepted paste is not the new entry", std::string(text));
}

// Tells whether a decision may press this id: the range from IDC_DIGIT1 to IDC_EQUALS also holds
// two ids that no key may press.
bool IsButton(int id) {
    return id >= calc::IDC_DIGIT1 && id <= calc::IDC_EQUALS && id != calc::IDC_BINOMIAL &&
           id != calc::IDC_CLOSE;
}

bool IsDigitButton(int id) {
    return id >= calc::IDC_DIGIT1 && id <= calc::IDC_DIGIT0;
}

// Builds one message from three bytes, which the caller must have made sure exist, and checks the
// filter's decision. The branches run from the strongest rule to the weakest and return early, so
// each later check can rely on the earlier cases being excluded.
void CheckKeyboardDecision(const std::uint8_t* data) {
    using frontend::FilterAction;
    using frontend::FilterOperation;
    frontend::KeyMessage message{};
    message.kind = static_cast<frontend::MessageKind>(data[0] % 10);
    message.keyCode = data[1];
    message.shift = (data[2] & 1) != 0;
    message.ctrl = (data[2] & 2) != 0;
    message.busy = (data[2] & 4) != 0;
    // The low three bits are flags and the rest picks the target. A third byte of 13 (8 + 4 + 1)
    // means Shift held, Ctrl not, busy, and target value 13 >> 3 = 1.
    message.target = static_cast<frontend::Target>((data[2] >> 3) % 3);
    const frontend::FilterDecision d = frontend::DecideKeyboardFilter(message);
    const std::string detail = "kind " + std::to_string(data[0] % 10) + " key " +
                               std::to_string(data[1]) + " flags " + std::to_string(data[2]);

    const bool keyDown = message.kind == frontend::MessageKind::KeyDown;
    const bool press = message.kind == frontend::MessageKind::LeftButtonDown ||
                       message.kind == frontend::MessageKind::RightButtonDown;
    const bool release = message.kind == frontend::MessageKind::LeftButtonUp ||
                         message.kind == frontend::MessageKind::RightButtonUp;
    // Tested before the busy case, because mouse buttons on the display are swallowed even while a
    // job runs. Only the press moves the focus; the release does nothing more.
    if (message.target == frontend::Target::Display && (press || release)) {
        fuzz::Require(
            d.action == FilterAction::Swallow &&
                d.operation == (press ? FilterOperation::FocusStatusLine : FilterOperation::None),
            "a mouse button on the display was not swallowed", detail);
        return;
    }
    if (message.busy) {
        // Escape going down is the one message that does something extra during a job: it is still
        // delivered, but also asks for a reset.
        const bool abort = keyDown && message.keyCode == calc::KEY_ESCAPE;
        fuzz::Require(d.action == FilterAction::Deliver && d.controlId == 0 &&
                          d.operation == (abort ? FilterOperation::Reset : FilterOperation::None),
                      "while busy a message did more than reach its window", detail);
        return;
    }
    if (!keyDown) {
        fuzz::Require(d.action == FilterAction::Pass, "a message other than a key was held up",
                      detail);
        return;
    }
    fuzz::Require(d.action != FilterAction::Swallow && d.action != FilterAction::Deliver,
                  "a key-down was swallowed or delivered", detail);
    // The control id and the action must agree: a press names a real button, and every other
    // action leaves the id at 0.
    fuzz::Require(d.action == FilterAction::Press ? IsButton(d.controlId) : d.controlId == 0,
                  "a decision names no button or a wrong one", detail);
    // Run and an operation come together or not at all. Reset and FocusStatusLine belong to the
    // busy and mouse cases, which have already returned.
    fuzz::Require((d.action == FilterAction::Run) == (d.operation != FilterOperation::None) &&
                      d.operation != FilterOperation::Reset &&
                      d.operation != FilterOperation::FocusStatusLine,
                  "a key runs an operation it has no business with", detail);
    // In the precision field Enter and Escape still press buttons; every other key must pass
    // through so that the field can be edited.
    if (message.target == frontend::Target::Precision) {
        const bool ours = message.keyCode == calc::KEY_ENTER || message.keyCode == calc::KEY_ESCAPE;
        fuzz::Require(ours ? d.action == FilterAction::Press : d.action == FilterAction::Pass,
                      "the precision field lost a key or got a button", detail);
        return;
    }
    fuzz::Require(d.action != FilterAction::Pass, "a key reached the display unfiltered", detail);
    // Only the targets Display and Other are left here. Swapping one for the other must give an
    // equal decision, so the meaning of a key does not depend on which of them has the focus.
    frontend::KeyMessage elsewhere = message;
    elsewhere.target = message.target == frontend::Target::Display ? frontend::Target::Other
                                                                   : frontend::Target::Display;
    fuzz::Require(frontend::DecideKeyboardFilter(elsewhere) == d,
                  "a key means something else on the display than elsewhere", detail);
    // Enter may still press "=" with a modifier held; any other key that reaches IDC_EQUALS must
    // do so without Shift and Ctrl.
    if (message.shift || message.ctrl) {
        fuzz::Require(!IsDigitButton(d.controlId) &&
                          (d.controlId != calc::IDC_EQUALS || message.keyCode == calc::KEY_ENTER),
                      "a digit or \"=\" was pressed with Shift or Ctrl held", detail);
    }
}

// The verdict of the whole clipboard text, and the display of an accepted one.
std::optional<std::string> Verdict(std::string_view text) {
    const auto entry = calc::ParsePastedText(text);
    // A refusal becomes nullopt, so two refused texts compare equal even when they differ.
    return entry ? std::optional(entry->display) : std::nullopt;
}

// Feeds the same bytes to both clipboard conversions. A conversion may cut the text short, but the
// shortened text must be accepted or refused, and displayed, just as the whole one would be.
void CheckClipboardConversions(std::string_view bytes) {
    const std::string_view seen = calc::PasteTextFromUtf8(bytes);
    fuzz::Require(bytes.starts_with(seen), "the UTF-8 conversion changed the bytes",
                  std::string(bytes));
    fuzz::Require(Verdict(seen) == Verdict(bytes), "the UTF-8 conversion changed the verdict",
                  std::string(bytes));

    // An odd last byte is dropped: 7 bytes make 3 units. Copying with memcpy avoids reading
    // char16_t values from a buffer that may not be aligned for them.
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    // The model: the units before the trailing NULs; refused unless every one is ASCII.
    std::u16string_view text = units;
    while (!text.empty() && text.back() == u'\0') {
        text.remove_suffix(1);
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x80; });
    // Narrowing each unit to a char loses nothing here, since it happens only when all units are
    // below 0x80.
    const std::optional<std::string> expected =
        ascii ? Verdict(std::string(text.begin(), text.end())) : std::nullopt;
    // The conversion gets the units with their trailing NULs, so it has to deal with these itself
    // to match the model.
    const std::string converted = calc::PasteTextFromUtf16(units);
    fuzz::Require(Verdict(converted) == expected, "the UTF-16 conversion changed the verdict",
                  converted);
    // Counts the units before the first one that is not ASCII, or all of them when there is none.
    const auto prefix = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char16_t u) { return u >= 0x80; }) -
        text.begin());
    // The conversion may stop early or add up to four chars after the ASCII start, and only the
    // part both share is compared. With "12", a non-ASCII unit and "5", prefix is 2: at most 6
    // chars may come back, and the first two must be "12".
    fuzz::Require(
        converted.size() <= prefix + 4 &&
            std::equal(converted.begin(), converted.begin() + std::min(prefix, converted.size()),
                       text.begin()),
        "the UTF-16 conversion is not the text's ASCII start", converted);
}

}  // namespace

// Runs the paste checks on every input, the empty one included. The parser is checked first
// because the later paste checks take its verdict as their reference.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPasteValidation(text);
    // Built once and kept for all inputs; this works because Prepare resets it before each paste.
    static Calculator calculator;
    CheckControllerPaste(calculator, text);
    CheckClipboardConversions(text);
    // The message needs three bytes, so shorter inputs test only the pastes.
    if (size >= 3) {
        CheckKeyboardDecision(data);
    }
    return 0;
}
