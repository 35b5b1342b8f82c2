// The team file window: its file, rows, columns and layout, the team commands, find,
// menus, toolbar, export and printing.
#include "windows/TeamList.h"

#include "windows/LastAnswers.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Services.h"
#include "base/Utf8.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/InputKeys.h"
#include "shell/MenuItems.h"
#include "shell/NoticeCodes.h"
#include "windows/ApplCommandCodes.h"
#include "windows/FindDialog.h"
#include "windows/LayoutDialog.h"
#include "windows/PairingsAppl.h"
#include "windows/RecordFileWindow.h"
#include "windows/TeamDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr unsigned short TeamWindowOptions = 15;
constexpr unsigned short TeamWindowDragOptions = 7;
// The list of kinds ends with 0, so another kind has to go before that last entry.
constexpr long FileKinds[] = {TeamFileKind, 0};
constexpr const char* TeamFileText = "Master Team File";

// The third value of an entry is the code DoToolBar switches on, so the two must change together:
// 5 here is the case that opens the layout dialog. The entry with null names and -1 ends the
// table.
const TOOLBARITEM TeamTools[] = {
    {"SelectAll", nullptr, 1, ToolbarActive},
    {"Print", nullptr, 2, ToolbarActive},
    {"ChangeLayout", nullptr, 5, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

// The fields the find dialog offers, in its order.
constexpr long FindFields[] = {TeamName, TeamPlace, TeamContact, TeamEMail};
// The choices run parallel to FindFields, and LocateString uses the chosen position as an index
// into that array. Choice 2 is "Contact" here and TeamContact there, so a new choice needs an
// entry at the same position in both.
constexpr const char* FindChoices = "Name\nCity/State\nContact\ne-mail";

// The string comes by value, so the caller's text is untouched and the changed copy is returned.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each byte goes through unsigned char because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return s;
}

// The panel's chosen path; FALSE when cancelled.
LOGICAL AskPath(const char* prompt, int mode, std::string& chosen) {
    // The dialog is given the address of this handler, so the handler is declared first and is
    // destroyed after the dialog. chosen is written only once the dialog was accepted; a cancelled
    // one leaves the caller's string as it was.
    FileTypeHandler types;
    types.SetupHandlerFor(FileKinds, TeamFileKind);
    EFileDialog dialog(mode, "", prompt, &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return FALSE;
    chosen = dialog.Path();
    return TRUE;
}

// Used for files this window has just written (New, Save As): the path is registered under the
// team file kind as well as put among the recent files. A file that was merely opened gets only
// the second step, in TakeFile.
void Remember(const std::string& path) {
    char tagged[FilePathSize];
    CopyBounded(tagged, sizeof tagged, path.c_str());
    FileRegisterType(tagged, TeamFileKind);
    if (theAppl) theAppl->MRURegister(path.c_str(), TeamFileKind);
}

} // namespace

TeamList* CurrentTeamWindow() {
    // CurrentTeamList is held as a pointer to the records base, so the cast finds the window
    // behind it. It gives null both when no list is current and when the current records are not a
    // TeamList.
    return dynamic_cast<TeamList*>(CurrentTeamList);
}

LOGICAL MakeTeamList(const std::function<LOGICAL(TeamList&)>& start) {
    return MakeRecordFileWindow(CurrentTeamList, start);
}

TeamList::TeamList()
    : EHybridDocument(FALSE, TeamWindowOptions, TeamWindowDragOptions),
      EMasterFileDocument(static_cast<long>(TeamRecordSize), static_cast<long>(TeamEntrySize),
                          TeamStartingCapacity) {}

TeamList::~TeamList() {
    // The current pointer is cleared only when it names this window; closing another team window
    // must not take away the current one. Without this the pointer would outlive the window it
    // names.
    if (CurrentTeamList == static_cast<EMasterRecords*>(this)) CurrentTeamList = nullptr;
}

// ---------------------------------------------------------------- the file

void TeamList::TakeFile(const char* chosen, LOGICAL created) {
    path = chosen;
    // The title is the part after the last slash, so "/Events/north" shows as "north"; a path
    // without a slash is shown whole.
    const char* slash = std::strrchr(chosen, '/');
    EWindow::SetTitle(slash ? slash + 1 : chosen, TRUE);
    if (created)
        Remember(path);
    else if (theAppl)
        theAppl->MRURegister(path.c_str(), TeamFileKind);
    // A file just read or just created matches what is on disk, so the window starts out
    // unmodified.
    SetModifiedFlag(FALSE);
}

LOGICAL TeamList::DoOpen() {
    std::string chosen;
    if (!AskPath("Open Team Master", FileModeBinary, chosen)) return FALSE;
    return OpenFromFile(chosen.c_str());
}

LOGICAL TeamList::OpenFromFile(const char* chosen) {
    // The name is copied first, so it stays good through the opening whatever buffer chosen points
    // into, even that of path, which TakeFile assigns.
    std::string kept = chosen;
    if (!OpenFile(kept.c_str(), "Opening Team File")) {
        ShowAlert(Failure().c_str());
        return FALSE;
    }
    // The path is taken only after a successful read, and OnOpen follows because it reads path.
    // CleanUp comes last to build the rows from the records read.
    TakeFile(kept.c_str(), FALSE);
    OnOpen();
    CleanUp();
    return TRUE;
}

void TeamList::OnOpen() {
    if (theAppl) theAppl->MRURegisterFolderOf(path.c_str());
}

LOGICAL TeamList::DoNew() {
    std::string chosen;
    if (!AskPath("New Team Master", FileModeCreate | FileModeBinary, chosen)) return FALSE;
    if (!MakeNewFile(chosen.c_str())) {
        Tournament::ShowSaveFailure(chosen, Failure());
        return FALSE;
    }
    TakeFile(chosen.c_str(), TRUE);
    CleanUp();
    return TRUE;
}

LOGICAL TeamList::DoSave() {
    if (!MayReplaceOwnFile()) return FALSE;
    LOGICAL saved;
    {
        // The inner block ends the working notice before a failure message can be shown.
        WorkingScope busy("Saving Team File");
        saved = SaveAll(path.c_str());
    }
    if (!saved) {
        Tournament::ShowSaveFailure(path, Failure());
        return FALSE;
    }
    CleanUp();
    return TRUE;
}

LOGICAL TeamList::DoSaveAs() {
    std::string chosen;
    if (!AskPath("Save As", FileModeCreate | FileModeBinary, chosen)) return FALSE;
    LOGICAL saved;
    {
        WorkingScope busy("Saving Team File");
        saved = SaveCurrent(chosen.c_str());
    }
    if (!saved) {
        Tournament::ShowSaveFailure(chosen, Failure());
        return FALSE;
    }
    // The copy is registered, but path and the title are left alone: the window stays with its own
    // file, and a later Save writes there and not to the copy.
    Remember(chosen);
    return TRUE;
}

void TeamList::DoProperties() {
    char heading[WindowTitleSize];
    GetTitle(heading);
    ShowProperties(heading, TeamFileText, path.c_str());
}

// ---------------------------------------------------------------- the records

LOGICAL TeamList::SetTrailer(void* record) {
    SetTeamTrailer(static_cast<char*>(record));
    return TRUE;
}

// The scrap belongs to the application, not to the window, so teams copied in one team window can
// be pasted in another and outlast the first. fresh replaces the old contents; otherwise the
// answer is the present scrap, or null when there is none. The caller doesn't own the pointer,
// which ends with the next fresh call or DiscardScrap.
ERandomAccess* TeamList::ItsScrapFile(LOGICAL fresh) {
    if (!theAppl) return nullptr;
    std::unique_ptr<ERandomAccessMemory>& scrap = static_cast<PairingsAppl*>(theAppl)->TeamScrap();
    if (fresh) scrap = std::make_unique<ERandomAccessMemory>(static_cast<long>(TeamRecordSize));
    return scrap.get();
}

void TeamList::DiscardScrap() {
    if (theAppl) static_cast<PairingsAppl*>(theAppl)->TeamScrap().reset();
}

void TeamList::AbbreviateRecord(void* record) {
    TEAMINFO team;
    // The abbreviation is written into the same buffer the full record is read from, so the record
    // is copied out first; otherwise fields would be overwritten before they were read.
    std::memcpy(&team, record, sizeof team);
    AbbreviateTeam(team, *static_cast<TEAMABBREV*>(record));
}

// Both pointers are read directly as the text of a code. This holds only while the code is the
// first field of the full record and of the abbreviated one; MatchKey relies on the same.
LOGICAL TeamList::MembersMatch(void* record, void* member) {
    return TeamCodesMatch(static_cast<const char*>(record), static_cast<const char*>(member));
}

// Teams match by code alone, so a team added or imported is looked for only among the
// teams of its code, not the whole file.
LOGICAL TeamList::MatchKey(void* member, std::string& key) {
    key = TeamCodeKey(static_cast<const char*>(member));
    return TRUE;
}

LOGICAL TeamList::ListFilter(long master) {
    // A filter of 0 shows every team and spares reading the full record. With a filter set, a
    // master that cannot be read is left out of the list.
    if (showFilter == 0) return TRUE;
    TEAMINFO team;
    if (GetRecordFromMaster(master, &team) < 0) return FALSE;
    return TeamShown(team, showFilter);
}

void TeamList::FormIndex() {
    Sort(
        [](void* a, void* b, void* context) {
            // The items sorted are master numbers, not records, so each is looked up in the
            // abbreviated entries first. The window comes in as context because the comparison is
            // a plain function without captures.
            auto* teams = static_cast<TeamList*>(context);
            const auto* first =
                static_cast<const TEAMABBREV*>(teams->GetMasterMember(*static_cast<long*>(a)));
            const auto* second =
                static_cast<const TEAMABBREV*>(teams->GetMasterMember(*static_cast<long*>(b)));
            if (TeamSortsBefore(*first, *second, teams->primaryKey, teams->secondaryKey)) return -1;
            // The order is asked both ways round: neither team before the other gives 0, so teams
            // equal under both keys compare as equal.
            return TeamSortsBefore(*second, *first, teams->primaryKey, teams->secondaryKey) ? 1 : 0;
        },
        this);
}

void TeamList::ResetAfterUpdate() {
    ResetBounds();
    InvalidateAll();
}

TEAMINFO TeamList::RowTeam(long row) {
    TEAMINFO team{};
    // A row outside the list gives an all-zero team, hence empty texts, so callers such as Content
    // need no range check of their own.
    if (row >= 0 && row < Count()) GetRecordFromList(row, &team);
    return team;
}

void TeamList::CleanUp() {
    UpdateInfo();
    SetMenusChanged(TRUE);
}

// ---------------------------------------------------------------- commands

LOGICAL TeamList::AddATeam() {
    LOGICAL changed = FALSE;
    {
        // One operation spans the whole loop, so a single Undo takes back all the teams added
        // before the dialog was cancelled. The block closes it before CleanUp rebuilds the rows.
        UndoOperation add(*this, "Add");
        for (;;) {
            TEAMINFO team{};
            TeamDialogClass dialog(&team, FALSE);
            if (!dialog.Process()) break;
            InsertRecord(&team, -1);
            changed = TRUE;
        }
    }
    if (changed) CleanUp();
    return changed;
}

// Passing a master number stores over that record, while -1, as AddATeam and InsertTeam pass,
// leaves the place to be found by code. An edit therefore stays with its own record even when the
// code was changed.
void TeamList::WriteBack(long master, TEAMINFO& team, const char* operation) {
    UndoOperation edit(*this, operation);
    InsertRecord(&team, master);
}

void TeamList::DoDoubleClick(long row, long) {
    // A double click outside the rows, such as on row 12 of a list of 12 (rows 0 to 11), starts
    // adding teams.
    if (row < 0 || row >= Count()) {
        AddATeam();
        return;
    }
    TEAMINFO team = RowTeam(row);
    TeamDialogClass dialog(&team, TRUE);
    if (!dialog.Process()) return;
    WriteBack(GetItemInfo(row), team, "Edit");
    CleanUp();
}

void TeamList::DoCommonEdit() {
    FixTeamDialogClass dialog;
    if (!dialog.Process()) return;
    {
        UndoOperation change(*this, "Change Common Team Info");
        // The master numbers of the selected rows are gathered before anything is stored, so the
        // loop that stores does not depend on rows or selection staying as they were.
        std::vector<long> chosen;
        for (long row = 0; row < Count(); ++row)
            if (IsSelected(row)) chosen.push_back(GetItemInfo(row));
        for (long master : chosen) {
            TEAMINFO team;
            // A record that cannot be read is skipped, and the other chosen teams are still
            // changed.
            if (GetRecordFromMaster(master, &team) < 0) continue;
            dialog.FixTeam(team);
            InsertRecord(&team, master);
        }
    }
    CleanUp();
}

void TeamList::ImportData() {
    ImportTeams(*this);
}

LOGICAL TeamList::InsertTeam(const TEAMINFO& team) {
    // A team without a code would end the file where it is written.
    if (!team.code[0]) return FALSE;
    TEAMINFO copy = team;
    // The count of masters tells a new team from a replaced one: from 40 to 41 means added (TRUE),
    // still 40 means it was stored over the team of its code (FALSE).
    long before = NumberOfMasters();
    InsertRecord(&copy, -1);
    return NumberOfMasters() > before ? TRUE : FALSE;
}

LOGICAL TeamList::HoldsTeamOfCode(const char* code) {
    // Looked for as an import's team is matched: among the teams of its code, those deleted
    // left aside.
    TEAMABBREV probe{};
    CopyBounded(probe.code, sizeof probe.code, code);
    return FindMember(&probe, TRUE) >= 0 ? TRUE : FALSE;
}

void TeamList::EndImport() {
    CleanUp();
}

LOGICAL TeamList::QuickSelect(char* code, size_t size) {
    return QuickSelectTeam(CurrentTeamWindow(), code, size);
}

// ---------------------------------------------------------------- dragging

LOGICAL TeamList::CanAcceptDropFrom(long kind, void* sourceView) {
    // A drop from this window's own view is refused, since it would only bring back teams already
    // listed here.
    return kind == TeamDragKind && sourceView && sourceView != ScrollView() ? TRUE : FALSE;
}

LOGICAL TeamList::TakeDropMessageInit(long kind) {
    if (kind != TeamDragKind) return FALSE;
    // The operation is kept in a member because a drop arrives over several calls: opened here,
    // filled by TakeDropMessage and closed by TakeDropMessageDone, so that one Undo removes the
    // whole drop.
    dropOperation.emplace(*this, "Additions");
    return TRUE;
}

LOGICAL TeamList::TakeDropMessage(long kind, EPOINT, void* record) {
    if (kind != TeamDragKind || !static_cast<const TEAMINFO*>(record)->code[0]) return FALSE;
    InsertRecord(record, -1);
    return TRUE;
}

LOGICAL TeamList::TakeDropMessageDone(long, void*) {
    // The operation is closed before the rows are rebuilt, the same order as in adding and
    // importing.
    dropOperation.reset();
    CleanUp();
    return TRUE;
}

LOGICAL TeamList::GetDropMessageInit(long& kind, void*& data) {
    kind = TeamDragKind;
    dragRow = 0;
    data = &dragged;
    return TRUE;
}

LOGICAL TeamList::GetDropMessage(long& kind, void*& data, void*& item) {
    kind = TeamDragKind;
    // Both pointers name the one dragged member, which the next call overwrites, so the receiver
    // has to take each record before asking for another.
    data = item = &dragged;
    while (dragRow < Count() && !IsSelected(dragRow))
        ++dragRow;
    if (dragRow >= Count()) return FALSE;
    // dragRow is left one past the row handed over. With rows 2 and 5 selected, the calls give 2
    // (leaving 3), then 5 (leaving 6), then FALSE at the end of the list.
    dragged = RowTeam(dragRow++);
    return TRUE;
}

void TeamList::GetDropMessageDone(long&, void*& data) {
    data = nullptr;
}

// ---------------------------------------------------------------- find

void TeamList::DoFind() {
    // last refers to the stored answer itself, so assigning to it is what LocateString then reads,
    // and what the next find dialog starts with.
    FINDANSWER& last = LastAnswers().teamFind;
    InfoFindDialogClass dialog(FindChoices, last.choice, last.text.c_str());
    if (!dialog.Process()) return;
    last = FINDANSWER{dialog.SearchText(), dialog.FieldChoice()};
    foundRow = LocateString(0);
    if (foundRow < 0) ShowAlert(NotFoundTeamText);
    SetMenusChanged(TRUE);
}

void TeamList::DoFindNext() {
    // After a find at row 4 the search goes on from row 5. It does not wrap round: a miss sets
    // foundRow to -1, which disables Find Next in AdjustStandardMenus.
    foundRow = LocateString(foundRow + 1);
    SetMenusChanged(TRUE);
}

long TeamList::ColumnForCellType(long field) const {
    for (long col = 0; col < fieldCount; ++col)
        if (layout[col] == field) return col;
    return -1;
}

long TeamList::LocateString(long start) {
    const FINDANSWER& last = LastAnswers().teamFind;
    // An empty text would match every row, and a choice outside FindFields would read past the
    // array, so both count as not found.
    if (last.text.empty() || last.choice < 0 || last.choice >= static_cast<long>(std::size(FindFields)))
        return -1;
    long field = FindFields[last.choice];
    std::string wanted = Upper(last.text);
    for (long row = std::max(start, 0L); row < Count(); ++row) {
        if (Upper(TeamFieldText(RowTeam(row), field)).find(wanted) == std::string::npos) continue;
        // The field searched may not be among the columns of the layout; the focus then goes to
        // column 0 of the row found.
        ShowFoundRow(row, std::max(ColumnForCellType(field), 0L));
        return row;
    }
    return -1;
}

long TeamList::NavigatorKeystroke(long key, unsigned long held) {
    if (!IsTypingKey(key, held)) return 2;
    // Small letters a to z are raised to capitals before they join the search buffer, so 'a' (97)
    // becomes 'A' (65). The answer is 0 only when the buffer took the key, else 2.
    long upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return NavigatorAddKey(upper) ? 0 : 2;
}

// The row found is chosen alone, so that the commands act on the row shown framed.
long TeamList::NavigatorSearch() {
    long row = SearchTeamCode(*this, *this, NavigatorText());
    if (Count() > 0) ShowFoundRow(row, FocusColumn());
    return row;
}

// ---------------------------------------------------------------- the grid

void TeamList::ResetLayout(const long* given, LOGICAL redraw) {
    fieldCount = CleanLayout(given, TeamFieldCount, TeamFieldCount, layout);
    // The settings follow the columns, so their places move with the number of columns: with 5
    // columns, words 0 to 4 are fields, word 6 is the first sort key, 7 the filter and 8 the
    // second key.
    primaryKey = layout[fieldCount + 1];
    showFilter = layout[fieldCount + 2];
    secondaryKey = layout[fieldCount + 3];
    // Widths are kept by column position, not by field, so a new layout makes them all stale; 0
    // has HColumnWidth measure again.
    std::fill(std::begin(columnWidths), std::end(columnWidths), 0.0);
    SetMenusChanged(TRUE);
    if (!redraw) return;
    // The filter and sort keys may have changed, so the rows are rebuilt before the bounds are
    // reset and the window is redrawn.
    UpdateInfo();
    ResetBounds();
    InvalidateAll();
}

void TeamList::HandleNewFormat(const long* given, LOGICAL asStandard) {
    if (!asStandard) {
        ResetLayout(given, TRUE);
        return;
    }
    // This window is not laid out here: the new standard is announced by a notice, and
    // DoSpecialFunction answers it by taking up TLStandardLayout.
    MakeStandardLayout(given, TLStandardLayout, NoticeTeamStandardLayout);
}

LOGICAL TeamList::DoChangeLayout() {
    long edited[LayoutWords];
    // The dialog works on a copy, so cancelling leaves the layout in use untouched.
    std::copy(std::begin(layout), std::end(layout), edited);
    InfoLayoutDialogClass dialog(edited, TeamStyleWork, "Team Window Layout");
    if (!dialog.Process()) return FALSE;
    HandleNewFormat(edited, dialog.MakeStandard());
    return TRUE;
}

void TeamList::GetDimensions(long& rows, long& cols) {
    rows = Count();
    cols = fieldCount;
}

CONTENTFLAG TeamList::Content(long row, long col, char* text, CELLFORMAT& f) {
    f.spanEnd = SpanOwnColumn;
    f.justification = JustifyLeft;
    f.selected = IsSelected(row);
    CopyBounded(text, TableTextSize, TeamFieldText(RowTeam(row), FieldOf(col)).c_str());
    return CellData;
}

double TeamList::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    long field = FieldOf(col);
    CopyBounded(text, TableTextSize, field >= 0 ? TeamColumn(field).heading : "");
    return field >= 0 ? HColumnWidth(col) : 0;
}

