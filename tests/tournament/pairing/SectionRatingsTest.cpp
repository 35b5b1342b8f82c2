// Rating a section: the unrated prior, the two passes, the floor, unrated players rated
// by the bisection, team members rated from their board games, the report block and its
// notice, games against players outside the section, and the master file update.
#include "pairing/SectionRatings.h"

#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The rate-section dialog answered by the test; the titles and priors it was shown are kept.
struct ScriptedRatingSetup {
    LOGICAL accept = TRUE;
    double floor = Unrated;
    std::vector<LOGICAL> answers; // per call when given, else accept
    std::vector<std::string> titles;
    std::vector<double> priors;
    double replacePrior = NAN; // typed over the prior when not NaN
    long system = RatingSystemUSCF;

    ScriptedRatingSetup() : savedPasses(needPasses) { current = this; }
    ~ScriptedRatingSetup() {
        needPasses = savedPasses;
        current = nullptr;
    }

    static LOGICAL Answer(const char* title, double* prior, double* floor, long* system) {
        ScriptedRatingSetup& s = *current;
        s.titles.push_back(title);
        s.priors.push_back(*prior);
        size_t call = s.titles.size() - 1;
        LOGICAL ok = call < s.answers.size() ? s.answers[call] : s.accept;
        if (!ok) return FALSE;
        if (!std::isnan(s.replacePrior)) *prior = s.replacePrior;
        *floor = s.floor;
        *system = s.system;
        return TRUE;
    }

    static inline ScriptedRatingSetup* current = nullptr;
    long savedPasses;
};

// A tournament with individual sections and helpers for rated players and games.
struct RatingScene {
    RecordingTournament t;
    short section = 0;

    RatingScene() { section = AddSection("Open"); }

    short AddSection(const char* name, short type = SectionIndividual) {
        SECTION s;
        t.GetSection(t.AddSection(name, type), &s);
        return s.id;
    }

    long Player(const char* name, short rating, short deviation = Unrated, short inSection = -1,
                short local = Unrated) {
        long n = t.AddPlayer(name, inSection < 0 ? section : inSection);
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        RatingCodeIn(rating, p.base.mainRating);
        RatingCodeIn(local, p.base.localRating);
        RatingCodeIn(deviation, p.base.deviation);
        std::memcpy(p.base.expiry, "0626", 5);
        t.PutIndividual(n, &p, PutsQuiet);
        return n;
    }

    void Link(long record, short round, long game) {
        INDIVIDUAL p;
        t.GetIndividual(record, &p);
        p.games[round - 1] = static_cast<int16_t>(game);
        t.PutIndividual(record, &p, PutsQuiet);
    }

    // A game of the round, result from white's side.
    void Game(short round, long white, long black, short result) {
        GAME g{};
        g.player1 = static_cast<int16_t>(white);
        g.player2 = static_cast<int16_t>(black);
        g.round1 = g.round2 = round;
        g.board = 1;
        g.white = 1;
        g.result = result;
        long n = t.AddGameRecord(&g, nullptr, FALSE);
        Link(white, round, n);
        Link(black, round, n);
    }

    REPORTRATINGS Report(long player) {
        REPORTRATINGS r;
        t.ReportGetRatings(static_cast<short>(player), r);
        return r;
    }

    long Prior() {
        SECTION s;
        t.GetSectionByID(section, &s);
        std::vector<EXTRACTINFO> list = RatingList(t, section);
        RATINGWORK work;
        return ComputeSectionUnratedAverage(t, s, list.data(), static_cast<long>(list.size()), nullptr, work);
    }
};

std::string Show(const REPORTRATINGS& r) {
    return std::to_string(r.pre) + "/" + std::to_string(r.post) + "/" + std::to_string(r.performance);
}

} // namespace

