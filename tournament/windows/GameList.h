// The game list window: a child window of a tournament whose rows are its games (the
// pairings of one round of one or more sections, every round of a section, or the
// games of chosen players) and whose columns are game and player fields chosen by a
// layout. Results are entered and pairings corrected here; every change goes through
// the tournament's accessors inside a named undo operation of the tournament.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "windows/ColumnLayouts.h"
#include "documents/EPrinterJob.h"
#include "documents/ETwoDDisplayDocument.h"
#include "documents/MasterRecords.h"
#include "model/SectionIDList.h"
#include "model/Tournament.h"

#include <string>
#include <vector>

class GameList;

// The game list of the active window (or the last one active), none when none is open.
extern GameList* CurrentGameList;

// The toolbar of game lists.
extern const TOOLBARITEM GameTools[];

// What a game list shows of its rows.
enum GAMELISTFILTER : long { FilterAll = 0, FilterOpen = 1, FilterHighBoards = 2, FilterFIDE = 4 };

inline constexpr long GameListDragKind = 518;
inline constexpr long GameFieldCount = 26;

// One column a game list can show: its name in the layout dialog, header, width in
// characters of the reference character.
struct GAMEFIELD {
    const char* name;
    const char* header;
    long width;
    char reference;
};
extern const GAMEFIELD GameFields[GameFieldCount];
// The order in which the layout dialog offers the fields, ending with -1.
extern const long GameFieldOffer[GameFieldCount + 1];

inline constexpr const char* SelectSectionsForGamesText = "Select sections(s) first";
inline constexpr const char* PairedManuallyText = "Have you paired round %d of %s manually?";
inline constexpr const char* SwitchToExpandedText =
    "Can't enter results in this view.\nDo you want me to switch to expanded matches?";

class GameList : public EHybridDocument, public EMasterSelect {
  public:
    explicit GameList(Tournament* tournament);
    ~GameList() override;
    GameList(const GameList&) = delete;
    GameList& operator=(const GameList&) = delete;

    Tournament* Owner() const { return tournament; }

    // ---- the rows
    // Adds the games of a round (0 means 1) of a section; the section is recorded with
    // -round when it lists the current round.
    void ExtractList(short section, long round, LOGICAL currentRound, LOGICAL openOnly);
    // Adds every game of every round of the section.
    void ExtractAllGames(short section);
    // Adds the games of the player's rounds that are not listed yet.
    void ExtractList(short player);
    // One game; a multi-game match adds its games instead while matches are expanded.
    void AddGame(short game);
    // Empties the rows and extracts them again from what the window lists.
    void Regenerate();
    void SetFilter(long filter);
    // Flips the expanded view of multi-game matches; answers the new state.
    LOGICAL ToggleMultiGames();
    void ResetLayout(const long* layout, LOGICAL redraw);
    // With asStandard the layout becomes the standard game layout of every game list.
    void HandleNewFormat(const long* layout, LOGICAL asStandard);
    // "Games for %s" or "Players' Games" for a window of players' games.
    void BuildIndividualTitle();
    void ResetTitle();
    // The title of the pairings: the tournament's name (unless abbreviated), the
    // sections and the round.
    std::string GetTitleForPrinting(LOGICAL abbreviated);
    // Marks the window to be rebuilt at the next idle notice.
    void MarkStale() { stale = TRUE; }

    // The game of a shown row; -1 outside the rows.
    short RowGame(long row);
    // The shown row of a game; -1 when it is not shown.
    long GameRow(short game);
    // TRUE when player one is shown in the first-side columns of the game.
    LOGICAL ForPlayerOne(LOGICAL firstSide, const GAME& game);
    const long* Layout() const { return layout; }
    long Filter() const { return filter; }
    LOGICAL ExpandMatches() const { return expandMatches; }
    LOGICAL HasTeamMatch() const { return hasTeamMatch; }
    LOGICAL HasMultiGameMatch() const { return hasMultiGameMatch; }
    LOGICAL AllRounds() const { return allRounds; }
    LOGICAL SectionMode() const { return sectionMode; }
    const SectionIDList& Sections() const { return sections; }
    // The selected rows in order.
    std::vector<long> SelectedRows();