double TeamList::HColumnWidth(long col) {
    long field = FieldOf(col);
    if (field < 0) return 0;
    const TEAMCOLUMN& column = TeamColumn(field);
    // A width is kept only once there is a line height. Before that it is worked out afresh at
    // each call, so that an early measure does not stick.
    if (columnWidths[col] <= 0 && LineHeight() > 0)
        columnWidths[col] = ComputeFieldWidth(column.width, column.letter);
    return columnWidths[col] > 0 ? columnWidths[col] : ComputeFieldWidth(column.width, column.letter);
}

// ---------------------------------------------------------------- export and printing

void TeamList::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    long field = FieldOf(col);
    const TEAMCOLUMN& column = TeamColumn(field);
    CopyBounded(text, ExportTextSize, field >= 0 ? column.heading : "");
    f.width = field >= 0 ? column.width : 0;
    f.widthChar = column.letter;
}

void TeamList::ExportCellContents(long row, long col, char* text, double& value, TEXPORTFIELD& kind,
                                  CELLFORMAT& f) {
    // Content fills a buffer of TableTextSize, while the caller's holds ExportTextSize, so the
    // cell is made in a buffer of its own and then copied within the caller's bound.
    char cell[TableTextSize];
    Content(row, col, cell, f);
    CopyBounded(text, ExportTextSize, cell);
    value = 0;
    kind = ExportText;
}