TEST(SectionRatings, UnratedPriorNoneFiveHundredOrFromTheGamesWithUnratedPlayers) {
    {
        SCOPED_TRACE("nobody unrated");
        RatingScene s;
        long a = s.Player("A", 1600), b = s.Player("B", 1500);
        s.Game(1, a, b, ResultWin);
        EXPECT_EQ(s.Prior(), Unrated);
    }
    {
        SCOPED_TRACE("unrated players who met only each other, a forfeit and an unfinished game");
        RatingScene s;
        long a = s.Player("A", 1600), b = s.Player("B", 1500);
        long u = s.Player("U", Unrated), v = s.Player("V", Unrated);
        s.Game(1, a, b, ResultWin);
        s.Game(1, u, v, ResultDraw);
        s.Game(2, a, u, ResultForfeitWin);
        s.Game(2, v, b, ResultNone);
        EXPECT_EQ(s.Prior(), 500);
    }
    {
        // Nu 3, Gu 5 half points, Ru 4900: 4900 / 3 = 1633, then (5 - 3) x -400 / 3 = -266.
        SCOPED_TRACE("computed, each part an integer division");
        RatingScene s;
        long a = s.Player("A", 1600), b = s.Player("B", 1400), c = s.Player("C", 1900);
        long u = s.Player("U", Unrated), v = s.Player("V", Unrated);
        s.Game(1, a, u, ResultWin);
        s.Game(2, u, b, ResultLoss);
        s.Game(1, c, v, ResultDraw);
        s.Game(2, u, v, ResultWin); // between unrated players: not counted
        EXPECT_EQ(s.Prior(), 1367);

        ScriptedRatingSetup dialog;
        EXPECT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
        ASSERT_EQ(dialog.priors.size(), 1u);
        EXPECT_EQ(dialog.priors[0], 1367);
        EXPECT_EQ(dialog.titles[0], "Open");
    }
}

// Two players of 1500 with deviation 150 (N' = 5.365, K-divisor 6.365), one game won by A.
// Pass 0: change 0.5 x 800 / 6.365 = 62.84, so 1563 and 1437. Pass 1 rates them against
// those: expected score 0.5897, change 51.57, so 1552 and 1448; the performance is the
// opponent's pass-0 rating plus or minus 400.
TEST(SectionRatings, TheSecondPassRatesAgainstTheFirstPassResults) {
    RatingScene s;
    long a = s.Player("A", 1500, 150), b = s.Player("B", 1500, 150);
    s.Game(1, a, b, ResultWin);
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(Show(s.Report(a)), "1500/1552/1837");
    EXPECT_EQ(Show(s.Report(b)), "1500/1448/1163");
    EXPECT_TRUE(std::find(s.t.notices.begin(), s.t.notices.end(),
                          RecordingTournament::Sent{NoticeRatings, s.section, 0}) != s.t.notices.end());

    needPasses = 1;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(Show(s.Report(a)), "1500/1563/1900");
    EXPECT_EQ(Show(s.Report(b)), "1500/1437/1100");
}

// The run rates with the system the question answered: each system its own ratings.
TEST(SectionRatings, TheSystemAnsweredRatesTheSection) {
    RatingScene s;
    long a = s.Player("A", 1500, 150), b = s.Player("B", 1500, 150);
    s.Game(1, a, b, ResultWin);
    ScriptedRatingSetup dialog;
    std::set<std::string> results;
    for (long system : {RatingSystemUSCF, RatingSystemFIDE, RatingSystemTwoParameter}) {
        dialog.system = system;
        ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
        results.insert(Show(s.Report(a)) + " " + Show(s.Report(b)));
    }
    EXPECT_EQ(results.size(), 3u);
}

