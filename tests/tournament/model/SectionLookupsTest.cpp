// Finding sections by id, tag and list order; the pairing-change notice and its undo;
// report headings; the (section, round) list of player and game windows.
#include "model/SectionIDList.h"
#include "model/Settings.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

namespace {

using Sent = RecordingTournament::Sent;

// The eight sections get identifiers 0 to 7, so 8 is the first one that finds nothing.
// WorkingSectionID is looked up as whatever section was set as working, and the record that comes
// back carries the real identifier 7.
TEST(SectionLookups, WorkingSectionIdFindsTheWorkingSection) {
    RecordingTournament t;
    for (int i = 0; i < 8; ++i)
        t.AddSection(("S" + std::to_string(i)).c_str());
    t.SetWorkingSection(7);
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(WorkingSectionID, &s));
    EXPECT_EQ(s.id, 7);
    EXPECT_STREQ(s.title, "S7");
    EXPECT_EQ(t.LastSectionFound(), 7);
    EXPECT_FALSE(t.GetSectionByID(8, &s));
    EXPECT_EQ(t.SectionRecordFromID(3), 3);
}

TEST(SectionLookups, DeletedSectionIsFoundByNone) {
    RecordingTournament t;
    t.AddSection("Keep", SectionIndividual, 1, 'K');
    long gone = t.AddSection("Gone", SectionIndividual, 1, 'G');
    t.AddSection("After", SectionIndividual, 1, 'A');
    SECTION s;
    t.GetSection(gone, &s);
    // Deleting is only a mark in the id field. The later sections keep their record numbers, so
    // After is still record 2 while the list shrinks to 0 and 2.
    s.id = DeletedSection;
    t.PutSection(gone, &s);
    EXPECT_EQ(t.SectionRecordFromID(1), -1);
    EXPECT_FALSE(t.GetSectionByID(1, &s));
    EXPECT_EQ(t.FindSectionTag('G'), -1);
    EXPECT_EQ(t.FindSectionTag('A'), 2);
    EXPECT_EQ(t.SectionList(), (std::vector<long>{0, 2}));
    EXPECT_EQ(t.SectionCount(), 3); // the record stays in the store
}

TEST(SectionLookups, ListOrderIsPositionThenIdAndDecidesTags) {
    RecordingTournament t;
    long first = t.AddSection("First", SectionIndividual, 1, 'T');
    long second = t.AddSection("Second", SectionIndividual, 1, 'T');
    long third = t.AddSection("Third");
    SECTION s;
    t.GetSection(first, &s);
    // The sort keys become (1, 1) for second, (1, 2) for third and (5, 0) for first, written as
    // position and id, which gives the order checked below.
    s.listPosition = 5;
    t.PutSection(first, &s);
    t.GetSection(third, &s);
    s.listPosition = 1; // same position as the second: the lower id comes first
    t.PutSection(third, &s);
    // The list has to be marked stale so that the next SectionList call sorts by the positions
    // just stored.
    t.MarkSectionListStale();
    EXPECT_EQ(t.SectionList(), (std::vector<long>{second, third, first}));
    EXPECT_EQ(t.FindSectionTag('T'), 1);
    EXPECT_EQ(t.FindSectionTag('Z'), -1);
}

TEST(SectionLookups, PairingChangeNoticeAndItsUndo) {
    RecordingTournament t;
    for (int i = 0; i < 4; ++i)
        t.AddSection("S");
    // When both round arguments agree, the notice carries that round; when they differ, as 4 and 2
    // do, it carries -1.
    struct Row {
        long first, second, round;
    } rows[] = {{4, 4, 4}, {4, 2, -1}};
    for (const auto& row : rows) {
        long operations = t.OperationCount();
        {
            // The operation is closed at the end of the block, so the operation count is read only
            // after it.
            UndoOperation pairings(t, "Pairings");
            t.notices.clear();
            t.PairingChange(3, row.first, row.second);
            EXPECT_EQ(t.notices.front(), (Sent{515, 3, row.round}));
        }
        EXPECT_EQ(t.OperationCount(), operations + 1) << "the change holds a record";
        t.notices.clear();
        t.HandleUndo();
        // The whole list is compared, so undo must send the same change notice as the command,
        // then the 522 notice, and nothing else.
        EXPECT_EQ(t.notices, (std::vector<Sent>{{515, 3, row.round}, {522, 0, 0}}));
        t.notices.clear();
        t.HandleRedo();
        EXPECT_EQ(t.notices, (std::vector<Sent>{{515, 3, row.round}, {522, 0, 0}}));
    }
}

