// Hostile clipboard texts pasted into the real window with Ctrl+V: huge, binary, made of signs,
// or written with other scripts' digits. Each is taken or refused by the paste rules without
// freezing the window; a refused one beeps and leaves the display alone.

#include <QClipboard>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

constexpr qsizetype kHundredMegabytes = 100'000'000;

class HostileClipboard : public CalculatorWindowTest {
protected:
    // Puts text on the clipboard, pastes it and prints how long the paste took.
    void TimedPaste(const char* name, const QString& text) {
        QApplication::clipboard()->setText(text);
        const auto start = std::chrono::steady_clock::now();
        Key(Qt::Key_V, Qt::ControlModifier);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("[ figures  ] window paste of %s (%lld characters) in %.1f ms\n", name,
                    static_cast<long long>(text.size()), took.count());
    }
};

QString PseudoRandomLatin1(qsizetype size) {
    QByteArray bytes(size, '\0');
    std::uint64_t state = 0x2545f4914f6cdd1dULL;
    for (char& b : bytes) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        b = static_cast<char>(state >> 56);
    }
    return QString::fromLatin1(bytes);
}

TEST_F(HostileClipboard, RefusedTextsBeepAndLeaveTheDisplay) {
    const std::pair<const char*, QString> texts[] = {
        {"100 MB of digits then a letter", QString(kHundredMegabytes, u'1') + u'x'},
        {"100 MB of binary bytes", PseudoRandomLatin1(kHundredMegabytes)},
        {"a million minus signs", QString(1'000'000, u'-')},
        {"digits around a NUL", QStringLiteral("12") + QChar(u'\0') + QStringLiteral("34")},
        {"fullwidth digits", QString::fromUtf8("\uff11\uff12\uff13")},
        {"Arabic-Indic digits", QString::fromUtf8("\u0661\u0662\u0663")},
        {"Devanagari digits", QString::fromUtf8("\u0967\u0968\u0969")},
        {"a Unicode minus", QString::fromUtf8("\u22125")},
    };
    Type("7.25");
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        TimedPaste(name, text);
        EXPECT_EQ(TakeBeeps(), 1);
        EXPECT_EQ(Display(), "7.25");
        EXPECT_TRUE(dialog.Controller().IsPointEntered());
        EXPECT_FALSE(dialog.Controller().IsNewEntry());
    }
}

TEST_F(HostileClipboard, HundredMegabytesOfDigitsBecomeTheEntry) {
    TimedPaste("100 MB of digits", QString(kHundredMegabytes, u'7'));
    EXPECT_EQ(TakeBeeps(), 0);
    const std::string display = Display();
    EXPECT_EQ(display.size(), static_cast<std::size_t>(kHundredMegabytes) + 1);
    EXPECT_TRUE(display.starts_with("777") && display.ends_with("77."));
    Type("1");
    EXPECT_TRUE(Display().ends_with("771."));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Display(), "0.");
}

}  // namespace
}  // namespace ui
