// Team rosters: chains of every length written and read back, rewriting a chain in
// place, damaged chains walked with a bound, members ordered by rating and the team
// rating with its raised, interpolated and missing boards.
#include "tournament/model/TournamentFixture.h"

#include "base/Memory.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "model/TeamRosters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture shared by the roster tests: one team section and one empty team. Members creates
// players, Put stores them as the team's chain, and Team and Pulled read the result back from the
// tournament, so a test sees what was stored and not what it still holds in memory.
class TeamRosters : public testing::Test {
  protected:
    // The tests rely on this section having ID 0: the team joins it here, and later tests fetch it
    // with GetSectionByID(0).
    void SetUp() override {
        t.AddSection("Teams", SectionTeamVTeam);
        team = t.AddPlayer("Rooks", 0, KindTeam);
    }
    // The settings are global and the rating test switches interpolation on, so they are cleared
    // to keep one test from changing the next.
    void TearDown() override { std::fill(std::begin(settings), std::end(settings), FALSE); }
    // Returns a copy of the stored record. Changes to it reach the tournament only through
    // PutIndividual.
    INDIVIDUAL Team() {
        INDIVIDUAL p{};
        EXPECT_TRUE(t.GetIndividual(team, &p));
        return p;
    }
    // Creates n players who are on no chain until Put is called. Positions start at 0 on every
    // call, so tests that build a roster one member at a time take the record number and set the
    // position themselves.
    std::vector<BOARDORDER> Members(long n, short rating = Unrated) {
        std::vector<BOARDORDER> order;
        for (long i = 0; i < n; ++i) {
            long m = t.AddPlayer(("Member " + std::to_string(i)).c_str(), RosterOnlyMember);
            INDIVIDUAL p{};
            t.GetIndividual(m, &p);
            RatingCodeIn(rating, p.base.mainRating);
            t.PutIndividual(m, &p, PutsInformation);
            order.push_back(BOARDORDER{static_cast<short>(m), i});
        }
        return order;
    }
    // RosterPut may set the chain's first link in the local copy, so the copy has to be stored
    // afterwards or a later Team() would not find the roster.
    void Put(const std::vector<BOARDORDER>& order) {
        INDIVIDUAL p = Team();
        t.RosterPut(&p, order.data(), static_cast<long>(order.size()));
        t.PutIndividual(team, &p, PutsInformation);
    }
    // Reads the roster back as record numbers and checks on the way that positions come out as 0,
    // 1, 2 and so on.
    std::vector<short> Pulled() {
        INDIVIDUAL p = Team();
        // At least one element, so an empty roster still passes a usable buffer.
        std::vector<BOARDORDER> out(static_cast<size_t>(std::max(t.RosterCount(&p), 1L)));
        long n = t.RosterPull(&p, out.data());
        std::vector<short> members;
        for (long i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].position, i);
            members.push_back(out[i].member);
        }
        return members;
    }
    // Declared before the tournament, so it is constructed first and destroyed last.
    TempLevel level;
    RecordingTournament t;
    long team = -1;
};

TEST_F(TeamRosters, ChainsOfEveryLengthReadBackInBoardOrder) {
    // A record holds 63 members and a chain ends at an empty slot, so the records needed are
    // members / 63 + 1. 62 members leave room for the end mark in one record, while 63 fill it and
    // need a second record just for the mark; 126 likewise need a third.
    struct Row {
        long members, records;
    } rows[] = {{0, 1}, {1, 1}, {62, 1}, {63, 2}, {64, 2}, {126, 3}, {127, 3}};
    for (const Row& row : rows) {
        RecordingTournament fresh;
        fresh.AddSection("Teams", SectionTeamVTeam);
        INDIVIDUAL p{};
        fresh.GetIndividual(fresh.AddPlayer("Rooks", 0, KindTeam), &p);
        EXPECT_EQ(fresh.RosterCount(&p), 0) << "no link yet";
        // The numbers from 1000 up belong to no player here; the chain stores and returns them as
        // plain numbers.
        std::vector<BOARDORDER> order;
        for (long i = 0; i < row.members; ++i)
            order.push_back(BOARDORDER{static_cast<short>(1000 + i), i});
        long memos = fresh.MemoCount();
        fresh.RosterPut(&p, order.data(), row.members);
        EXPECT_EQ(fresh.MemoCount() - memos, row.records) << row.members;
        EXPECT_EQ(fresh.RosterCount(&p), row.members);
        for (long i = 0; i < row.members; ++i)
            ASSERT_EQ(fresh.TeamMemberRecord(&p, i), 1000 + i) << row.members << " " << i;
        // One past the last member and a negative index both give NoRecord, as does a null team
        // below.
        EXPECT_EQ(fresh.TeamMemberRecord(&p, row.members), NoRecord);
        EXPECT_EQ(fresh.TeamMemberRecord(&p, -1), NoRecord);
    }
    EXPECT_EQ(t.TeamMemberRecord(nullptr, 0), NoRecord);
}

