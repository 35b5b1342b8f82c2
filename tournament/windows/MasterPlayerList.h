// The master player file window: the director's own file of players, kept between
// tournaments, shown as a player grid over a master file document of 256-byte records.
// Players are picked from it into tournaments, dropped into it from tournaments, and
// given local IDs. Every change is undone in the window's own undo list.
#pragma once

#include "documents/EMasterFileDocument.h"
#include "shell/EDialog.h"
#include "model/TourneyRecords.h"
#include "windows/ColumnLayouts.h"
#include "windows/GenericPlayerList.h"

#include <functional>
#include <optional>
#include <string>

class MasterPlayerList;
class ReportMaker;

// The master window last activated; none once it closed.
extern MasterPlayerList* CurrentMasterList;

inline constexpr long MasterRecordSize = 256;
inline constexpr long MasterKeptSize = 76;
inline constexpr char MasterSignature[] = "PLAYERXX";
inline constexpr const char* NotMasterFileText = "File is not a Zelvo Master File (PPL)";
// Broadcast when the standard layout of master windows changed.
inline constexpr long NoticeMasterStandardLayout = 529;

class MasterPlayerList : public GenericPlayerList, public EMasterFileDocument {
  public:
    MasterPlayerList();
    ~MasterPlayerList() override;
    MasterPlayerList(const MasterPlayerList&) = delete;
    MasterPlayerList& operator=(const MasterPlayerList&) = delete;

    // ---- files
    LOGICAL DoOpen() override;
    LOGICAL DoNew() override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    // Reads a master player file into the window; FALSE after an alert that says why when
    // it is none or cannot be read.
    LOGICAL OpenFromFile(const char* path);
    void OnOpen() override;
    void DoProperties() override;
    LOGICAL IsCloseOK() override { return EMasterFileDocument::IsCloseOK(); }
    LOGICAL HasBeenModified() override { return EMasterFileDocument::HasBeenModified(); }
    void SetModifiedFlag(LOGICAL flag) override { EMasterFileDocument::SetModifiedFlag(flag); }

    // ---- the record file
    void SetHeader(void* record) override;
    LOGICAL IsValidHeader(void* record) override;
    LOGICAL SetTrailer(void* record) override;
    ERandomAccess* ItsScrapFile(LOGICAL fresh) override;
    void DiscardScrap() override;
    // The same player: names equal and IDs that do not conflict.
    LOGICAL MembersMatch(void* a, void* b) override;
    // A record replacing a match keeps the stored ID when it has none of its own.
    void MergeMembers(long master, void* record) override;
    LOGICAL MatchKey(void* member, std::string& key) override;
    // The member most like the player (the first on ties) and its likeness; -1 and 0
    // when none is like it at all. Deleted members are no longer in the file.
    long ClosestMatch(const PLAYERBASEINFO& player, double& score);
    // The closest member when it is a close match; -1 otherwise.
    long LookForCloseMatch(const PLAYERBASEINFO& player);
    // The focus goes to the row showing the member, in the same column; FALSE when no row
    // shows it.
    LOGICAL MoveToMasterRecord(long master);
    // The kept part: the identity, its texts ended within their fields.
    void AbbreviateRecord(void* record) override;
    // The full record of a row; FALSE outside the rows or when it cannot be read.
    LOGICAL RowRecord(long row, PLAYERFILEINFO* record);

    // ---- layout and the grid
    void ResetLayout(const long* layout, LOGICAL refresh);
    void HandleNewFormat(const long* layout, LOGICAL makeStandard);
    LOGICAL DoChangeLayout() override;
    const long* Layout() const { return layout; }
    long PrimarySort() const { return primarySort; }
    long SecondarySort() const { return secondarySort; }
    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;
    void FormIndex() override;
    void ResetAfterUpdate() override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    // The first row whose sort text (team code by team, else the name) is not below
    // text, ignoring case; the rows must be in that order.
    long SearchRows(const char* text);

    // ---- find
    void DoFind() override;
    void DoFindNext() override;
    LOGICAL CanFindNext() const;
    long LocateString(long from);

