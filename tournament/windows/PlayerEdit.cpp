// The player results table.
#include "windows/PlayerEdit.h"

#include "base/BoundedText.h"
#include "model/GameResultCodes.h"
#include "model/PlayerFields.h"
#include "model/Tournament.h"
#include "shell/CommandCodes.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "windows/PlayerList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

// Shows a tournament's players as a table, one row each; a round field in the layout is spread
// over one column per round. Fill makes a master per record index, which GetMember hands out and
// FormIndex sorts by pairing number. CellOf reads the player from the tournament for each cell and
// feeds both screen and export, so no player data is kept here. ResetLayout sets the field count,
// round column and widths on which the column methods rely.
PlayerEdit* CurrentPlayerEdit = nullptr;
long PEStandardLayout[LayoutWords] = {8, 0, 1, 2, 3, 6, 11, -1, SortByPairing, 0, 0};

namespace {

// Editing on, with the edit line above the grid; several rows, Return as a double click.
constexpr unsigned short PlayerEditOptions = 14;
constexpr unsigned short PlayerEditDragOptions = 3;

// The items are record indexes, as GetMember hands them out, so both players are read from the
// tournament for each comparison. Equal pairing numbers compare as 0.
int ByPairingNumber(void* a, void* b, void* context) {
    auto* t = static_cast<Tournament*>(context);
    INDIVIDUAL x{}, y{};
    t->GetIndividual(*static_cast<long*>(a), &x);
    t->GetIndividual(*static_cast<long*>(b), &y);
    return x.pairingNumber < y.pairingNumber ? -1 : x.pairingNumber > y.pairingNumber ? 1 : 0;
}

} // namespace

PlayerEdit::PlayerEdit(Tournament* t)
    : EHybridDocument(FALSE, PlayerEditOptions, PlayerEditDragOptions), tournament(t) {
    SetParent(t);
    ResetLayout(PEStandardLayout);
}

PlayerEdit::~PlayerEdit() {
    ETableEdit::DetachView();
    // Another table may have been activated since, and its pointer must stay.
    if (CurrentPlayerEdit == this) CurrentPlayerEdit = nullptr;
}

void PlayerEdit::Fill() {
    Reinitialize();
    for (long i = 0; tournament && i < tournament->PlayerCount(); ++i)
        CreateNewMember(i);
    UpdateInfo();
}

void PlayerEdit::ResetLayout(const long* newLayout) {
    // Only the fields are taken over, at most LayoutFields of them; the words after them, such as
    // the sort order, stay 0 and the list is closed with -1.
    fieldCount = std::min<long>(StyleFieldsCount(newLayout), LayoutFields);
    std::fill(layout, layout + LayoutWords, 0);
    std::copy(newLayout, newLayout + fieldCount, layout);
    layout[fieldCount] = -1;
    roundColumn = -1;
    for (long i = 0; i < fieldCount && roundColumn < 0; ++i)
        if (layout[i] == PlayerFieldRoundShort || layout[i] == PlayerFieldRound) roundColumn = i;
    // A width of 0 means not yet measured, so HBorder works the widths out anew for the new
    // fields.
    std::fill(std::begin(columnWidths), std::end(columnWidths), 0.0);
}

void* PlayerEdit::GetMember(long member) {
    // The pointer leads to a member of this object, so its value lasts only until the next call.
    key = member;
    return &key;
}

void PlayerEdit::FormIndex() {
    if (tournament) Sort(ByPairingNumber, tournament);
}

long PlayerEdit::FieldOfColumn(long col) const {
    // Every column from the round column on maps to the one round field: with roundColumn 7,
    // column 9 gives layout[7].
    return layout[roundColumn >= 0 ? std::min(col, roundColumn) : col];
}

void PlayerEdit::GetDimensions(long& rows, long& cols) {
    rows = Count();
    // The round field already counts as one column, so it adds MaxRounds - 1 more.
    cols = fieldCount + (roundColumn >= 0 ? MaxRounds - 1 : 0);
}

