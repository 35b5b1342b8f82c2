// Game credit: the worth of every result code to each side, byes, multi-game matches
// written back to their match, team matches with board weights, and damaged matches.
#include "tournament/model/TournamentFixture.h"

#include "model/GameResultCodes.h"
#include "model/GameScoring.h"
#include "model/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Checks how result codes become credit, counted in half points, first on loose game records and
// then on games kept in a recording tournament. The stored tests add a section, players and a
// game, change results or match records, and read the credit back. A match fills a run of the
// store: the match game, its match records, then its individual games, which WMATCH walks after
// Setup. The global settings switch how credit and names are formed, so they are cleared after
// each fixture test.
GAME Pairing(short p1, short p2, short result, short round = 1) {
    return GAME{p1, static_cast<int16_t>(round), p2, static_cast<int16_t>(round), 1, 1, 0, result, 0, 0};
}

class GameScoring : public testing::Test {
  protected:
    // The settings array outlives the fixture, so a switch left on would change the credit in the
    // next test.
    void TearDown() override { std::fill(std::begin(settings), std::end(settings), FALSE); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; the section
    // starts zeroed in case the lookup fails.
    SECTION Section(short id) {
        SECTION s{};
        EXPECT_TRUE(t.GetSectionByID(id, &s));
        return s;
    }
    // A match of the section between two new players; answers the match game.
    short AddMatch(short id, short result = ResultNone) {
        SECTION s = Section(id);
        long a = t.AddPlayer("Able, A", id), b = t.AddPlayer("Baker, B", id);
        GAME g = Pairing(static_cast<short>(a), static_cast<short>(b), result);
        // The first match record sits right behind the game returned here, which is why the tests
        // read it at n + 1.
        return static_cast<short>(t.AddGameRecord(&g, &s, TRUE));
    }
    // Reads the stored game first, so that only its result changes. A failed ASSERT leaves this
    // helper but not the calling test.
    void SetGameResult(short n, short result) {
        GAME g;
        ASSERT_TRUE(t.GetGame(n, &g));
        g.result = result;
        t.PutGame(n, &g, GamePutResult);
    }
    RecordingTournament t;
};

TEST(GameResultTable, EveryCodeForBothSidesOfAGameAndOfABye) {
    struct Row {
        short result;
        long side1, side2;      // half points with both players present
        bool played;            // over the board with both present
        long byePoints;         // player 1's half points when player 2 is absent
        bool forfeit, hasScore; // predicates with both players present
    } rows[] = {
        {1, 2, 0, true, 2, false, true},    {-1, 0, 2, true, 0, false, true},
        {0, 1, 1, true, 1, false, true},    {2, 2, 0, false, 2, true, false},
        {-2, 0, 2, false, 0, true, false},  {98, 1, 1, false, 1, true, false},
        {-98, 0, 0, false, 0, true, false}, {3, 2, 0, true, 2, false, true},
        {99, 0, 0, true, 0, false, false},
    };
    for (const Row& row : rows) {
        GAME game = Pairing(4, 7, row.result);
        LOGICAL played = FALSE;
        EXPECT_EQ(GameResult(&game, TRUE, played), row.side1) << row.result;
        EXPECT_EQ(played != 0, row.played) << row.result;
        EXPECT_EQ(GameResult(&game, FALSE, played), row.side2) << row.result;
        EXPECT_EQ(game.IsForfeit() != 0, row.forfeit) << row.result;
        // Result 99 is the odd one: it counts as played and is no forfeit, yet it has no score and
        // is worth nothing to either side.
        EXPECT_EQ(game.IsPlayed() != 0, !row.forfeit) << row.result;
        EXPECT_EQ(game.HasScore() != 0, row.hasScore) << row.result;
        EXPECT_FALSE(game.IsBye()) << row.result;

        // Without player 2 nothing counts as played and the absent side gets 0. A forfeit code
        // still pays player 1, so 2 is worth 2 half points, but it does not make the record a bye.
        GAME bye = Pairing(4, NoRecord, row.result);
        EXPECT_EQ(GameResult(&bye, TRUE, played), row.byePoints) << "bye " << row.result;
        EXPECT_FALSE(played) << "bye " << row.result;
        EXPECT_EQ(GameResult(&bye, FALSE, played), 0) << "absent side " << row.result;
        EXPECT_EQ(bye.IsBye() != 0, !row.forfeit) << "bye " << row.result;
        EXPECT_FALSE(bye.HasScore()) << "bye " << row.result;
    }
}

// A result shown as its chart code and read back from that text gives the player the
// same credit, from either side of a game and for every kind of bye.
TEST(GameResultTable, ChartCodesReadBackToTheSameCredit) {
    INDIVIDUAL opponent{};
    opponent.recordNumber = 7;
    opponent.lineNumber = 12;
    for (short result : {1, -1, 0, 2, -2, 98, -98, 3, 99}) {
        for (bool bye : {false, true}) {
            for (bool side1 : {true, false}) {
                // A bye's player is player 1; result 3 is a bye's code.
                if ((bye && !side1) || (result == ResultFullBye && !bye)) continue;
                // Player 4 is the one under test, as player 1 or player 2; a bye has only the
                // first form.
                GAME game = Pairing(side1 ? 4 : 7, bye ? NoRecord : side1 ? 7 : 4, result);
                char text[GameResultTextSize];
                FormatGameResult(&game, 4, bye ? nullptr : &opponent, nullptr, ResultWithLine, text,
                                 sizeof text);
                short read = -99;
                long line = -1;
                GameFieldDecompose(text, read, line);
                // The text is already told from player 4's side, so the game read back puts him
                // first. For example, a win by 7 over 4 prints L12, reads as -1 and gives 4 no
                // points, as side 2 of the original does.
                GAME back = Pairing(4, bye ? NoRecord : 7, read);
                LOGICAL played = FALSE, playedBack = FALSE;
                // Credit is compared and not the code, since the trip may change the code: -98
                // prints as -F- and reads back as -2, and both give this player 0.
                EXPECT_EQ(GameResult(&back, TRUE, playedBack), GameResult(&game, side1, played))
                    << result << " " << text;
                EXPECT_EQ(playedBack, played) << result << " " << text;
                // Only games over the board print the opponent's line; byes and forfeits stand
                // between dashes without a number.
                if (played) {
                    EXPECT_EQ(line, 12) << text;
                }
            }
        }
    }
}

// A pairing gives the board number and the player's colour, so white at 0 on board 12 makes player
// 1 "12B". Byes depend on the result instead: 1 and 3 give BYE, 0 gives HALF, while 98 and -1 give
// NONE.
TEST(GameResultTable, ByeAndBoardTexts) {
    struct Row {
        GAME game;
        short player;
        const char* text;
    } rows[] = {
        {Pairing(4, 7, 1), 4, "1W"},
        {Pairing(4, 7, 1), 7, "1B"},
        {GAME{4, 1, 7, 1, 12, 0, 0, 0, 0, 0}, 4, "12B"},
        {Pairing(4, NoRecord, 3), 4, "BYE"},
        {Pairing(4, NoRecord, 1), 4, "BYE"},
        {Pairing(4, NoRecord, 0), 4, "HALF"},
        {Pairing(4, NoRecord, 98), 4, "NONE"},
        {Pairing(4, NoRecord, -1), 4, "NONE"},
    };
    for (const Row& row : rows) {
        char out[12];
        row.game.BoardAssignment(row.player, out);
        EXPECT_STREQ(out, row.text);
    }
    INDIVIDUAL player{};
    player.recordNumber = 9;
    GAME bye = Pairing(1, 2, 1, 4);
    bye.round2 = 6;
    // The record comes in as a pairing of 1 and 2 with differing rounds, 4 and 6. The bye must
    // replace both players and the board, and bring the second round to the 4 of the first.
    GenerateBye(&player, &bye, ResultHalfEach);
    EXPECT_EQ(bye.player1, 9);
    EXPECT_EQ(bye.player2, NoRecord);
    EXPECT_EQ(bye.board, NoRecord);
    EXPECT_EQ(bye.round2, 4);
    EXPECT_EQ(bye.result, ResultHalfEach);
    EXPECT_EQ(bye.white, 1);
}

TEST_F(GameScoring, SingleGameCreditCountsOtherPointsOnlyOverTheBoard) {
    short id = 0;
    t.AddSection("Open");
    long a = t.AddPlayer("Able, A", id), b = t.AddPlayer("Baker, B", id);
    SECTION s = Section(id);
    GAME g = Pairing(static_cast<short>(a), static_cast<short>(b), ResultForfeitWin);
    short n = static_cast<short>(t.AddGameRecord(&g, &s, FALSE));
    GAMECREDIT credit;
    // A forfeit win earns its 2 half points and counts as a game, but adds nothing to otherPoints
    // or played.
    EXPECT_TRUE(t.GameCredit(n, TRUE, credit));
    EXPECT_EQ(credit.points, 2);
    EXPECT_EQ(credit.games, 1);
    EXPECT_EQ(credit.otherPoints, 0);
    EXPECT_EQ(credit.played, 0);
    SetGameResult(n, ResultDraw);
    // Once the same game is a draw over the board, player 2 gets 1 half point, and now it also
    // shows in otherPoints and played.
    EXPECT_TRUE(t.GameCredit(n, FALSE, credit));
    EXPECT_EQ(credit.points, 1);
    EXPECT_EQ(credit.otherPoints, 1);
    EXPECT_EQ(credit.played, 1);
}

TEST_F(GameScoring, SevenGameMatchLaysOutTwoMatchRecordsAndNumberedGames) {
    t.AddSection("Match", SectionIndividual, 7);
    long before = t.GameCount();
    short n = AddMatch(0);
    EXPECT_EQ(n, before);
    // The match adds ten records: the match game, two match records and seven games. One match
    // record has five entries, so seven games need a second.
    EXPECT_EQ(t.GameCount(), before + 1 + 2 + 7);
    WMATCH walker;
    walker.Setup(&t, n);
    ASSERT_EQ(walker.MaxGames(), 7);
    EXPECT_EQ(walker.RecordsUsed(), 2);
    for (long i = 0; i < 7; ++i) {
        GAME game;
        ASSERT_TRUE(t.GetGame(walker.Game(i), &game)) << i;
        // The style holds the game's place in steps of 16 above the base, so the third game, index
        // 2, has the base plus 32.
        EXPECT_EQ(game.style, GameStyleMatchGame + 16 * i) << i;
        EXPECT_EQ(t.PullMatchGame(n, i), walker.Game(i));
    }
    // Seven games have the indexes 0 to 6, so 7 is the first one past the end.
    EXPECT_EQ(walker.Game(7), NoRecord);
}

// A match record always takes its own place behind the match game, even when its count
// is 0: a walk over the store must step over it.
TEST_F(GameScoring, MatchRecordsUsedCountTheFirstRecordEvenWithoutGames) {
    t.AddSection("Match", SectionIndividual, 7);
    short n = AddMatch(0);
    MATCH record;
    ASSERT_TRUE(t.GetMatchRecord(static_cast<short>(n + 1), &record));
    const struct {
        int16_t games;
        long records;
    } rows[] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {-3, 1}};
    for (const auto& row : rows) {
        // Only the count is altered. Five games fit one record and the sixth needs another, while
        // 0 and -3 still take the first record.
        record.games = row.games;
        t.PutMatchRecord(static_cast<short>(n + 1), &record);
        WMATCH walker;
        // Setup comes after the record is stored, so that the walker sees the new count.
        walker.Setup(&t, n);
        EXPECT_EQ(walker.RecordsUsed(), row.records) << row.games;
    }
}