TEST(SectionRatings, FideSecondPassRepeatsTheFirst) {
    RatingScene s;
    long p[4];
    short ratings[] = {2300, 2150, 2000, 1850};
    for (int i = 0; i < 4; ++i)
        p[i] = s.Player(("P" + std::to_string(i)).c_str(), ratings[i], 60);
    s.Game(1, p[0], p[1], ResultDraw);
    s.Game(1, p[2], p[3], ResultLoss);
    s.Game(2, p[3], p[0], ResultDraw);
    s.Game(2, p[1], p[2], ResultWin);
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemFIDE;
    std::vector<std::string> results[2];
    for (long passes : {1L, 2L}) {
        needPasses = passes;
        ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
        for (long player : p)
            results[passes - 1].push_back(Show(s.Report(player)));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(results[0][0], "2300/2300/-9999"); // rated at all
}

// B (150, deviation 150) loses to A (150): pass 0 gives 87 and pass 1, against A's 213,
// gives 98. A floor of 100 lifts both; an empty floor applies none.
TEST(SectionRatings, TheFloorLiftsRatingsBelowIt) {
    RatingScene s;
    long a = s.Player("A", 150, 150), b = s.Player("B", 150, 150);
    s.Game(1, a, b, ResultWin);
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    dialog.floor = 100;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(s.Report(b).post, 100);
    dialog.floor = Unrated;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(s.Report(b).post, 98);
    EXPECT_EQ(s.Report(a).post, 202);

    needPasses = 1;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(s.Report(b).post, 87);
}

// U beats A (1600) and B (1400): the prior is 1500 + 2 x 400 / 2 = 1900, and U starts
// there with deviation 300, so the bisection rates him: from 1900 (expected 1.875 of 2)
// it moves to 2100, the first candidate 400 above both opponents.
TEST(SectionRatings, AnUnratedPlayerStartsFromThePriorAndIsRatedByTheBisection) {
    RatingScene s;
    long a = s.Player("A", 1600, 80), b = s.Player("B", 1400, 80), u = s.Player("U", Unrated);
    s.Game(1, u, a, ResultWin);
    s.Game(2, b, u, ResultLoss);
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    needPasses = 1;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(dialog.priors[0], 1900);
    EXPECT_EQ(Show(s.Report(u)), "-9999/2100/1900");

    // A prior typed in the dialog is the one used (its integer part): the bisection's
    // interval now ends at 2000, and A has lost to a player of 1200, not of 1900.
    dialog.replacePrior = 1200.7;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(Show(s.Report(u)), "-9999/2000/1900");
    EXPECT_EQ(s.Report(a).post, 1563);
}

TEST(SectionRatings, PlayersWithoutRatedGamesKeepTheirStartAndCancelChangesNothing) {
    RatingScene s;
    long a = s.Player("A", 1600, 80), b = s.Player("B", 1500, 80), c = s.Player("C", 1700, 80);
    long d = s.Player("D", 1650, 80), e = s.Player("E", 1550, 80);
    s.Game(1, a, b, ResultDraw);
    s.Game(1, c, d, ResultForfeitWin); // not played: no rated game
    s.Game(2, e, a, ResultNone);       // no result yet
    ScriptedRatingSetup dialog;
    long undoBefore = s.t.OperationCount();
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    EXPECT_EQ(Show(s.Report(c)), "1700/1700/-9999");
    EXPECT_EQ(Show(s.Report(e)), "1550/1550/-9999");
    EXPECT_NE(s.Report(a).post, 1600);
    EXPECT_EQ(s.t.OperationCount(), undoBefore) << "the extraction leaves no undo operation";

    // A second section's dialog is cancelled: its players keep what the block held.
    short reserve = s.AddSection("Reserve");
    long r1 = s.Player("R1", 1200, 80, reserve), r2 = s.Player("R2", 1100, 80, reserve);
    s.Game(1, r1, r2, ResultWin);
    s.t.notices.clear();
    dialog.answers = {TRUE, FALSE, TRUE};
    ApproximateRatings(s.t, std::vector<short>{reserve, s.section}, ScriptedRatingSetup::Answer);
    EXPECT_EQ(dialog.titles, (std::vector<std::string>{"Open", "Reserve", "Open"}));
    EXPECT_EQ(Show(s.Report(r1)), "0/0/0");
    ASSERT_EQ(s.t.notices.size(), 1u);
    EXPECT_EQ(s.t.notices[0], (RecordingTournament::Sent{NoticeRatings, s.section, 0}));
}

// A game whose opponent has since moved to another section is no rated game: nothing
// filled the opponent's entry, and the player would be rated against nothing.
TEST(SectionRatings, GamesAgainstPlayersOutsideTheListAreNotRated) {
    RatingScene s;
    long a = s.Player("A", 1600, 80), b = s.Player("B", 1500, 80), x = s.Player("X", 1500, 80);
    s.Game(1, a, x, ResultWin);
    s.Game(2, b, a, ResultWin);
    short other = s.AddSection("Reserve");
    INDIVIDUAL moved;
    s.t.GetIndividual(x, &moved);
    moved.section = other;
    s.t.PutIndividual(x, &moved, PutsSection);

    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    needPasses = 1;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section, ScriptedRatingSetup::Answer));
    // A is rated on the loss to B alone: expected score 0.64, K-divisor 18.86 + 1 from the
    // deviation of 80, so the change is -0.64 x 800 / 19.86 = -25.8.
    EXPECT_EQ(Show(s.Report(a)), "1600/1574/1100");
}

namespace {

// One team section: two teams of two with a match of two boards.
struct TeamScene {
    RecordingTournament t;
    SECTION section{};
    short team1 = 0, team2 = 0;

