// The working set of a section: extraction, rounds done, scores with colour needs and
// the colour table, pairing numbers in rating order, the checks before numbering, and
// plain games turned into multi-game matches shared by both players.
#include "tournament/model/TournamentFixture.h"

#include "base/Memory.h"
#include "base/Random.h"
#include "model/RatingOrder.h"
#include "support/ScriptedAlerts.h"
#include "model/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Fixture with one section and a fresh tournament for each test. The helpers read a copy of a
// player, change it and put it back with a mask naming the changed part; changing the copy alone
// does not alter the tournament.
class WorkingSet : public testing::Test {
  protected:
    void SetUp() override {
        t.AddSection("Open"); // id 0
    }
    // settings is global and outlives the fixture, so a switch set in one test would otherwise
    // change the scores or numbering in the next.
    void TearDown() override { std::fill(std::begin(settings), std::end(settings), FALSE); }
    INDIVIDUAL Player(long n) {
        INDIVIDUAL p{};
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one. After a failure the caller gets whatever the read left in p.
        EXPECT_TRUE(t.GetIndividual(n, &p));
        return p;
    }
    long AddRated(const char* name, short rating, short section = 0) {
        long n = t.AddPlayer(name, section);
        INDIVIDUAL p = Player(n);
        RatingCodeIn(rating, p.base.mainRating);
        t.PutIndividual(n, &p, PutsInformation);
        return n;
    }
    // Pairs a (white) and b in round with a result from a's side; b none makes a bye.
    short Pair(long a, long b, long round, short result, bool aWhite = true) {
        SECTION s;
        INDIVIDUAL pa = Player(a);
        EXPECT_TRUE(t.GetSectionByID(pa.section, &s));
        GAME g{static_cast<int16_t>(a),
               static_cast<int16_t>(round),
               static_cast<int16_t>(b),
               static_cast<int16_t>(round),
               1,
               static_cast<uint8_t>(aWhite ? 1 : 0),
               0,
               result,
               0,
               0};
        // One game record is shared: its number goes into the round's slot of both players.
        // Pairing the same two again in the same round adds a new record and points both slots to
        // it, which a later test uses to replace a result.
        short n = static_cast<short>(t.AddGameRecord(&g, &s, FALSE));
        pa.games[round - 1] = n;
        t.PutIndividual(a, &pa, PutsGames);
        // A negative b is a bye: the game exists, but there is no second player to update. b is
        // read only after a has been stored.
        if (b >= 0) {
            INDIVIDUAL pb = Player(b);
            pb.games[round - 1] = n;
            t.PutIndividual(b, &pb, PutsGames);
        }
        return n;
    }
    void SetPairingNumber(long n, short number) {
        INDIVIDUAL p = Player(n);
        p.pairingNumber = number;
        t.PutIndividual(n, &p, PutsPairingNumber);
    }
    // Gives the player record numbers in working-set order, so a test can compare membership and
    // order in one step.
    std::vector<long> WorkingPlayers() {
        std::vector<long> out;
        for (long i = 0; i < t.WorkingSetCount(); ++i)
            out.push_back(t.WorkingSet()[i].player);
        return out;
    }
    // Members are built in this order and destroyed in reverse, so the tournament is gone before
    // level is.
    TempLevel level;
    RecordingTournament t;
};

// The only player is in section 5, so section 0 is empty. With nobody to lack a result or a
// number, the limit of 5 itself comes back as the highest round done, and the update answers TRUE.
TEST_F(WorkingSet, EmptySectionHasNoPlayersAndEveryRoundDone) {
    t.AddPlayer("Other, O", 5);
    EXPECT_EQ(t.ExtractSection(0, FALSE, TRUE), 0);
    EXPECT_EQ(t.WorkingSetCount(), 0);
    EXPECT_EQ(t.HighestRoundDone(0, 5), 5);
    EXPECT_TRUE(t.UpdateScoresAndColors(0, 5));
}