    // ---- editing (GameListEditing.cpp)
    // Quick entry of the typed result on the selected row.
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    // The arrows move the chosen game with the focus, so that its result can be typed
    // next; with Shift they extend the choice.
    void SpecialPreMove(long key, unsigned long modifiers) override;
    void SpecialPostMove(long key, unsigned long modifiers) override;
    long NavigatorSearch() override { return FocusRow(); }
    void EnterScores();
    // The result dialog for one row's game; FALSE when cancelled.
    LOGICAL EnterScore(long row);
    void DoDoubleClick(long row, long col) override;
    void ClearScores();
    void CorrectColors();
    LOGICAL CorrectColor(long row);
    void CorrectPairings();
    void SplitPairings();
    void MarkFIDERatable(LOGICAL flag);
    void DoClear() override;
    // Moves the games of the selected rows to other boards.
    void ChangeBoardNumber();
    // The result just stored at a row: the next row becomes the selected focus row.
    void MoveToNextRow(long row);

    // ---- dragging a player to another cell of the window (GameListDrags.cpp)
    void SendDragMessageInit(EPOINT press) override;
    LOGICAL GetDropMessageInit(long& kind, void*& data) override;
    LOGICAL GetDropMessage(long& kind, void*& data, void*& item) override;
    LOGICAL CanAcceptDropFrom(long kind, void* sourceView) override;
    LOGICAL IsValidDrop(long kind, void* sourceView, EPOINT point) override;
    void ShowDragTarget(EPOINT* point, EPOINT* oldPoint) override;
    LOGICAL TakeDropMessage(long kind, EPOINT point, void* payload) override;

    // ---- team scoresheets (TeamScoresheets.cpp)
    // The options dialog, then the sheets on the current printer.
    void PrintTeamScoresheets();
    // The sheets of every match, or of the chosen rows, as one document.
    LOGICAL TeamSheetPrinter();

    // ---- the grid
    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;

    // ---- the rows' masters
    void* GetMember(long key) override;
    LOGICAL MembersMatch(void* a, void* b) override;
    LOGICAL ListFilter(long master) override;
    void FormIndex() override;
    void ResetAfterUpdate() override;

    // ---- export
    long ExportCountFields(LOGICAL) override;
    long ExportCountRows(LOGICAL selectionOnly) override { return selectionOnly ? Selected() : Count(); }
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    LOGICAL ExportIncludeColumn(LOGICAL, long) override { return TRUE; }

    // ---- the document
    void FinalPrep() override;
    void OnActivation() override;
    LOGICAL DoToolBar(long code) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    void AdjustSpecialMenus() override;
    void AdjustStandardMenus() override;
    LOGICAL HelpIDs(long& id, const char*& anchor) override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    LOGICAL DoExport() override;
    // The layout dialog over this window's layout; TRUE when accepted.
    LOGICAL DoChangeLayout() override;
    void DoCopy() override { DoCopyToClip(); }
    void DoProperties() override;
    void DoUndo() override;
    void DoRedo() override;
    LOGICAL GetUndoCode(char* name) override;
    LOGICAL GetRedoCode(char* name) override;
    LOGICAL CanUndo() override;
    LOGICAL CanRedo() override;
    LOGICAL CanCopy() override { return Selected() > 0 ? TRUE : FALSE; }
    LOGICAL CanClear() override { return Selected() > 0 ? TRUE : FALSE; }
    // Games are not cut or pasted: they are made by pairing and removed by Clear.
    LOGICAL CanCut() override { return FALSE; }
    LOGICAL CanPaste() override { return FALSE; }
    void DoSpecialFunction(long code, void* data) override;

    // ---- printing (GameListPrinting.cpp)
    // The print options dialog, then the window's pairing lists, team pages and sheets.
    void DoPrint() override;
    // CmdPrintAllGameLists: every open game list window in one print operation.
    static void PrintAll();
    // The kinds of output the options ask for, in sheet order; FALSE when a document
    // did not start.
    LOGICAL PrintWindow();
    // kind 1 by name, 2 by team, 3 team pages, 4 club pages; minimum: the fewest lines
    // of a page.
    LOGICAL PrintGameList(long kind, long minimum);
    LOGICAL PrintPairingSheet();
    // One list line of a game line entry (a game, or its complement for the second
    // player), or one game of the sheet; FALSE when nothing is printed for it.
    LOGICAL FormatGameReport(long entry, LOGICAL sheet);
    LOGICAL SeveralSections() const { return severalSections; }