// Points add up over the games, so 1, 0, -1 gives 2+1+0 against 0+1+2, a 3-3 draw. A game at 99
// keeps the match unfinished with ResultNone, though the points so far are still reported. When
// all games are forfeits the match result is a forfeit code too; one game over the board is enough
// for a plain one, so 2, -1, -1 is ResultLoss.
TEST_F(GameScoring, MultiGameMatchResultFollowsItsGamesAndIsWrittenBack) {
    t.AddSection("Match", SectionIndividual, 3);
    short n = AddMatch(0);
    struct Row {
        short games[3];
        LOGICAL finished;
        long points1, points2;
        short result;
    } rows[] = {
        {{1, 0, 99}, FALSE, 3, 1, ResultNone},
        {{1, 0, -1}, TRUE, 3, 3, ResultDraw},
        {{1, 1, -1}, TRUE, 4, 2, ResultWin},
        {{2, 2, -2}, TRUE, 4, 2, ResultForfeitWin},
        {{-2, -2, 2}, TRUE, 2, 4, ResultForfeitLoss},
        {{98, 98, 98}, TRUE, 3, 3, ResultHalfEach},
        {{-98, -98, -98}, TRUE, 0, 0, ResultDoubleForfeit},
        {{2, -1, -1}, TRUE, 2, 4, ResultLoss},
    };
    for (const Row& row : rows) {
        // All rows use the same match, so each one overwrites all three games and must also
        // replace the result and totals of the row before.
        for (long i = 0; i < 3; ++i)
            SetGameResult(t.PullMatchGame(n, i), row.games[i]);
        GAMECREDIT one, two;
        EXPECT_EQ(t.GameCredit(n, TRUE, one), row.finished);
        EXPECT_EQ(t.GameCredit(n, FALSE, two), row.finished);
        EXPECT_EQ(one.points, row.points1);
        EXPECT_EQ(two.points, row.points2);
        // The count is 3 in the unfinished row as well: a game at 99 is counted although it earns
        // nothing.
        EXPECT_EQ(one.games, 3);
        GAME match;
        MATCH record;
        // The test never sets the match game's result or the record's points itself, so the values
        // read here must have been derived from the three games.
        ASSERT_TRUE(t.GetGame(n, &match));
        ASSERT_TRUE(t.GetMatchRecord(static_cast<short>(n + 1), &record));
        EXPECT_EQ(match.result, row.result) << row.games[0] << " " << row.games[1] << " " << row.games[2];
        EXPECT_EQ(record.points1, row.points1);
        EXPECT_EQ(record.points2, row.points2);
    }
}