TEST_F(WorkingSet, ExtractionKeepsStoreOrderAndWritesPositions) {
    t.AddSection("Reserve"); // id 1
    long a = t.AddPlayer("Able, A", 0), x = t.AddPlayer("Xeno, X", 1), b = t.AddPlayer("Baker, B", 0),
         c = t.AddPlayer("Cole, C", 0);
    Pair(a, b, 1, ResultWin);
    Pair(c, -1, 1, ResultFullBye);
    short late = Pair(b, c, 2, ResultForfeitWin); // forfeit: not played
    (void)late;
    Pair(a, c, 3, ResultDraw);
    // The answer is the highest round among the games of the section, here the draw in round 3.
    EXPECT_EQ(t.ExtractSection(0, FALSE, FALSE), 3);
    EXPECT_EQ(WorkingPlayers(), (std::vector<long>{a, b, c}));
    // Cole is the fourth player added but the third of this section, so the position written back
    // is 2: it is an index into the working set, not into the store.
    EXPECT_EQ(Player(c).workPosition, 2);
    EXPECT_EQ(Player(x).workPosition, 0);
    EXPECT_EQ(t.WorkingSection(), 0);
    // Asking for the section already being worked on answers 0 and leaves the list as it was, so
    // callers must not take this 0 for "no rounds".
    EXPECT_EQ(t.ExtractSection(WorkingSectionID, FALSE, FALSE), 0);
    EXPECT_EQ(WorkingPlayers(), (std::vector<long>{a, b, c}));
}

TEST_F(WorkingSet, RoundOfAGameIsTheSmallerRoundOrTheLargerForPlayedOnly) {
    long a = t.AddPlayer("Able, A", 0), b = t.AddPlayer("Baker, B", 0);
    short g = Pair(a, b, 2, ResultWin);
    GAME game;
    ASSERT_TRUE(t.GetGame(g, &game));
    // Pair gives both sides the same round, so the stored game is changed afterwards to be round 2
    // for one player and round 4 for the other. Extraction answers 2 normally and 4 for played
    // games only.
    game.round2 = 4;
    t.PutGame(g, &game, GamePutGeneral);
    EXPECT_EQ(t.ExtractSection(0, FALSE, FALSE), 2);
    EXPECT_EQ(t.ExtractSection(0, TRUE, FALSE), 4);
}

TEST_F(WorkingSet, PlayedOnlyLeavesOutPlayersWithoutGamesButStillNumbers) {
    long a = AddRated("Able, A", 1500), b = AddRated("Baker, B", 1900), c = AddRated("Cole, C", 2100);
    Pair(a, b, 1, ResultWin);
    Pair(c, -1, 1, ResultFullBye);
    Pair(c, a, 2, ResultForfeitWin, false);
    SetPairingNumber(a, 1);
    SetPairingNumber(b, 2);
    // Cole has only a bye and a forfeit win, neither of which counts as played. She is left out,
    // and the forfeit in round 2 does not raise the answer above 1.
    EXPECT_EQ(t.ExtractSection(0, TRUE, TRUE), 1);
    // c had no number: the players in the working set are numbered in rating order.
    EXPECT_EQ(WorkingPlayers().size(), 2u);
    // Able and Baker start with 1 and 2, the reverse of their rating order, so the swap proves
    // that both were renumbered and not just kept.
    EXPECT_EQ(Player(b).pairingNumber, 1);
    EXPECT_EQ(Player(a).pairingNumber, 2);
    EXPECT_EQ(Player(c).pairingNumber, 0);
}

