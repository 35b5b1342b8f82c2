// The tournament document: its header and four record stores, the accessors that change
// them with undo records and change notices, the tournament file, templates and backup.
#pragma once

#include "documents/EList.h"
#include "base/EMemoryHandle.h"
#include "base/FileStamp.h"
#include "shell/EUndoDocument.h"
#include "shell/NoticeCodes.h"
#include "model/ReportBlock.h"
#include "model/TieBreakNames.h"
#include "model/TieBreakRows.h"
#include "model/TourneyRecords.h"
// Games, scores, rosters, the working set and player display (see the block at the end).
#include "model/ColorTable.h"
#include "model/GameCredit.h"
#include "model/NameModifiers.h"
#include "model/RatingOrder.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The fields of a new game for its section: split flag, FIDE flag and match style.
void InitializeGameFields(GAME* game, const SECTION* section, LOGICAL asMatch);

// Puts flags of PutIndividual (combined freely; the undo record follows the whole value).
inline constexpr long PutsQuiet = 1;
inline constexpr long PutsGames = 2;
inline constexpr long PutsSection = 4;
inline constexpr long PutsPairingNumber = 8;
inline constexpr long PutsInformation = 16;
inline constexpr long PutsStatus = 32;
inline constexpr long PutsStandings = 64;
inline constexpr long PutsNewRecord = 255;

// Kinds of game change.
enum GAMEPUTS {
    GamePutNew = 1,
    GamePutPairing = 2,
    GamePutGeneral = 3,
    GamePutBoard = 4,
    GamePutColor = 5,
    GamePutResult = 6
};
using SECTIONPUTS = long;

// Change notices sent by the tournament.
inline constexpr long NoticeSectionPlayers = 513;
inline constexpr long NoticePairingNumbers = 514;
inline constexpr long NoticePairings = 515;
inline constexpr long NoticeGame = 517;
inline constexpr long NoticeGamePairing = 518;
inline constexpr long NoticePlayer = 519;
inline constexpr long NoticePlayerGames = 520;
inline constexpr long NoticeUndoRedo = 522;
inline constexpr long NoticeBoard = 531;
inline constexpr long NoticeScores = 532;
inline constexpr long NoticeRatings = 534;

class Tournament;

// What a change notice points at: the tournament, then a section id, player or game
// number; notice 515 adds the round (-1 when several rounds changed).
struct TOURNEYNOTICE {
    Tournament* tournament;
    alignas(8) short value;
    long round;
};

inline constexpr long TournamentFileKind = 301;
inline constexpr long MasterFileKind = 302;
inline constexpr long TeamFileKind = 303;
inline constexpr long MaxStoreRecords = 32768; // record numbers are signed 16-bit
inline constexpr const char* BackupFileName = "ZelvoBak.$$$";
inline constexpr const char* UnableToWriteText = "Unable to write to disk";
inline constexpr const char* NotTournamentText = "File isn't ZELVO tournament";
inline constexpr const char* BlockHeaderText = "Disk Read Error or File not Zelvo .PTO";
inline constexpr const char* ReadErrorText = "Disk Read Error";
// The four blocks of a tournament file, in file order: the size of their records and
// what a refusal calls them.
struct FILEBLOCK {
    long recordSize;
    const char* records;
};
inline constexpr FILEBLOCK FileBlocks[4] = {{sizeof(SECTION), "section"},
                                            {sizeof(INDIVIDUAL), "player"},
                                            {sizeof(GAME), "game"},
                                            {sizeof(TEAMROSTER), "team roster"}};
inline constexpr short WorkingSectionID = -99;
inline constexpr short TitleOnlyHeader = -9998;

class Tournament : public EUndoDocument {
  public:
    Tournament();
    ~Tournament() override;
    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;

    // The header.
    const TOURNEYBASEINFO& BaseInfo() const { return info; }
    void SetBaseInfo(const TOURNEYBASEINFO& header) { info = header; }

    // The stores, for readers that need counts.
    long SectionCount() const { return sections->Count(); }
    long PlayerCount() const { return players->Count(); }
    long GameCount() const { return games->Count(); }
    long MemoCount() const { return memos->Count(); }
    const EMemoryHandle* SectionStore() const { return sections; }
    const EMemoryHandle* PlayerStore() const { return players; }
    const EMemoryHandle* GameStore() const { return games; }
    const EMemoryHandle* MemoStore() const { return memos; }

