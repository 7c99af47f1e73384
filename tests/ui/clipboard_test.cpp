// What another program offers the Qt window's clipboard, and what it offers them; the copies and
// pastes both windows share are in tests/window_contract/.

#include <QClipboard>
#include <QMimeData>

#include "tests/calc/clipboard_paste_cases.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

using WindowClipboard = CalculatorWindowTest;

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

}  // namespace
}  // namespace ui
