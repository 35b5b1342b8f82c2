// The round-to-list dialog and the layout dialog of game lists.
#include "windows/GameListDialogs.h"

#include "windows/ColumnLayouts.h"
#include "pairing/DialogValues.h"
#include "windows/GameList.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Asks for the round to list, and edits a game layout held as one flat array of longs: the chosen
// fields, a -1, then the show filter, the high-board count and the expand flag. In the layout
// dialog, Initialize fills the controls from that array, Command works on the lists on screen, and
// OnAcceptance reads the controls back into the caller's array. The three words after the -1 have
// no fixed index, so both reading and writing must first find the end of the fields.
enum : long { SectionItem = 3, RoundItem = 5, OneWindowItem = 6 };

} // namespace

RoundToListDialogClass::RoundToListDialogClass(const SECTION& s)
    : EDialog("RoundToListDialog", 6), section(s) {}

void RoundToListDialogClass::Initialize() {
    char title[sizeof section.title];
    // The 16 extra characters leave room for the "Section " prefix and the terminator around a
    // title of full length.
    char text[sizeof section.title + 16];
    std::snprintf(text, sizeof text, "Section %s", section.GetLongTitle(title));
    SetText(SectionItem, text);
    SetTextFormatted(RoundItem, "%d", section.roundsPaired);
    ButtonSet(OneWindowItem, FALSE);
    FocusWholeText(*this, RoundItem);
}

LOGICAL RoundToListDialogClass::Verify() {
    double value = 0;
    if (FieldValue(RoundItem, &value, 1, MaxRounds, FALSE) < 0) return FALSE;
    // An empty field is told apart from a typed number here, because typed rounds start at 1 and 0
    // is kept to mean that nothing was entered.
    round = IsEmpty(RoundItem) ? 0 : static_cast<long>(value);
    oneWindow = ButtonRead(OneWindowItem) ? TRUE : FALSE;
    return TRUE;
}

long RoundToListDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2260;
    anchor = "dialogboxroundtolist";
    return 1;
}

// On Cancel both reference parameters keep the values the caller gave them. The box asks for one
// window while the caller wants to know about separate ones, hence the inversion.
LOGICAL PreListDialog(const SECTION& section, long& round, LOGICAL& separate) {
    RoundToListDialogClass dialog(section);
    if (!dialog.Process()) return FALSE;
    round = dialog.Round();
    separate = dialog.OneWindow() ? FALSE : TRUE;
    return TRUE;
}

// ---------------------------------------------------------------- the layout dialog

namespace {

enum : long {
    StylesList = 4,
    DefineButton = 5,
    ShowLabel = 6,
    ShowList = 7,
    HighBoardsField = 9,
    ExpandBox = 10,
    AvailableList = 12,
    ChosenList = 14,
    AddButton = 15,
    RemoveButton = 16,
    UpButton = 17,
    DownButton = 18,
    StandardBox = 19,
};

// Runs parallel to GameShowValues: a row of the show list is an index into both arrays, so entries
// must be added or reordered in step.
const char* const GameShowNames[] = {"All", "Open", "High Boards"};
constexpr long GameShowValues[] = {FilterAll, FilterOpen, FilterHighBoards};
constexpr long GameShowCount = 3;

const char* const* GameFieldNames() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid for the lists that are given it.
    static const auto names = [] {
        std::array<const char*, GameFieldCount> all{};
        for (long i = 0; i < GameFieldCount; ++i)
            all[static_cast<size_t>(i)] = GameFields[i].name;
        return all;
    }();
    return names.data();
}

// A filter value that is not in the table falls back to row 0, "All", so a layout with an unknown
// value still opens.
long ShowPosition(long value) {
    for (long i = 0; i < GameShowCount; ++i)
        if (GameShowValues[i] == value) return i;
    return 0;
}

} // namespace

GameLayoutDialogClass::GameLayoutDialogClass(long* l, const char* t)
    : EDialog("GameListDialog", 19), layout(l), title(t ? t : ""), styles(&GameStyles),
      shows(GameShowNames, GameShowValues, GameShowCount), available(GameFieldNames(), GameFieldOffer),
      chosen(GameFieldNames(), nullptr) {}

GameLayoutDialogClass::~GameLayoutDialogClass() = default;

void GameLayoutDialogClass::Initialize() {
    if (!title.empty()) SetTitle(title.c_str());
    ListBoxSetup(StylesList, &styles);
    ListBoxInit(StylesList);
    ListBoxSetup(ShowList, &shows);
    ListBoxInit(ShowList);
    ListBoxSetup(AvailableList, &available);
    ListBoxInit(AvailableList);
    // The constructor gave this list no offer of fields, so the layout's own fields must be loaded
    // before the list is set up and drawn.
    chosen.ResetInfo(layout, GameFieldOffer);
    ListBoxSetup(ChosenList, &chosen);
    ListBoxInit(ChosenList);
    SetShowAndCountFrom(layout);
    ButtonSet(StandardBox, FALSE);
    // The styles list starts with nothing chosen, so that a click on any style applies it.
    styles.List()->SelectAll(FALSE);
    styles.Reinitialize();
    SetFocus(ChosenList);
}