    // Sections.
    LOGICAL GetSection(long n, SECTION* out) const;
    LOGICAL PutSection(long n, const SECTION* in, SECTIONPUTS = 0);
    long NewSectionRecord(SECTION* in);

    // Players and teams. Addresses of stored records are not handed out: the stores
    // move when they grow, so records are always copied.
    INDIVIDUAL* GetIndividual(long n, INDIVIDUAL* out) const;
    const INDIVIDUAL* PutIndividual(long n, const INDIVIDUAL* in, long puts);
    // Records the player's score as it stands, with the points a pairing assumed for his
    // unfinished games: Redo of the pairing scores him from his games and then gives
    // this score back. Undo scores from the games alone.
    void RecordAssumedScore(short player);
    long NewIndivRecord();
    long AddAPlayer(INDIVIDUAL* in, LOGICAL reset);
    // The player count is the player store's count: a separate counter drifted on undo.
    long NumberOfPlayers() const { return players->Count(); }
    LOGICAL GetSectionForPlayer(short player, SECTION* out);
    void InitializeExtraFields(INDIVIDUAL* record) const { ::InitializeExtraFields(record); }

    // Games and matches.
    GAME* GetGame(short n, GAME* out) const;
    const GAME* PutGame(short n, const GAME* in, GAMEPUTS kind);
    long NewGameRecord();
    MATCH* GetMatchRecord(short n, MATCH* out) const;
    LOGICAL PutMatchRecord(short n, const MATCH* in);
    // Sets game n's result; a team match's boards then follow it (FixIndividualGames).
    void ResetResult(short n, short result);
    LOGICAL GetSectionForGame(short game, SECTION* out);

    // A game appended with the match records and individual games its section needs.
    long AddGameRecord(GAME* game, const SECTION* section, LOGICAL asMatch);

    // Memo records and rosters.
    long NewMemoRecord();
    LOGICAL GetTeamRoster(short n, TEAMROSTER* out) const;
    LOGICAL PutTeamRoster(short n, const TEAMROSTER* in);

    // Result texts of a game for one of its players (out: GameResultTextSize bytes).
    LOGICAL GameResultCode(short game, const INDIVIDUAL* player, char* out, int form) const;
    void GameWallChartEntry(short game, const INDIVIDUAL* player, char* out, int style) const;

    // Section look-ups over the live sections, in list order.
    long SectionRecordFromID(short id);
    LOGICAL GetSectionByID(short id, SECTION* out);
    short FindSectionTag(char tag);
    // The rating rules of the section (WorkingSectionID: the working one); the default
    // rules when there is no such section.
    RATINGRULES SectionRatingRules(short id);
    // The rating rules of the player's own section; a member held only by his roster
    // counts by his team's.
    RATINGRULES PlayerRatingRules(const INDIVIDUAL& player);
    void PairingChange(short section, long first, long second);
    char* GetSectionReportHeader(char* out, size_t size, short id);
    // The sections list: one line per live section, in the order of the sections
    // window, each line's value the section's record number, with the lines the
    // director selected there. Look-ups and section commands read it; it is rebuilt
    // when stale, the selection kept line by line.
    EList& SectionLines();
    // The record numbers of the lines in order.
    std::vector<long> SectionList();
    // The record numbers of the selected lines, in list order.
    std::vector<long> SelectedSectionRecords();
    // The section of the first selected line; FALSE when none is selected.
    LOGICAL SelectedSection(SECTION* out);
    // Rebuilds the list now (sorted unless the file's positions were broken) and
    // stores every section whose list position is not its line.
    void ResetSectionList();
    void ResetPositions();
    void MarkSectionListStale() { sectionListStale = TRUE; }
    LOGICAL SectionListStale() const { return sectionListStale; }
    LOGICAL PositionsNeedRenumbering() const { return renumberPositions; }
    void SetPositionsRenumbered() { renumberPositions = FALSE; }
    short WorkingSection() const { return workingSection; }
    void SetWorkingSection(short id) { workingSection = id; }
    short LastSectionFound() const { return lastSectionFound; }
    long NextSectionID() const { return nextSectionId; }
    // Comparison of two section record numbers (list position, then id), for sorting
    // the sections list; data is the tournament.
    static int SectionCompareFnc(void* a, void* b, void* data);

