// Fonts as 16-bit codes, so that a font fits into a preference or a record: the point
// size, bold, italic and a family by its index in the font register. The platform's
// font panel chooses a font by code for whoever asks.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Bits 0-7 the point size, 8 bold, 9 italic, 10-11 zero, 12-15 the family's index.
using FONTCODING = std::uint16_t;

inline constexpr long FontBold = 0x100;
inline constexpr long FontItalic = 0x200;
// Only the first sixteen families fit into a code.
inline constexpr long FontFamiliesInCode = 16;

// The index of a family in the register, appended when new (compared with case);
// 0 for none. The register starts with "Helvetica" as entry 0.
long FontRegister(const char* family);
// The family at index; entry 0 for an index beyond the register.
std::string FontName(long index);
long FontToInt(const FONTCODING* font);
void IntToFont(FONTCODING* font, long code);
// The code of a family, size, bold and italic. A family registered beyond the sixteen
// that fit is coded as family 0, so that it never stands for another family.
long FontCode(const char* family, long size, LOGICAL bold, LOGICAL italic);

using FontChanger = void (*)(void* info, long code);

// What a font panel works for: its changer and the code it was opened with.
class FontTarget {
  public:
    FontTarget(FontChanger function, void* data, long code) : changer(function), info(data), oldCode(code) {}
    // The panel's "Change": the changer receives the font chosen in the panel.
    void Accept(long code) const { changer(info, code); }
    long OldCode() const { return oldCode; }

  private:
    FontChanger changer;
    void* info;
    long oldCode;
};

// The platform's font panel: shown for a target with its font selected; "Revert"
// selects the target's old font again and then changes as "Change" does. Choose runs
// it as a dialog of its own that answers a font's name and a whole point size: TRUE on
// OK, with both changed; FALSE on Cancel, with both as they were. A name is the family,
// followed by its style as fontconfig writes it when the font is bold or slanted
// ("DejaVu Serif:style=Bold Italic").
class FontPanelHost {
  public:
    virtual ~FontPanelHost() = default;
    virtual void Show(const FontTarget* target) = 0;
    virtual void Hide() = 0;
    virtual LOGICAL Choose(const char* title, std::string& name, long& size) = 0;
};

void InstallFontPanelHost(FontPanelHost* host);

void SelectTextFontDialog(FontChanger changer, void* info, long code);
void SelectGraphFontDialog(FontChanger changer, void* info, long code);
void CloseFontDialog();
// The printer font chosen by name (with its style) and size in the font panel's dialog,
// starting from the ones given: TRUE when chosen, with name (nameSize bytes) and size
// changed; FALSE, with both unchanged, on Cancel, without a panel, or for a name too
// long to keep.
LOGICAL SelectPrinterFontDialog(char* name, size_t nameSize, long* size);
