// Record accessors: undo records, modified mark and notices per puts value and game
// kind, refusals of record numbers outside a store, adding players, and undo/redo
// replaying to byte-identical stores.
#include "tournament/model/TournamentFixture.h"

#include "base/Errors.h"
#include "model/RatingOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

namespace {

using Sent = RecordingTournament::Sent;

// Two sections and one player in section 0 are the common starting point. The tables below write
// the player's number as a literal 0 in their expected notices, so he has to stay the first player
// added.
class TournamentAccessors : public testing::Test {
  protected:
    void SetUp() override {
        t.AddSection("Open");  // id 0
        t.AddSection("Under"); // id 1
        player = t.AddPlayer("Smith, Ann", 0);
        // Building the fixture goes through the same accessors as the tests. Mark and notices are
        // cleared last, so a test can compare the whole notice list and not just its tail.
        t.SetModifiedFlag(FALSE);
        t.notices.clear();
    }
    RecordingTournament t;
    // Until SetUp has run this is -1, a number that the accessors refuse as lying outside the
    // store.
    long player = -1;
};

// Each row runs twice, once inside an open operation and once with none. The mark and the notices
// must be the same both times; the undo record is what depends on the open operation.
TEST_F(TournamentAccessors, PutsValueChoosesUndoRecordMarkAndNotices) {
    // A notice is written as code, value and round. For the move from section 0 to 1, PutsSection
    // expects 519 for the player, then 513 for the section he left and 513 for the one he joined.
    // PutsNewRecord has no section to leave, so its list holds 513 for section 1 alone.
    struct Row {
        long puts;
        long undoCode;
        bool modified;
        std::vector<Sent> notices;
    } rows[] = {
        {PutsQuiet, 0, false, {}},
        {PutsGames, 7, true, {{520, 0, 0}}},
        {PutsSection, 6, true, {{519, 0, 0}, {513, 0, 0}, {513, 1, 0}}},
        {PutsPairingNumber, 8, true, {}},
        {PutsStatus, 9, true, {{519, 0, 0}}},
        {PutsQuiet | PutsStandings, 8, true, {{519, 0, 0}, {532, 0, 0}}},
        {PutsNewRecord, 6, true, {{520, 0, 0}, {519, 0, 0}, {532, -1, 0}, {513, 1, 0}}},
        {PutsGames | PutsInformation, 8, true, {{520, 0, 0}, {519, 0, 0}}},
    };
    for (bool open : {true, false}) {
        for (const auto& row : rows) {
            INDIVIDUAL p;
            ASSERT_TRUE(t.GetIndividual(player, &p));
            p.section = 0; // back in section 0 quietly before each row
            t.PutIndividual(player, &p, PutsQuiet);
            // Cleared again after the quiet put that resets the section, so that the checks below
            // see nothing but the row's own put.
            t.SetModifiedFlag(FALSE);
            t.notices.clear();
            long operations = t.OperationCount();
            // The optional lets the same loop body run with or without an operation, and lets the
            // operation be closed in the middle of the body.
            std::optional<UndoOperation> edit;
            if (open) edit.emplace(t, "Edit");
            p.section = 1;
            p.status = 1;
            EXPECT_EQ(t.PutIndividual(player, &p, row.puts), &p);
            if (open) {
                // Read before the operation is closed. For PutsQuiet the expected 0 means that the
                // open operation has received no record.
                EXPECT_EQ(t.LastUndoCode(), row.undoCode) << row.puts;
                edit.reset();
            } else {
                // With no operation open, the put may not start one of its own, so the count stays
                // where it was before the put.
                EXPECT_EQ(t.OperationCount(), operations);
            }
            EXPECT_EQ(t.HasBeenModified() != FALSE, row.modified) << row.puts;
            // NoticeUndoRedo belongs to the operation and not to the put. Taking it out lets the
            // open and the idle pass share one expected list.
            std::erase_if(t.notices, [](const Sent& s) { return s.code == NoticeUndoRedo; });
            EXPECT_EQ(t.notices, row.notices) << row.puts << (open ? " open" : " idle");
            // Reads the record back, because even PutsQuiet has to store it although it records,
            // marks and announces nothing.
            INDIVIDUAL stored;
            t.GetIndividual(player, &stored);
            EXPECT_EQ(stored.section, 1);
        }
    }
}

// An undo record needs an open operation, but storing and notifying do not. The exact list at the
// end also shows that NewGameRecord sends no notice: just the two puts appear in it.
TEST_F(TournamentAccessors, PutsWithoutAnOpenOperationRecordNothing) {
    long before = t.OperationCount();
    INDIVIDUAL p;
    t.GetIndividual(player, &p);
    p.score = 4;
    t.PutIndividual(player, &p, PutsInformation);
    GAME g{};
    long n = t.NewGameRecord();
    t.PutGame(static_cast<short>(n), &g, GamePutResult);
    EXPECT_EQ(t.OperationCount(), before);
    EXPECT_EQ(t.notices, (std::vector<Sent>{{519, 0, 0}, {517, static_cast<short>(n), 0}}));
}

// A section of -1 means the player belongs to none, so there is no old section to tell. The move
// from -1 to 1 gives one 513 where a move from 0 to 1 gives two.
TEST_F(TournamentAccessors, PlayerMovedFromNoSectionGetsOnlyTheNewSectionsNotice) {
    INDIVIDUAL p;
    t.GetIndividual(player, &p);
    p.section = -1;
    // Stored quietly, so that this preparation leaves the notice list empty for the exact
    // comparison at the end.
    t.PutIndividual(player, &p, PutsQuiet);
    p.section = 1;
    t.PutIndividual(player, &p, PutsSection);
    EXPECT_EQ(t.notices, (std::vector<Sent>{{519, 0, 0}, {513, 1, 0}}));
}

// The kind passed to PutGame alone picks the undo code and the notice. One record serves all rows,
// so GamePutNew gives code 3 although that record was appended before the operation began.
TEST_F(TournamentAccessors, GameKindsChooseUndoRecordAndNotice) {
    struct Row {
        GAMEPUTS kind;
        long undoCode;
        long notice;
    } rows[] = {{GamePutNew, 3, 517},   {GamePutPairing, 2, 518}, {GamePutGeneral, 2, 517},
                {GamePutBoard, 4, 531}, {GamePutColor, 2, 517},   {GamePutResult, 2, 517}};
    long n = t.NewGameRecord();
    for (const auto& row : rows) {
        t.notices.clear();
        t.SetModifiedFlag(FALSE);
        {
            // The inner block closes the operation before the mark and notices are checked, while
            // LastUndoCode is read with it still open.
            UndoOperation game(t, "Game");
            GAME g{static_cast<int16_t>(player), 1, -1, 1, 3, 1, 0, 3, 0, 0};
            EXPECT_EQ(t.PutGame(static_cast<short>(n), &g, row.kind), &g);
            EXPECT_EQ(t.LastUndoCode(), row.undoCode);
        }
        EXPECT_TRUE(t.HasBeenModified());
        std::erase_if(t.notices, [](const Sent& s) { return s.code == NoticeUndoRedo; });
        EXPECT_EQ(t.notices, (std::vector<Sent>{{row.notice, static_cast<short>(n), 0}}));
    }
}

// These two puts are recorded for undo, as codes 14 and 16, but leave the mark and the notices to
// their callers. Code that changes a match or a roster alone gets no backup or redraw from the put
// itself.
TEST_F(TournamentAccessors, MatchAndRosterPutsRecordButNeitherMarkNorNotify) {
    long g = t.NewGameRecord();
    long m = t.NewMemoRecord();
    // Cleared after the two appends, so that a mark set by them cannot be taken for one set by the
    // puts.
    t.SetModifiedFlag(FALSE);
    {
        UndoOperation rosterOperation(t, "Roster");
        // A match record lives in the game store and is addressed by a game number, here the slot
        // appended above.
        MATCH match{4, 0, 0, {1, 2, 3, 4, -1}};
        EXPECT_TRUE(t.PutMatchRecord(static_cast<short>(g), &match));
        EXPECT_EQ(t.LastUndoCode(), 14);
        TEAMROSTER roster{};
        // A next of -1 ends the chain of roster records; 0 would be a valid record number.
        roster.next = -1;
        EXPECT_TRUE(t.PutTeamRoster(static_cast<short>(m), &roster));
        EXPECT_EQ(t.LastUndoCode(), 16);
    }
    EXPECT_FALSE(t.HasBeenModified());
    std::erase_if(t.notices, [](const Sent& s) { return s.code == NoticeUndoRedo; });
    EXPECT_TRUE(t.notices.empty());
}

// Each accessor is tried with the number just below its store, the first one past its end and one
// far away. A refused get must leave the caller's buffer alone, and a refused put must neither
// write nor record.
TEST_F(TournamentAccessors, RecordNumbersOutsideAStoreAreRefusedWithoutWriting) {
    t.NewGameRecord();
    t.NewMemoRecord();
    std::string before = t.Snapshot();
    long operations = t.OperationCount();
    std::optional<UndoOperation> nothing;
    // An operation is open on purpose: without one, a refused put that still made an undo record
    // would go unnoticed.
    nothing.emplace(t, "Nothing");
    for (long n : {-1L, t.SectionCount(), 40000L}) {
        SECTION s;
        // Fills the buffer with a known byte, so that a get which refuses but still writes shows
        // up in the check of the first byte.
        std::memset(&s, 0x5A, sizeof s);
        EXPECT_FALSE(t.GetSection(n, &s));
        EXPECT_EQ(reinterpret_cast<unsigned char*>(&s)[0], 0x5A);
        EXPECT_FALSE(t.PutSection(n, &s));
    }
    for (long n : {-1L, t.PlayerCount(), 40000L}) {
        INDIVIDUAL p;
        std::memset(&p, 0x5A, sizeof p);
        EXPECT_EQ(t.GetIndividual(n, &p), nullptr);
        // The score is two bytes wide, and both still hold the fill byte 0x5A, which reads as
        // 0x5A5A.
        EXPECT_EQ(p.score, 0x5A5A);
        EXPECT_EQ(t.PutIndividual(n, &p, PutsInformation), nullptr);
        SECTION s;
        // The cast to short turns 40000 into -25536, so this call tries a large negative number in
        // place of a large positive one.
        EXPECT_FALSE(t.GetSectionForPlayer(static_cast<short>(n), &s));
    }
    // Game numbers are passed as short, so the far values here are the two ends of that range,
    // where 40000 would not fit.
    for (long n : {-1L, t.GameCount(), 32767L, -32768L}) {
        GAME g{};
        MATCH m{};
        EXPECT_EQ(t.GetGame(static_cast<short>(n), &g), nullptr);
        EXPECT_EQ(t.PutGame(static_cast<short>(n), &g, GamePutResult), nullptr);
        EXPECT_EQ(t.GetMatchRecord(static_cast<short>(n), &m), nullptr);
        EXPECT_FALSE(t.PutMatchRecord(static_cast<short>(n), &m));
    }
    for (long n : {-1L, t.MemoCount(), 32767L}) {
        TEAMROSTER r{};
        EXPECT_FALSE(t.GetTeamRoster(static_cast<short>(n), &r));
        EXPECT_FALSE(t.PutTeamRoster(static_cast<short>(n), &r));
    }
    // The operation must be closed before the count is compared; as it holds no records, it does
    // not count as one.
    nothing.reset();
    EXPECT_EQ(t.OperationCount(), operations); // nothing was recorded
    EXPECT_EQ(t.Snapshot(), before);
    // Closing the operation may or may not send NoticeUndoRedo, and both are accepted here.
    EXPECT_TRUE(t.notices.empty() || t.notices.back().code == NoticeUndoRedo);
}

// A put stores a section number without checking it, so the lookup has to cope with what it finds.
// Of the values tried, -2 and -1 name no section and 9 lies past the two that exist.
TEST_F(TournamentAccessors, SectionOfAPlayerNeedsALiveSection) {
    SECTION s;
    EXPECT_TRUE(t.GetSectionForPlayer(static_cast<short>(player), &s));
    EXPECT_STREQ(s.title, "Open");
    INDIVIDUAL p;
    t.GetIndividual(player, &p);
    for (short section : {short(-2), short(-1), short(9)}) {
        p.section = section;
        t.PutIndividual(player, &p, PutsQuiet);
        EXPECT_FALSE(t.GetSectionForPlayer(static_cast<short>(player), &s)) << section;
    }
}

TEST_F(TournamentAccessors, AStoreRefusesARecordPastNumber32767) {
    while (t.GameCount() < MaxStoreRecords)
        t.NewGameRecord();
    // The refusal is an exception of type int, thrown before the store grows: the count afterwards
    // is still MaxStoreRecords.
    EXPECT_THROW(t.NewGameRecord(), int);
    EXPECT_EQ(t.GameCount(), MaxStoreRecords);
}

// A bye can be prepared before its player exists, with player1 at -1 and its number in his games.
// AddAPlayer then puts his number into it, or builds the set of records that the section's style
// needs.
TEST_F(TournamentAccessors, AddedPlayerReceivesPreparedByes) {
    long team = t.AddSection("Teams", SectionTeamVTeam);    // id 2
    long multi = t.AddSection("Duo", SectionIndividual, 2); // id 3
    (void)team;
    (void)multi;
    struct Row {
        short section;
        // For the section with two games a pairing this is 1 + 1 + 2 = 4: the player's own game,
        // the match record next to it and the two single games that the match lists. The team row
        // lacks those two games and so expects 2.
        long gamesAdded; // beyond the prepared one
        uint8_t style;
    } rows[] = {{0, 0, 0}, {2, 1 + 1, GameStyleTeamMatch}, {3, 1 + 1 + 2, GameStyleMultiGame}};
    for (const auto& row : rows) {
        std::optional<UndoOperation> adds;
        adds.emplace(t, "Player adds");
        long prepared = t.NewGameRecord();
        GAME bye{-1, 2, -1, 2, -1, 1, 0, 3, 0, 0};
        t.PutGame(static_cast<short>(prepared), &bye, GamePutNew);
        long gamesBefore = t.GameCount();
        t.notices.clear();
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        InitializeExtraFields(&p);
        // Section and games are set after both initialisers, so that neither can overwrite them.
        p.section = row.section;
        // Index 1 is round 2, the same round that the pairing notice below has to name.
        p.games[1] = static_cast<int16_t>(prepared);
        long n = t.AddAPlayer(&p, FALSE);
        adds.reset();
        EXPECT_EQ(t.GameCount() - gamesBefore, row.gamesAdded) << row.section;
        INDIVIDUAL stored;
        t.GetIndividual(n, &stored);
        EXPECT_EQ(stored.recordNumber, n);
        GAME g;
        ASSERT_TRUE(t.GetGame(stored.games[1], &g));
        EXPECT_EQ(g.player1, n);
        EXPECT_EQ(g.result, 3);
        EXPECT_EQ(g.style, row.style);
        // With one plain game a pairing, the prepared record itself becomes the player's game and
        // no new one is appended.
        if (row.section == 0) {
            EXPECT_EQ(stored.games[1], prepared);
        }
        if (row.style == GameStyleMultiGame) {
            MATCH m;
            // The match record sits directly after its game, so its number is the game's number
            // plus one.
            ASSERT_TRUE(t.GetMatchRecord(static_cast<short>(stored.games[1] + 1), &m));
            EXPECT_EQ(m.games, 2);
            GAME first;
            ASSERT_TRUE(t.GetGame(m.game[0], &first));
            EXPECT_EQ(first.style, GameStyleMatchGame);
            ASSERT_TRUE(t.GetGame(m.game[1], &first));
            // The second game of a pairing carries a style 16 higher than the first, which tells
            // the two apart.
            EXPECT_EQ(first.style, GameStyleMatchGame + 16);
            EXPECT_EQ(m.game[2], -1);
        }
        // Each pairing notice overwrites the result of the one before, so it is the last one that
        // must name the row's section and round 2.
        bool sawPairing = false;
        for (const auto& s : t.notices)
            if (s.code == NoticePairings) sawPairing = s.value == row.section && s.round == 2;
        EXPECT_TRUE(sawPairing);
    }
}

// The undo announces the player and his section first and sends 522 last. Both player counts must
// drop by one, which shows that the appended record has gone and was not merely emptied.
TEST_F(TournamentAccessors, UndoOfAnAddedPlayerLeavesItsSectionThenShrinksTheStore) {
    long added;
    {
        UndoOperation adds(t, "Player adds");
        added = t.AddPlayer("Brown, Bo", 1);
    }
    long count = t.PlayerCount();
    // Cleared after the operation has closed, so that the list holds what HandleUndo sends and
    // nothing from the adding.
    t.notices.clear();
    t.HandleUndo();
    EXPECT_EQ(t.PlayerCount(), count - 1);
    EXPECT_EQ(t.NumberOfPlayers(), count - 1);
    EXPECT_EQ(t.notices, (std::vector<Sent>{{519, static_cast<short>(added), 0}, {513, 1, 0}, {522, 0, 0}}));
}

// Three operations on one game are undone in reverse order, then the first is redone. Undoing the
// new game sends 518, while redoing it sends 517, as the put itself did.
TEST_F(TournamentAccessors, UndoAndRedoOfAGameRestoreByKind) {
    long n;
    GAME g{static_cast<int16_t>(player), 1, -1, 1, 5, 1, 0, 99, 0, 0};
    {
        UndoOperation pairings(t, "Pairings");
        n = t.NewGameRecord();
        t.PutGame(static_cast<short>(n), &g, GamePutNew);
    }
    {
        UndoOperation result(t, "Result");
        g.result = 1;
        t.PutGame(static_cast<short>(n), &g, GamePutResult);
    }
    {
        UndoOperation board(t, "Board");
        // The same g is carried on with its result of 1, so this put changes the board and nothing
        // else.
        g.board = 9;
        t.PutGame(static_cast<short>(n), &g, GamePutBoard);
    }
    struct Step {
        bool undo;
        std::vector<Sent> notices;
    } steps[] = {
        {true, {{531, static_cast<short>(n), 0}, {522, 0, 0}}},
        {true, {{517, static_cast<short>(n), 0}, {522, 0, 0}}},
        {true, {{518, static_cast<short>(n), 0}, {522, 0, 0}}},
        {false, {{517, static_cast<short>(n), 0}, {522, 0, 0}}},
    };
    for (const auto& step : steps) {
        t.notices.clear();
        if (step.undo)
            t.HandleUndo();
        else
            t.HandleRedo();
        EXPECT_EQ(t.notices, step.notices);
    }
    // The third undo takes the count back to n, and the single redo brings the record back, which
    // gives n + 1.
    EXPECT_EQ(t.GameCount(), n + 1);
}

// A PutsSection put may change the pairing number along with the section, so its undo record has
// to carry both: 0 and 7 come back on undo, 1 and 3 on redo.
TEST_F(TournamentAccessors, UndoRedoOfSectionImportKeepsPairingNumbers) {
    INDIVIDUAL p;
    t.GetIndividual(player, &p);
    p.pairingNumber = 7;
    t.PutIndividual(player, &p, PutsQuiet);
    {
        UndoOperation import(t, "Import");
        p.section = 1;
        p.pairingNumber = 3;
        t.PutIndividual(player, &p, PutsSection);
    }
    t.HandleUndo();
    t.GetIndividual(player, &p);
    EXPECT_EQ(p.section, 0);
    EXPECT_EQ(p.pairingNumber, 7);
    t.HandleRedo();
    t.GetIndividual(player, &p);
    EXPECT_EQ(p.section, 1);
    EXPECT_EQ(p.pairingNumber, 3);
}

// A code that is not known is passed over and reported as success, so that it does not stop a
// replay. Code 8 is one that puts do record, so the last call is turned down for its length alone.
TEST_F(TournamentAccessors, UnknownUndoCodesChangeNothingAndSucceed) {
    std::string before = t.Snapshot();
    long data[3] = {1, 2, 3};
    for (long code : {0L, 13L, 17L, -5L}) {
        EXPECT_TRUE(t.ProcessUndo(code, data, sizeof data));
        EXPECT_TRUE(t.ProcessRedo(code, data, sizeof data));
    }
    // A record of the wrong length is not replayed either.
    EXPECT_TRUE(t.ProcessUndo(8, data, sizeof data));
    EXPECT_EQ(t.Snapshot(), before);
}

// Random operations of puts that keep to their flags' contracts, then everything undone
// and redone: the stores must match byte for byte at both ends.
TEST(TournamentUndoProperty, RandomPutsUndoAndRedoToIdenticalStores) {
    // Fixed seeds make a failure repeatable, and the seed is printed with the failing step.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        // Gives 0 to n - 1. The argument must be above 0, since a remainder by zero is undefined.
        auto pick = [&](long n) { return static_cast<long>(random() % static_cast<unsigned long>(n)); };
        RecordingTournament t;
        t.AddSection("A");
        t.AddSection("B");
        for (int i = 0; i < 4; ++i)
            t.AddPlayer("Player", static_cast<short>(i % 2));
        // One memo and one game exist from the start, so that the later pick(t.GameCount()) is not
        // asked to choose from nothing.
        t.NewMemoRecord();
        t.NewGameRecord();
        // Drops the records of the setup, so that the oldest state undo can reach is the first
        // snapshot.
        t.DeleteUndo();
        // Entry i is the state after i operations, so entry 0 is the state before the first.
        std::vector<std::string> states{t.Snapshot()};
        int operations = 1 + static_cast<int>(pick(10));
        for (int op = 0; op < operations; ++op) {
            std::optional<UndoOperation> step;
            step.emplace(t, "Step");
            int puts = 1 + static_cast<int>(pick(8));
            for (int k = 0; k < puts; ++k) {
                long choice = pick(11);
                INDIVIDUAL p;
                long n = pick(t.PlayerCount());
                t.GetIndividual(n, &p);
                switch (choice) {
                case 0:
                    // The game number may belong to a pairing of other players. Replay works on
                    // stored values, so the record need not make sense as a tournament.
                    p.games[pick(12)] = static_cast<int16_t>(pick(t.GameCount()));
                    t.PutIndividual(n, &p, PutsGames);
                    break;
                case 1:
                    // Gives -1, 0 or 1, so moves into and out of no section are covered as well.
                    p.section = static_cast<int16_t>(pick(3) - 1);
                    p.pairingNumber = static_cast<int16_t>(pick(50));
                    t.PutIndividual(n, &p, PutsSection);
                    break;
                case 2:
                    p.status = static_cast<int16_t>(pick(2));
                    t.PutIndividual(n, &p, PutsStatus);
                    break;
                case 3:
                    p.score = static_cast<int16_t>(pick(20));
                    p.base.name[0] = static_cast<char>('A' + pick(26));
                    t.PutIndividual(n, &p, 16 + 64 * pick(2));
                    break;
                case 4:
                    t.AddPlayer("New", static_cast<short>(pick(2)));
                    break;
                case 5: {
                    long g = t.NewGameRecord();
                    GAME game{static_cast<int16_t>(n), 1, -1, 1, -1, 1, 0, 99, 0, 0};
                    t.PutGame(static_cast<short>(g), &game, GamePutNew);
                    break;
                }
                case 6: {
                    GAME game;
                    short g = static_cast<short>(pick(t.GameCount()));
                    t.GetGame(g, &game);
                    // Result and board both change whichever kind is drawn, so the undo record of
                    // each drawn kind has to bring back both.
                    game.result = static_cast<int16_t>(pick(3) - 1);
                    game.board = static_cast<int16_t>(pick(30));
                    t.PutGame(g, &game, static_cast<GAMEPUTS>(2 + pick(5)));
                    break;
                }
                case 7: {
                    MATCH m{static_cast<int16_t>(pick(9)), 1, 2, {1, 2, 3, 4, 5}};
                    // Writes over any slot of the game store, including one that holds a game, so
                    // later undo has to restore whatever was there.
                    t.PutMatchRecord(static_cast<short>(pick(t.GameCount())), &m);
                    break;
                }
                case 8: {
                    TEAMROSTER r{};
                    r.next = -1;
                    r.member[0] = static_cast<int16_t>(pick(100));
                    t.PutTeamRoster(static_cast<short>(t.NewMemoRecord()), &r);
                    break;
                }
                case 9: {
                    SECTION s;
                    long sn = pick(t.SectionCount());
                    t.GetSection(sn, &s);
                    s.roundsPaired = static_cast<int16_t>(pick(9));
                    s.listPosition = static_cast<int16_t>(pick(5));
                    t.PutSection(sn, &s);
                    break;
                }
                default:
                    t.AddSection("New");
                    break;
                }
            }
            step.reset();
            states.push_back(t.Snapshot());
        }
        // An operation without records would not be counted, so this also shows that each step
        // recorded something.
        ASSERT_EQ(t.OperationCount(), operations);
        // Undoing operation i must lead to the state after i - 1 operations. With three operations
        // the snapshots met are 2, 1 and 0.
        for (int i = operations; i > 0; --i) {
            ASSERT_TRUE(t.HandleUndo());
            ASSERT_EQ(t.Snapshot(), states[static_cast<size_t>(i - 1)]) << seed << " undo " << i;
        }
        EXPECT_FALSE(t.HandleUndo());
        for (int i = 1; i <= operations; ++i) {
            ASSERT_TRUE(t.HandleRedo());
            ASSERT_EQ(t.Snapshot(), states[static_cast<size_t>(i)]) << seed << " redo " << i;
        }
    }
}

} // namespace