TEST_F(GameScoring, ColourChangeOfAMatchKeepsItsGameResults) {
    t.AddSection("Match", SectionIndividual, 3);
    short n = AddMatch(0);
    short results[] = {1, 1, -1};
    for (long i = 0; i < 3; ++i)
        SetGameResult(t.PullMatchGame(n, i), results[i]);
    GAME match;
    ASSERT_TRUE(t.GetGame(n, &match));
    match.white = 0;
    // A colour change reaches each game of the match but must leave the results 1, 1, -1 as they
    // were entered.
    t.ReplaceGameRecord(n, &match, GamePutColor);
    for (long i = 0; i < 3; ++i) {
        GAME game;
        ASSERT_TRUE(t.GetGame(t.PullMatchGame(n, i), &game));
        EXPECT_EQ(game.white, 0);
        EXPECT_EQ(game.result, results[i]);
        // The style cannot simply be copied from the match game, because it carries the place of
        // each game in the match.
        EXPECT_EQ(game.style, GameStyleMatchGame + 16 * i);
    }
    match.board = 7;
    match.result = ResultDraw;
    // The general put, unlike the colour put, hands down board and result: the third game changes
    // from a loss to a draw on board 7 and keeps its own style.
    t.ReplaceGameRecord(n, &match, GamePutGeneral);
    GAME game;
    ASSERT_TRUE(t.GetGame(t.PullMatchGame(n, 2), &game));
    EXPECT_EQ(game.board, 7);
    EXPECT_EQ(game.result, ResultDraw);
    EXPECT_EQ(game.style, GameStyleMatchGame + 32);
}

