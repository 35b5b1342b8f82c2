// The data window: opening and saving its file, its roles, its menus, and the points
// of a player list added up in it.
#include "windows/ZelvoData.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EDialog.h"
#include "shell/EPopupMenu.h"
#include "shell/MenuItems.h"
#include "windows/LastAnswers.h"
#include "windows/PairingsAppl.h"
#include "model/PlayerFields.h"
#include "model/PlayerIdentity.h"
#include "windows/PlayerList.h"
#include "model/PlayerSorters.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstring>
#include <string>

// Shows an imported table in a window, saves it back to its own file and adds tournament points to
// its rows. Both ways of opening end in FinishOpen, which sets the path, kind, headings and file
// stamp that saving relies on. These four pointers are shared by the whole application and own
// nothing, so a window that closes must clear the ones that name it. Adding points joins three of
// the windows: the current player list gives players and scores, this table takes the sums, and
// the look-up window, if there is one, turns scores into points.
ZelvoData* CurrentData = nullptr;
ZelvoData* CurrentLookup = nullptr;
ZelvoData* CurrentPrize = nullptr;
ZelvoData* CurrentEMails = nullptr;

// The numbers are the codes that DoToolBar switches on, so a button and its case must change
// together. The row with null names ends the table.
const TOOLBARITEM DataTools[] = {
    {"Save", nullptr, 1, ToolbarActive},
    {"Print", nullptr, 2, ToolbarActive},
    {"SelectAll", nullptr, 3, ToolbarActive},
    {"Copy", nullptr, 4, ToolbarActive},
    {"Export", nullptr, 5, ToolbarActive},
    {"ChangeLayout", nullptr, 6, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

namespace {

constexpr long DataHelpID = 160;
constexpr const char* DataHelpAnchor = "datawindow";
constexpr const char* DataKind = "Data File";
constexpr const char* NameHeader = "Name";
constexpr const char* PointsHeader = "Pts";
constexpr const char* IDHeader = "ID";
constexpr const char* ValueHeader = "Value";
// Kinds a recent file reopens as a data window.
constexpr long RecentDataKinds[] = {125, 126, 127};

// "UpdateDBDialog": the update code the look-up rows are chosen by.
class UpdateDBDialogClass : public EDialog {
  public:
    static constexpr long CodeItem = UpdateDBCodeItem;
    UpdateDBDialogClass() : EDialog("UpdateDBDialog", 4) {}
    void Initialize() override {
        SetText(CodeItem, LastAnswers().updateCode);
        SetFocus(CodeItem);
        // The whole remembered code is selected, so typing replaces it and accepting at once keeps
        // it.
        SelectItemText(CodeItem, 0, static_cast<long>(std::strlen(LastAnswers().updateCode)));
    }
    void OnAcceptance() override {
        std::string code = ItemText(CodeItem);
        CopyBounded(LastAnswers().updateCode, sizeof LastAnswers().updateCode, code.c_str());
    }
    // No help page for it.
    long HelpIDs(long& number, const char*& anchor) override {
        number = 9999;
        anchor = nullptr;
        return 0;
    }
};

LOGICAL GetUpdateDBInfo() {
    UpdateDBDialogClass dialog;
    return dialog.Process() ? TRUE : FALSE;
}

// Text and other cells count as 0; a caller that must tell a real 0 from no number asks IsNumber
// first.
double NumberOf(const SPRDCELL& cell) {
    if (cell.type == SprdInteger) return static_cast<double>(cell.value.integer);
    if (cell.type == SprdReal) return cell.value.real;
    return 0;
}

LOGICAL IsNumber(const SPRDCELL& cell) {
    return cell.type == SprdInteger || cell.type == SprdReal ? TRUE : FALSE;
}

// The points a look-up table gives for a score: the "Value" of the first row whose "ID"
// is the update code and whose "Pts" is the score; 0 when none is.
double LookedUpPoints(const SPREADREPORT& table, double score) {
    long id = table.FindMatchingColumn(IDHeader), pts = table.FindMatchingColumn(PointsHeader),
         value = table.FindMatchingColumn(ValueHeader);
    // Without all three headings no row can be looked up, and every score is worth 0.
    if (id < 0 || pts < 0 || value < 0) return 0;
    long rows = 0, cols = 0;
    table.GetContentBounds(rows, cols);
    for (long r = 0; r < rows; ++r) {
        SPRDCELL code, points, worth;
        // The code is compared byte for byte, so upper and lower case differ here. Rows whose code
        // cell is missing or not text are passed over.
        if (!table.RetrieveCell(r, id, &code) || code.type != SprdText ||
            std::strcmp(code.value.text, LastAnswers().updateCode))
            continue;
        // Exact comparison of doubles works here because scores come in halves, which binary
        // stores exactly: a half-point score of 9 arrives as 4.5 and equals a cell of 4.5.
        if (!table.RetrieveCell(r, pts, &points) || !IsNumber(points) || NumberOf(points) != score) continue;
        // The first matching row settles the result. If its value is not a number the answer is 0,
        // and later rows are not tried.
        return table.RetrieveCell(r, value, &worth) ? NumberOf(worth) : 0;
    }
    return 0;
}

// A cell of the table set as an export gives it: text, a whole number or a number.
void StoreExported(SPREADREPORT& table, long row, long col, const char* text, double number,
                   TEXPORTFIELD kind) {
    // The type of the last argument picks the ReplaceCell overload and so what is stored. A whole
    // number arrives as a double too and needs the cast to long, which drops any fraction.
    if (kind == ExportInteger)
        table.ReplaceCell(row, col, 0, static_cast<long>(number));
    else if (kind == ExportNumber)
        table.ReplaceCell(row, col, 0, number);
    else
        table.ReplaceCell(row, col, 0, text);
}

} // namespace

// The measure UpdateFields hands to FindClosestMatch, hence the untyped pointers. Both must point
// to null-terminated text; a null pointer is not allowed.
double NameDiffFnc(void* a, void* b) {
    // The comparison works on copies: the names stay as they are.
    std::string first = static_cast<const char*>(a), second = static_cast<const char*>(b);
    // The same text is the same name, also without a comma (the name comparison gives
    // a name without given names 0.7 against itself, which would never match).
    if (CaseIgnoreCompare(first.c_str(), second.c_str()) == 0) return 1.0;
    return PackedNameDiff(first.c_str(), second.c_str(), TRUE);
}

ZelvoData::ZelvoData() : ESpreadSheetDocument(DataDisplayOptions, DataDragOptions) {}

ZelvoData::~ZelvoData() {
    // However the window goes (closed, or taken down with the application), no role
    // may name it afterwards.
    ForgetRoles();
}

// One window can hold several roles at once, so each pointer is compared and the loop does not
// stop at the first hit.
void ZelvoData::ForgetRoles() {
    for (ZelvoData** role : {&CurrentLookup, &CurrentPrize, &CurrentEMails, &CurrentData})
        if (*role == this) *role = nullptr;
}

// ---------------------------------------------------------------- the file

LOGICAL ZelvoData::DoNew() {
    EWindow::SetTitle("Data", TRUE);
    // An empty path marks a window without a file; DoSave then turns to Save As.
    filePath[0] = 0;
    return TRUE;
}

LOGICAL ZelvoData::DoOpen() {
    // A failed or cancelled import returns before FinishOpen, so the path, kind and stamp stay
    // untouched.
    if (!DoImport()) return FALSE;
    FinishOpen(ImportKindSetting());
    return TRUE;
}

LOGICAL ZelvoData::OpenFromFile(const char* path, long kind) {
    // FinishOpen takes the window's path from LastFileName and not from a parameter, so it must be
    // set before the import.
    CopyBounded(LastFileName, sizeof LastFileName, path);
    if (!ImportFromFile(path, kind)) return FALSE;
    FinishOpen(kind);
    return TRUE;
}

// Runs only after a successful import and expects LastFileName to name the file just read.
void ZelvoData::FinishOpen(long kind) {
    formatKind = kind;
    CopyBounded(filePath, sizeof filePath, LastFileName);
    const char* slash = std::strrchr(filePath, '/');
    // Only the part after the last slash becomes the title: "/events/points.txt" shows as
    // "points.txt". A path without a slash is shown whole.
    EWindow::SetTitle(slash ? slash + 1 : filePath, TRUE);
    // UpdateFields, AddDataRecord and LookedUpPoints find their columns by heading, so the
    // headings must be made before any of them can work on the table.
    CreateHeaderFromContent();
    SetIncludeHeader(TRUE);
    // Numbers show (and are saved) as they were written, not with six decimals.
    FloatingFormatFigureCols(SprdFirstIndex, SprdLastIndex, 10);
    long rows = 0, cols = 0;
    GetContentBounds(rows, cols);
    for (long c = 0; c < cols; ++c)
        ColumnAutowidth(c);
    if (theAppl) theAppl->MRURegister(filePath, kind);
    // DoSave compares the file with this stamp to notice a change made by another program since
    // the reading.
    fileStamp = FileStampOf(filePath);
    TableChanged();
}

void ZelvoData::OnOpen() {
    if (theAppl) theAppl->MRURegisterFolderOf(LastFileName);
}

LOGICAL ZelvoData::DoSave() {
    if (!filePath[0]) return DoSaveAs();
    // The check comes before the export, since afterwards the other program's version would
    // already be overwritten. A refusal leaves the file, the stamp and the modified flag as they
    // are.
    if (!MayReplaceChangedFile(filePath, fileStamp)) return FALSE;
    if (!ExportToSelectedFile(filePath, formatKind, FALSE)) return FALSE;
    // The export has just changed the file. Without a new stamp the next save would take the
    // window's own writing for a change by another program.
    fileStamp = FileStampOf(filePath);
    modified = FALSE;
    return TRUE;
}

LOGICAL ZelvoData::DoSaveAs() {
    std::string written;
    LOGICAL done = Export("Save File As", &written);
    // Written over the window's own file, it is the program's own change, not another's;
    // a change another program made while the panel was open is still asked about.
    if (!written.empty() && SameFile(written, filePath)) fileStamp = FileStampOf(filePath);
    return done;
}

LOGICAL ZelvoData::IsCloseOK() {
    // Added points not yet saved: the framework asks to save them first.
    return IsCloseOKTest(modified);
}

void ZelvoData::OnClose() {
    // The roles are dropped on closing already, so that no command reaches this window between its
    // closing and its destruction.
    ForgetRoles();
    ESpreadSheetDocument::OnClose();
}

void ZelvoData::OnActivation() {
    // Later commands work on CurrentData, which therefore follows the window activated last.
    CurrentData = this;
    ESpreadSheetDocument::OnActivation();
}

void ZelvoData::DoProperties() {
    char title[WindowTitleSize];
    GetTitle(title);
    ShowProperties(title, DataKind, filePath);
}

// ---------------------------------------------------------------- menus and toolbar

LOGICAL ZelvoData::DoToolBar(long code) {
    switch (code) {
    case 1:
    case 5:
        DoExport();
        break;
    case 2:
        DoPrint();
        break;
    case 3:
        DoSelectAll();
        break;
    case 4:
        DoCopy();
        break;
    case 6:
        DoChangeLayout();
        break;
    default:
        break;
    }
    return TRUE;
}

LOGICAL ZelvoData::ToolbarSpecs(const TOOLBARITEM** items, const char** name) {
    *items = DataTools;
    *name = "StdData";
    return TRUE;
}

EPopupMenu* ZelvoData::DoContextualMenu(EPOINT) {
    // A new menu is made on each call and handed to the caller; the window keeps no pointer to it.
    auto* menu = new EPopupMenu;
    menu->AddItem("Copy", CmdCopy, TRUE);
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    menu->AddItem(nullptr, 0, FALSE);
    menu->AddItem("Print", CmdPrint, TRUE);
    menu->AddItem("Export", CmdExport, TRUE);
    menu->AddItem("Reformat", CmdChangeLayout, TRUE);
    return menu;
}

void ZelvoData::AdjustSpecialMenus() {
    CurrentData = this;
    // The base class sets its items first, so the choices below have the last word.
    ESpreadSheetDocument::AdjustSpecialMenus();
    PairingsAppl::Offer(CmdImportData, TRUE);
    // UpdateFields reads its players from CurrentPlayerList and does nothing without one.
    PairingsAppl::Offer(CmdAddPoints, CurrentPlayerList ? TRUE : FALSE);
    for (long code : {CmdUseAsLookup, CmdUseAsPrizes, CmdUseAsEMail, CmdSave, CmdSaveAs, CmdExport, CmdPrint,
                      CmdKeepOpen})
        PairingsAppl::Offer(code, TRUE);
    for (long code : {CmdFind, CmdFindNext, CmdReplace})
        PairingsAppl::Offer(code, FALSE);
    SetMenuItemTitle(CmdSave, "Save Data File");
    SetMenuItemTitle(CmdSaveAs, "Save Data File As...");
    SetMenuItemTitle(CmdExport, "Export...");
}

void ZelvoData::AdjustStandardMenus() {
    ESpreadSheetDocument::AdjustStandardMenus();
    SetMenuItemEnabled(CmdProperties, TRUE);
}

LOGICAL ZelvoData::HelpIDs(long& id, const char*& helpAnchor) {
    id = DataHelpID;
    helpAnchor = DataHelpAnchor;
    return TRUE;
}

// ---------------------------------------------------------------- points

long ZelvoData::AddDataRecord(long row) {
    // Used without a null test: UpdateFields, the caller, has already made sure that there is a
    // list.
    PlayerList* list = CurrentPlayerList;
    long rows = 0, cols = 0;
    GetContentBounds(rows, cols);
    // Rows count from 0, so the row count is also the index of the first free row: with 12 rows, 0
    // to 11, the new one is 12.
    long added = rows;
    // The player list's own cells under the headings both have.
    long fields = list->ExportCountFields(FALSE);
    for (long c = 0; c < fields; ++c) {
        char header[ExportTextSize] = "";
        CELLFORMAT f{};
        list->ExportColumnHeader(c, header, f);
        long col = FindMatchingColumn(header);
        // "Pts" is left out in both passes because this column holds the running sum. Copying the
        // player's score here would count it twice once UpdateFields adds the points.
        if (col < 0 || std::strcmp(header, PointsHeader) == 0) continue;
        char text[ExportTextSize] = "";
        double number = 0;
        TEXPORTFIELD kind = ExportText;
        list->ExportCellContents(row, c, text, number, kind, f);
        StoreExported(*this, added, col, text, number, kind);
    }
    // Then every heading that names a player field, from the player.
    INDIVIDUAL player;
    // If the player cannot be fetched, the row keeps just the cells copied from the list.
    if (list->TheTournament() && list->TheTournament()->GetIndividual(list->RowPlayer(row), &player)) {
        for (long col = 0; col < cols; ++col) {
            SPRDHEADER border;
            if (!RetrieveBorder(col, &border)) continue;
            long field = PlayerFieldLookup(border.label);
            // Where a heading is both a list column and a player field, this pass writes last and
            // its value stays.
            if (field < 0 || std::strcmp(border.label, PointsHeader) == 0) continue;
            char text[PlayerCellSize] = "";
            double number = 0;
            JSTATE justify = JustifyLeft;
            TEXPORTFIELD kind = ExportText;
            PlayerFieldSpecifics(field, row, text, number, justify, kind, &player, list->TheTournament());
            StoreExported(*this, added, col, text, number, kind);
        }
    }
    long pts = FindMatchingColumn(PointsHeader);
    // The sum starts at 0, so UpdateFields can add to a new row just as it does to an old one.
    if (pts >= 0) ReplaceCell(added, pts, 0, 0.0);
    return added;
}

// Each player is matched to a row by name, or gets a new row, and the points are then added to
// that row's "Pts". Nothing records which events were added already, so running it twice on the
// same list adds the points twice.
void ZelvoData::UpdateFields() {
    PlayerList* list = CurrentPlayerList;
    long nameCol = FindMatchingColumn(NameHeader), ptsCol = FindMatchingColumn(PointsHeader);
    if (!list || !list->TheTournament() || nameCol < 0 || ptsCol < 0) return;
    ZelvoData* lookup = CurrentLookup;
    // The update code is asked for only when a look-up table is in use. Cancelling ends the
    // command before any cell has changed.
    if (lookup && !GetUpdateDBInfo()) return;
    BeginWorking("Updating Data");
    long players = list->Count();
    BeginProgress(0, static_cast<double>(players));
    for (long row = 0; row < players; ++row) {
        AlterProgress(static_cast<double>(row));
        INDIVIDUAL player;
        if (!list->TheTournament()->GetIndividual(list->RowPlayer(row), &player)) continue;
        char name[sizeof player.base.name + 1];
        CopyBounded(name, sizeof name, player.base.name);
        double similarity = 0;
        long found = FindClosestMatch(nameCol, 0, name, NameDiffFnc, similarity);
        // Similarity decides in three bands. At 0.9 or more the row is taken without asking;
        // between 0.7 and 0.9 the person is asked; at 0.7 or less it is a different player. So
        // 0.95 is taken, 0.85 and 0.75 both ask, differing only in the flag given to YesNoBox, and
        // exactly 0.7 leads to a new row.
        if (found >= 0 && similarity > 0.7 && similarity < 0.9) {
            SPRDCELL cell;
            RetrieveCell(found, nameCol, &cell);
            char question[2 * SprdTextSize + 64];
            std::snprintf(question, sizeof question, SamePersonQuestion,
                          cell.type == SprdText ? cell.value.text : "", name);
            if (!YesNoBox(question, similarity > 0.8 ? TRUE : FALSE)) found = -1;
        } else if (similarity <= 0.7) {
            found = -1;
        }
        // Reached when nothing was found, the match was too weak or the answer was no. The new row
        // is in the table at once, so later players of the same run are compared with it too.
        if (found < 0) found = AddDataRecord(row);
        // Scores are kept in half points: 9 means 4.5. Without a look-up table 4.5 itself is
        // added; with one, the value listed for 4.5 under the update code.
        double points = lookup ? LookedUpPoints(*lookup, player.score / 2.0) : player.score / 2.0;
        SPRDCELL cell;
        // A numeric cell grows, for example from 12.5 by 4.5 to 17. Anything else in the cell,
        // text included, is replaced by the points.
        if (RetrieveCell(found, ptsCol, &cell) && IsNumber(cell))
            ReplaceCell(found, ptsCol, 0, NumberOf(cell) + points);
        else
            ReplaceCell(found, ptsCol, 0, points);
    }
    EndProgress();
    EndWorking();
    long rows = 0, cols = 0;
    GetContentBounds(rows, cols);
    FloatingFormatFigureCols(SprdFirstIndex, SprdLastIndex, 10);
    // New rows may have been appended, so the visible size and the column widths are set again
    // from the new bounds.
    SetViewableSize(rows, cols);
    for (long c = 0; c < cols; ++c)
        ColumnAutowidth(c);
    TableChanged();
    // Set after every completed run; it makes IsCloseOK ask before the window closes.
    modified = TRUE;
}

// ---------------------------------------------------------------- commands

void OpenDataWindow() {
    // Kept because the new window may make itself current while opening, and its removal then
    // leaves CurrentData null. Putting the old pointer back keeps the earlier window current after
    // a cancelled import.
    ZelvoData* previous = CurrentData;
    auto* window = new ZelvoData;
    if (!window->DoOpen()) {
        window->DoGoAway();
        CurrentData = previous;
        return;
    }
    window->Select();
}

LOGICAL OpenDataFile(const char* path, long kind) {
    LOGICAL ours = FALSE;
    for (long k : RecentDataKinds)
        if (k == kind) ours = TRUE;
    // The result tells whether the kind belongs here, not whether a window opened: an unreadable
    // file of such a kind still gives TRUE.
    if (!ours) return FALSE;
    // A recent file that cannot be read any more is passed over.
    if (FILE* file = FileOpen(path, FileModeBinary)) {
        // The file was opened only to see that it can be read; the import gets the path and not
        // this handle.
        std::fclose(file);
        auto* window = new ZelvoData;
        if (window->OpenFromFile(path, kind))
            window->Select();
        else
            window->DoGoAway();
    }
    return TRUE;
}