TEST_F(WorkingSet, NumberingAtExtractionKeepsStoreOrderAndPositions) {
    // Store order is not rating or name order; a late entry has no number. With
    // playedOnly the player without a game is left out; a declined duplicate question
    // stops the numbering after the list was sorted by name.
    struct Case {
        LOGICAL playedOnly;
        bool declineDuplicate;
    } cases[] = {{FALSE, false}, {TRUE, false}, {FALSE, true}};
    for (const Case& c : cases) {
        // Each case gets its own tournament, because numbering writes to the players and would
        // leave nothing missing for the next case.
        RecordingTournament fresh;
        fresh.AddSection("Open");
        const char* names[] = {"Dale, D", "Cole, C", "Able, A", "Baker, B", "Eden, E"};
        short ratings[] = {1500, 2100, 1700, 1900, 1600};
        std::vector<long> records;
        for (int i = 0; i < 5; ++i) {
            long n = fresh.AddPlayer(c.declineDuplicate && i == 4 ? "Dale, D" : names[i], 0);
            INDIVIDUAL p;
            fresh.GetIndividual(n, &p);
            RatingCodeIn(ratings[i], p.base.mainRating);
            // The third player is the late entry with number 0, which is what makes extraction
            // number the section; the others already have their store position plus one.
            p.pairingNumber = static_cast<int16_t>(i == 2 ? 0 : i + 1);
            fresh.PutIndividual(n, &p, PutsInformation | PutsPairingNumber);
            records.push_back(n);
        }
        // Pairs the players 0 with 1 and 2 with 3. The fifth stays without a game and is therefore
        // the one missing when only played games count.
        for (int i = 0; i < 4; i += 2) {
            GAME g{static_cast<int16_t>(records[i]),
                   1,
                   static_cast<int16_t>(records[i + 1]),
                   1,
                   1,
                   1,
                   0,
                   ResultDraw,
                   0,
                   0};
            short game = static_cast<short>(fresh.AddGameRecord(&g, nullptr, FALSE));
            for (int k : {i, i + 1}) {
                INDIVIDUAL p;
                fresh.GetIndividual(records[k], &p);
                p.games[0] = game;
                fresh.PutIndividual(records[k], &p, PutsGames);
            }
        }
        ScriptedAlerts alerts;
        // An answer is prepared only for the case with two players named "Dale, D". A question in
        // the other cases would have no answer waiting.
        if (c.declineDuplicate) alerts.Answer(FALSE);
        fresh.ExtractSection(0, c.playedOnly, TRUE);
        std::vector<long> expected(records.begin(), records.begin() + (c.playedOnly ? 4 : 5));
        ASSERT_EQ(fresh.WorkingSetCount(), static_cast<long>(expected.size()));
        for (long i = 0; i < fresh.WorkingSetCount(); ++i) {
            // Numbering sorts the list by name or rating while it works, so both the order and the
            // stored workPosition must be restored afterwards, also when the user stops it
            // halfway.
            EXPECT_EQ(fresh.WorkingSet()[i].player, expected[static_cast<size_t>(i)]) << "entry " << i;
            INDIVIDUAL p;
            fresh.GetIndividual(fresh.WorkingSet()[i].player, &p);
            EXPECT_EQ(p.workPosition, i) << p.base.name;
        }
        INDIVIDUAL late;
        fresh.GetIndividual(records[2], &late);
        // By rating the order is Cole 2100, Baker 1900, Able 1700, so the late entry becomes 3
        // whether or not the fifth player takes part. After a declined question the number stays
        // 0.
        EXPECT_EQ(late.pairingNumber, c.declineDuplicate ? 0 : 3);
    }
}

TEST_F(WorkingSet, MissingResultLimitsTheRoundsDone) {
    long a = t.AddPlayer("Able, A", 0), b = t.AddPlayer("Baker, B", 0), c = t.AddPlayer("Cole, C", 0),
         d = t.AddPlayer("Dale, D", 0);
    for (long r = 1; r <= 5; ++r)
        Pair(a, b, r, r == 3 ? ResultNone : ResultWin);
    Pair(c, d, 1, ResultNone);
    Pair(c, d, 2, ResultDraw);
    // One missing result in round 1 is enough for 0, even though the other pair has finished that
    // round and round 2 is complete.
    EXPECT_EQ(t.HighestRoundDone(0, 5), 0);
    Pair(c, d, 1, ResultDraw);
    // The new record replaces the open game in round 1, and now the missing result of the first
    // pair in round 3 sets the limit. A smaller limit passed by the caller caps the answer, as the
    // next line shows.
    EXPECT_EQ(t.HighestRoundDone(0, 5), 2);
    EXPECT_EQ(t.HighestRoundDone(0, 1), 1);
}