    // Undo replay.
    int ProcessUndo(long code, void* data, long length) override;
    int ProcessRedo(long code, void* data, long length) override;
    void NoticeFromUndo() override;
    void DoUndo() override;
    void DoRedo() override;

    // The modified mark and the backup.
    LOGICAL HasBeenModified() override { return modified; }
    void SetModifiedFlag(LOGICAL flag) override;
    LOGICAL BackupDue() const { return backupDue; }
    LOGICAL ChangedSinceBackup() const { return changedSinceBackup; }
    void SetBackupDue() { backupDue = TRUE; }
    void RegularBackup();
    void ClearBackup();
    // The program is being ended from outside: the backup file takes the most recently
    // changed of the tournaments with unsaved changes, so that the next start offers it.
    static void BackUpBeforeExit();
    static std::string BackupPath();

    // Sends a notice about this tournament with a section id, player or game number.
    void Announce(long code, short value) { Notice(code, value); }
    // Notices reach the tournament here (the document forwards its special functions).
    virtual void HandleNotice(long code, void* data);
    void DoSpecialFunction(long code, void* data) override;
    LOGICAL IsCloseOK() override { return IsCloseOKTest(HasBeenModified()); }
    // However the tournament goes, its windows (a game list kept open among them) go
    // first: none may read it afterwards.
    void OnClose() override;
    void DoGoAway() override;

    // The tournament file.
    const std::string& FileName() const { return fileName; }
    // A name given without reading the file: Save has nothing to compare it with.
    void SetFileName(const std::string& path) {
        fileName = path;
        fileStamp = {};
    }
    LOGICAL OpenFromPTOFile(FILE* file);
    // Reads the backup file into the tournament, which stays untitled.
    LOGICAL OpenFromBackup(FILE* file);
    // The readers of a tournament file refuse it with an alert whose first line says what
    // is wrong and whose second names the file (path) and the cause.
    // The header of a tournament file (left: the bytes left in the file, lowered by what
    // is read); FALSE after the alert when it is cut short.
    static LOGICAL GetBasicInfo(FILE* file, const char* path, long& left, TOURNEYBASEINFO* out);
    // Block number block (FileBlocks) of a tournament file as a new permanent store; none
    // after an alert. A block of another record size gives an empty store. Counts and
    // sizes are checked against left first; a block missing or cut short, or one whose
    // records are not as many as its count (none may follow in a template's player, game
    // and roster blocks), is refused.
    static EMemoryHandle* GetBlock(FILE* file, const char* path, long& left, int block);
    // Round counts lie within the twelve rounds a player record has room for; FALSE after
    // the alert when one does not.
    static LOGICAL SectionsSound(EMemoryHandle* sectionStore, const char* path);
    // A tournament file opened for reading; none, with FileErrorMsg set, for a folder, a
    // pipe, a device, a file the user may not read or one that does not open.
    static FILE* OpenForReading(const char* path);
    // The bytes of one block, as the file holds them.
    static void SaveBlock(std::string& out, const EMemoryHandle* store, LOGICAL asTemplate);
    // The bytes left in a file from its current position; -1 when it cannot be told.
    static long BytesLeft(FILE* file);
    LOGICAL OpenFromPath(const char* path);
    // Writes the tournament (or a template) through the checked save; FALSE with the
    // reason kept when anything failed, and then the target is as it was.
    LOGICAL SaveToPath(const char* path, LOGICAL asTemplate);
    const std::string& SaveFailure() const { return saveFailure; }
    // The file image of the tournament, and of any header and four stores.
    std::string FileImage(LOGICAL asTemplate) const;
    static std::string FileImageOf(const TOURNEYBASEINFO& info, const EMemoryHandle* sectionStore,
                                   const EMemoryHandle* playerStore, const EMemoryHandle* gameStore,
                                   const EMemoryHandle* memoStore, LOGICAL asTemplate);
    // Writes a file image through the checked save; FALSE with the reason in failure.
    static LOGICAL WriteImage(const char* path, const std::string& image, std::string& failure);
    // A failed save is told with the file it was meant for and why it failed.
    static void ShowSaveFailure(const std::string& path, const std::string& reason);
    // A failure with a file is told as its text, then the file and why, on a line of
    // their own.
    static void ShowFileFailure(const char* text, const std::string& path, const std::string& reason);
    // A file written on the user's request is tagged with its kind and entered in the
    // recent files.
    static void RememberFile(const std::string& path);
    LOGICAL DoOpen() override;
    // After a file was opened: its folder goes to the front of the recent folders.
    void OnOpen() override;
    // Save asks first when another program changed or replaced the file since it was
    // opened or saved; No keeps that file and saves nothing.
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    // Asks for a file of the kind, starting from the tournament's own; FALSE when cancelled.
    LOGICAL AskPath(const char* prompt, int mode, std::string& path, long kind = TournamentFileKind);
    // The XML export command.
    LOGICAL DoExport() override;
    // The store's new-tournament state: empty stores, no file name, modified, backup due.
    void NewTournament();

