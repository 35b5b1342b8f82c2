// Undo of the structural changes made by games, matches, scores and rosters: random
// operations undone and redone to identical stores, and appends made while nothing is
// recorded clearing the history instead of leaving links into nothing.
#include "tournament/model/TournamentFixture.h"

#include "base/Memory.h"
#include "support/ScriptedAlerts.h"
#include "model/TeamRosters.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <random>
#include <string>
#include <vector>

namespace {

// The fields that the working set writes quietly (score, working-set position, colour
// need) are caches rebuilt by every extraction, not history: they are left out.
std::string Masked(const RecordingTournament& t) {
    std::string out = t.Snapshot();
    // The section count and its colon serve as the landmark: with three sections the search is for
    // "3:", then three raw SECTION records are skipped by size, and the next colon ends the player
    // count.
    std::string players = std::to_string(t.SectionCount()) + ":";
    size_t at = out.find(players) + players.size() + t.SectionCount() * sizeof(SECTION);
    at = out.find(':', at) + 1;
    for (long n = 0; n < t.PlayerCount(); ++n) {
        size_t record = at + static_cast<size_t>(n) * sizeof(INDIVIDUAL);
        // These are byte offsets into the raw INDIVIDUAL record, so any change to that struct's
        // layout must be matched here, or history fields get masked and caches compared.
        for (size_t offset : {82u, 83u, 86u, 87u, 91u})
            out[record + offset] = 0;
    }
    return out;
}

// Returns the length of the common prefix as the position. If one string is a prefix of the other,
// that is the shorter length, so the sizes are printed too.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return ": sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + std::to_string(i);
}

// Shared starting point of both tests. The AddSection order fixes the ids 0, 1 and 2 that the rest
// of the code passes as literals.
struct ScoringScene {
    RecordingTournament t;
    std::vector<short> open, multi, members;
    short team = -1, other = -1;

    ScoringScene() {
        t.AddSection("Open");                        // id 0
        t.AddSection("Match", SectionIndividual, 2); // id 1
        t.AddSection("Teams", SectionTeamVTeam);     // id 2
        for (int i = 0; i < 6; ++i) {
            open.push_back(static_cast<short>(t.AddPlayer(("Open " + std::to_string(i)).c_str(), 0)));
            multi.push_back(static_cast<short>(t.AddPlayer(("Match " + std::to_string(i)).c_str(), 1)));
            members.push_back(
                static_cast<short>(t.AddPlayer(("Member " + std::to_string(i)).c_str(), RosterOnlyMember)));
        }
        team = static_cast<short>(t.AddPlayer("Rooks", 2, KindTeam));
        other = static_cast<short>(t.AddPlayer("Knights", 2, KindTeam));
        // Drops whatever the setup recorded, so a test's operation count starts from zero and undo
        // can't reach back into the scene itself.
        t.DeleteUndo();
    }
    SECTION Section(short id) {
        SECTION s{};
        t.GetSectionByID(id, &s);
        return s;
    }
    // Appends one game and links both players to it. Rounds count from 1 while games[] counts from
    // 0, so round must be at least 1. Pairing a player again in the same round replaces the link,
    // but nothing here removes the earlier game.
    void Pair(short a, short b, long round, short id, LOGICAL asMatch) {
        SECTION s = Section(id);
        GAME g{a, static_cast<int16_t>(round), b, static_cast<int16_t>(round), 1, 1, 0, ResultNone, 0, 0};
        short n = static_cast<short>(t.AddGameRecord(&g, &s, asMatch));
        for (short p : {a, b}) {
            INDIVIDUAL r{};
            t.GetIndividual(p, &r);
            r.games[round - 1] = n;
            t.PutIndividual(p, &r, PutsGames);
        }
    }
};