TEST_F(TeamRosters, RewritingReusesTheChainAndEndsTheShorterRoster) {
    // 63 is the smallest roster with two records: the first is full and the second holds only the
    // end mark.
    std::vector<BOARDORDER> order = Members(63);
    Put(order);
    long memos = t.MemoCount();
    INDIVIDUAL p = Team();
    TEAMROSTER first, second;
    ASSERT_TRUE(t.GetTeamRoster(p.teamLink, &first));
    ASSERT_TRUE(t.GetTeamRoster(first.next, &second));
    EXPECT_EQ(second.member[0], NoRecord);
    EXPECT_EQ(t.TeamMemberRecord(&p, 62), order[62].member);

    // Reversing the ten that remain makes sure the slots are really rewritten; an unchanged prefix
    // would also pass if only the end mark moved.
    std::reverse(order.begin(), order.begin() + 10);
    order.resize(10);
    Put(order);
    EXPECT_EQ(t.MemoCount(), memos);
    ASSERT_TRUE(t.GetTeamRoster(Team().teamLink, &first));
    EXPECT_EQ(first.member[10], NoRecord);
    EXPECT_NE(first.next, NoRecord); // the second record stays linked, unused
    std::vector<short> expected;
    for (const auto& e : order)
        expected.push_back(e.member);
    EXPECT_EQ(Pulled(), expected);
}

TEST_F(TeamRosters, FullRecordWithoutSuccessorEndsTheRoster) {
    std::vector<BOARDORDER> order = Members(63);
    // Writes two records; the second is then cut off by clearing the link in the first.
    Put(order);
    INDIVIDUAL p = Team();
    TEAMROSTER first;
    ASSERT_TRUE(t.GetTeamRoster(p.teamLink, &first));
    first.next = NoRecord; // the form a file may hold: 63 members and no terminator
    t.PutTeamRoster(p.teamLink, &first);
    EXPECT_EQ(t.RosterCount(&p), 63);
    EXPECT_EQ(t.TeamMemberRecord(&p, 63), NoRecord);
}

TEST_F(TeamRosters, DamagedChainsEndWithinTheMemoStore) {
    std::vector<BOARDORDER> order;
    // 130 members take three records: 63, 63 and 4. Damaging the second record's link leaves 126
    // members readable before the fault.
    for (long i = 0; i < 130; ++i)
        order.push_back(BOARDORDER{static_cast<short>(i), i});
    Put(order);
    INDIVIDUAL p = Team();
    TEAMROSTER first, second;
    ASSERT_TRUE(t.GetTeamRoster(p.teamLink, &first));
    short secondNumber = first.next;
    ASSERT_TRUE(t.GetTeamRoster(secondNumber, &second));
    // In turn: a loop back to the first record, a record linking to itself, a link past the end of
    // the store and a negative one.
    struct Row {
        short link; // what the second record links to
    } rows[] = {{p.teamLink}, {secondNumber}, {30000}, {-7}};
    for (const Row& row : rows) {
        second.next = row.link;
        t.PutTeamRoster(secondNumber, &second);
        long count = t.RosterCount(&p);
        // A loop may count members more than once, but never more than if every record in the
        // store were full. The lower bound is the two intact records.
        EXPECT_LE(count, t.MemoCount() * RosterMembers) << row.link;
        EXPECT_GE(count, 126) << row.link;
        EXPECT_EQ(t.TeamMemberRecord(&p, 5000), NoRecord);
        ROSTERMANAGER manager(&t, p.teamLink);
        EXPECT_EQ(manager.Count(), count);
        // Rewriting over a cycle appends instead of writing into the loop again.
        INDIVIDUAL copy = p;
        t.RosterPut(&copy, order.data(), 130);
        EXPECT_EQ(t.RosterCount(&copy), 130) << row.link;
        // Rewriting may have changed the links, so both records are read again before the next row
        // damages the second one.
        ASSERT_TRUE(t.GetTeamRoster(p.teamLink, &first));
        ASSERT_TRUE(t.GetTeamRoster(secondNumber, &second));
    }
    p.teamLink = 31000;
    EXPECT_EQ(t.RosterCount(&p), 0);
}

