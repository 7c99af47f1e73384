/*
 * Finds a button's control id by comparing its caption with a fixed table, row by row, until one
 * is equal.
 */
#include "calc/button_captions.h"

#include <array>
#include <utility>

#include "calc/control_ids.h"

namespace calc {

namespace {

// The size must follow the rows: one row too many does not compile, one too few leaves a last pair
// of empty caption and id 0.
constexpr std::array<std::pair<std::string_view, int>, 31> CAPTIONS = {{
    {"1", IDC_DIGIT1},    {"2", IDC_DIGIT2},         {"3", IDC_DIGIT3},    {"4", IDC_DIGIT4},
    {"5", IDC_DIGIT5},    {"6", IDC_DIGIT6},         {"7", IDC_DIGIT7},    {"8", IDC_DIGIT8},
    {"9", IDC_DIGIT9},    {"0", IDC_DIGIT0},         {"+/-", IDC_SIGN},    {".", IDC_POINT},
    {"Back", IDC_BACK},   {"Erase", IDC_ERASE},      {"Reset", IDC_RESET}, {"/", IDC_DIVIDE},
    {"*", IDC_MULTIPLY},  {"-", IDC_SUBTRACT},       {"+", IDC_ADD},       {"%", IDC_MODULUS},
    {"Pi", IDC_PI},       {"1/Pi", IDC_INV_PI},      {"e", IDC_E},         {"^", IDC_POWER},
    {"!", IDC_FACTORIAL}, {"Comb", IDC_COMBINATION}, {"Trunc", IDC_TRUNC}, {"Ceil", IDC_CEIL},
    {"Floor", IDC_FLOOR}, {"sqrt", IDC_SQRT},        {"=", IDC_EQUALS},
}};

}  // namespace

int ControlIdForCaption(std::string_view caption) {
    for (const auto& [text, id] : CAPTIONS) {
        if (text == caption) {
            return id;
        }
    }
    // Reached for an empty caption too; 0 can mean "no button" only while no row uses it as an id.
    return 0;
}

}  // namespace calc
