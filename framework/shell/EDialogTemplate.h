// Dialogs laid out by the program instead of an interface file: items are added one
// after another, sized from their kind and text in the system font, flowed in rows from
// the top left, and the items flagged as buttons are put in a right-aligned row at the
// bottom. The finished template builds the window through EDialog's second constructor.
#pragma once

#include "base/BaseTypes.h"
#include "shell/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class DialogMeasure;

// Item kinds, and the control the platform makes for each.
inline constexpr long DlgPushButton = 4;
inline constexpr long DlgCheckBox = 5;
inline constexpr long DlgRadioButton = 6;
inline constexpr long DlgStaticText = 8;
inline constexpr long DlgEditText = 16;
inline constexpr long DlgComboBox = 4096;
inline constexpr long DlgPopupMenu = 4352;
inline constexpr long DlgPlaceholder = 5120; // a plain control bound later
inline constexpr long DlgPaddedPlaceholder = 5376;
inline constexpr long DlgStepper = 5632;
inline constexpr long DlgWidePlaceholder = 5888;

// Item flags.
inline constexpr long DlgButtonRow = 1; // placed by FinishPlacement in the bottom row
inline constexpr long DlgWideGap = 2;   // a new row starts 15 below the previous one, not 5
inline constexpr long DlgBeside = 4;    // 5 right of the previous item, the row centred
inline constexpr long DlgAdjoining = 8; // at the previous item's right edge and top

// Layout constants.
inline constexpr double StdIndent = 15;
inline constexpr double StdBetweenGap = 15;
inline constexpr double StdWithinGap = 5;
inline constexpr double StdOKCancelWidth = 60;
inline constexpr double DlgButtonHeight = 32;

// Item texts and the title keep up to 255 bytes, cut where a character begins.
inline constexpr size_t DlgTextSize = 256;

// A block of 64-bit words passed with an item; its first word is the number of words
// in the block, that word included.
using EDLGTEMPINFO = int64_t;

// One item of a template; item n has tag n.
struct EDLGTEMPITEM {
    ERECT rect; // its place, top-left origin
    double positionTop = 0, positionLeft = 0, positionBottom = 0, positionRight = 0;
    long width = 0;
    long height = 0;
    double heightValue = 0;
    long kind = 0;
    long flags = 0;
    long extra = -1; // position of its info block in the extra data, -1 for none
    char text[DlgTextSize] = {};
};

// What a finished template hands to the dialog it builds.
struct DIALOGTEMPLATE {
    std::vector<EDLGTEMPITEM> items;
    char title[DlgTextSize] = {};
};

// The items collected so far and where the flow continues.
class EDialogTemplate {
  public:
    // Sizes texts with measure; none takes the installed dialog host's measures (all
    // texts measure 0 without a platform).
    explicit EDialogTemplate(const DialogMeasure* measure = nullptr);

    // With chars above 0 the item is chars times the width of one "0" as static text wide.
    void AddItem(long kind, long flags, long chars, const char* text, const EDLGTEMPINFO* info = nullptr);
    void AddItem(long kind, long flags, long chars, long lines, const EDLGTEMPINFO* info);

    static double ItemHeight(long kind);
    double ItemWidth(const char* text, long kind) const;
    static double ItemVertPadding(long kind);
    static double ItemHorzPadding(long kind);

    void PositionItem(EDLGTEMPITEM& item);
    // Items are counted from 1.
    void PositionCascadeV(long last);
    void PositionCascade(long n);
    // items: item numbers ending with 0.
    void AlignItems(const long* items);
    void FinishPlacement();

    long PostExtra(const EDLGTEMPINFO* info);
    EDLGTEMPITEM* PullItem(long n);
    const EDLGTEMPINFO* PullExtra(long n) const;
    void RetitleItem(long n, const char* text);
    // The items with the title; frame becomes the content rectangle (right = width,
    // bottom = height) that FinishPlacement computed.
    std::unique_ptr<DIALOGTEMPLATE> BuildTemplate(ERECT* frame, const char* title) const;

    long Count() const { return static_cast<long>(items.size()); }
    // Where the flow continues; after FinishPlacement the whole content rectangle.
    const ERECT& LastRect() const { return last; }

  private:
    double ZeroWidth() const;
    void Append(EDLGTEMPITEM& item, const EDLGTEMPINFO* info);

    const DialogMeasure* measure;
    ERECT last{StdIndent, StdIndent, 0, 0};
    double rowTop = StdIndent;
    std::vector<EDLGTEMPITEM> items;
    std::vector<int64_t> extra;
};