    TeamScene() {
        long sectionRecord = t.AddSection("Teams", SectionTeamVTeam);
        t.GetSection(sectionRecord, &section);
        section.maxBoards = 2;
        t.PutSection(sectionRecord, &section);
        team1 = Team("North", {1800, 1700});
        team2 = Team("South", {1750, 1500});
        GAME g{};
        g.player1 = team1;
        g.player2 = team2;
        g.round1 = g.round2 = 1;
        g.board = 1;
        g.white = 1;
        g.result = ResultDraw;
        short match = static_cast<short>(t.AddGameRecord(&g, &section, TRUE));
        for (short team : {team1, team2}) {
            INDIVIDUAL record;
            t.GetIndividual(team, &record);
            record.games[0] = match;
            t.PutIndividual(team, &record, PutsGames);
        }
        // Board 1: North's first beats South's first; board 2: South's second beats North's.
        short results[] = {ResultWin, ResultLoss};
        for (long k = 0; k < 2; ++k) {
            GAME board{};
            board.player1 = Member(team1, k);
            board.player2 = Member(team2, k);
            board.round1 = board.round2 = 1;
            board.board = static_cast<int16_t>(k + 1);
            board.white = 1;
            board.result = results[k];
            short n = static_cast<short>(t.NewGameRecord());
            t.PutGame(n, &board, GamePutNew);
            long rec;
            int entry;
            MatchEntryPosition(match, k, &rec, &entry);
            MATCH m;
            t.GetMatchRecord(static_cast<short>(rec), &m);
            m.game[entry] = n;
            t.PutMatchRecord(static_cast<short>(rec), &m);
        }
    }

    short Team(const char* name, std::vector<short> ratings) {
        short team = static_cast<short>(t.AddPlayer(name, section.id, KindTeam));
        std::vector<BOARDORDER> order;
        for (size_t i = 0; i < ratings.size(); ++i) {
            std::string member = std::string(name) + " " + std::to_string(i + 1);
            short m = static_cast<short>(t.AddPlayer(member.c_str(), RosterOnlyMember));
            INDIVIDUAL p;
            t.GetIndividual(m, &p);
            RatingCodeIn(ratings[i], p.base.mainRating);
            RatingCodeIn(80, p.base.deviation);
            t.PutIndividual(m, &p, PutsQuiet);
            order.push_back(BOARDORDER{m, static_cast<long>(i)});
        }
        INDIVIDUAL record;
        t.GetIndividual(team, &record);
        t.RosterPut(&record, order.data(), static_cast<long>(order.size()));
        t.PutIndividual(team, &record, PutsInformation);
        return team;
    }

    short Member(short team, long k) {
        INDIVIDUAL record;
        t.GetIndividual(team, &record);
        return t.TeamMemberRecord(&record, k);
    }
};

} // namespace

TEST(SectionRatings, TeamMembersAreRatedFromTheirBoardGames) {
    TeamScene s;
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    needPasses = 1;
    ASSERT_TRUE(ApproximateRatings(s.t, s.section.id, ScriptedRatingSetup::Answer));
    REPORTRATINGS r;
    auto post = [&](short player) {
        s.t.ReportGetRatings(player, r);
        return r;
    };
    EXPECT_EQ(post(s.Member(s.team1, 0)).pre, 1800);
    EXPECT_GT(post(s.Member(s.team1, 0)).post, 1800); // won on board 1
    EXPECT_LT(post(s.Member(s.team2, 0)).post, 1750);
    EXPECT_LT(post(s.Member(s.team1, 1)).post, 1700); // lost on board 2 to a lower player
    EXPECT_GT(post(s.Member(s.team2, 1)).post, 1500);
    EXPECT_EQ(post(s.Member(s.team2, 1)).performance, 1700 + 400);
    EXPECT_EQ(Show(post(s.team1)), "0/0/0") << "teams are not rated";
}

namespace {

// A master file in memory: players found by name; every write recorded.
struct FakeMaster : MasterRatingFile {
    std::vector<PLAYERFILEINFO> records;
    std::vector<long> writes;
    std::vector<std::string> events;