  protected:
    // Delivers a notice: through the application's document master when there is
    // one, else to every open tournament.
    virtual void SendNotice(long code, void* data);
    // The sections window redraws.
    virtual void SectionsChanged() {}

  private:
    static std::vector<Tournament*>& OpenTournaments();
    static unsigned long& ChangeClock();
    void CreateStores();
    void DestroyStores();
    static EMemoryHandle* MakeStore(long size, long step);
    long Append(EMemoryHandle* store, long undoCode, const char* what);
    void ReplaceImage(EMemoryHandle* store, long n, const RECORDIMAGE* image, size_t size, long undoCode);
    void Notice(long code, short value);
    void RebuildSectionList();
    LOGICAL WriteBackup();
    void ReleaseBackup();
    // Nothing is left unsaved: the mark goes, and the backup unless another needs it.
    void MarkSaved();
    LOGICAL RosterChainsSound(EMemoryHandle* playerStore, EMemoryHandle* memoStore, const char* path);
    void AfterRead(const char* path);
    // Reads the file at path; the tournament takes its name unless it is the backup.
    LOGICAL OpenFromStream(FILE* file, const char* path, LOGICAL named);
    void Replay(long code, const unsigned char* data, long length, LOGICAL undo);
    // Scores are working values that undo records nothing of: once the director's Undo or
    // Redo is replayed, the players whose games or game slots it brought back are scored
    // again, and Redo then gives back the scores a pairing assumed. The store's own
    // replay stays byte for byte.
    void ReplayRescored(LOGICAL forwards);
    void RescoreReplayed();
    LOGICAL PlaysReplayedGame(const INDIVIDUAL& player);

    TOURNEYBASEINFO info{};
    EMemoryHandle* sections = nullptr;
    EMemoryHandle* players = nullptr;
    EMemoryHandle* games = nullptr;
    EMemoryHandle* memos = nullptr;
    std::string fileName;
    FILESTAMP fileStamp; // the file as it was opened or last saved
    std::string saveFailure;
    EList sectionLines;
    long nextSectionId = 0; // above 32767 when every identifier has been handed out
    short workingSection = -1;
    short lastSectionFound = -1;
    LOGICAL sectionListStale = TRUE;
    LOGICAL positionsDue = FALSE; // rebuilt by a look-up: the positions wait for idle
    LOGICAL layingOut = FALSE;    // positions are being set to the lines they are on
    LOGICAL renumberPositions = FALSE;
    LOGICAL modified = FALSE;
    LOGICAL backupDue = FALSE;
    LOGICAL changedSinceBackup = FALSE;
    unsigned long changeStamp = 0;      // when it was last changed, for choosing a backup owner
    std::vector<short> replayedGames;   // game and match records the last replay wrote
    std::vector<short> replayedPlayers; // players whose game slots it wrote
    std::vector<std::pair<short, int16_t>> assumedScores; // scores Redo gives back after scoring

