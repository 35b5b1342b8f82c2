// The player list: a window over one or more sections of a tournament, one row per
// player or team in the columns of a column layout, sorted and filtered by the layout's
// settings words. It is a child of its tournament, rebuilds itself at the idle notice
// after a change notice said that what it shows is stale, and carries the director's
// commands on the chosen rows: check-in, byes, results and edits by double click,
// standings, forfeits, re-entries, common edits, layouts, drags and the clipboard.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "windows/ColumnLayouts.h"
#include "documents/ETextDocument.h"
#include "windows/GenericPlayerList.h"
#include "documents/MasterRecords.h"
#include "model/SectionIDList.h"
#include "model/Tournament.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayerList;

// The player list last activated (none when it closed).
extern PlayerList* CurrentPlayerList;
// The player list whose row numbers stand in the players' sequence field, which the
// round columns show as opponents' numbers.
extern PlayerList* LabelPlayerList;

// The toolbar of the player lists.
extern const TOOLBARITEM PlayerTools[];

// Sort codes of the settings words, show filters and a few field ids.
enum PLAYERSORTS {
    SortByName = 0,
    SortByTeam = 1,
    SortByPairing = 2,
    SortByPoints = 3,
    SortByGroup = 4,
    SortByRating = 5,
    SortByLocalRating = 6,
    SortBySpecial = 7,
    SortByStandings = 8,
    SortBySection = 9,
    SortByID = 10,
    SortByState = 11,
    SortByType = 12,
    SortByTitle = 13,
    SortByExpiration = 14,
    SortBySigma = 15,
    SortByClub = 16,
    SortByLocalOnly = 17,
};
inline constexpr long PlayerSortCount = 18;
inline constexpr long PlayerShowCount = 7;
inline constexpr long PlayerFieldPostRate = 25;
inline constexpr long PlayerFieldPerfRate = 26;
// No round column in the layout.
inline constexpr long NoRoundColumn = 32000;

inline constexpr const char* SelectSectionsText = "Select section(s) first";

class PlayerList : public GenericPlayerList, public EMasterSelect, public SectionIDList {
  public:
    // The sort context of FormIndex: the records of the masters, read once.
    struct SORTCONTEXT;

    explicit PlayerList(Tournament* tournament);
    ~PlayerList() override;
    PlayerList(const PlayerList&) = delete;
    PlayerList& operator=(const PlayerList&) = delete;

    // Every player list of the tournament forgets it (it is going away).
    static void TournamentClosing(Tournament* tournament);

    Tournament* TheTournament() const { return tournament; }

    // The order of two players by one sort code (the master window's keys included);
    // context only for a list of team members.
    static int SortOrder(long code, const INDIVIDUAL& a, const INDIVIDUAL& b, LOGICAL membersMode,
                         SORTCONTEXT* context);

    // ---- layout
    // Installs a layout: made sound first (known field ids, each once, the rounds last,
    // at most 36 columns, settings words within their codes); with refresh the rows are
    // built again and everything redrawn.
    void ResetLayout(const long* layout, LOGICAL refresh);
    const long* Layout() const { return layout; }
    long FieldCount() const { return fieldCount; }
    long FirstRoundColumn() const { return firstRoundColumn; }
    long PrimarySort() const { return primarySort; }
    long SecondarySort() const { return secondarySort; }
    long ShowFilter() const { return showFilter; }
    // The layout dialog on the window's layout; TRUE when accepted.
    LOGICAL DoChangeLayout() override;
    // Installs the layout on this window, or makes it every player list's standard.
    void HandleNewFormat(const long* newLayout, LOGICAL makeStandard);

    // ---- the grid
    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;
    void DoDoubleClick(long row, long col) override;