    long Add(const char* name, short main, short local, short deviation, const char* expiry) {
        PLAYERFILEINFO r{};
        InitializePlayerBase(&r.base);
        SetTextField(r.base.name, sizeof r.base.name, name);
        RatingCodeIn(main, r.base.mainRating);
        RatingCodeIn(local, r.base.localRating);
        RatingCodeIn(deviation, r.base.deviation);
        std::memcpy(r.base.expiry, expiry, 5);
        records.push_back(r);
        return static_cast<long>(records.size()) - 1;
    }
    long LookForCloseMatch(const PLAYERBASEINFO& player) override {
        for (size_t i = 0; i < records.size(); ++i)
            if (std::string(records[i].base.name) == player.name) return static_cast<long>(i);
        return -1;
    }
    LOGICAL GetRecordFromMaster(long index, PLAYERFILEINFO* out) override {
        if (index < 0 || index >= static_cast<long>(records.size())) return FALSE;
        *out = records[static_cast<size_t>(index)];
        return TRUE;
    }
    void InsertRecord(long index, const PLAYERFILEINFO& record) override {
        records[static_cast<size_t>(index)] = record;
        writes.push_back(index);
    }
    void BeginUpdate() override { events.push_back("begin"); }
    void EndUpdate(LOGICAL redraw) override { events.push_back(redraw ? "end, redraw" : "end"); }

    short Local(long i) const { return RatingCodeOut(records[static_cast<size_t>(i)].base.localRating); }
    short Main(long i) const { return RatingCodeOut(records[static_cast<size_t>(i)].base.mainRating); }
    short Deviation(long i) const { return RatingCodeOut(records[static_cast<size_t>(i)].base.deviation); }
    std::string Expiry(long i) const { return std::string(records[static_cast<size_t>(i)].base.expiry, 4); }
};

} // namespace

// The same two-player game as the two-pass test, rated from the master file: A's record
// there holds 1500 with deviation 150 as its local rating (the tournament record says
// otherwise), B's only a main rating of 1500 (its local rating is missing), so both are
// rated as in that test and the records get 1552 and 1448, once each, in the second pass.
TEST(SectionRatings, MasterUpdateRatesFromTheMasterFileAndWritesItsRecordsOnce) {
    RatingScene s;
    long a = s.Player("A", 1900, 40), b = s.Player("B", 1300, 40), c = s.Player("C", 1500, 150);
    short reserve = s.AddSection("Reserve");
    long d = s.Player("D", 1500, 150, reserve), e = s.Player("E", 1500, 150, reserve);
    s.Game(1, a, b, ResultWin);
    s.Game(1, d, e, ResultWin);
    (void)c;
    FakeMaster master;
    long ma = master.Add("A", 2100, 1500, 150, "0125");
    long mb = master.Add("B", 1500, Unrated, 150, "1230");
    long mc = master.Add("C", 1500, 1500, 150, "0125"); // no game: not written
    ScriptedRatingSetup dialog;
    dialog.system = RatingSystemUSCF;
    ASSERT_TRUE(UpdateMasterRatings(s.t, master, ScriptedRatingSetup::Answer));
    EXPECT_EQ(dialog.titles, (std::vector<std::string>{"Open", "Reserve"})) << "every section, in list order";
    EXPECT_EQ(master.writes, (std::vector<long>{ma, mb}));
    EXPECT_EQ(master.Local(ma), 1552);
    EXPECT_EQ(master.Local(mb), 1448);
    EXPECT_EQ(master.Main(ma), 2100) << "the main rating is never written";
    EXPECT_EQ(master.Deviation(ma), 138); // 347.436 / sqrt(6.365), rounded
    EXPECT_EQ(master.Expiry(ma), "0626") << "brought up to the tournament's";
    EXPECT_EQ(master.Expiry(mb), "1230") << "never moved back";
    EXPECT_EQ(master.Local(mc), 1500);
    EXPECT_EQ(master.events, (std::vector<std::string>{"begin", "end, redraw"}));

    // A cancel in the second section ends the update at once, its group closed.
    FakeMaster again;
    again.Add("D", 1500, 1500, 150, "0125");
    dialog.titles.clear();
    dialog.answers = {TRUE, FALSE};
    EXPECT_FALSE(UpdateMasterRatings(s.t, again, ScriptedRatingSetup::Answer));
    EXPECT_EQ(dialog.titles.size(), 2u);
    EXPECT_TRUE(again.writes.empty());
    EXPECT_EQ(again.events, (std::vector<std::string>{"begin", "end"}));
}