void PlayerEdit::CellOf(long row, long col, char* text, JSTATE& j) {
    // Set before the checks, so that a row out of range or an unreadable record gives an empty
    // cell.
    text[0] = 0;
    j = JustifyLeft;
    INDIVIDUAL player;
    if (!tournament || row < 0 || row >= Count() || !tournament->GetIndividual(GetItemInfo(row), &player))
        return;
    if (roundColumn < 0 || col < roundColumn) {
        double number = 0;
        TEXPORTFIELD kind = ExportText;
        PlayerFieldSpecifics(FieldOfColumn(col), row, text, number, j, kind, &player, tournament);
        return;
    }
    long slot = col - roundColumn;
    j = JustifyCentre;
    // Fields placed after the round field push the column count past the last round; those columns
    // stay blank.
    if (slot >= MaxRounds) return;
    char result[GameResultTextSize] = "";
    tournament->GameResultCode(player.games[slot], &player, result, ResultWithLine);
    // No game: its letter is shown as a dash.
    char* letter = std::find_if(result, result + std::strlen(result),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    // Without a letter the search ends on the closing zero, which can be read and is left alone.
    if (*letter == 'U') *letter = '-';
    CopyBounded(text, PlayerCellSize, result);
}

CONTENTFLAG PlayerEdit::Content(long row, long col, char* text, CELLFORMAT& f) {
    f.spanEnd = SpanOwnColumn;
    f.selected = IsSelected(row);
    JSTATE j = JustifyLeft;
    CellOf(row, col, text, j);
    f.justification = j;
    return CellData;
}

double PlayerEdit::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    long width = 0;
    char letter = 0;
    char header[32];
    bool round = roundColumn >= 0 && col >= roundColumn;
    PlayerFieldInfo(FieldOfColumn(col), 0, header, width, letter);
    if (round) std::snprintf(header, sizeof header, "Rnd%ld", col - roundColumn + 1);
    CopyBounded(text, TableTextSize, header);
    // All round columns share the width kept at roundColumn. It is measured once a line height is
    // known; until then the width is 0 and a later call tries again.
    long kept = round ? roundColumn : col;
    if (kept < 0 || kept >= LayoutWords) return 0.0;
    if (columnWidths[kept] == 0 && LineHeight() > 0)
        columnWidths[kept] = std::max(ComputeFieldWidth(width, letter),
                                      ComputeFieldWidth(static_cast<long>(std::strlen(header)), 'n'));
    return columnWidths[kept];
}

double PlayerEdit::HColumnWidth(long col) {
    char text[TableTextSize];
    JSTATE j;
    return HBorder(col, text, j);
}

void PlayerEdit::DoDoubleClick(long, long) {
    NavigatorClear();
}

void PlayerEdit::OnActivation() {
    if (tournament) SetCurrentTourney(tournament);
    CurrentPlayerEdit = this;
    EHybridDocument::OnActivation();
}

void PlayerEdit::AdjustStandardMenus() {
    NavigatorClear();
    ESelectDocument::AdjustStandardMenus();
    for (long code : {CmdPrint, CmdSaveAs, CmdSave, CmdExport})
        SetMenuItemEnabled(code, TRUE);
}

LOGICAL PlayerEdit::DoSave() {
    return tournament ? tournament->DoSave() : FALSE;
}
LOGICAL PlayerEdit::DoSaveAs() {
    return tournament ? tournament->DoSaveAs() : FALSE;
}
void PlayerEdit::DoUndo() {
    if (tournament) tournament->DoUndo();
}
void PlayerEdit::DoRedo() {
    if (tournament) tournament->DoRedo();
}
LOGICAL PlayerEdit::GetUndoCode(char* name) {
    // Emptied first, so that without a tournament the caller gets an empty name along with FALSE.
    name[0] = 0;
    return tournament ? tournament->GetUndoCode(name) : FALSE;
}
LOGICAL PlayerEdit::GetRedoCode(char* name) {
    name[0] = 0;
    return tournament ? tournament->GetRedoCode(name) : FALSE;
}

void PlayerEdit::GetPrintMessage(char* out) {
    CopyBounded(out, ExportTextSize, "Player List");
}

long PlayerEdit::ExportCountFields(LOGICAL selectedOnly) {
    if (roundColumn < 0) return fieldCount;
    long used = 0;
    for (long row = 0; tournament && row < Count(); ++row) {
        INDIVIDUAL p;
        if ((selectedOnly && !IsSelected(row)) || !tournament->GetIndividual(GetItemInfo(row), &p)) continue;
        // Searches down from the last round and stops at the highest count so far, so a player can
        // only raise it. Rounds after the last game of the exported players are left out: with
        // roundColumn 7 and a latest game in slot 2, used is 3 and 10 columns go out.
        for (long slot = MaxRounds; slot > used; --slot)
            if (p.games[slot - 1] != NoRecord) {
                used = slot;
                break;
            }
    }
    return roundColumn + used;
}

void PlayerEdit::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    JSTATE j;
    char header[TableTextSize];
    HBorder(col, header, j);
    long width = 0;
    char letter = 0;
    char ignored[32];
    // Called for the width and letter only; the heading comes from HBorder, which numbers the
    // rounds.
    PlayerFieldInfo(FieldOfColumn(col), 0, ignored, width, letter);
    CopyBounded(text, ExportTextSize, header);
    f.width = width;
    f.widthChar = letter;
}

void PlayerEdit::ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                                    CELLFORMAT& f) {
    // Every cell goes out as the text shown on screen, numeric fields too, so number stays 0.
    number = 0;
    kind = ExportText;
    JSTATE j = JustifyLeft;
    char cell[PlayerCellSize];
    CellOf(row, col, cell, j);
    f.justification = j;
    CopyBounded(text, ExportTextSize, cell);
}

LOGICAL PlayerEdit::DoExport() {
    return Export("Export Player List");
}
