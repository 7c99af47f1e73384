/*
 * Looks up a control's tip in a constant table and cuts a tip down to the part before its key
 * hint. The two functions are independent: the second works on whatever text it is given, normally
 * a result of the first. Both return views and allocate nothing.
 */
#include "frontend/tooltips.h"

#include <algorithm>
#include <iterator>

#include "calc/control_ids.h"

namespace ui {

namespace {

struct Tip {
    int id;
    std::string_view text;
};

// The texts are string literals, so a view returned from this table stays valid for the whole run.
// If an id were entered twice, the search would stop at the first entry.
constexpr Tip kTips[] = {
    {calc::IDC_DIGIT1, "One"},
    {calc::IDC_DIGIT2, "Two"},
    {calc::IDC_DIGIT3, "Three"},
    {calc::IDC_DIGIT4, "Four"},
    {calc::IDC_DIGIT5, "Five"},
    {calc::IDC_DIGIT6, "Six"},
    {calc::IDC_DIGIT7, "Seven"},
    {calc::IDC_DIGIT8, "Eight"},
    {calc::IDC_DIGIT9, "Nine"},
    {calc::IDC_DIGIT0, "Zero"},
    {calc::IDC_SIGN, "Reverses sign [keyboard equivalent: S]"},
    {calc::IDC_POINT, "Decimal point"},
    {calc::IDC_BACK, "Deletes last digit [keyboard equivalent: backspace]"},
    {calc::IDC_ERASE, "Clears window contents [keyboard equivalent: delete]"},
    {calc::IDC_RESET, "Resets all calculations [keyboard equivalent: escape]"},
    {calc::IDC_DIVIDE, "Division [keyboard equivalent: /]"},
    {calc::IDC_MULTIPLY, "Multiplication [keyboard equivalent: *]"},
    {calc::IDC_SUBTRACT, "Subtraction [keyboard equivalent: -]"},
    {calc::IDC_ADD, "Addition [keyboard equivalent: +]"},
    {calc::IDC_MODULUS, "Modulus [keyboard equivalent: %]"},
    {calc::IDC_PI, "Pi to 10000 digits [keyboard equivalent: P]"},
    {calc::IDC_INV_PI, "1/Pi to 10000 digits [keyboard equivalent: O]"},
    {calc::IDC_E, "e to 12775 digits [keyboard equivalent: E]"},
    {calc::IDC_POWER, "Power [keyboard equivalent: ^]"},
    {calc::IDC_FACTORIAL, "Factorial [keyboard equivalent: !]"},
    {calc::IDC_COMBINATION, "Combination [keyboard equivalent: C]"},
    {calc::IDC_TRUNC, "Truncates decimal digits [keyboard equivalent: T]"},
    {calc::IDC_CEIL, "Calculates ceiling"},
    {calc::IDC_FLOOR, "Calculates floor"},
    {calc::IDC_SQRT, "Square root [keyboard equivalent: Q]"},
    {calc::IDC_EQUALS, "Performs calculation [keyboard equivalent: enter or =]"},
    {calc::IDC_PRECISION, "Maximum precision for division calculations"},
};

// Must match the wording in the table exactly, leading space included; a tip that spells it
// differently would keep its key hint in the shortened name.
constexpr std::string_view kKeySuffix = " [keyboard equivalent: ";

}  // namespace

std::string_view TooltipText(int controlId) {
    const auto* tip = std::find_if(std::begin(kTips), std::end(kTips),
                                   [controlId](const Tip& t) { return t.id == controlId; });
    return tip == std::end(kTips) ? std::string_view() : tip->text;
}

std::string_view TooltipFunction(std::string_view tip) {
    // "Division [keyboard equivalent: /]" has the suffix at 8, which leaves "Division". Without a
    // suffix find gives npos, and substr then keeps the whole tip, as for "Decimal point"; an
    // empty tip stays empty. The result points into the caller's characters.
    return tip.substr(0, tip.find(kKeySuffix));
}

}  // namespace ui
