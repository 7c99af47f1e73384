/*
 * Turns a dialog table into the word stream of an extended dialog template, which Windows reads
 * strictly in sequence. BuildDialogTemplate writes the header and the font, then WriteControl
 * appends one record for each control; both write to the same CTemplateWriter, whose buffer is
 * handed over at the end. The order and width of the writes are the format itself: a field added,
 * dropped or resized shifts everything behind it.
 */
#include "win32/dialog_template_builder.h"

#include <string_view>

#include "res/resource_ids.h"
#include "win32/display_control.h"
#include "win32/wide_string.h"

namespace winui {

namespace {

// The dialog font: "MS Shell Dlg" is the system's name for the font dialogs are meant to use.
constexpr wchar_t kDialogFace[] = L"MS Shell Dlg";

// Atoms of the predefined control classes in a template.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

class CTemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    // Low word first, the order of a DWORD in memory on Windows: 0x00010002 becomes 0x0002,
    // 0x0001.
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    // The closing zero is part of the format; an empty text is that zero alone.
    void Text(std::wstring_view text) {
        m_words.insert(m_words.end(), text.begin(), text.end());
        Word(0);
    }
    // The 0xFFFF tells the reader that a number follows in place of a string.
    void Ordinal(WORD value) {
        Word(0xFFFF);
        Word(value);
    }
    // Counts from the start of the buffer: after 33 words one zero is added, after 34 none.
    void AlignToDword() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    // Moves the buffer out, so this must be the last call on the writer.
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

struct ControlClass {
    DWORD style;
    DWORD exStyle;
    WORD atom;  // 0: the display's own class
};

ControlClass ClassOf(res::ControlKind kind) {
    switch (kind) {
        case res::ControlKind::PushButton:
            return {BS_PUSHBUTTON, 0, kButtonAtom};
        case res::ControlKind::DefaultPushButton:
            return {BS_DEFPUSHBUTTON | WS_TABSTOP, 0, kButtonAtom};
        case res::ControlKind::DisplayEdit:
            return {WS_VSCROLL, WS_EX_CLIENTEDGE, 0};
        case res::ControlKind::NumberEdit:
            return {ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER, 0, kEditAtom};
        case res::ControlKind::LabelLeft:
            return {SS_LEFT | SS_NOPREFIX, 0, kStaticAtom};
        case res::ControlKind::LabelCentred:
            return {SS_CENTER | SS_NOPREFIX | WS_TABSTOP, 0, kStaticAtom};
        case res::ControlKind::Icon:
            return {SS_ICON, 0, kStaticAtom};
    }
    return {0, 0, kStaticAtom};
}

// DS_SHELLFONT contains DS_SETFONT, which obliges BuildDialogTemplate to write the font fields.
// Only the resizable frame starts visible.
DWORD DialogStyle(DialogFrame frame) {
    // Centred: the main window on the screen, the others over their owner.
    const DWORD common = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SHELLFONT | DS_CENTER;
    switch (frame) {
        case DialogFrame::Resizable:
            return common | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
        case DialogFrame::Modal:
            return common | DS_MODALFRAME;
        case DialogFrame::Tool:
            return common | WS_THICKFRAME;
    }
    return common;
}

void WriteControl(CTemplateWriter& out, const res::ControlTemplate& control) {
    // A control record must start on a DWORD boundary, and the text before it, a caption or the
    // font's face, may end on an odd word.
    out.AlignToDword();
    const ControlClass kind = ClassOf(control.kind);
    out.Dword(0);  // help id
    out.Dword(kind.exStyle);
    out.Dword(WS_CHILD | kind.style | (control.hidden ? 0 : WS_VISIBLE));
    out.Word(static_cast<WORD>(control.x));
    out.Word(static_cast<WORD>(control.y));
    out.Word(static_cast<WORD>(control.width));
    out.Word(static_cast<WORD>(control.height));
    out.Dword(static_cast<DWORD>(control.id));
    if (kind.atom == 0) {
        out.Text(DISPLAY_CLASS_NAME);
    } else {
        out.Ordinal(kind.atom);
    }
    // An icon control names its picture by resource number in the title field, so its caption is
    // not used.
    if (control.kind == res::ControlKind::Icon) {
        out.Ordinal(static_cast<WORD>(res::IDI_APP_ICON));
    } else {
        out.Text(Widen(control.caption));
    }
    out.Word(0);  // no creation data
}

}  // namespace

std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& dialog, DialogFrame frame) {
    CTemplateWriter out;
    out.Word(1);       // DLGTEMPLATEEX version
    out.Word(0xFFFF);  // its signature
    out.Dword(0);      // help id
    out.Dword(frame == DialogFrame::Resizable ? WS_EX_APPWINDOW : 0);
    out.Dword(DialogStyle(frame));
    // Must equal the number of records the loop below writes, since Windows reads exactly that
    // many.
    out.Word(static_cast<WORD>(dialog.controls.size()));
    out.Word(0);  // x, y: the system places the window
    out.Word(0);
    out.Word(static_cast<WORD>(dialog.width));
    out.Word(static_cast<WORD>(dialog.height));
    out.Word(0);  // no menu
    out.Word(0);  // the standard dialog class
    out.Text(Widen(dialog.caption));
    out.Word(static_cast<WORD>(dialog.fontPoints));
    out.Word(FW_NORMAL);
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, character set
    out.Text(kDialogFace);
    for (const res::ControlTemplate& control : dialog.controls) {
        WriteControl(out, control);
    }
    return out.Take();
}

}  // namespace winui