TEST(SectionLookups, RedoOfASectionAdditionIsFoundAgain) {
    RecordingTournament t;
    {
        UndoOperation add(t, "Section Add");
        t.AddSection("Only");
    }
    SECTION s;
    // The section is looked up before the undo as well, so a find remembered from here would show
    // as a wrong answer after the section is gone.
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    t.HandleUndo();
    EXPECT_FALSE(t.GetSectionByID(0, &s));
    EXPECT_TRUE(t.SectionList().empty());
    t.HandleRedo();
    ASSERT_TRUE(t.GetSectionByID(0, &s));
    EXPECT_STREQ(s.title, "Only");
}

TEST(SectionLookups, ReportHeader) {
    RecordingTournament t;
    TOURNEYBASEINFO h{};
    SetTextField(h.title, sizeof h.title, "City Championship");
    t.SetBaseInfo(h);
    t.AddSection("Open");
    char out[128];
    EXPECT_STREQ(t.GetSectionReportHeader(out, sizeof out, 0), "City Championship -- Open");
    EXPECT_STREQ(t.GetSectionReportHeader(out, sizeof out, TitleOnlyHeader), "City Championship");
    // Ten bytes hold nine characters and the closing null, so the heading is cut to "City Cham"
    // rather than written past the buffer.
    char small[10];
    EXPECT_STREQ(t.GetSectionReportHeader(small, sizeof small, 0), "City Cham");
}

TEST(SectionLookups, QuestionsAskedOfASection) {
    SECTION s{};
    s.gamesPerMatch = 2;
    s.sectionType = SectionPairs;
    // The value 2 must turn on the club question and leave the state question off.
    s.pairingPrefs = 2;
    EXPECT_TRUE(s.IsMultiGame());
    EXPECT_TRUE(s.IsPairsSection());
    EXPECT_FALSE(s.IsTeamSection());
    EXPECT_FALSE(s.PairingAvoidState());
    EXPECT_TRUE(s.PairingForceClubs());
    // The answer follows this program-wide setting, since the section itself does not change
    // between the two checks. It is left FALSE so that later tests do not inherit TRUE.
    settings[SettingPairOnGamePoints] = TRUE;
    EXPECT_TRUE(s.PairOnGamePoints());
    settings[SettingPairOnGamePoints] = FALSE;
    EXPECT_FALSE(s.PairOnGamePoints());
}

TEST(SectionIDListTest, EntriesInTheOrderAdded) {
    SectionIDList list;
    // The result is -1 both for an empty list and for one with several sections; only a single
    // entry gives its section.
    EXPECT_EQ(list.ItsOnlySection(), -1);
    list.AddToSectionList(4, 2);
    EXPECT_EQ(list.ItsOnlySection(), 4);
    list.AddToSectionList(9, 1);
    list.AddToSectionList(4, 3); // updates the existing entry
    EXPECT_EQ(list.SectionListCount(), 2);
    EXPECT_EQ(list.ItsOnlySection(), -1);
    long round = 0;
    // The result is the index of the entry, and its round comes back through the second argument.
    // Section 4 still has index 0 after its round was updated from 2 to 3.
    EXPECT_EQ(list.IsInSectionList(4, round), 0);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(list.IsInSectionList(5, round), -1);
    // UpdateRecord overwrites by index, so entry 1 changes from section 9 to section 11 and the
    // count stays at 2.
    list.UpdateRecord(1, 11, 7);
    EXPECT_EQ(list.SectionNumber(1), 11);
    EXPECT_EQ(list.SectionRound(1), 7);
    // With two entries the valid indexes are 0 and 1. Outside them an update is ignored and reads
    // give -1; the count below shows that the list did not grow.
    for (long index : {-1L, 2L, 100000L}) {
        list.UpdateRecord(index, 1, 1);
        EXPECT_EQ(list.SectionNumber(index), -1);
        EXPECT_EQ(list.SectionRound(index), -1);
    }
    EXPECT_EQ(list.SectionListCount(), 2);
}

} // namespace