    // ---- the rows
    void FormIndex() override;
    LOGICAL ListFilter(long master) override;
    void* GetMember(long key) override;
    void ResetAfterUpdate() override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    // The player record number of a row; -1 outside the rows.
    long RowPlayer(long row);
    // The row showing the player record; -1 when none does.
    long PlayerRow(long player);
    // The player records of the chosen rows, in row order.
    std::vector<long> SelectedPlayers();
    // The chosen rows' players when rows are chosen and "Selected Players Only?" is
    // answered Yes; else every row's.
    std::vector<long> ChosenOrAllPlayers();
    LOGICAL CheckInclusion(const INDIVIDUAL& player) const;

    // ---- filling
    void Regenerate();
    void ExtractList(short section);
    void ExtractTeamMembers(short section);
    // The players to print team rosters of, in display order (with oneTeam only those of
    // the searched team), each given its list position as working index; sorted by team,
    // then section. The number of players.
    long ExtractIndivTeamRosters(LOGICAL oneTeam, std::vector<EXTRACTINFO>& list);
    // The team rosters of the window's players, after the roster dialog.
    void PrintIndivTeamRoster();
    void BuildTitle();
    void FinishLayout(const char* heading);
    void SubstituteSequenceNumbers();
    void DoRefresh() { Regenerate(); }
    void SetTeamMembersMode(LOGICAL on) { teamMembersMode = on; }
    LOGICAL TeamMembersMode() const { return teamMembersMode; }
    LOGICAL MultiGameList() const { return multiGameList; }
    LOGICAL IsStale() const { return stale; }
    LOGICAL NeedsResort() const { return needsResort; }
    void SetStale() { stale = TRUE; }
    const char* BaseTitle() const { return baseTitle; }