LOGICAL TeamList::GetPrinterText(long row, long col, char* text, CELLFORMAT& f) {
    if (col >= fieldCount) return FALSE;
    // Called for the width and width letter it puts in the format; the heading it leaves in text
    // is overwritten by the cell below. Content then sets the span, justification and selection in
    // the same format.
    ExportColumnHeader(col, text, f);
    char cell[TableTextSize];
    Content(row, col, cell, f);
    CopyBounded(text, ExportTextSize, cell);
    return TRUE;
}

void TeamList::GetPrintTitle(char* out) {
    char heading[WindowTitleSize];
    GetTitle(heading);
    CopyBounded(out, ExportTextSize, (std::string("Team List: ") + heading).c_str());
}

void TeamList::GetPrintMessage(char* text) {
    CopyBounded(text, ExportTextSize, "Team List");
}

// ---------------------------------------------------------------- the document

void TeamList::FinalPrep() {
    // The layout is set without a redraw, before the base class prepares the window, so that
    // columns exist by then. The rows wait for the first idle notice, through rebuildPending.
    ResetLayout(TLStandardLayout, FALSE);
    EHybridDocument::FinalPrep();
    rebuildPending = TRUE;
}

void TeamList::OnActivation() {
    CurrentTeamList = this;
    EHybridDocument::OnActivation();
}