    // ------------------------------------------------------------------------------
    // Games, results and scores; player display; team rosters; the section working
    // set (defined in GameScoring.cpp, PlayerNames.cpp, TeamRosters.cpp, WorkingSet.cpp).
  public:
    // The credit of game n for one side; FALSE only for a multi-game match with an
    // unfinished game. A multi-game match's points and result are brought up to date.
    LOGICAL GameCredit(short n, LOGICAL side1, GAMECREDIT& out);
    // Stores game n (kind 3); a multi-game match passes the change to its games.
    void ReplaceGameRecord(short n, GAME* game, GAMEPUTS kind);
    // Copies a change of match n into its individual games (kinds 3 to 6).
    void UpdateMatchGames(GAME* match, short n, GAMEPUTS kind);
    short PullMatchGame(short matchGame, long i);
    // Game points of one side of a match (half points, weighted); played is not written.
    long GamePoints(short matchGame, LOGICAL side1, LOGICAL& played);
    void SetWeightTag(short sectionID);
    long BoardWeight(long board);
    // Game points of each side in a drawn match of the working section.
    long MaximumGamePoints();
    // The board and colour of the player's game in its section's last paired round, or
    // "None" (out: 12 bytes); the opponent there (out: FormattedIndividualSize bytes).
    void GetBoardAssignment(short player, char* out);
    void GetFormattedOpponent(short player, char* out);
    static NAMEMODIFIERS NameFieldModifiers(PAIRINGNAMEFORMAT format);

    // A player's name as shown everywhere, with its bracketed details, at most width
    // characters (out: FormattedIndividualSize bytes).
    char* FormatIndividual(const INDIVIDUAL* player, char* out, NAMEMODIFIERS modifiers, long width);
    // The name of the team record that the member's team link names (out: 30 bytes).
    void PlayersTeamName(const INDIVIDUAL* member, char* out);

    // Team rosters: members in board order in a chain of roster records.
    short TeamMemberRecord(const INDIVIDUAL* team, long n);
    long RosterCount(const INDIVIDUAL* team);
    long RosterPull(const INDIVIDUAL* team, BOARDORDER* out);
    LOGICAL RosterNeedsSort(const INDIVIDUAL* team);
    void RosterPut(INDIVIDUAL* team, const BOARDORDER* order, long n);
    // Members by rating, highest first, in the rules of the team's section.
    void RosterSort(BOARDORDER* order, long n, const RATINGRULES& rules);
    void RosterCopy(INDIVIDUAL* team, short roster);
    long ComputeRosterRating(const BOARDORDER* order, long n, long boards, const RATINGRULES& rules);
    void SetTeamRating(INDIVIDUAL* team, long boards);

    // The working set of one section: its players with scores and colour needs.
    long ExtractSection(short id, LOGICAL playedOnly, LOGICAL numberMissing);
    long HighestRoundDone(short id, long round);
    LOGICAL UpdateScoresAndColors(short id, long round);
    long ComputeScoresAndColors(INDIVIDUAL* player, long round, COLORNEEDS& need, long& streak,
                                double& balance, long skipRound);
    // The rounds paired in a section (all rounds when there is no such section).
    long RoundsPaired(short sectionID);
    // The player's game of a round as scores count it: a bye asked for in advance sits in
    // its slot from the start, but counts only once its round is among the paired ones.
    short CountedGame(const INDIVIDUAL& player, long round, long paired) const;
    // The player's score and colour need from his games of rounds 1 to round, as the
    // section counts them (written into the record given); answers his colour table row.
    COLORINFO ScorePlayer(INDIVIDUAL* player, long round, const SECTION& section);
    // A result changed: the score and colour need of the game's two players follow at
    // once (quietly, as every score computation writes them), and their sections hear.
    // A team match's members follow as well, each with his board game in the round's slot.
    void RescoreGame(short game);
    // The rounds paired in a section went from pairedBefore to pairedNow: the players
    // with a bye in the rounds between, which counts only in a paired round, are scored
    // again.
    void RescoreByes(short sectionID, long pairedBefore, long pairedNow);
    // A board game of a team match: its two members' slots of the round name it, and
    // their scores follow, as the team standings would make them.
    void RescoreBoardGame(short board);
    void AssignPairingNumbers(short id);
    LOGICAL VerifyPlayerList();
    void VerifyRatings(short id);
    // The working set in pairing order: rating in the rules given, then name.
    void SortPlayerList(const RATINGRULES& rules);
    long SectionPairCategory(short id);
    EXTRACTINFO* WorkingSet() const { return extractInfo; }
    long WorkingSetCount() const { return extractCount; }
    // The colour table row of a working-set position, as the last scoring wrote it;
    // none outside the table.
    const COLORINFO* ColorRow(long position) const;

