// Copy and paste through the keys, with the system clipboard's text.

#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

// Drives copy, cut and paste by keystrokes and checks the clipboard's text, the display and the
// controller's state after them. Each case gets a fresh window, whose display starts at "0.", but
// the clipboard belongs to the system, so a case puts its own text there before it pastes. A paste
// that is taken replaces the display and leaves an entry that further digits extend; one that is
// refused leaves the display as it was and beeps once.
const Stroke kCopy{'C', false, true};
const Stroke kCut{'X', false, true};
const Stroke kPaste{'V', false, true};

TEST_P(ClipboardContract, CopyPutsExactlyTheDisplayAndPasteTakesItBack) {
    window->Press(kCopy);
    EXPECT_EQ(window->Clipboard(), "0.");
    window->Type("12.5");
    window->Press(kCopy);
    EXPECT_EQ(window->Clipboard(), "12.5");
    EXPECT_EQ(window->Display(), "12.5");  // Ctrl+C is not "Comb"
    EXPECT_EQ(window->Controller().PendingOp(), 0);
    // Escape clears the display first, so the "12.5" checked next can only come from the
    // clipboard.
    window->Press({calc::KEY_ESCAPE});
    window->Press(kPaste);
    EXPECT_EQ(window->Display(), "12.5");
    window->Type("1");
    EXPECT_EQ(window->Display(), "12.51");
}

TEST_P(ClipboardContract, CutKeysCopyThenErase) {
    for (const Stroke& cut : {kCut, Stroke{calc::KEY_DELETE, true}}) {
        // Emptied for each round, or the second would find "375." left by the first and pass
        // without copying.
        window->SetClipboard("");
        window->Type("375");
        window->Press(cut);
        EXPECT_EQ(window->Clipboard(), "375.") << cut.key;
        EXPECT_EQ(window->Display(), "0.") << cut.key;
    }
}

TEST_P(ClipboardContract, PasteKeysAndNonKeys) {
    // The blanks around the number and the zeros ending its fraction are dropped; the point stays
    // entered, so a typed 3 gives -12.53.
    window->SetClipboard("  -12.500  ");
    window->Press({calc::KEY_INSERT, true});
    EXPECT_EQ(window->Display(), "-12.5");
    EXPECT_TRUE(window->Controller().IsDisplayNegative());
    EXPECT_TRUE(window->Controller().IsPointEntered());
    window->Type("3");
    EXPECT_EQ(window->Display(), "-12.53");
    // Ctrl+Insert and Ctrl+Delete are no clipboard keys.
    window->SetClipboard("9");
    window->Press({calc::KEY_INSERT, false, true});
    window->Press({calc::KEY_DELETE, false, true});
    EXPECT_EQ(window->Display(), "-12.53");
    EXPECT_EQ(window->Clipboard(), "9");
    // Without a point in the text, the next digit goes before the shown one: 120 and 4 give
    // "1204.", not "120.4".
    window->SetClipboard("120");
    window->Press(kPaste);
    EXPECT_EQ(window->Display(), "120.");
    window->Type("4");
    EXPECT_EQ(window->Display(), "1204.");
    EXPECT_EQ(window->TakeBeeps(), 0);
}

TEST_P(ClipboardContract, RefusedPastesBeepAndChangeNothing) {
    window->Type("7");
    for (const char* text : {"1 2", "1.2.3", "--1", "1-2", "12a", "1,5", "", "   "}) {
        window->SetClipboard(text);
        window->Press(kPaste);
        EXPECT_EQ(window->Display(), "7.") << text;
        // TakeBeeps also sets the count back to 0, so each text must beep exactly once.
        EXPECT_EQ(window->TakeBeeps(), 1) << text;
    }
    // An empty clipboard is refused like an empty text.
    window->ClearClipboard();
    window->Press(kPaste);
    EXPECT_EQ(window->Display(), "7.");
    EXPECT_EQ(window->TakeBeeps(), 1);
}

TEST_P(ClipboardContract, MillionDigitRoundTrip) {
    const std::string digits(1'000'000, '7');
    window->SetClipboard(digits);
    window->Press(kPaste);
    EXPECT_EQ(window->Display(), digits + ".");
    window->Press(kCut);
    EXPECT_EQ(window->Clipboard(), digits + ".");
    EXPECT_EQ(window->Display(), "0.");
}

}  // namespace
}  // namespace window_contract