// Runs short game histories through the score and colour calculation. Scores are in half points,
// so a win is 2. A positive need asks for white and a negative one for black, and the streak
// carries the same sign: two blacks at the end give 2, two whites -2.
TEST_F(WorkingSet, ScoresAndColourNeedsFromThePlayersGames) {
    struct Row {
        // per round: W, B, F (forfeit win), Y (full-point bye), H (half-point bye), - (no game)
        std::string colours;
        bool streakRule;
        long skipRound;
        long score;
        // need is the raw value; adjusted is what gets stored once the three-in-a-row setting has
        // had its say. With it on, WBB rises from 2 to 3, while WW is already at -3 and stays
        // there.
        long need, adjusted, streak;
        // The expected values fit a running balance that is halved at each game, then raised by 1
        // for black or lowered by 1 for white: WBB goes -1, 0.5, 1.25. Forfeits and byes halve it
        // without adding anything, so WBF ends at 0.25.
        double balance;
        int16_t paired = MaxRounds; // rounds paired in the section
    } rows[] = {
        {"WBB", false, -1, 6, 2, 2, 2, 1.25},
        {"WBB", true, -1, 6, 2, 3, 2, 1.25},
        {"WB", false, -1, 4, 1, 1, 1, 0.5},
        {"BWW", true, -1, 6, -2, -3, -2, -1.25},
        {"WW", true, -1, 4, -3, -3, -2, -1.5},
        {"WBF", false, -1, 6, 1, 1, 1, 0.25},
        {"WB-Y", false, -1, 6, 1, 1, 1, 0.25},
        {"WBB", false, 3, 4, 1, 1, 1, 0.5},
        {"", false, -1, 0, 0, 0, 0, 0.0},
        // Byes asked for rounds not yet paired wait for their rounds; games do not.
        {"WH--H", false, -1, 3, -2, -2, -1, -0.5, 2},
        {"WH--H", false, -1, 4, -2, -2, -1, -0.25, 5},
        {"HWB-H", false, -1, 5, 1, 1, 1, 0.5, 1},
    };
    for (const Row& row : rows) {
        RecordingTournament fresh;
        fresh.AddSection("Open");
        SECTION paired;
        fresh.GetSection(0, &paired);
        // Set before the games are scored, because a bye beyond this round does not count yet:
        // WH--H scores 3 with two rounds paired and 4 with five.
        paired.roundsPaired = row.paired;
        fresh.PutSection(0, &paired);
        long me = fresh.AddPlayer("Me, M", 0);
        for (size_t i = 0; i < row.colours.size(); ++i) {
            char c = row.colours[i];
            if (c == '-') continue;
            long other = fresh.AddPlayer("Foe, F", 0);
            INDIVIDUAL p{};
            fresh.GetIndividual(me, &p);
            // Only the player under test gets the game number; the opponents keep empty slots. A
            // bye is a game whose second player is NoRecord, and a half-point bye is such a game
            // with a draw as its result.
            GAME g{static_cast<int16_t>(me),
                   static_cast<int16_t>(i + 1),
                   static_cast<int16_t>(c == 'Y' || c == 'H' ? NoRecord : other),
                   static_cast<int16_t>(i + 1),
                   1,
                   static_cast<uint8_t>(c == 'B' ? 0 : 1),
                   0,
                   static_cast<int16_t>(c == 'F'   ? ResultForfeitWin
                                        : c == 'Y' ? ResultFullBye
                                        : c == 'H' ? ResultDraw
                                                   : ResultWin),
                   0,
                   0};
            SECTION s;
            fresh.GetSectionByID(0, &s);
            p.games[i] = static_cast<int16_t>(fresh.AddGameRecord(&g, &s, FALSE));
            fresh.PutIndividual(me, &p, PutsGames);
        }
        settings[SettingThreeInRow] = row.streakRule;
        INDIVIDUAL p{};
        fresh.GetIndividual(me, &p);
        // The three results come back through references. Starting them at 99, a value no row
        // expects, exposes one that was never assigned.
        COLORNEEDS need = 99;
        long streak = 99;
        double balance = 99;
        EXPECT_EQ(fresh.ComputeScoresAndColors(&p, 12, need, streak, balance, row.skipRound), row.score)
            << row.colours;
        EXPECT_EQ(p.score, row.score);
        EXPECT_EQ(need, row.need) << row.colours;
        EXPECT_EQ(streak, row.streak) << row.colours;
        EXPECT_DOUBLE_EQ(balance, row.balance) << row.colours;
        // Leaving out a round is possible only in the direct call. UpdateScoresAndColors takes no
        // such argument and would count the skipped game, so these rows end here.
        if (row.skipRound != -1) continue;
        fresh.UpdateScoresAndColors(0, 12);
        INDIVIDUAL stored{};
        // The player is read again because the update writes workPosition, and the colour table is
        // indexed by that position and not by the record number.
        fresh.GetIndividual(me, &stored);
        ASSERT_NE(fresh.ColorRow(stored.workPosition), nullptr) << row.colours;
        const COLORINFO& info = *fresh.ColorRow(stored.workPosition);
        EXPECT_EQ(info.colorNeed, row.adjusted) << row.colours;
        EXPECT_EQ(info.rawColorNeed, row.need) << row.colours;
        EXPECT_EQ(info.colorStreak, row.streak) << row.colours;
        EXPECT_DOUBLE_EQ(info.colorBalance, row.balance) << row.colours;
        EXPECT_EQ(stored.colorNeed, row.adjusted) << row.colours;
        EXPECT_EQ(stored.score, row.score) << row.colours;
    }
}