void TeamList::AdjustSpecialMenus() {
    // Set here as well as on activation, so the current team window is this one whenever its menus
    // are prepared.
    CurrentTeamList = this;
    EDocument::AdjustSpecialMenus();
    for (long code : {CmdAddTeam, CmdImportTeams, CmdSave, CmdSaveAs, CmdChangeLayout})
        PairingsAppl::Offer(code, TRUE);
    SetMenuItemTitle(CmdSave, "Save Team List");
    SetMenuItemTitle(CmdSaveAs, "Save Team List As...");
    for (long code : {CmdFind, CmdFindNext, CmdReplace})
        PairingsAppl::Offer(code, FALSE);
    // Common changes act on the selected rows, so the command needs at least one;
    // NotifyOfSelectionStatus marks the menus changed to keep this up to date.
    PairingsAppl::Offer(CmdCommonEdit, Selected() > 0 ? TRUE : FALSE);
}

void TeamList::AdjustStandardMenus() {
    EHybridDocument::AdjustStandardMenus();
    SetMenuItemTitle(CmdExport, "Export...");
    for (long code : {CmdSelectAll, CmdPrint, CmdSaveAs, CmdSave, CmdExport, CmdFind})
        SetMenuItemEnabled(code, TRUE);
    SetMenuItemEnabled(CmdFindNext, foundRow >= 0 ? TRUE : FALSE);
}

