// What a text document needs of the platform: the editing component's view, addressed
// by the component's numbered messages, declared here and implemented by the platform
// layer, which installs its host at start-up. Without a host a text document has no
// view, and every message answers 0.
#pragma once

#include "base/BaseTypes.h"

#include <cstdint>
#include <memory>

class ETextDocument;

// The editing component's messages that text documents send, by number.
namespace Sci {
inline constexpr int AddText = 2001;
inline constexpr int InsertText = 2003;
inline constexpr int GetCharAt = 2007;
inline constexpr int Redo = 2011;
inline constexpr int SelectAll = 2013;
inline constexpr int SetSavePoint = 2014;
inline constexpr int StartStyling = 2032;
inline constexpr int SetStyling = 2033;
inline constexpr int SetTabWidth = 2036;
inline constexpr int SetCodePage = 2037;
inline constexpr int MarkerAdd = 2043;
inline constexpr int MarkerDeleteAll = 2045;
inline constexpr int MarkerNext = 2047;
inline constexpr int MarkerPrevious = 2048;
inline constexpr int StyleSetFore = 2051;
inline constexpr int StyleSetBack = 2052;
inline constexpr int StyleSetSize = 2055;
inline constexpr int StyleSetFont = 2056;
inline constexpr int ClearCmdKey = 2071;
inline constexpr int SetStylingEx = 2073;
inline constexpr int BeginUndoAction = 2078;
inline constexpr int EndUndoAction = 2079;
inline constexpr int SetUseTabs = 2124;
inline constexpr int GetLineEndPosition = 2136;
inline constexpr int GetReadOnly = 2140;
inline constexpr int GetSelectionStart = 2143;
inline constexpr int GetSelectionEnd = 2145;
inline constexpr int FindText = 2150;
inline constexpr int GetLine = 2153;
inline constexpr int GetLineCount = 2154;
inline constexpr int GetModify = 2159;
inline constexpr int SetSel = 2160;
inline constexpr int GetTextRange = 2162;
inline constexpr int LineFromPosition = 2166;
inline constexpr int PositionFromLine = 2167;
inline constexpr int ScrollCaret = 2169;
inline constexpr int ReplaceSel = 2170;
inline constexpr int SetReadOnly = 2171;
inline constexpr int EmptyUndoBuffer = 2175;
inline constexpr int Undo = 2176;
inline constexpr int Cut = 2177;
inline constexpr int Copy = 2178;
inline constexpr int CanPaste = 2173;
inline constexpr int Paste = 2179;
inline constexpr int Clear = 2180;
inline constexpr int GetText = 2182;
inline constexpr int GetTextLength = 2183;
inline constexpr int ReplaceTarget = 2194;
inline constexpr int ReplaceTargetRE = 2195;
inline constexpr int SetMarginWidthN = 2242;
inline constexpr int SetWrapMode = 2268;
inline constexpr int StyleSetHotSpot = 2409;
inline constexpr int AppendText = 2282;
inline constexpr int TargetFromSelection = 2287;
inline constexpr int LineLength = 2350;
inline constexpr int SetModEventMask = 2359;
inline constexpr int GetModEventMask = 2378;
inline constexpr int BraceHighlight = 2351;
inline constexpr int BraceBadLight = 2352;
inline constexpr int BraceMatch = 2353;
inline constexpr int GetDocPointer = 2357;
inline constexpr int SetDocPointer = 2358;
inline constexpr int SetCursor = 2386;
inline constexpr int PositionAfter = 2418;
inline constexpr int ScrollRange = 2569;
inline constexpr int DeleteRange = 2645;

// Search flags of FindText.
inline constexpr int FindMatchCase = 4;
inline constexpr int FindRegExp = 0x200000;
// Notification codes and their flags.
inline constexpr long UpdateUI = 2007;
inline constexpr long Modified = 2008;
inline constexpr long HotSpotClick = 2019;
inline constexpr long UpdateSelection = 2;
inline constexpr long ModInsertText = 1;
inline constexpr long ModDeleteText = 2;
inline constexpr long PerformedUser = 0x10;
inline constexpr long StartAction = 0x2000;
// The code page that makes the component read its text as UTF-8.
inline constexpr long CodePageUtf8 = 65001;
} // namespace Sci

// The range and result of a FindText search, laid out as the component reads it; a
// range whose start lies after its end is searched backwards.
struct TEXTTOFIND {
    long from;
    long to;
    const char* text;
    long foundFrom;
    long foundTo;
};

// The range and receiving buffer of a GetTextRange request (to - from + 1 bytes).
struct TEXTRANGE {
    long from;
    long to;
    char* text;
};

// What the platform tells a text document of one notification of its view.
struct TEXTNOTICE {
    long code;             // Sci::UpdateUI, Sci::Modified, Sci::HotSpotClick
    long position;         // of a modification or a hot-spot click
    long modificationType; // Sci::ModInsertText, ... of a modification
    long length;           // of a modification
    long updated;          // the update flags of Sci::UpdateUI
};

// The platform half of one text document: the editing component's view in the
// document's window. Messages run on the main thread whichever thread sends them.
class SpecificTextEditor {
  public:
    virtual ~SpecificTextEditor() = default;
    // Performs a message and answers its result. From another thread the caller waits
    // until the main thread has performed it; on the main thread it runs at once.
    virtual intptr_t Ask(int message, uintptr_t wParam, intptr_t lParam) = 0;
    // Performs a message without waiting: at once on the main thread; from another
    // thread queued, and performed in the order sent, before any later Ask of the
    // same thread.
    virtual void Post(int message, uintptr_t wParam, intptr_t lParam) = 0;
    // Scrolls the view to the end of the text without moving the selection.
    virtual void ShowEnd() = 0;
    // Gives the view the keyboard focus.
    virtual void Focus() = 0;
};

class TextEditorHost {
  public:
    virtual ~TextEditorHost() = default;
    // The view of a new text document, placed in the document's window; it tells the
    // document of its notifications, keys, edit commands and context-menu requests.
    virtual std::unique_ptr<SpecificTextEditor> MakeEditor(ETextDocument* document) = 0;
};

void InstallTextEditorHost(TextEditorHost* host);
TextEditorHost* TheTextEditorHost();