TEST_F(GameScoring, TeamMatchCountsMatchOrGamePointsBySwitches) {
    t.AddSection("Teams", SectionTeamVTeam); // four boards: a drawn match is 4 each
    // The match result says side 1 lost while the game points set below say 5 to 3 in its favour,
    // so each expected value shows which source was used.
    short n = AddMatch(0, ResultLoss);
    t.ExtractSection(0, FALSE, FALSE);
    ASSERT_EQ(t.MaximumGamePoints(), 4);
    MATCH record;
    ASSERT_TRUE(t.GetMatchRecord(static_cast<short>(n + 1), &record));
    record.points1 = 5;
    record.points2 = 3;
    t.PutMatchRecord(static_cast<short>(n + 1), &record);
    struct Row {
        bool pairOnGamePoints, matchFromGamePoints;
        GAMECREDIT side1;
    } rows[] = {
        {false, false, {0, 1, 5, 0}},
        {true, false, {5, 1, 0, 0}},
        {false, true, {2, 1, 5, 0}},
        {true, true, {5, 1, 2, 0}},
    };
    // With both switches off, side 1 gets 0 for the lost match and 5 as otherPoints. Pairing on
    // game points swaps the two. Taking the match from game points turns the 0 into 2, because 5
    // is above the 4 of a drawn match.
    for (const Row& row : rows) {
        settings[SettingPairOnGamePoints] = row.pairOnGamePoints;
        settings[SettingMatchFromGamePoints] = row.matchFromGamePoints;
        GAMECREDIT credit;
        EXPECT_TRUE(t.GameCredit(n, TRUE, credit));
        EXPECT_EQ(credit.points, row.side1.points);
        EXPECT_EQ(credit.games, 1);
        EXPECT_EQ(credit.otherPoints, row.side1.otherPoints);
        EXPECT_EQ(credit.played, 1);
    }
}