  private:
    LOGICAL UpdateMultiGameSums(short n, const GAME& match, GAMECREDIT& side1, GAMECREDIT& side2);
    void ConvertToMatches(long n, INDIVIDUAL* player, long round, const SECTION& section);
    // The working set and its colour table belong to the tournament and live until the
    // next extraction, so a window that reads them later never reads released memory.
    std::vector<EXTRACTINFO> workingStore; // holds extractInfo
    EXTRACTINFO* extractInfo = nullptr;
    long extractCount = 0;
    std::vector<COLORINFO> colorTable;
    LOGICAL weightTag = FALSE; // board weights apply to the working section

    // ------------------------------------------------------------------------------
    // Sections added and players numbered (SectionOperations.cpp; the section commands
    // of the sections window are free functions there).
  public:
    // A new section from the record (its id given here), stored and added to the
    // list; its record number.
    long AppendSection(SECTION* s);
    // Pairing numbers 1 to n for the players in the order given.
    void NumberInOrder(const std::vector<long>& order);

    // ------------------------------------------------------------------------------
    // The cut list behind the player lists' clipboard commands (PlayerCutList.cpp): the
    // players cut or copied, each with the section it was in at the time. It lives as
    // long as the tournament and a paste leaves it as it is.
  public:
    struct CUTENTRY {
        short player;
        short section;
    };
    void PlayersCutInitialize() { cutList.clear(); }
    void PlayersCutAdd(short player, short section) { cutList.push_back(CUTENTRY{player, section}); }
    LOGICAL HavePlayersToPaste() const { return cutList.empty() ? FALSE : TRUE; }
    const std::vector<CUTENTRY>& CutList() const { return cutList; }
    // A paste moves entry i's player and notes the section he left.
    CUTENTRY& CutEntry(size_t i) { return cutList[i]; }

  private:
    std::vector<CUTENTRY> cutList;

    // ------------------------------------------------------------------------------
    // The report block and the rows of the last tie-break computation (ReportBlock.cpp;
    // the standings themselves are computed by the pairing and scoring code).
  public:
    // Brings the block up to one zero-filled entry per player record.
    void AdjustReportBlock();
    void ReportAddTieBreaks(short player, const REPORTBREAKS& breaks);
    void ReportGetTieBreaks(short player, REPORTBREAKS& breaks);
    void ReportAddRatings(short player, const REPORTRATINGS& ratings);
    void ReportGetRatings(short player, REPORTRATINGS& ratings);
    // The section's ratings in the block are new: the player lists show them.
    void RatingsChanged(short sectionID) { Notice(NoticeRatings, sectionID); }
    void ReportAddBoardPoints(short player, long points);
    void ReportGetBoardPoints(short player, long& points);

    TieBreakRows& TieBreaks() { return tieBreakRows; }
    const TieBreakRows& TieBreaks() const { return tieBreakRows; }

    // Team sections: board games made to agree with their match, and the second working
    // set of the teams' members with their board games, scores and board points
    // (TeamBoards.cpp).
    void FixIndividualGames(long matchGame, short result);
    void ExtractIndividualResults(long rounds);
    EXTRACTINFO* MemberSet() const { return memberSet; }
    long MemberSetCount() const { return memberCount; }

  private:
    EMemoryHandle* reportBlock = nullptr; // permanent, never saved
    TieBreakRows tieBreakRows;
    std::vector<EXTRACTINFO> memberStore; // holds memberSet
    EXTRACTINFO* memberSet = nullptr;
    long memberCount = 0;

    // ------------------------------------------------------------------------------
    // The pairing engine's state kept with the tournament (SectionPairing.cpp).
  public:
    // The alternating colour selector: 0 unset (the next draw is random), else its last
    // value, 1 or -1. Set for round 1 by the section's choice; not saved.
    long colorSwitch = 0;
};
