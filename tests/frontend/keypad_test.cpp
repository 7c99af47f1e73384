// The keypad's rows against what the windows build from them: the template's captions and places,
// the busy order, the tips, and the keys the filter really maps.

#include "calc/keypad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc/busy_state.h"
#include "frontend/keyboard_filter.h"
#include "frontend/tooltips.h"
#include "frontend/window_shortcuts.h"
#include "res/calculator_dialog_template.h"

namespace frontend {
namespace {

struct TypedKey {
    int code;
    bool shift;
};

// What a user types on a US keyboard for each name a tip gives; the keypad does not enter here,
// so that a tip naming a key the filter does not map fails.
const std::map<std::string, std::vector<TypedKey>>& TypedKeys() {
    static const std::map<std::string, std::vector<TypedKey>> keys = {
        {"backspace", {{calc::KEY_BACKSPACE, false}}},
        {"delete", {{calc::KEY_DELETE, false}}},
        {"escape", {{calc::KEY_ESCAPE, false}}},
        {"enter or =", {{calc::KEY_ENTER, false}, {calc::KEY_EQUALS, false}}},
        {"/", {{calc::KEY_SLASH, false}, {calc::KEY_PAD_DIVIDE, false}}},
        {"*", {{calc::KEY_8, true}, {calc::KEY_PAD_MULTIPLY, false}}},
        {"-", {{calc::KEY_MINUS, false}, {calc::KEY_PAD_SUBTRACT, false}}},
        {"+", {{calc::KEY_EQUALS, true}, {calc::KEY_PAD_ADD, false}}},
        {"%", {{calc::KEY_5, true}}},
        {"^", {{calc::KEY_6, true}}},
        {"!", {{calc::KEY_1, true}}},
        {"C", {{'C', false}, {'C', true}}},
        {"E", {{'E', false}, {'E', true}}},
        {"O", {{'O', false}, {'O', true}}},
        {"P", {{'P', false}, {'P', true}}},
        {"Q", {{'Q', false}, {'Q', true}}},
        {"S", {{'S', false}, {'S', true}}},
        {"T", {{'T', false}, {'T', true}}},
    };
    return keys;
}

KeyMessage Down(TypedKey key) {
    return {MessageKind::KeyDown, key.code, key.shift, false, Target::Other, false};
}

// The decision the filter makes when the control's button is pressed by a key.
FilterDecision Pressing(int id) {
    if (id == calc::IDC_ERASE) {
        return {FilterAction::Run, 0, FilterOperation::Erase};
    }
    return {FilterAction::Press, id, FilterOperation::None};
}

TEST(Keypad, EveryControlHasAllItsParts) {
    for (const calc::KeypadControl& control : calc::KEYPAD) {
        SCOPED_TRACE(control.id);
        const bool button = control.action != calc::KeypadAction::None;
        EXPECT_EQ(!control.caption.empty(), button);
        if (button) {
            EXPECT_EQ(calc::ControlIdForCaption(control.caption), control.id);
        }
        EXPECT_FALSE(control.tooltip.empty());
        EXPECT_LT(control.tooltip.size(), 80u);
        EXPECT_EQ(TooltipText(control.id), control.tooltip);
        EXPECT_GT(control.place.width, 0);
        EXPECT_GT(control.place.height, 0);

        const auto created =
            std::find_if(std::begin(res::kCalculatorControls), std::end(res::kCalculatorControls),
                         [&](const res::ControlTemplate& row) { return row.id == control.id; });
        ASSERT_NE(created, std::end(res::kCalculatorControls));
        EXPECT_EQ(created->caption, control.caption);
        EXPECT_EQ(created->x, control.place.x);
        EXPECT_EQ(created->y, control.place.y);
        EXPECT_FALSE(created->hidden);

        const bool disabled = std::ranges::count(calc::BUSY_CONTROLS, control.id) == 1;
        EXPECT_EQ(disabled, control.busyDisables);

        // Each key of the row presses it: one that works with any modifiers also with Shift, where
        // a plain-only key of another row cannot hide it.
        for (const calc::KeypadKey& key : control.keys) {
            if (key.code != 0) {
                EXPECT_EQ(DecideKeyboardFilter(Down({key.code, !key.plainOnly})),
                          Pressing(control.id))
                    << key.code;
            }
        }
    }
    // Nothing but the keypad has a tip or a caption to look up.
    for (const int id : std::initializer_list<int>{
             calc::IDC_DISPLAY, calc::IDC_BINOMIAL, calc::IDC_CLOSE, calc::IDC_LAST_OP_VALUE,
             calc::IDC_STATUS_LINE, calc::IDC_LAST_OP_LABEL, calc::IDC_PRECISION_LABEL, 1034, 0}) {
        EXPECT_EQ(TooltipText(id), "") << id;
    }
    EXPECT_EQ(calc::ControlIdForCaption(""), 0);
    EXPECT_EQ(calc::ControlIdForCaption("Close"), 0);
}

TEST(Keypad, EachTipNamesTheKeysThatPressItsButton) {
    constexpr std::string_view kOpen = " [keyboard equivalent: ";
    int named = 0;
    for (const calc::KeypadControl& control : calc::KEYPAD) {
        const std::string_view tip = control.tooltip;
        const std::size_t open = tip.find(kOpen);
        if (open == std::string_view::npos) {
            continue;
        }
        ++named;
        ASSERT_TRUE(tip.ends_with("]")) << tip;
        const std::string name(
            tip.substr(open + kOpen.size(), tip.size() - open - kOpen.size() - 1));
        const auto typed = TypedKeys().find(name);
        ASSERT_NE(typed, TypedKeys().end()) << "no typed key for \"" << name << "\"";
        for (const TypedKey key : typed->second) {
            SCOPED_TRACE(tip);
            SCOPED_TRACE(key.code);
            // The window's own shortcuts come first: none of them may take the key.
            EXPECT_EQ(DecideWindowShortcut(Down(key)), WindowShortcut::None);
            EXPECT_EQ(DecideKeyboardFilter(Down(key)), Pressing(control.id));
        }
    }
    EXPECT_EQ(named, static_cast<int>(TypedKeys().size()));
}

}  // namespace
}  // namespace frontend
