// The font register behind the font codes, and the panel that chooses a font by code.
#include "shell/Fonts.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* PrinterFontTitle = "Printer Font";

// Names are kept whole: a name cut to a fixed width would never match its family
// again and be appended once more at every conversion.
std::vector<std::string>& Register() {
    static std::vector<std::string> families{"Helvetica"};
    return families;
}

FontPanelHost* fontPanel = nullptr;
std::unique_ptr<FontTarget> target;

void SelectFontDialog(FontChanger changer, void* info, long code) {
    target = std::make_unique<FontTarget>(changer, info, code);
    if (fontPanel) fontPanel->Show(target.get());
}

} // namespace

long FontRegister(const char* family) {
    if (!family) return 0;
    std::vector<std::string>& families = Register();
    for (size_t i = 0; i < families.size(); ++i)
        if (families[i] == family) return static_cast<long>(i);
    families.emplace_back(family);
    return static_cast<long>(families.size() - 1);
}

std::string FontName(long index) {
    const std::vector<std::string>& families = Register();
    if (index < 0 || index >= static_cast<long>(families.size())) return families[0];
    return families[static_cast<size_t>(index)];
}

long FontToInt(const FONTCODING* font) {
    return *font;
}

void IntToFont(FONTCODING* font, long code) {
    *font = static_cast<FONTCODING>(code & 0xFFFF);
}

long FontCode(const char* family, long size, LOGICAL bold, LOGICAL italic) {
    long index = FontRegister(family);
    if (index >= FontFamiliesInCode) index = 0;
    return (size & 0xFF) | (bold ? FontBold : 0) | (italic ? FontItalic : 0) | (index << 12);
}

void InstallFontPanelHost(FontPanelHost* host) {
    fontPanel = host;
}

void SelectTextFontDialog(FontChanger changer, void* info, long code) {
    SelectFontDialog(changer, info, code);
}

void SelectGraphFontDialog(FontChanger changer, void* info, long code) {
    SelectFontDialog(changer, info, code);
}

void CloseFontDialog() {
    if (fontPanel) fontPanel->Hide();
    target.reset();
}

LOGICAL SelectPrinterFontDialog(char* name, size_t nameSize, long* size) {
    if (!fontPanel || !name || nameSize == 0 || !size) return FALSE;
    std::string chosen = name;
    long points = *size;
    if (!fontPanel->Choose(PrinterFontTitle, chosen, points)) return FALSE;
    // A name cut to fit would name another font, or none.
    if (chosen.empty() || chosen.size() >= nameSize || points < 1) return FALSE;
    std::memcpy(name, chosen.c_str(), chosen.size() + 1);
    *size = points;
    return TRUE;
}
