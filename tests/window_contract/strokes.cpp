/*
 * Turns a text into the key strokes that type it, one for each character and in the same order, so
 * that input can be written as plain text such as "12+30=".
 */
#include "tests/window_contract/contract_window.h"

namespace window_contract {

std::vector<Stroke> Strokes(std::string_view text) {
    std::vector<Stroke> strokes;
    for (const char ch : text) {
        switch (ch) {
            case '*':
                // The second field is Shift: the star is typed as Shift and 8.
                strokes.push_back({calc::KEY_8, true});
                break;
            case '!':
                strokes.push_back({calc::KEY_1, true});
                break;
            case '%':
                strokes.push_back({calc::KEY_5, true});
                break;
            case '^':
                strokes.push_back({calc::KEY_6, true});
                break;
            case '+':
                // Plus and equals share one key, and only Shift tells them apart.
                strokes.push_back({calc::KEY_EQUALS, true});
                break;
            case '=':
                strokes.push_back({calc::KEY_EQUALS});
                break;
            case '-':
                strokes.push_back({calc::KEY_MINUS});
                break;
            case '.':
                strokes.push_back({calc::KEY_POINT});
                break;
            case '/':
                strokes.push_back({calc::KEY_SLASH});
                break;
            default:
                // Small letters become capitals, whose codes name the letter keys, so "s" and "S"
                // give the same unshifted stroke. Digits pass unchanged.
                strokes.push_back({ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch});
                break;
        }
    }
    return strokes;
}

}  // namespace window_contract
