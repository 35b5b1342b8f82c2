// The lists that dialogs show of a tournament: its sections in window order, one
// section's players by name with their numbers, and the tie-break order.
#include "windows/PlayerSelectList.h"
#include "windows/SectionSelectList.h"
#include "model/TieBreakNames.h"
#include "model/Tournament.h"
#include "windows/TourneyInfoDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// The record starts zeroed, so a field not set here is 0. ResetSectionList follows the append so
// that the new section is among the lines the tests go on to select and move.
long AddSection(Tournament& t, const char* abbrev, short type) {
    SECTION s{};
    SetTextField(s.title, sizeof s.title, abbrev);
    s.SetAbbrev(abbrev);
    s.sectionType = type;
    s.listPosition = NewSectionPosition;
    long n = t.AppendSection(&s);
    t.ResetSectionList();
    return n;
}

// Reads rows from 0 until GetText answers false, so a list with no rows gives an empty vector.
std::vector<std::string> Lines(DialogSelectList& list) {
    std::vector<std::string> lines;
    char text[ListLineSize];
    LOGICAL selected;
    for (long row = 0; list.GetText(row, text, selected); ++row)
        lines.push_back(text);
    return lines;
}

TEST(SectionLists, SectionsShowInWindowOrderAndAreClassified) {
    Tournament t;
    AddSection(t, "OPEN", SectionIndividual);
    AddSection(t, "TEAMS", SectionTeamVTeam);
    AddSection(t, "RESERVE", SectionIndividual);
    // RESERVE moved to the top of the window.
    t.SectionLines().SelectItem(2, TRUE);
    // Each shift carries the selected line up one place: OPEN, RESERVE, TEAMS after the first,
    // RESERVE, OPEN, TEAMS after the second.
    t.SectionLines().ShiftUp();
    t.SectionLines().ShiftUp();
    t.ResetPositions();
    SectionSelectList list(&t, TRUE);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"RESERVE", "OPEN", "TEAMS"}));
    EXPECT_EQ(list.List()->Selected(), 0) << "the window's selection is not copied";
    // Ids run from 0 in the order of adding, whatever the window shows: TEAMS is 1 and stands in
    // row 2, RESERVE is 2 and stands in row 0.
    EXPECT_EQ(list.FindSection(1), 2);
    EXPECT_EQ(list.FindSection(2), 0);
    EXPECT_EQ(list.FindSection(77), 0) << "an id no section has reads as the first row";
    // The answer is 2 for a mix, 1 for team sections alone and 0 for individual ones, with
    // weighted teams counted as teams and pairs as individuals. No sections at all also gives 2.
    EXPECT_EQ(list.ClassifySections(), 2);

    Tournament teams;
    AddSection(teams, "A", SectionTeamVTeam);
    AddSection(teams, "B", SectionWeightedTeam);
    EXPECT_EQ(SectionSelectList(&teams, FALSE).ClassifySections(), 1);
    Tournament individuals;
    AddSection(individuals, "A", SectionIndividual);
    AddSection(individuals, "B", SectionPairs);
    EXPECT_EQ(SectionSelectList(&individuals, FALSE).ClassifySections(), 0);
    Tournament none;
    EXPECT_EQ(SectionSelectList(&none, FALSE).ClassifySections(), 2);
    EXPECT_EQ(SectionSelectList(nullptr, FALSE).Rows(), 0);
}

TEST(SectionLists, PlayersShowByNameWithTheirNumbersAndCanBeChosen) {
    Tournament t;
    AddSection(t, "OPEN", SectionIndividual);
    AddSection(t, "RESERVE", SectionIndividual);
    std::vector<long> records;
    // The name Bell, Bo stands in both sections, so a list that ignored the section would show a
    // fourth row. The pairing number is put by a second write, after the record exists.
    for (auto [name, section, number] :
         {std::tuple{"Cole, Cy", 0, 3}, {"ames, Al", 0, 1}, {"Bell, Bo", 1, 2}, {"Bell, Bo", 0, 2}}) {
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        p.base.SetName(name);
        p.section = static_cast<int16_t>(section);
        records.push_back(t.AddAPlayer(&p, TRUE));
        p.pairingNumber = static_cast<int16_t>(number);
        t.PutIndividual(records.back(), &p, PutsPairingNumber);
    }
    PlayerSelectList list(&t, 0);
    // Case is ignored in the order: by character codes the lower-case "ames" would come last.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"ames, Al(1)", "Bell, Bo(2)", "Cole, Cy(3)"}));
    list.SelectPlayer(static_cast<short>(records[0]));
    EXPECT_EQ(list.List()->Selected(), 1);
    EXPECT_EQ(list.List()->FindFirstSelected(), 2);
    list.SelectPlayer(static_cast<short>(records[2])); // in the other section: nothing
    EXPECT_EQ(list.List()->FindFirstSelected(), 2);
    list.ResetSection(1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Bell, Bo(2)"}));
}

TEST(SectionLists, TheTieBreakOrderTakesTheCodesGivenThenTheRest) {
    // A 0 ends the codes given, so in {3, 0, 7, 0, 0} the 7 gets no early place. Codes outside 1
    // to 15, such as 99 and -3, are passed over without ending the list, and a repeated code
    // counts once. The codes left over follow in rising order.
    struct Case {
        std::vector<short> given;
        std::vector<long> first;
    } cases[] = {
        {{1, 10, 2, 5, 3}, {1, 10, 2, 5, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15}},
        {{3, 0, 7, 0, 0}, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {{1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {{99, -3, 15, 0, 0}, {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        BreakersSelectList list(c.given.data(), static_cast<long>(c.given.size()));
        std::vector<long> shown;
        for (long i = 0; i < list.Breakers().Count(); ++i)
            shown.push_back(list.Breakers().GetItemInfo(i));
        EXPECT_EQ(shown, c.first);
        short codes[5];
        list.Inquire(codes);
        EXPECT_EQ(codes[0], c.first[0]);
        EXPECT_EQ(codes[4], c.first[4]);
        char text[ListLineSize];
        EXPECT_TRUE(list.GetTextLine(c.first[0], text));
        EXPECT_STREQ(text, BreakerInfo[c.first[0]].longName);
        // Code 16 is one past the last, so it has no line.
        EXPECT_FALSE(list.GetTextLine(16, text));
    }
}

} // namespace