TEST_F(TeamRosters, SortOrdersByRatingAndKeepsPositionsOfEqualRatings) {
    std::vector<BOARDORDER> order;
    // Two members at 2100 and four at 1500 test the ties: positions 1, 4 come first, then 6, then
    // 0, 2, 5, 7 in their old order, and the unrated 3 last.
    short ratings[] = {1500, 2100, 1500, Unrated, 2100, 1500, 1800, 1500};
    for (short r : ratings) {
        std::vector<BOARDORDER> one = Members(1, r);
        order.push_back(BOARDORDER{one[0].member, static_cast<long>(order.size())});
    }
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    t.RosterSort(order.data(), static_cast<long>(order.size()), RatingRulesOf(s));
    std::vector<long> positions;
    for (const auto& e : order)
        positions.push_back(e.position);
    EXPECT_EQ(positions, (std::vector<long>{1, 4, 6, 0, 2, 5, 7, 3}));
}

TEST_F(TeamRosters, TeamRatingFromMembersInBoardOrder) {
    struct Row {
        std::vector<short> ratings;
        long boards;
        bool interpolate;
        // Worked cases: {2000, 900} on four boards gives 750, not the mean 1450, so empty boards
        // pull the rating down. An unrated top board takes the 1800 below it, giving 5200 / 3 =
        // 1733. An unrated last board counts 50 below the 1800 above it, giving 5550 / 3 = 1850;
        // without interpolation it is left out, giving 1900. In the last row the fifth member is
        // off the boards but still serves as the lower neighbour: (1600 + 1200) / 2 = 1400.
        long rating;
    } rows[] = {
        {{2000, Unrated, Unrated, 1800}, 4, true, 1900},
        {{2000, Unrated, Unrated, 1800}, 4, false, 1900},
        {{2000, 900}, 4, false, 750},
        {{Unrated}, 4, true, Unrated},
        {{}, 4, true, Unrated},
        {{Unrated, 1800, 1600}, 3, true, (1800 + 1600 + 1800) / 3},
        {{2000, 1800, Unrated}, 3, true, (2000 + 1800 + (1800 - 25 - 25)) / 3},
        {{2000, 1800, Unrated}, 3, false, 1900},
        {{2000, 1800, 1600, 1400, 1200}, 4, false, 1700},
        {{2000, 1800, 1600, Unrated, 1200}, 4, true, (2000 + 1800 + 1600 + (1600 + 1200) / 2) / 4},
    };
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    const RATINGRULES rules = RatingRulesOf(s);
    for (const Row& row : rows) {
        settings[SettingInterpolateUnrated] = row.interpolate;
        std::vector<BOARDORDER> order;
        for (short r : row.ratings) {
            std::vector<BOARDORDER> one = Members(1, r);
            order.push_back(BOARDORDER{one[0].member, static_cast<long>(order.size())});
        }
        // The order is passed directly, neither stored nor sorted, so the ratings count on the
        // boards exactly as listed in the row.
        EXPECT_EQ(t.ComputeRosterRating(order.data(), static_cast<long>(order.size()), row.boards, rules),
                  row.rating)
            << row.ratings.size() << " members, interpolate " << row.interpolate;
    }
}

TEST_F(TeamRosters, SetTeamRatingSortsWhenTheSectionOrdersByRating) {
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    s.sectionFlags = 0x02;
    t.PutSection(t.SectionRecordFromID(0), &s);
    std::vector<BOARDORDER> order;
    for (short r : {1600, 2000, 1800}) {
        std::vector<BOARDORDER> one = Members(1, r);
        order.push_back(BOARDORDER{one[0].member, static_cast<long>(order.size())});
    }
    Put(order);
    INDIVIDUAL p = Team();
    EXPECT_TRUE(t.RosterNeedsSort(&p));
    // Sorting has to come before rating: the top two are then 2000 and 1800, mean 1900, whereas
    // the stored order would give (1600 + 2000) / 2 = 1800.
    t.SetTeamRating(&p, 2);
    EXPECT_EQ(RatingCodeOut(p.base.mainRating), 1900);
    EXPECT_EQ(RatingCodeOut(p.base.deviation), Unrated);
    // The local copy is not stored again, so this also shows that sorting rewrote the chain the
    // stored team already links to.
    EXPECT_EQ(Pulled(), (std::vector<short>{order[1].member, order[2].member, order[0].member}));
}