TEST_F(GameScoring, BoardWeightsOnlyInWeightedSectionsAndOnlyForTwelveBoards) {
    TOURNEYBASEINFO header = t.BaseInfo();
    for (int i = 0; i < 12; ++i)
        header.boardWeights[i] = static_cast<uint8_t>(10 + i);
    // Boards 0 to 11 get the weights 10 to 21, so a weight of 1 can only be the default.
    t.SetBaseInfo(header);
    t.AddSection("Plain", SectionTeamVTeam);
    t.AddSection("Weighted", SectionWeightedTeam);
    t.SetWeightTag(0);
    // The weights are stored for the whole tournament, but a section of the plain team kind still
    // answers 1.
    EXPECT_EQ(t.BoardWeight(0), 1);
    // BoardWeight answers for the section tagged last, so the tag has to be set before asking.
    t.SetWeightTag(1);
    EXPECT_EQ(t.BoardWeight(0), 10);
    EXPECT_EQ(t.BoardWeight(11), 21);
    // Index 12 lies past the twelve stored weights and falls back to 1.
    EXPECT_EQ(t.BoardWeight(12), 1);
    t.ExtractSection(1, FALSE, FALSE);
    // Four boards weigh 46 together here; without weights the maximum would be 4.
    EXPECT_EQ(t.MaximumGamePoints(), 10 + 11 + 12 + 13);
}

TEST_F(GameScoring, BoardAndOpponentOfTheLastPairedRound) {
    t.AddSection("Open");
    long a = t.AddPlayer("Able, Ann", 0), b = t.AddPlayer("Baker, Bob", 0), c = t.AddPlayer("Cole, Cy", 0);
    // Section 7 is never added, so this player has no paired round to report.
    long loose = t.AddPlayer("Loose, Lee", 7);
    SECTION s = Section(0);
    char out[FormattedIndividualSize];
    t.GetBoardAssignment(static_cast<short>(a), out);
    EXPECT_STREQ(out, "None"); // no round paired yet
    // Round 2, board 3 and white at 0: player 1 has black, hence "3B" for Able and "3W" for Baker
    // below.
    GAME g{static_cast<int16_t>(a), 2, static_cast<int16_t>(b), 2, 3, 0, 0, ResultNone, 0, 0};
    short game = static_cast<short>(t.AddGameRecord(&g, &s, FALSE));
    GAME bye = Pairing(static_cast<short>(c), NoRecord, ResultDraw, 2);
    short byeGame = static_cast<short>(t.AddGameRecord(&bye, &s, FALSE));
    for (auto [player, n] : {std::pair{a, game}, std::pair{b, game}, std::pair{c, byeGame}}) {
        INDIVIDUAL p{};
        t.GetIndividual(player, &p);
        // The games are indexed from 0, so entry 1 belongs to round 2.
        p.games[1] = n;
        p.pairingNumber = static_cast<int16_t>(player + 1);
        t.PutIndividual(player, &p, PutsGames);
    }
    // The section must be stored with its paired rounds before the assignments are asked for
    // again, as the earlier call answered "None" without them.
    s.roundsPaired = 2;
    t.PutSection(t.SectionRecordFromID(0), &s);
    t.GetBoardAssignment(static_cast<short>(a), out);
    EXPECT_STREQ(out, "3B");
    t.GetBoardAssignment(static_cast<short>(b), out);
    EXPECT_STREQ(out, "3W");
    t.GetBoardAssignment(static_cast<short>(c), out);
    EXPECT_STREQ(out, "HALF");
    t.GetBoardAssignment(static_cast<short>(loose), out);
    EXPECT_STREQ(out, "None");
    settings[SettingListPairingNumber] = TRUE; // the opponent's pairing number
    t.GetFormattedOpponent(static_cast<short>(a), out);
    // Baker is record 1 and was given pairing number 1 + 1, which the switch puts in brackets
    // after the name.
    EXPECT_STREQ(out, "Baker, Bob (2)");
    t.GetFormattedOpponent(static_cast<short>(c), out);
    // A bye has no opponent and gives an empty text, unlike the player without a section, who
    // gives "None".
    EXPECT_STREQ(out, "");
    t.GetFormattedOpponent(static_cast<short>(loose), out);
    EXPECT_STREQ(out, "None");
}