    // ---- the document
    void FinalPrep() override;
    void OnActivation() override;
    void DoSpecialFunction(long code, void* data) override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    void DoUndo() override;
    void DoRedo() override;
    LOGICAL CanUndo() override;
    LOGICAL CanRedo() override;
    LOGICAL GetUndoCode(char* name) override;
    LOGICAL GetRedoCode(char* name) override;
    void DoProperties() override;
    LOGICAL HelpIDs(long& id, const char*& anchor) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** table, const char** name) override;
    LOGICAL DoToolBar(long code) override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    void AdjustStandardMenus() override;
    void AdjustSpecialMenus() override;
    void NotifyOfSelectionStatus() override;

    // ---- find
    void DoFind() override;
    void DoFindNext() override;
    LOGICAL CanFindNext() const { return foundRow >= 0 ? TRUE : FALSE; }
    // The row of this list's last successful find; -1 none.
    long FoundRow() const { return foundRow; }
    // The first row from row from on whose player's name holds the find text, ignoring
    // case; the focus goes there. -1 when none.
    long LocateString(long from);
    long ColumnForCellType(long field) const;

    // ---- printing and export
    void GetPrintMessage(char* out) override;
    LOGICAL GetPrinterText(long row, long col, char* text, CELLFORMAT& f) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    long ExportCountFields(LOGICAL selectedOnly) override;
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL DoExport() override;

    // ---- commands on the chosen rows (PlayerListCommands.cpp)
    void UpdateStatus(short wanted);
    void EnterByes();
    LOGICAL EnterByes(INDIVIDUAL* player);
    void ListGames();
    void ShowMembers();
    void ChangeStandings();
    void CleanUpForfeits();
    void UpdateUSCFExpiration() override;
    // Ratings, expiry and state of the chosen rows' players from the rating supplement;
    // those it does not update are named at the end.
    void UpdateFromUSCFDatabase() override;
    void UpdateFromUSCFWebSite() override;
    void DoChangeCase() override;
    void DoCommonEdit() override;
    // The re-entry commands (ReentryDialogs.cpp).
    void ProcessReentries();
    void ProcessHousePlayers();
    void ChooseReentry();
    // Whether the command of a code applies to this window now.
    LOGICAL CommandApplies(long code);

    // ---- the master file (MasterCoordination.cpp)
    // Narrows the rows to the players whose closest member in the current master file is
    // only a weak match, and from then on the master window follows the focus. Building
    // the rows again ends it, as it numbers them anew.
    void CoordinateWithMaster();
    // Each listed player with a close match in the master file takes its ratings, and its
    // ID, team and prize group where the player has none; one undoable operation.
    void UpdateFromMaster();
    LOGICAL OnFocusChange(long row, long col, LOGICAL force) override;

    // ---- drags and the clipboard (PlayerListDrops.cpp)
    LOGICAL CanAcceptDropFrom(long kind, void* sourceView) override;
    LOGICAL IsValidDrop(long kind, void* sourceView, EPOINT point) override;
    void ShowDragTarget(EPOINT* point, EPOINT* oldPoint) override;
    LOGICAL TakeDropMessageInit(long kind) override;
    LOGICAL TakeDropMessage(long kind, EPOINT point, void* payload) override;
    LOGICAL TakeDropMessageDone(long kind, void* data) override;
    LOGICAL GetDropMessageInit(long& kind, void*& data) override;
    LOGICAL GetDropMessage(long& kind, void*& data, void*& item) override;
    LOGICAL DragDropHandshake(long code, void* argument) override;
    void MakeEditList();
    void DoCopy() override;
    void DoCut() override;
    void DoClear() override;
    void DoPaste() override;
    LOGICAL CanPaste() override;

  private:
    static int RowCompare(void* a, void* b, void* context);
    long FieldOfColumn(long col) const;
    void CellOf(long row, long col, char* text, double& number, JSTATE& j, TEXPORTFIELD& kind);
    long RowAt(EPOINT windowPoint);
    void Resort();
    // Runs a rebuild of the rows, keeping the chosen players chosen, the focus on its
    // player and the rows scrolled as they were.
    void KeepView(const std::function<void()>& rebuild);
    void AssignMissingNumbers(short section);
    void HandleTournamentNotice(long code, const TOURNEYNOTICE& notice);
    LOGICAL SortUses(long code) const { return primarySort == code || secondarySort == code; }
    LOGICAL ListsSection(short section) const;
    void TakeNewPlayer(long kind, const void* payload, EPOINT point, short section);
    // Pastes a table of players from the clipboard into the only section; FALSE when
    // the clipboard holds no table of players.
    LOGICAL PastePlayerTable(short section);

    Tournament* tournament;
    long layout[LayoutWords] = {};
    double columnWidths[LayoutWords] = {};
    long fieldCount = 0;
    long primarySort = 0;
    long secondarySort = 0;
    long showFilter = 0;
    long firstRoundColumn = NoRoundColumn;
    LOGICAL needsRatings = FALSE;
    LOGICAL needsResort = FALSE;
    LOGICAL stale = FALSE;
    LOGICAL teamMembersMode = FALSE;
    LOGICAL multiGameList = FALSE;
    char baseTitle[84] = {};
    INDIVIDUAL member{}; // GetMember's copy
    long foundRow = -1;  // see FoundRow

    // Drop state (a target) and the cursor of a drag (a source).
    LOGICAL dropSameTournament = FALSE;
    long dropTeam = -1;
    std::vector<BOARDORDER> dropRoster;
    LOGICAL collectingRoster = FALSE;
    std::optional<UndoOperation> dropOperation; // from the drop's first step to its last
    struct DRAGCURSOR {
        long row = 0;
        long member = -1;
    } dragCursor;
    INDIVIDUAL dropBuffer{};

    // The check against the master file, by master index as the rows stood then: whether
    // the closest member is a weak match, and which member it is.
    struct COORDINATION {
        std::vector<LOGICAL> weakMatch;
        std::vector<long> masterMatch;
    };
    std::optional<COORDINATION> coordination;
};

// Opens player windows for the selected sections of the sections window: one per
// section, or one for all; in the named style when there is one.
void ListPlayers(Tournament& t, LOGICAL oneWindowPerSection, const char* style);