// A roster is ordered and rated by its team's section, whichever section the tournament
// worked on last: here an individual section that goes by the standard rating.
TEST_F(TeamRosters, SetTeamRatingFollowsTheTeamsSectionWhicheverSectionIsWorking) {
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    s.sectionFlags = 0x02;
    s.ratingPriority = PriorityLocalElseStandard;
    t.PutSection(t.SectionRecordFromID(0), &s);
    long open = t.AddSection("Open");
    // The same variable now holds the individual section, so s.id below means that one and no
    // longer the team section.
    ASSERT_TRUE(t.GetSection(open, &s));
    s.ratingPriority = PriorityStandard;
    t.PutSection(open, &s);
    t.AddPlayer("Single, Sam", s.id);
    std::vector<BOARDORDER> order;
    // The two ratings rank the members in opposite orders. By local rating the top two are 1900
    // and 1700, mean 1800; by standard rating they would be 2000 and 1800, mean 1900, so using the
    // wrong section's rules fails both checks.
    for (auto [main, local] : {std::pair{2000, 1500}, std::pair{1600, 1900}, std::pair{1800, 1700}}) {
        std::vector<BOARDORDER> one = Members(1, static_cast<short>(main));
        INDIVIDUAL m{};
        t.GetIndividual(one[0].member, &m);
        RatingCodeIn(static_cast<short>(local), m.base.localRating);
        t.PutIndividual(one[0].member, &m, PutsInformation);
        order.push_back(BOARDORDER{one[0].member, static_cast<long>(order.size())});
    }
    Put(order);
    // Makes the individual section the working one just before the team is rated.
    t.ExtractSection(s.id, FALSE, FALSE);
    INDIVIDUAL p = Team();
    t.SetTeamRating(&p, 2);
    EXPECT_EQ(Pulled(), (std::vector<short>{order[1].member, order[2].member, order[0].member}));
    EXPECT_EQ(RatingCodeOut(p.base.mainRating), (1900 + 1700) / 2);
}

TEST_F(TeamRosters, CopyGivesANewTeamCopiesOfTheMembersInOrder) {
    std::vector<BOARDORDER> order = Members(3, 1700);
    Put(order);
    long other = t.AddPlayer("Knights", 0, KindTeam);
    INDIVIDUAL second{};
    t.GetIndividual(other, &second);
    // Taken after the second team was added, so the copied members must have record numbers from
    // here on.
    long players = t.PlayerCount();
    t.RosterCopy(&second, Team().teamLink);
    t.PutIndividual(other, &second, PutsInformation);
    EXPECT_EQ(t.PlayerCount(), players + 3);
    ASSERT_EQ(t.RosterCount(&second), 3);
    for (long i = 0; i < 3; ++i) {
        INDIVIDUAL copy{}, original{};
        ASSERT_TRUE(t.GetIndividual(t.TeamMemberRecord(&second, i), &copy));
        ASSERT_TRUE(t.GetIndividual(order[i].member, &original));
        EXPECT_STREQ(copy.base.name, original.base.name);
        // In a member, teamLink holds the team's record number; in a team it holds the first
        // record of the roster chain.
        EXPECT_EQ(copy.teamLink, other);
        EXPECT_GE(copy.recordNumber, players);
    }
    INDIVIDUAL first = Team();
    EXPECT_EQ(t.RosterCount(&first), 3); // the first team keeps its own roster
}

TEST_F(TeamRosters, RosterManagerWritesAChainThatReadsBack) {
    // Starting from NoRecord makes the writer begin a new chain; 70 members carry it past one
    // record of 63 into a second.
    ROSTERMANAGER writer(&t, NoRecord);
    for (short i = 0; i < 70; ++i)
        writer.AddMember(static_cast<short>(500 + i));
    // The chain has to be closed before another reader opens it at StartRecord.
    writer.CloseRecord();
    ROSTERMANAGER reader(&t, writer.StartRecord());
    ASSERT_EQ(reader.Count(), 70);
    for (long i = 0; i < 70; ++i)
        EXPECT_EQ(reader.Member(i), 500 + i);
    // Linking the chain to a team shows that the tournament's own count reads the same format the
    // manager writes.
    INDIVIDUAL p = Team();
    p.teamLink = writer.StartRecord();
    EXPECT_EQ(t.RosterCount(&p), 70);
}

} // namespace