TEST_F(WorkingSet, UpdateAnswersWhetherEveryPlayerIsNumbered) {
    long a = t.AddPlayer("Able, A", 0);
    t.AddPlayer("Baker, B", 0);
    EXPECT_TRUE(t.UpdateScoresAndColors(0, 0)); // missing numbers are given first
    EXPECT_EQ(Player(a).pairingNumber, 1);
}

TEST_F(WorkingSet, NumbersFollowRatingThenNameThenLaterEntry) {
    long low = AddRated("Low, L", 1400), high = AddRated("High, H", 2200), bee = AddRated("bee, B", 1800),
         ant = AddRated("Ant, A", 1800), again = AddRated("Ant, A", 1800);
    INDIVIDUAL p = Player(again);
    // Marks this entry as a return of the earlier "Ant, A". Name and rating are equal, so the link
    // decides, and the later entry gets the better number: 2 against 3.
    p.reentry = static_cast<int16_t>(ant);
    t.PutIndividual(again, &p, PutsInformation);
    ScriptedAlerts alerts;
    alerts.Answer(TRUE); // the two "Ant, A" entries are both active
    t.AssignPairingNumbers(0);
    EXPECT_EQ(alerts.Last(), "Duplicate name: Ant, A\nShould I continue?");
    EXPECT_EQ(Player(high).pairingNumber, 1);
    EXPECT_EQ(Player(again).pairingNumber, 2);
    EXPECT_EQ(Player(ant).pairingNumber, 3);
    EXPECT_EQ(Player(bee).pairingNumber, 4);
    EXPECT_EQ(Player(low).pairingNumber, 5);
}

// Names are compared without regard to case. Declining the question must leave both players
// without a number, so the duplicate check has to come before any number is written.
TEST_F(WorkingSet, DuplicateNamesAskOnlyForActivePlayersAndCancelStops) {
    long a = t.AddPlayer("Smith, John", 0), b = t.AddPlayer("SMITH, JOHN", 0);
    {
        ScriptedAlerts alerts;
        alerts.Answer(FALSE);
        t.AssignPairingNumbers(0);
        EXPECT_EQ(alerts.Texts().size(), 1u);
        EXPECT_EQ(Player(a).pairingNumber, 0);
        EXPECT_EQ(Player(b).pairingNumber, 0);
    }
    INDIVIDUAL p = Player(b);
    // With a non-zero status one of the two is no longer active, so the same pair of names raises
    // no question.
    p.status = 1;
    t.PutIndividual(b, &p, PutsStatus);
    ScriptedAlerts alerts; // any question now fails the test
    t.AssignPairingNumbers(0);
    EXPECT_TRUE(alerts.Texts().empty());
    EXPECT_NE(Player(a).pairingNumber, 0);
}

// A section must hold only teams or only individuals. The mix raises an alert and ends the
// numbering before any player is changed.
TEST_F(WorkingSet, MixedSectionIsRefused) {
    long a = t.AddPlayer("Able, A", 0);
    t.AddPlayer("Team, T", 0, KindTeam);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    t.AssignPairingNumbers(0);
    EXPECT_EQ(alerts.Last(), "Mix of teams and individuals. Please correct");
    EXPECT_EQ(Player(a).pairingNumber, 0);
}

TEST_F(WorkingSet, RoundRobinKeepsItsScheduleOnceRoundsArePaired) {
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    s.pairingStyle = StyleRoundRobin;
    s.roundsPaired = 1;
    t.PutSection(0, &s);
    long a = t.AddPlayer("Able, A", 0);
    // 7 is a number that fresh numbering of two players could not give, so finding it again shows
    // that the refusal left the schedule alone.
    SetPairingNumber(a, 7);
    t.AddPlayer("Baker, B", 0);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    t.AssignPairingNumbers(0);
    EXPECT_EQ(alerts.Last(), "Schedule is Already Fixed");
    EXPECT_EQ(Player(a).pairingNumber, 7);
    EXPECT_EQ(t.SectionPairCategory(0), 3);
}

