/*
 * Has GDI list the installed fonts, gathers the fixed-pitch faces in a vector through
 * CollectFixedPitch, then looks them up in the order of kPreferredFaces.
 */
#include "win32/display_font.h"

#include <algorithm>
#include <array>
#include <vector>

namespace winui {

namespace {

constexpr std::array<const wchar_t*, 6> kPreferredFaces = {
    L"Consolas", L"Courier New", L"Liberation Mono", L"DejaVu Sans Mono", L"Noto Mono", L"Courier"};

int CALLBACK CollectFixedPitch(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    // Vertical variants ("@Face") are for text set top to bottom.
    if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH && font->lfFaceName[0] != L'@') {
        reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
    }
    // A nonzero result carries the enumeration on; 0 would end it at this font.
    return 1;
}

}  // namespace

std::wstring InstalledFixedPitchFace() {
    std::vector<std::wstring> faces;
    LOGFONTW all{};
    // With this character set and an empty face name the system lists the fonts of every character
    // set.
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, CollectFixedPitch, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    for (const wchar_t* preferred : kPreferredFaces) {
        if (std::find(faces.begin(), faces.end(), preferred) != faces.end()) {
            return preferred;
        }
    }
    // The lowest name in character order, so the choice does not depend on the order of the
    // listing.
    return faces.empty() ? std::wstring() : *std::min_element(faces.begin(), faces.end());
}

}  // namespace winui