// With two chosen fields the -1 is at index 2, so the filter is read from 3, the board count from
// 4 and the expand flag from 5. A count below 1 means no limit was set and shows as an empty
// field.
void GameLayoutDialogClass::SetShowAndCountFrom(const long* from) {
    long n = StyleFieldsCount(from);
    shows.ChooseRow(ShowPosition(from[n + 1]));
    if (from[n + 2] >= 1)
        SetTextFormatted(HighBoardsField, "%ld", from[n + 2]);
    else
        SetText(HighBoardsField, "");
    ButtonSet(ExpandBox, from[n + 3] != 0 ? TRUE : FALSE);
}

// Clears and refills all LayoutWords words, so out must be at least that long, however few fields
// are chosen. ReadSelections counts the closing -1 as well, so one less gives its index: for three
// fields it returns 4, n is 3, and the settings go to 4, 5 and 6.
void GameLayoutDialogClass::ReadCurrentSettings(long* out) {
    std::fill(out, out + LayoutWords, 0);
    long n = chosen.ReadSelections(out) - 1;
    long show = shows.ChosenRow();
    // With no row chosen, the filter is taken from row 0.
    out[n + 1] = GameShowValues[show < 0 ? 0 : show];
    char text[FieldValueChars + 1];
    GetText(HighBoardsField, text, FieldValueChars, TRUE);
    double boards = 0;
    out[n + 2] = returnValue(text, &boards, 1, NoFieldBound, FALSE) == 0 ? static_cast<long>(boards) : 0;
    out[n + 3] = ButtonRead(ExpandBox) ? 1 : 0;
}

// Pass TRUE when the same fields must stay selected, as after a move up or down, so that the
// button can be pressed again. After fields are added, removed or replaced the old selection no
// longer fits and is cleared.
void GameLayoutDialogClass::Redraw(LOGICAL keepChoice) {
    if (!keepChoice) chosen.List()->SelectAll(FALSE);
    chosen.Reinitialize();
}

// Works from a scratch copy of the controls, so defining a style leaves the caller's layout alone.
// Verify is not run on this path, so a board count that can't be read goes in as 0.
void GameLayoutDialogClass::DefineNewStyle() {
    long scratch[LayoutWords];
    ReadCurrentSettings(scratch);
    WindowStyleDefineClass dialog(scratch, &GameStyles);
    if (dialog.Process()) styles.ResetAfterAddition();
}

long GameLayoutDialogClass::Command(long tag, long, long) {
    EList& fields = chosen.Fields();
    switch (tag) {
    case AvailableList:
        // A single click only selects; a double click goes on to do what the Add button does.
        if (!available.DoubleClicked()) return 1;
        [[fallthrough]];
    case AddButton: {
        if (AddOfferedFields(available.Fields(), fields, GameLayoutFields)) Redraw(FALSE);
        return 1;
    }
    case StylesList: {
        // A click that leaves no style selected must not replace the fields already chosen.
        if (styles.List()->Selected() == 0) return 1;
        long style[LayoutWords];
        styles.GetFormat(style, styles.List()->ReadChoiceInfo());
        chosen.ResetInfo(style, GameFieldOffer);
        // A style carries its filter, board count and expand flag as well as its fields, so
        // applying one overwrites all of these controls.
        SetShowAndCountFrom(style);
        Redraw(FALSE);
        return 1;
    }
    case DefineButton:
        DefineNewStyle();
        return 1;
    case RemoveButton:
        if (fields.Selected() > 0) {
            fields.RemoveSelection();
            Redraw(FALSE);
        }
        return 1;
    case UpButton:
    case DownButton:
        if (tag == UpButton ? fields.ShiftUp() : fields.ShiftDown()) Redraw(TRUE);
        return 1;
    default:
        return 1;
    }
}

LOGICAL GameLayoutDialogClass::Verify() {
    double boards = 0;
    return FieldValue(HighBoardsField, &boards, 1, NoFieldBound, FALSE) < 0 ? FALSE : TRUE;
}

// The only place where the edited settings are written to the caller's layout, which must have
// room for LayoutWords words.
void GameLayoutDialogClass::OnAcceptance() {
    makeStandard = ButtonRead(StandardBox) ? TRUE : FALSE;
    ReadCurrentSettings(layout);
}

long GameLayoutDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1380;
    anchor = "dialogboxchangelayout";
    return 1;
}

// Edits GLStandardLayout in place, so the dialog's MakeStandard answer is not needed here.
LOGICAL GameStyleSheets() {
    GameLayoutDialogClass dialog(GLStandardLayout, "Game Window Styles");
    return dialog.Process() ? TRUE : FALSE;
}
