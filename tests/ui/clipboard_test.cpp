// Copy and paste through the keys, with the system clipboard.

#include <QClipboard>
#include <QMimeData>

#include "tests/calc/clipboard_paste_cases.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

class WindowClipboard : public CalculatorWindowTest {
protected:
    static std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }
    static void SetClipboard(const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
    }
};

TEST_F(WindowClipboard, CopyPutsExactlyTheDisplayAndPasteTakesItBack) {
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "0.");
    Type("12.5");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "12.5");
    EXPECT_EQ(Display(), "12.5");  // Ctrl+C is not "Comb"
    EXPECT_EQ(dialog.Controller().PendingOp(), 0);
    Key(Qt::Key_Escape);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Display(), "12.5");
    Type("1");
    EXPECT_EQ(Display(), "12.51");
}

TEST_F(WindowClipboard, CutKeysCopyThenErase) {
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_X, Qt::ControlModifier},
                                         std::pair{Qt::Key_Delete, Qt::ShiftModifier}}) {
        SetClipboard("");
        Type("375");
        Key(key, modifiers);
        EXPECT_EQ(Clipboard(), "375.");
        EXPECT_EQ(Display(), "0.");
    }
}

TEST_F(WindowClipboard, PasteKeysAndNonKeys) {
    SetClipboard("  -12.500  ");
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Display(), "-12.5");
    EXPECT_TRUE(dialog.Controller().IsDisplayNegative());
    EXPECT_TRUE(dialog.Controller().IsPointEntered());
    Type("3");
    EXPECT_EQ(Display(), "-12.53");
    // Ctrl+Insert and Ctrl+Delete are no clipboard keys.
    SetClipboard("9");
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Display(), "-12.53");
    EXPECT_EQ(Clipboard(), "9");
    SetClipboard("120");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Display(), "120.");
    Type("4");
    EXPECT_EQ(Display(), "1204.");
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(WindowClipboard, RefusedPastesBeepAndChangeNothing) {
    Type("7");
    for (const char* text : {"1 2", "1.2.3", "--1", "1-2", "12a", "1,5", "", "   "}) {
        SetClipboard(text);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Display(), "7.") << text;
        EXPECT_EQ(TakeBeeps(), 1) << text;
    }
    QApplication::clipboard()->clear();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(TakeBeeps(), 1);
}

// The bytes another program offers, as they are: a NUL among them, even at the end, and a text
// without a digit are refused.
TEST_F(WindowClipboard, RawBytesWithANulOrWithoutADigitAreRefused) {
    Type("7");
    for (const QByteArray& bytes : {QByteArray("5\0", 2),
                                    QByteArray("\0"
                                               "5",
                                               2),
                                    QByteArray("12\0"
                                               "3",
                                               4),
                                    QByteArray("-"), QByteArray("."), QByteArray("-.")}) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), bytes);
        QApplication::clipboard()->setMimeData(data);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Display(), "7.") << bytes.toStdString();
        EXPECT_EQ(TakeBeeps(), 1) << bytes.toStdString();
    }
}

// The text's bytes under either name another program may give them, by the shared rules.
TEST_F(WindowClipboard, PastesTheOfferedBytesByTheSharedRules) {
    for (const QString& format :
         {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
        for (const calc_test::ClipboardPasteCase& c : calc_test::ClipboardPasteCases()) {
            Key(Qt::Key_Escape);
            auto* data = new QMimeData;
            data->setData(format, QByteArray(c.utf8.data(), static_cast<qsizetype>(c.utf8.size())));
            QApplication::clipboard()->setMimeData(data);
            Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Display(), c.display.value_or("0.")) << c.name;
            EXPECT_EQ(TakeBeeps(), c.display ? 0 : 1) << c.name;
        }
    }
}

// A copy hands the clipboard bytes made before it is set, so that nothing has to convert a long
// text later, inside the event loop, when another program asks for it.
TEST_F(WindowClipboard, CopyOffersReadyBytes) {
    Type("42");
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("42."));
    for (const QString& format :
         {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")}) {
        const QByteArray first = data->data(format);
        EXPECT_EQ(first, QByteArray("42.")) << format.toStdString();
        // Stored bytes come back shared; a text would be converted afresh on each request.
        EXPECT_EQ(first.constData(), data->data(format).constData()) << format.toStdString();
    }
}

// The primary selection is checked on a real X server: tests/x11/.

TEST_F(WindowClipboard, MillionDigitRoundTrip) {
    const std::string digits(1'000'000, '7');
    SetClipboard(digits.c_str());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Display(), digits + ".");
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), digits + ".");
    EXPECT_EQ(Display(), "0.");
}

}  // namespace
}  // namespace ui