    // ---- commands
    void FinalPrep() override;
    void OnActivation() override;
    void AdjustStandardMenus() override;
    void AdjustSpecialMenus() override;
    void NotifyOfSelectionStatus() override;
    void DoSpecialFunction(long code, void* data) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** table, const char** name) override;
    LOGICAL DoToolBar(long code) override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    LOGICAL HelpIDs(long& id, const char*& anchor) override;
    // Local IDs for the listed players who have none.
    void GenerateIDs();
    // Ratings and expiry of every row's member from the rating supplement.
    void UpdateFromUSCFDatabase() override;
    // Expiry and rating of the chosen rows' members from the federation's member pages.
    void UpdateFromUSCFWebSite() override;
    // Member IDs by close match in the supplement for the chosen rows that have none.
    void ScanForUSCFID() override;
    // The next school grade for the selected rows' members.
    void UpdateGrades();
    // The selected members' names in name case.
    void DoChangeCase() override;
    // One value set or cleared in every selected member, as one operation.
    void DoCommonEdit() override;
    // The full record of a master entry, and the record written back to it (-1: merged
    // into the member it matches, or added), its row drawn again; answers the entry, or
    // -1 for a record without a name, which is not written.
    LOGICAL MasterRecord(long master, PLAYERFILEINFO* record);
    long PutMasterRecord(long master, const PLAYERFILEINFO* record);
    // The selected members join the section selected in the current tournament, as one
    // operation of the tournament.
    void AddPlayersToSection();
    // Members entered one after another in the player dialog until Cancel, each merged
    // into a matching member or added, as one operation of the master file.
    void AddAPlayer();
    // Members read from a table file whose first row names the player fields, each
    // merged into the member it matches or added, as one operation of the master file;
    // the report to maker says what was added, left out, skipped and changed.
    void ImportData(ReportMaker& maker);
    // The row's member edited in the player dialog, as one operation; below the rows,
    // new members are added.
    void DoDoubleClick(long row, long col) override;
    // The records of a SwisSys club file, each merged into a matching member or added,
    // as the one operation "Conversion"; the report to maker says what was added and
    // which entries were skipped.
    void ImportSwisSys(ReportMaker& maker);

    // ---- the edit menu and undo, from the master file document
    // Copy and Cut: the chosen members to the scrap, then to the clipboard; TRUE when the
    // scrap holds them all, else the director is told and nothing was copied.
    LOGICAL CopyMembers(LOGICAL cutting);
    void DoCopy() override;
    void DoCut() override;
    void DoClear() override;
    void DoPaste() override;
    LOGICAL HaveScrap() override { return EMasterFileDocument::HaveScrap(); }
    LOGICAL CanPaste() override { return HaveScrap(); }
    void DoUndo() override { EMasterFileDocument::DoUndo(); }
    void DoRedo() override { EMasterFileDocument::DoRedo(); }
    LOGICAL CanUndo() override { return EMasterFileDocument::CanUndo(); }
    LOGICAL CanRedo() override { return EMasterFileDocument::CanRedo(); }
    LOGICAL GetUndoCode(char* name) override { return EMasterFileDocument::GetUndoCode(name); }
    LOGICAL GetRedoCode(char* name) override { return EMasterFileDocument::GetRedoCode(name); }
    void NoticeFromUndo() override { EMasterFileDocument::NoticeFromUndo(); }

    // ---- printing and export
    void GetPrintTitle(char* out) override;
    void GetPrintMessage(char* out) override;
    LOGICAL GetPrinterText(long row, long col, char* text, CELLFORMAT& f) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    long ExportCountFields(LOGICAL selectedOnly) override;
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL DoExport() override;

    // ---- drags
    LOGICAL CanAcceptDropFrom(long kind, void* sourceView) override;
    LOGICAL TakeDropMessageInit(long kind) override;
    LOGICAL TakeDropMessage(long kind, EPOINT point, void* payload) override;
    LOGICAL TakeDropMessageDone(long kind, void* data) override;
    LOGICAL GetDropMessageInit(long& kind, void*& data) override;
    LOGICAL GetDropMessage(long& kind, void*& data, void*& item) override;

  private:
    void CellOf(long row, long col, char* text, double& number, JSTATE& j, TEXPORTFIELD& kind);
    void TakeFile(const std::string& file);
    // Asks for a file of the master kind; FALSE when cancelled.
    LOGICAL AskPath(const char* prompt, int mode, std::string& chosen);
    void Rebuild();

    long layout[LayoutWords] = {};
    double columnWidths[LayoutWords] = {};
    long fieldCount = 0;
    long primarySort = 0;
    long secondarySort = 0;
    LOGICAL rebuildPending = FALSE;
    std::optional<UndoOperation> dropOperation;
    long namelessDrops = 0; // dropped players refused for want of a name
    long dragRow = 0;
    PLAYERFILEINFO dragRecord{};
    long foundRow = -1; // the row of this window's last successful find, -1 none
};

// How alike two members are, 0 to 1: the names' likeness, raised when both carry the
// same ID and halved when their IDs conflict.
double MemberCompare(const PLAYERBASEINFO& a, const PLAYERBASEINFO& b);
// Above this likeness a member is the same person; a closest member below it is only a
// weak match. A member exactly at it is neither.
inline constexpr double CloseMatchLevel = 0.85;
inline bool IsCloseMatch(double score) {
    return score > CloseMatchLevel;
}
inline bool IsWeakMatch(double score) {
    return score < CloseMatchLevel;
}

// The highest number of a local ID: seven digits after the letter.
inline constexpr long LocalIDLimit = 9999999;
inline constexpr const char* LocalIDsTooHighText = "The IDs would need more than seven digits";

// "GenerateIDDialog": the prefix letter (item 4) and the next number (item 6), for
// blanks players without an ID.
class IDGenerateDialogClass : public EDialog {
  public:
    IDGenerateDialogClass(char prefix, long next, long blanks);
    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;
    char Prefix() const { return prefix; }
    long Next() const { return next; }

  private:
    char prefix;
    long next;
    long needed;
};

// The prefix and the next number of local IDs: the letter of the last lettered ID in
// master order and one above the highest number after such a letter.
void ProposeLocalIDs(MasterPlayerList& window, char& prefix, long& next);

// A new master window started by start (New, Open, a file by name): shown and current
// when start answers TRUE; otherwise it goes and the current master window stays.
LOGICAL MakeMasterList(const std::function<LOGICAL(MasterPlayerList&)>& start);

// Rows of master indices in the master window's order: the primary key, the secondary
// key, then the name.
void SortMasterRows(MasterPlayerList& master, EList& rows, long primary, long secondary);
// In rows sorted so, the first whose team code (primary key by team) or name is not
// below text, ignoring case; the last row when all are below.
long SearchMasterRows(MasterPlayerList& master, EList& rows, long primary, const char* text);