  private:
    friend class GameListTestAccess;
    // The row of the cell at a point of the view's events and its side: 0 White, 1 Black,
    // -1 another column; row -1 outside the rows.
    void CellSide(EPOINT eventPoint, long& row, long& side);
    EPOINT EventPoint(EPOINT windowPoint);
    // Whether the White (0) or Black (1) cell of a game shows its player one; a bye's
    // player one counts as White.
    LOGICAL CellIsPlayerOne(const GAME& g, long side);
    short CellPlayer(const GAME& g, long side);
    // The drop of the source cell on the target cell.
    void SwitchPlayers();
    // The field id of a column; -1 past the layout.
    long FieldOf(long col) const;
    std::string ScoreText(short number, const GAME& game, LOGICAL firstSide);
    std::string PlayerText(short number, const GAME& game, long field, LOGICAL firstSide);
    void Reorder();
    void RedrawGame(short game);
    // The record of a tournament notice when it is this window's tournament's.
    const TOURNEYNOTICE* OwnNotice(long code, void* data) const;
    void Idle();

    Tournament* tournament;
    SectionIDList sections; // section mode: (section, round); player mode: (player, 0)
    long filter = FilterAll;
    LOGICAL sectionMode = TRUE;
    LOGICAL openOnly = FALSE;
    LOGICAL gameChanged = FALSE;
    LOGICAL needsResort = FALSE;
    LOGICAL stale = FALSE;
    LOGICAL restoreFocus = FALSE;
    long focusRow = 0;
    LOGICAL hasTeamMatch = FALSE;
    LOGICAL hasMultiGameMatch = FALSE;
    LOGICAL expandMatches = FALSE;
    LOGICAL memberGames = FALSE;
    LOGICAL allRounds = FALSE;
    long gamesPerMatch = 1;
    long highBoards = 0;
    LOGICAL severalSections = FALSE;
    long layout[LayoutWords] = {};
    double columnWidths[GameFieldCount] = {};
    long memberKey = 0;          // what GetMember answers
    std::vector<long> gameLines; // the lines of the lists: a game or its complement
    std::string pageTitle;       // the second part of a printed list's header
    double ruleFrom = 0, ruleTo = 0;
    // The name cells of the print under way, in characters of 'o': wide enough for every
    // name whole.
    long sheetNameChars = 0, listNameChars = 0, listOpponentChars = 0;
    long dragSourceRow = -1, dragSourceSide = -1; // the cell a drag started from
    long dragTargetRow = -1, dragTargetSide = -1; // the cell under the drag
    LOGICAL dragMessageSent = FALSE;
    friend LOGICAL GameListHeader(long, char*, void*, PRINTDATE*, long);
    friend LOGICAL PairingSheetHeader(long, char*, void*, PRINTDATE*, long);
};

// The page headers of pairing lists and of pairing sheets.
LOGICAL GameListHeader(long page, char* buffer, void* data, PRINTDATE* date, long line);
LOGICAL PairingSheetHeader(long page, char* buffer, void* data, PRINTDATE* date, long line);

// The job that prints one game list window, or (none) the batch of every game list.
class GameListPrintController : public EPrinterJob {
  public:
    explicit GameListPrintController(GameList* list) : window(list) {}
    // The options dialog and the set-up; FALSE when cancelled.
    LOGICAL Initialize();
    LOGICAL Print() override;

  private:
    GameList* window;
};

// The commands that open game lists over the selected sections of a tournament.
// Lists a round of every selected section: each section's current round, or the round
// the round-to-list dialog asks once; one window per section or one for all.
void ListGames(Tournament& t, LOGICAL separate, LOGICAL currentRound);
// A window of every round of each selected section.
void ListGamesRR(Tournament& t);
// A window of the games of the players (record numbers), one row per game.
void ListPlayerGames(Tournament& t, const std::vector<long>& players);
// Replaces game by newGame (-1 removes it) in the round slots of its two players that
// hold it.
void ChangeGame(Tournament& t, short game, short newGame);