// Format 1 starts from 64, formats 2 and 3 from 192, and each switch that applies adds its own
// bit, such as 2 for the team. Format 2 follows the list switches and format 3 the sheet switches,
// so list switches leave format 3 at 192; format 4 stays 0.
TEST_F(GameScoring, NameModifiersOfThePairingFormats) {
    struct Row {
        long format;
        std::vector<int> switches;
        NAMEMODIFIERS modifiers;
    } rows[] = {
        {1, {}, 64},
        {1, {SettingListTeam}, 66},
        {2, {}, 192},
        {2,
         {SettingListPairingNumber, SettingListScore, SettingListRating, SettingListTeam},
         192 + 1 + 8 + 4 + 2},
        {3,
         {SettingSheetPairingNumber, SettingSheetScore, SettingSheetRating, SettingSheetTeam,
          SettingSheetHitList},
         192 + 1 + 8 + 4 + 2 + 16},
        {3, {SettingListPairingNumber, SettingListTeam}, 192},
        {4, {SettingSheetPairingNumber, SettingListTeam}, 0},
    };
    for (const Row& row : rows) {
        // Cleared for each row, or the switches of the row before would add their bits to this
        // one.
        std::fill(std::begin(settings), std::end(settings), FALSE);
        for (int n : row.switches)
            settings[n] = TRUE;
        EXPECT_EQ(Tournament::NameFieldModifiers(row.format), row.modifiers) << row.format;
    }
}

TEST_F(GameScoring, DamagedMatchRecordsAreWalkedWithinTheStore) {
    t.AddSection("Match", SectionIndividual, 3);
    short n = AddMatch(0);
    MATCH record;
    // Entry 0 is left intact, so the walk still has one true game among the damaged entries that
    // follow.
    ASSERT_TRUE(t.GetMatchRecord(static_cast<short>(n + 1), &record));
    record.games = 30000;   // far beyond the store
    record.game[1] = n;     // names the match itself
    record.game[2] = 32000; // names no record
    GAME plain = Pairing(0, 1, ResultWin);
    record.game[3] = static_cast<int16_t>(t.AddGameRecord(&plain, nullptr, FALSE)); // another game
    t.PutMatchRecord(static_cast<short>(n + 1), &record);
    WMATCH walker;
    walker.Setup(&t, n);
    // The claimed 30000 must be held to what the records behind the match game could list,
    // MatchEntries for each of them.
    EXPECT_LE(walker.MaxGames(), (t.GameCount() - n - 1) * MatchEntries);
    EXPECT_EQ(walker.Game(2), NoRecord);
    GAMECREDIT credit;
    EXPECT_FALSE(t.GameCredit(n, TRUE, credit)); // game 0 still has no result
    EXPECT_EQ(credit.games, 1);                  // only the one individual game counts
    GAME match;
    ASSERT_TRUE(t.GetGame(n, &match));
    match.board = 9;
    // The new board must reach the match's own game but not the unrelated one that the damaged
    // record names, so that one stays on board 1.
    t.ReplaceGameRecord(n, &match, GamePutBoard);
    GAME other, first;
    ASSERT_TRUE(t.GetGame(record.game[3], &other));
    EXPECT_EQ(other.board, 1);
    ASSERT_TRUE(t.GetGame(walker.Game(0), &first));
    EXPECT_EQ(first.board, 9);
}

} // namespace