LOGICAL TeamList::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoSelectAll();
        break;
    case 2:
        DoPrint();
        break;
    case 5:
        DoChangeLayout();
        break;
    default:
        break;
    }
    return TRUE;
}

LOGICAL TeamList::ToolbarSpecs(const TOOLBARITEM** tools, const char** name) {
    *tools = TeamTools;
    *name = "ZLVTeamListDoc";
    return TRUE;
}

LOGICAL TeamList::HelpIDs(long& id, const char*& anchor) {
    id = 140;
    anchor = "teamwindows";
    return TRUE;
}

void TeamList::DoSpecialFunction(long code, void* data) {
    if (code == NoticeTeamStandardLayout) {
        ResetLayout(TLStandardLayout, TRUE);
        return;
    }
    if (code == NoticeIdle && rebuildPending) {
        // The flag is cleared before the rebuild, so the work is done once and later idle notices
        // go on to the base class.
        rebuildPending = FALSE;
        CleanUp();
        return;
    }
    EHybridDocument::DoSpecialFunction(code, data);
}

void TeamList::NotifyOfSelectionStatus() {
    EHybridDocument::NotifyOfSelectionStatus();
    SetMenusChanged(TRUE);
}

LOGICAL TeamList::CopyTeams(LOGICAL cutting) {
    std::string why;
    // The scrap is filled first, and the clipboard is touched only when that succeeded. DoCut
    // relies on the FALSE given here to keep the teams in the list.
    if (!CopyToScrap(why)) {
        ShowScrapFailure(why, cutting);
        return FALSE;
    }
    DoCopyToClip();
    return TRUE;
}

void TeamList::DoCopy() {
    CopyTeams(FALSE);
}

// Teams leave the list only when the scrap holds them all.
void TeamList::DoCut() {
    if (CopyTeams(TRUE)) DoClear();
}

void TeamList::DoPaste() {
    // The records base does the work and CleanUp then rebuilds the rows from the changed masters;
    // clearing, undo and redo follow the same order.
    EMasterFileDocument::DoPaste();
    CleanUp();
}

void TeamList::DoClear() {
    EMasterFileDocument::DoClear();
    CleanUp();
}

void TeamList::DoUndo() {
    EMasterFileDocument::DoUndo();
    CleanUp();
}

void TeamList::DoRedo() {
    EMasterFileDocument::DoRedo();
    CleanUp();
}