namespace {

// Undo restores counts, so a record appended while nothing was recorded would be cut
// off by undoing an earlier operation: such an append ends the history instead.
TEST(TournamentUndoHistory, UnrecordedAppendEndsTheHistory) {
    RecordingTournament t;
    t.AddSection("Open");
    {
        UndoOperation pairings(t, "Pairings");
        t.NewGameRecord();
    }
    ASSERT_TRUE(t.HaveUndo());
    // The first append is game 0 and this one is game 1. Undoing "Pairings" would set the count
    // back to 0 and cut off game 1 with it, so the history goes and the count stays at 2.
    long kept;
    {
        UndoOperation quiet(t, QuietSection); // an operation that records nothing
        kept = t.NewGameRecord();
    }
    EXPECT_FALSE(t.HaveUndo());
    EXPECT_FALSE(t.HandleUndo());
    EXPECT_EQ(t.GameCount(), kept + 1);
}

// Each section's rules come from its own priority; a member held only by his roster
// counts by his team's section, and a player of no section by the default rules.
TEST(TournamentSectionRating, EveryPlayerIsRatedByTheRulesOfHisOwnSection) {
    RecordingTournament t;
    long open = t.AddSection("Open"), teams = t.AddSection("Teams", SectionTeamVTeam);
    for (auto [record, priority] :
         {std::pair{open, PriorityStandard}, std::pair{teams, PriorityLocalElseStandard}}) {
        SECTION s;
        t.GetSection(record, &s);
        s.ratingPriority = priority;
        t.PutSection(record, &s);
    }
    long team = t.AddPlayer("Rooks", 1, KindTeam), member = t.AddPlayer("Knight, Kim", 1);
    long player = t.AddPlayer("Smith, Ann", 0);
    INDIVIDUAL p{};
    t.GetIndividual(member, &p);
    // RosterOnlyMember in the section field says that he has no section of his own. His teamLink
    // then names the team's player record, through which the section is found.
    p.section = RosterOnlyMember;
    p.teamLink = static_cast<int16_t>(team);
    // Two different ratings show which rules answered: PriorityStandard gives 1500,
    // PriorityLocalElseStandard gives 1800.
    RatingCodeIn(1500, p.base.mainRating);
    RatingCodeIn(1800, p.base.localRating);
    t.PutIndividual(member, &p, PutsInformation);
    INDIVIDUAL smith{};
    t.GetIndividual(player, &smith);
    // Both players get the same ratings, so a difference in the results below can come from the
    // section's rules alone. The copies are passed in directly and not stored.
    smith.base = p.base;
    INDIVIDUAL nowhere = smith;
    nowhere.section = RosterOnlyMember;

    EXPECT_EQ(t.PlayerRatingRules(smith).forLists(&smith), 1500);
    EXPECT_EQ(t.PlayerRatingRules(p).forLists(&p), 1800) << "the team's section's rules";
    EXPECT_EQ(t.PlayerRatingRules(nowhere).forLists(&nowhere), 1500) << "the default rules";
    EXPECT_EQ(t.SectionRatingRules(1).forPairings(&p), 1800);
    // WorkingSectionID stands for whichever section is set here. With section 0 the same player is
    // rated 1500, although his own team's section gives 1800.
    t.SetWorkingSection(0);
    EXPECT_EQ(t.SectionRatingRules(WorkingSectionID).forPairings(&p), 1500);
    // Asking for one section's rules changes no other's.
    EXPECT_EQ(t.PlayerRatingRules(p).forLists(&p), 1800);
}

} // namespace