TEST_F(WorkingSet, RoundRobinWithoutPairedRoundsIsNumberedAtRandom) {
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    s.pairingStyle = StyleRoundRobinHybrid;
    t.PutSection(0, &s);
    for (int i = 0; i < 40; ++i)
        AddRated(("Player " + std::to_string(i)).c_str(), static_cast<short>(2400 - 10 * i));
    randomSetSeed(77);
    t.AssignPairingNumbers(0);
    std::vector<short> numbers;
    bool ratingOrder = true;
    for (long n = 0; n < 40; ++n) {
        numbers.push_back(Player(n).pairingNumber);
        if (Player(n).pairingNumber != n + 1) ratingOrder = false;
    }
    // Sorted, the numbers must be exactly 1 to 40: the draw may change the order but must neither
    // repeat nor leave out a number.
    std::sort(numbers.begin(), numbers.end());
    for (short i = 0; i < 40; ++i)
        EXPECT_EQ(numbers[i], i + 1);
    EXPECT_FALSE(ratingOrder);
    // The draw was the numbering's own: the section still lists its players by rating.
    t.SortPlayerList(t.SectionRatingRules(0));
    ASSERT_EQ(t.WorkingSetCount(), 40);
    for (long i = 0; i < t.WorkingSetCount(); ++i)
        EXPECT_EQ(t.WorkingSet()[i].player, i);
    EXPECT_EQ(t.SectionPairCategory(0), 1);
}

TEST_F(WorkingSet, TeamRatingsAreRecomputedBeforeNumberingUnlessKept) {
    t.AddSection("Teams", SectionTeamVTeam); // id 1, four boards
    long teams[2];
    // With four boards only the first four members count: (2000 + 1800 + 1600 + 1400) / 4 = 1700.
    // The 2400 player in fifth place would lift the average to 1840 if counted.
    short ratings[2][5] = {{2000, 1800, 1600, 1400, 2400}, {1500, 1500, 1500, 1500, 1500}};
    for (int k = 0; k < 2; ++k) {
        teams[k] = t.AddPlayer(k ? "Knights" : "Rooks", 1, KindTeam);
        BOARDORDER order[5];
        for (int i = 0; i < 5; ++i)
            order[i] = BOARDORDER{static_cast<short>(AddRated("Member", ratings[k][i], RosterOnlyMember)), i};
        INDIVIDUAL team = Player(teams[k]);
        // The roster call works on the local copy of the team, so the copy has to be stored
        // afterwards.
        t.RosterPut(&team, order, 5);
        t.PutIndividual(teams[k], &team, PutsInformation);
    }
    // The order matters: the run that keeps ratings must come first, while both teams are still
    // unrated. The second run stores computed ratings, which the first would then have kept.
    for (bool keep : {true, false}) {
        settings[SettingKeepTeamRatings] = keep;
        t.AssignPairingNumbers(1);
        EXPECT_EQ(RatingCodeOut(Player(teams[0]).base.mainRating), keep ? Unrated : 1700) << keep;
        // Both unrated: by name, Knights first; rated: Rooks (1700) above Knights (1500).
        EXPECT_EQ(Player(teams[0]).pairingNumber, keep ? 2 : 1);
        EXPECT_EQ(Player(teams[1]).pairingNumber, keep ? 1 : 2);
    }
    EXPECT_EQ(RatingCodeOut(Player(teams[1]).base.mainRating), 1500);
}

TEST_F(WorkingSet, PlainGameBecomesOneMatchSharedByBothPlayers) {
    long a = t.AddPlayer("Able, A", 0), b = t.AddPlayer("Baker, B", 0);
    short plain = Pair(a, b, 1, ResultNone);
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    // Changed only after the game was added, so the section now asks for two games per match while
    // its existing pairing is still a plain game.
    s.gamesPerMatch = 2;
    t.PutSection(0, &s);
    long games = t.GameCount();
    t.UpdateScoresAndColors(0, 1);
    short match = Player(a).games[0];
    EXPECT_NE(match, plain);
    // Both players must end up on the same new match. Converting each player's slot separately
    // would give two matches, and a result entered on one would never reach the other player.
    EXPECT_EQ(Player(b).games[0], match);
    EXPECT_EQ(t.GameCount(), games + 1 + 1 + 2); // one match, one match record, two games
    // A result entered on the shared match reaches both sides.
    for (long i = 0; i < 2; ++i) {
        GAME g;
        ASSERT_TRUE(t.GetGame(t.PullMatchGame(match, i), &g));
        g.result = ResultWin;
        t.PutGame(t.PullMatchGame(match, i), &g, GamePutResult);
    }
    // The second update finds the match already in place and adds no records, as the unchanged
    // count at the end shows. Two wins at 2 half points each make 4.
    t.UpdateScoresAndColors(0, 1);
    EXPECT_EQ(Player(a).score, 4);
    EXPECT_EQ(Player(b).score, 0);
    EXPECT_EQ(Player(a).colorNeed, 0); // multi-game sections ask for no colour
    EXPECT_EQ(t.GameCount(), games + 4);
}

} // namespace