TEST(ScoringUndoProperty, RandomOperationsUndoAndRedoToIdenticalStores) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        // Yields 0 to n - 1; n must be positive because it is the divisor.
        auto pick = [&](long n) { return static_cast<long>(random() % static_cast<unsigned long>(n)); };
        ScoringScene scene;
        RecordingTournament& t = scene.t;
        auto level = std::make_unique<TempLevel>();
        // states[i] is the masked store after i recorded operations, with states[0] the untouched
        // scene.
        std::vector<std::string> states{Masked(t)};
        int operations = 2 + static_cast<int>(pick(8));
        for (int op = 0; op < operations; ++op) {
            long before = t.OperationCount();
            // Held in an optional so that step.reset() can end the operation before its effect on
            // the count is examined.
            std::optional<UndoOperation> step;
            step.emplace(t, "Step");
            long round = 1 + pick(4);
            switch (pick(8)) {
            case 0:
                // One player comes from the first three and the other from the last three, so
                // nobody is paired with himself.
                scene.Pair(scene.open[pick(3)], scene.open[3 + pick(3)], round, 0, FALSE);
                break;
            case 1:
                scene.Pair(scene.multi[pick(3)], scene.multi[3 + pick(3)], round, 1, TRUE);
                break;
            case 2: // plain games of the match section become matches as scores are updated
                scene.Pair(scene.multi[pick(3)], scene.multi[3 + pick(3)], round, 1, FALSE);
                t.UpdateScoresAndColors(1, 4);
                break;
            case 3: { // a result in some game, then every match brought up to date
                // Ranges from -1 to the last game; with no games yet, pick(1) - 1 gives -1. The
                // body runs only if GetGame succeeds.
                short g = static_cast<short>(pick(t.GameCount() + 1) - 1);
                GAME game;
                if (t.GetGame(g, &game) && !(game.style & GameStyleMultiGame) && game.player1 >= 0) {
                    game.result = static_cast<int16_t>(pick(3) - 1);
                    t.PutGame(g, &game, GamePutResult);
                }
                t.UpdateScoresAndColors(1, 4);
                break;
            }
            case 4: {
                INDIVIDUAL team{};
                t.GetIndividual(scene.team, &team);
                std::vector<BOARDORDER> order;
                // Gives either 0 to 5 entries or 63 to 68, so rosters are empty, short or long.
                // Members are drawn from six and may repeat.
                long count = pick(6) + (pick(2) ? 63 : 0);
                for (long i = 0; i < count; ++i)
                    order.push_back(BOARDORDER{scene.members[pick(6)], i});
                t.RosterPut(&team, order.data(), count);
                t.SetTeamRating(&team, 4);
                // RosterPut and SetTeamRating work on the local copy, which has to be written back
                // for the store to see the change.
                t.PutIndividual(scene.team, &team, PutsInformation);
                break;
            }
            case 5: {
                INDIVIDUAL team{}, other{};
                t.GetIndividual(scene.team, &team);
                t.GetIndividual(scene.other, &other);
                // The source team may not have been given a roster yet, so copying from its
                // initial link is exercised as well.
                t.RosterCopy(&other, team.teamLink);
                t.PutIndividual(scene.other, &other, PutsInformation);
                break;
            }
            case 6: {
                // Builds a chain of 60 to 69 members that is not attached to any team here; only
                // the roster store is exercised.
                ROSTERMANAGER writer(&t, NoRecord);
                for (long i = 0, n = 60 + pick(10); i < n; ++i)
                    writer.AddMember(scene.members[pick(6)]);
                writer.CloseRecord();
                break;
            }
            default:
                t.AssignPairingNumbers(0);
                break;
            }
            step.reset();
            // An operation that recorded nothing is dropped and leaves no state of its own.
            if (t.OperationCount() > before) states.push_back(Masked(t));
        }
        level.reset();
        long recorded = t.OperationCount();
        // One state per recorded operation plus the starting one; without this match the indexes
        // used below would be off.
        ASSERT_EQ(static_cast<long>(states.size()), recorded + 1) << "seed " << seed;
        for (long i = recorded; i > 0; --i) {
            ASSERT_TRUE(t.HandleUndo());
            // Compared with == inside ASSERT_TRUE so that a failure prints the seed, step and
            // position instead of two binary snapshots.
            ASSERT_TRUE(Masked(t) == states[static_cast<size_t>(i - 1)])
                << "seed " << seed << " undo " << i
                << FirstDifference(Masked(t), states[static_cast<size_t>(i - 1)]);
        }
        for (long i = 1; i <= recorded; ++i) {
            ASSERT_TRUE(t.HandleRedo());
            ASSERT_TRUE(Masked(t) == states[static_cast<size_t>(i)])
                << "seed " << seed << " redo " << i
                << FirstDifference(Masked(t), states[static_cast<size_t>(i)]);
        }
    }
}

TEST(ScoringUndoProperty, AppendsMadeWhileNothingIsRecordedClearTheHistory) {
    ScoringScene scene;
    RecordingTournament& t = scene.t;
    TempLevel level;
    {
        UndoOperation pairings(t, "Pairings");
        // Stored as a plain game in the match section, which leaves the score update below
        // something to convert.
        scene.Pair(scene.multi[0], scene.multi[3], 1, 1, FALSE);
    }
    ASSERT_TRUE(t.HaveUndo());
    {
        UndoOperation quiet(t, QuietSection); // as the score update does: nothing is recorded
        t.UpdateScoresAndColors(1, 1);
    }
    EXPECT_FALSE(t.HaveUndo());

    INDIVIDUAL team{};
    {
        UndoOperation roster(t, "Team");
        // This copy outlives the block: the later RosterPut and RosterCount go on from the roster
        // it holds after the one-entry put.
        t.GetIndividual(scene.team, &team);
        BOARDORDER one{scene.members[0], 0};
        t.RosterPut(&team, &one, 1);
        t.PutIndividual(scene.team, &team, PutsInformation);
    }
    ASSERT_TRUE(t.HaveUndo());
    std::vector<BOARDORDER> many;
    // The index modulo 6 cycles through the members, so each appears 11 or 12 times among the 70
    // entries.
    for (long i = 0; i < 70; ++i)
        many.push_back(BOARDORDER{scene.members[i % 6], i});
    t.RosterPut(&team, many.data(), 70); // idle: the chain grows unrecorded
    EXPECT_FALSE(t.HaveUndo());
    // Only the history is given up; the roster itself must still hold all 70 entries.
    EXPECT_EQ(t.RosterCount(&team), 70);
}

} // namespace
