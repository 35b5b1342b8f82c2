// The section operations over the lines selected in the sections list: deleting,
// merging, dividing (three grouping methods and the new short titles), board numbers,
// pairing numbers and the section-change rule; each command undone and redone to the
// same bytes.
#include "model/PlayerSelect.h"
#include "support/ScriptedAlerts.h"
#include "model/SectionOperations.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A game of round between players a and b (b -1: a bye), a white, stored in both slots.
long Pair(RecordingTournament& t, long a, long b, int round, short result) {
    GAME g{};
    g.player1 = static_cast<int16_t>(a);
    g.player2 = static_cast<int16_t>(b);
    g.round1 = g.round2 = static_cast<int16_t>(round);
    g.board = 1;
    g.white = 1;
    g.result = result;
    long n = t.NewGameRecord();
    // The game is stored first, so the players' slots never refer to a record that does not exist
    // yet. Both players share this one record.
    t.PutGame(static_cast<short>(n), &g, GamePutNew);
    for (long p : {a, b}) {
        INDIVIDUAL player;
        // For a bye, b is -1 and no such player is read, so only a gets the game.
        if (!t.GetIndividual(p, &player)) continue;
        // Rounds count from 1 and the slots from 0: round 1 goes into games[0].
        player.games[round - 1] = static_cast<int16_t>(n);
        t.PutIndividual(p, &player, PutsGames);
    }
    return n;
}

void Rate(RecordingTournament& t, long player, short rating) {
    INDIVIDUAL p;
    t.GetIndividual(player, &p);
    // Ratings are held in a coded form inside the record, so they are written through RatingCodeIn
    // instead of being assigned.
    RatingCodeIn(rating, p.base.mainRating);
    t.PutIndividual(player, &p, PutsInformation);
}

void Select(RecordingTournament& t, std::vector<long> lines) {
    // Clearing first makes the selection exactly the lines given, whatever an earlier call
    // selected.
    t.SectionLines().SelectAll(FALSE);
    for (long line : lines)
        t.SectionLines().SelectItem(line, TRUE);
}

SECTION Section(RecordingTournament& t, long record) {
    SECTION s{};
    t.GetSection(record, &s);
    return s;
}

std::string Abbrev(const SECTION& s) {
    // The short title has at most nine characters, which with the closing null fill the buffer.
    // The text is copied into the returned string before the buffer goes away.
    char text[10];
    return s.GetAbbrev(text);
}

// Players of each section id.
std::map<short, long> Counts(RecordingTournament& t) {
    // Players who belong to no section are counted too, under the key -1.
    std::map<short, long> counts;
    for (long n = 0; n < t.PlayerCount(); ++n) {
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        ++counts[p.section];
    }
    return counts;
}

// Runs the command as one operation, then checks that Undo gives the records before it
// and Redo those after it, the idle layout of the list included.
template <class Command> void ExpectUndoRedoExact(RecordingTournament& t, const char* name, Command command) {
    // The command must open its own undo operation, because the name of the latest one is checked
    // afterwards. An idle notice comes before each reading of the records, so that all of them are
    // compared in the same settled state.
    t.HandleNotice(NoticeIdle, nullptr);
    std::string before = t.Records();
    command();
    t.HandleNotice(NoticeIdle, nullptr);
    std::string after = t.Records();
    char undoName[UndoNameSize];
    ASSERT_TRUE(t.GetUndoOperation(undoName));
    EXPECT_STREQ(undoName, name);
    // A command without effect would pass the undo and redo checks for nothing, so a change is
    // required first. A failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_NE(before, after) << name << " changed nothing";
    t.HandleUndo();
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(t.Records(), before) << "undo of " << name;
    t.HandleRedo();
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(t.Records(), after) << "redo of " << name;
}

class SectionOperations : public testing::Test {
  protected:
    RecordingTournament t;
    ScriptedAlerts alerts;
};

// ---------------------------------------------------------------- the list

TEST_F(SectionOperations, MovesKeepTheSelectionAndStorePositionsAsLines) {
    for (const char* name : {"A", "B", "C", "D"})
        t.AddSection(name);
    t.ResetSectionList();
    Select(t, {2});
    {
        // ResetPositions writes the new order into the section records, and it has to run while
        // the operation is open for Undo to take it back.
        UndoOperation move(t, "Move Sections");
        ASSERT_TRUE(t.SectionLines().ShiftUp());
        t.ResetPositions();
    }
    EXPECT_EQ(t.SectionList(), (std::vector<long>{0, 2, 1, 3}));
    for (long line = 0; line < 4; ++line)
        EXPECT_EQ(Section(t, t.SectionList()[static_cast<size_t>(line)]).listPosition, line);
    // Up to here the order could come from the list in memory. Rebuilding it shows that the stored
    // positions alone give the same order.
    t.MarkSectionListStale();
    EXPECT_EQ(t.SectionList(), (std::vector<long>{0, 2, 1, 3})) << "the rebuilt list keeps the new order";
    EXPECT_EQ(t.SelectedSectionRecords(), (std::vector<long>{2}));

    // The top line cannot move up: nothing is stored.
    Select(t, {0});
    // An operation that closes without a stored change is dropped, so the count must not move.
    // That is also why the single undo below reaches the first move.
    long operations = t.OperationCount();
    {
        UndoOperation move(t, "Move Sections");
        EXPECT_FALSE(t.SectionLines().ShiftUp());
        t.ResetPositions();
    }
    EXPECT_EQ(t.OperationCount(), operations) << "no undo record";

    t.HandleUndo(); // the first move back
    // The idle notice lets the list be laid out again from the restored positions before it is
    // read.
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(t.SectionList(), (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(SectionOperations, SelectedSectionIsTheFirstSelectedLine) {
    t.AddSection("A");
    t.AddSection("B");
    t.AddSection("C");
    SECTION s;
    EXPECT_FALSE(t.SelectedSection(&s));
    Select(t, {2, 1});
    ASSERT_TRUE(t.SelectedSection(&s));
    EXPECT_STREQ(s.title, "B");
    EXPECT_EQ(t.SelectedSectionRecords(), (std::vector<long>{1, 2}));
}

// ---------------------------------------------------------------- delete and merge

TEST_F(SectionOperations, OnlyEmptySectionsAreDeleted) {
    t.AddSection("Empty");
    t.AddSection("Full");
    t.AddSection("Also empty");
    t.AddPlayer("Lee, Kim", 1);
    // All three lines are selected, but the section with identifier 1 has a player. It is kept and
    // reported by one alert, while the two empty ones around it are still deleted in the same
    // operation.
    Select(t, {0, 1, 2});
    alerts.ExpectAlert();
    ExpectUndoRedoExact(t, "Section Delete", [&] { DeleteSections(t); });
    EXPECT_EQ(alerts.Texts(),
              (std::vector<std::string>{
                  "Can't delete section until all its players\nhave been deleted or reassigned"}));
    EXPECT_EQ(t.SectionList(), (std::vector<long>{1}));
    EXPECT_EQ(Section(t, 0).id, DeletedSection);
    EXPECT_EQ(Section(t, 1).listPosition, 0);
    EXPECT_EQ(t.SectionCount(), 3) << "deleted records stay in the store";
}

TEST_F(SectionOperations, DeletingNothingLeavesNoOperation) {
    t.AddSection("Full");
    t.AddPlayer("Lee, Kim", 0);
    Select(t, {0});
    alerts.ExpectAlert();
    DeleteSections(t);
    // The refusal stores nothing, so there must be no empty step for the user to undo.
    EXPECT_FALSE(t.HaveUndo());
}

TEST_F(SectionOperations, MergingMovesPlayersAndTakesRoundsPairedOnlyIntoAnUnpairedTarget) {
    // Only a target with 0 rounds takes over the source's number, so 0 and 3 give 3. A target with
    // 2 keeps its 2, whether the source has 0 or 3.
    struct Case {
        short targetRounds;
        short sourceRounds;
        short expected;
    } cases[] = {{0, 3, 3}, {2, 0, 2}, {2, 3, 2}};
    for (const Case& c : cases) {
        RecordingTournament m;
        long target = m.AddSection("Target");
        long source = m.AddSection("Source");
        for (auto [record, rounds] : {std::pair{target, c.targetRounds}, std::pair{source, c.sourceRounds}}) {
            SECTION s = Section(m, record);
            s.roundsPaired = rounds;
            m.PutSection(record, &s);
        }
        long a = m.AddPlayer("Ames, Al", 1);
        m.AddPlayer("Bell, Bo", 1);
        INDIVIDUAL p;
        m.GetIndividual(a, &p);
        // A number is given beforehand so that the 0 expected after the merge shows that moving a
        // player clears it.
        p.pairingNumber = 7;
        m.PutIndividual(a, &p, PutsPairingNumber);
        {
            UndoOperation merge(m, "Merge Sections");
            MergeSectionInto(m, target, source);
        }
        EXPECT_EQ(Section(m, target).roundsPaired, c.expected);
        EXPECT_EQ(Counts(m)[0], 2);
        m.GetIndividual(a, &p);
        EXPECT_EQ(p.pairingNumber, 0);
        EXPECT_EQ(Section(m, source).id, 1) << "the emptied source stays";
    }
    t.AddSection("Only");
    t.AddPlayer("Ames, Al", 0);
    std::string before = t.Snapshot();
    // Merging a section into itself must change nothing.
    MergeSectionInto(t, 0, 0);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(SectionOperations, MergeUndoesAndRedoesToTheSameBytes) {
    t.AddSection("Target");
    t.AddSection("Source");
    for (const char* name : {"Ames, Al", "Bell, Bo", "Cole, Cy"})
        t.AddPlayer(name, 1);
    // Numbering the source first gives the undo something more to restore than the section, since
    // the merge sets the numbers to 0.
    t.AssignPairingNumbers(1);
    ExpectUndoRedoExact(t, "Merge Sections", [&] {
        UndoOperation merge(t, "Merge Sections");
        MergeSectionInto(t, 0, 1);
    });
}

// ---------------------------------------------------------------- division

// A section of n players rated 2000 down in steps of 10 with the short title, selected.
long BuildDivision(RecordingTournament& t, long n, const char* abbrev = "OPEN") {
    long record = t.AddSection(abbrev);
    SECTION s = Section(t, record);
    s.firstBoard = 101;
    // With -999 teammates are ignored, so ratings and sizes alone decide the groups unless a test
    // stores another value.
    s.teammatePrefs = -999;
    t.PutSection(record, &s);
    for (long i = 0; i < n; ++i) {
        // The letters repeat after 26 players, so the number is added to keep the names different:
        // player 0 is A0 and player 26 is A26.
        std::string name = "Player, " + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i);
        Rate(t, t.AddPlayer(name.c_str(), s.id), static_cast<short>(2000 - 10 * i));
    }
    t.ResetSectionList();
    // The new section is taken to be on the last line of the list, so that line is selected.
    Select(t, {static_cast<long>(t.SectionList().size()) - 1});
    return record;
}

// The sizes of the groups: the divided section first, then the new ones in id order.
std::vector<long> GroupSizes(RecordingTournament& t) {
    std::vector<long> sizes;
    // Identifiers below 0 belong to no section and are left out. The map is sorted by identifier,
    // which gives the order of the sizes.
    for (auto [id, count] : Counts(t))
        if (id >= 0) sizes.push_back(count);
    return sizes;
}

void Divide(RecordingTournament& t, long record, long size, int method, LOGICAL letters = TRUE) {
    // The operation spans the whole division, so the new sections and the moved players are undone
    // in one step.
    UndoOperation divide(t, "Divide Sections");
    DivideSectionInto(t, record, size, method, letters);
}

using Division = SectionOperations;

TEST_F(Division, TheThreeMethodsGroupTenPlayersByFour) {
    // Ten players by four make two full groups with two players over. Method 0 adds those two to
    // the last group, giving 4 and 6; method 1 adds them to the first, giving 6 and 4. Method 2
    // rounds the number of groups up to three and spreads the players, giving 4, 3 and 3.
    struct Case {
        int method;
        std::vector<long> sizes;
    } cases[] = {{0, {4, 6}}, {1, {6, 4}}, {2, {4, 3, 3}}};
    for (const Case& c : cases) {
        RecordingTournament d;
        long record = BuildDivision(d, 10);
        Divide(d, record, 4, c.method);
        std::vector<long> sizes = GroupSizes(d);
        // For method 2 the test fixes only the sizes, not which section gets the fourth player, so
        // they are sorted largest first.
        if (c.method == 2) std::sort(sizes.begin(), sizes.end(), std::greater<>());
        EXPECT_EQ(sizes, c.sizes) << "method " << c.method;
    }
}

TEST_F(Division, TheSeedsAreTheHighestRatedAndLoseTheirNumbers) {
    long record = BuildDivision(t, 10);
    // The numbers are given before the division, so that a 0 afterwards shows that they were
    // cleared.
    t.AssignPairingNumbers(0);
    Divide(t, record, 4, 2);
    // Players 0, 1, 2 (rated 2000, 1990, 1980) are in three different sections.
    std::vector<short> sectionOf;
    for (long p = 0; p < 3; ++p) {
        INDIVIDUAL player;
        t.GetIndividual(p, &player);
        sectionOf.push_back(player.section);
        EXPECT_EQ(player.pairingNumber, 0);
    }
    // std::unique finds only equal neighbours, so the identifiers must be sorted before it can
    // show that all three differ.
    std::sort(sectionOf.begin(), sectionOf.end());
    EXPECT_EQ(std::unique(sectionOf.begin(), sectionOf.end()), sectionOf.end());
}

TEST_F(Division, FewerPlayersThanAGroupMakeNoNewSection) {
    // Three players by four give no second group under any method. Method 2 still picks its seed,
    // player 0, and clears the number 1 that the player had as the highest rated; methods 0 and 1
    // leave it.
    for (int method : {0, 1, 2}) {
        RecordingTournament d;
        long record = BuildDivision(d, 3);
        d.AssignPairingNumbers(0);
        Divide(d, record, 4, method);
        EXPECT_EQ(d.SectionCount(), 1) << method;
        INDIVIDUAL seed;
        d.GetIndividual(0, &seed);
        EXPECT_EQ(seed.pairingNumber, method == 2 ? 0 : 1) << "only the seed of method 2 changes";
    }
}

TEST_F(Division, NewSectionsTakeLabelsAndBoardsInTurn) {
    // Twelve players by four give three groups and so two new sections. OPEN gets a letter or
    // digit added, while OPENA goes on from its own letter to B. A closing question mark is
    // replaced, a nine-character title gives up its last character to make room, and an empty one
    // becomes the bare letter.
    struct Case {
        const char* abbrev;
        LOGICAL letters;
        std::vector<std::string> titles;
    } cases[] = {
        {"OPEN", TRUE, {"OPENA", "OPENB"}},
        {"OPENA", TRUE, {"OPENB", "OPENC"}},
        {"OPEN?", TRUE, {"OPENA", "OPENB"}},
        {"OPEN", FALSE, {"OPEN0", "OPEN1"}},
        {"NINECHARS", TRUE, {"NINECHARA", "NINECHARB"}},
        {"", TRUE, {"A", "B"}},
    };
    for (const Case& c : cases) {
        RecordingTournament d;
        long record = BuildDivision(d, 12, c.abbrev);
        Divide(d, record, 4, 0, c.letters);
        ASSERT_EQ(d.SectionCount(), 3) << c.abbrev;
        for (long k = 0; k < 2; ++k) {
            SECTION s = Section(d, 1 + k);
            EXPECT_EQ(Abbrev(s), c.titles[static_cast<size_t>(k)]) << c.abbrev;
            EXPECT_STREQ(s.title, c.titles[static_cast<size_t>(k)].c_str());
            // Four players use two boards, so from 101 the new sections start at 103 and 105.
            EXPECT_EQ(s.firstBoard, 101 + 2 * (k + 1)) << "each new section floor(4 / 2) boards on";
        }
        EXPECT_EQ(Section(d, 0).firstBoard, 101) << "the divided section keeps its own";
    }
}

TEST_F(Division, TwentySevenGroupsRunIntoTwoLetterLabels) {
    // Fifty-six players by two give 28 groups, so records 1 to 27 are new. Record 26 takes the
    // 26th label, Z, and record 27 the first with two letters, AA. The title already has nine
    // characters, so one and then two of them are replaced.
    long record = BuildDivision(t, 56, "SECTIONXY");
    Divide(t, record, 2, 0);
    ASSERT_EQ(t.SectionCount(), 28);
    EXPECT_EQ(Abbrev(Section(t, 26)), "SECTIONXZ");
    EXPECT_EQ(Abbrev(Section(t, 27)), "SECTIONAA") << "the base gives way so that all nine read back";
}

TEST_F(Division, TeammatesAreKeptApartUnlessTheSectionIgnoresThem) {
    // Player 3 would join the group of the lowest seed, player 2, which is its teammate.
    for (short prefs : {short{999}, short{-999}}) {
        RecordingTournament d;
        long record = BuildDivision(d, 6);
        SECTION s = Section(d, record);
        s.teammatePrefs = prefs;
        d.PutSection(record, &s);
        for (long p : {2L, 3L}) {
            INDIVIDUAL player;
            d.GetIndividual(p, &player);
            player.base.SetTeam("ROOKS");
            d.PutIndividual(p, &player, PutsInformation);
        }
        Divide(d, record, 2, 2);
        INDIVIDUAL a, b;
        d.GetIndividual(2, &a);
        d.GetIndividual(3, &b);
        // The two sides are compared as booleans: the players are in different sections exactly
        // when the value is not -999.
        EXPECT_EQ(a.section != b.section, prefs != -999) << prefs;
    }
}

TEST_F(Division, APairedSectionIsNotDividedAndDivisionUndoesExactly) {
    long record = BuildDivision(t, 10);
    SECTION s = Section(t, record);
    s.roundsPaired = 1;
    t.PutSection(record, &s);
    alerts.ExpectAlert();
    // One paired round is enough for a refusal, which gives FALSE and an alert.
    EXPECT_FALSE(DivideSectionInto(t, record, 4, 0, TRUE));
    EXPECT_EQ(alerts.Last(), "Can't divide section after pairing it");
    // The rounds go back to 0 before the undo check starts, so this change is already part of the
    // records that Undo must restore.
    s.roundsPaired = 0;
    t.PutSection(record, &s);
    ExpectUndoRedoExact(t, "Divide Sections", [&] { Divide(t, record, 4, 2); });
}

// ---------------------------------------------------------------- numbering

TEST_F(SectionOperations, BoardNumbersFollowActivePlayersInSteps) {
    // Section A has 15 active players, who need 8 boards because the odd player takes one too: 101
    // to 108. With step 1, B starts at 109 and its 8 players use boards up to 112. With step 10, B
    // starts at the next multiple from 101, which is 111, and ends at 114.
    struct Case {
        long start;
        long step;
        std::vector<long> boards;
        const char* message;
    } cases[] = {
        {101, 1, {101, 109}, "Last Board Used: 112"},
        {101, 10, {101, 111}, "Last Board Used: 114"},
    };
    for (const Case& c : cases) {
        RecordingTournament b;
        b.AddSection("A");
        b.AddSection("B");
        for (int i = 0; i < 16; ++i)
            b.AddPlayer(("A, " + std::to_string(i)).c_str(), 0);
        for (int i = 0; i < 8; ++i)
            b.AddPlayer(("B, " + std::to_string(i)).c_str(), 1);
        INDIVIDUAL withdrawn;
        b.GetIndividual(15, &withdrawn);
        withdrawn.status = 1;
        b.PutIndividual(15, &withdrawn, PutsStatus);
        Select(b, {0, 1});
        alerts.ExpectAlert();
        // "Last Board Used: " is 17 characters long, so the rest of the message is the number that
        // the call must return.
        EXPECT_EQ(AssignBoardNumbers(b, c.start, c.step), std::stol(std::string(c.message).substr(17)));
        EXPECT_EQ(alerts.Last(), c.message);
        EXPECT_EQ(Section(b, 0).firstBoard, c.boards[0]);
        EXPECT_EQ(Section(b, 1).firstBoard, c.boards[1]);
    }
    t.AddSection("None selected");
    alerts.ExpectAlert();
    // With no section selected no board is used: the result is one below the start, and no
    // operation is left to undo.
    EXPECT_EQ(AssignBoardNumbers(t, 101, 1), 100);
    EXPECT_EQ(alerts.Last(), "Last Board Used: 100");
    EXPECT_FALSE(t.HaveUndo());
}

TEST_F(SectionOperations, BoardNumbersStopBeforePassingTheirField) {
    t.AddSection("A");
    t.AddSection("B");
    for (int i = 0; i < 10; ++i)
        t.AddPlayer(("A, " + std::to_string(i)).c_str(), 0);
    Select(t, {0, 1});
    // Two alerts are expected, and the one about the limit must come first.
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    // The ten players of A take five boards from 32765, so B would start at 32770, above 32767.
    // The start of A still fits and is stored.
    AssignBoardNumbers(t, 32765, 1);
    EXPECT_EQ(alerts.Texts()[0], "Board numbers cannot go above 32767");
    EXPECT_EQ(Section(t, 0).firstBoard, 32765);
    EXPECT_EQ(Section(t, 1).firstBoard, 0) << "the section that would pass stays as it was";
}

TEST_F(SectionOperations, PairingNumbersForEverySelectedSectionAsOneOperation) {
    t.AddSection("A");
    t.AddSection("B");
    // The lower-rated player is added first, so numbering by record order would give the wrong
    // result. The player of B gets number 1 again because each section is numbered by itself.
    long a = t.AddPlayer("Low, Lo", 0);
    long b = t.AddPlayer("High, Hi", 0);
    long c = t.AddPlayer("Only, On", 1);
    Rate(t, a, 1200);
    Rate(t, b, 1800);
    Select(t, {0, 1});
    // The notices are cleared only here, so the count below covers the command, its undo and its
    // redo together. It comes to two, one for each section.
    t.notices.clear();
    ExpectUndoRedoExact(t, "Assign Pairing Numbers", [&] { AssignPairingNumbers(t); });
    INDIVIDUAL p;
    EXPECT_EQ(t.GetIndividual(b, &p)->pairingNumber, 1);
    EXPECT_EQ(t.GetIndividual(a, &p)->pairingNumber, 2);
    EXPECT_EQ(t.GetIndividual(c, &p)->pairingNumber, 1);
    long sent = std::count_if(t.notices.begin(), t.notices.end(), [](const RecordingTournament::Sent& s) {
        return s.code == NoticePairingNumbers;
    });
    EXPECT_EQ(sent, 2);
}

TEST_F(SectionOperations, ManualNumbersFollowTheListThatStartsInNameOrder) {
    t.AddSection("A");
    long c = t.AddPlayer("Cole, Cy", 0);
    // The small letter shows that the list ignores case: in plain character order "ames" would
    // come after "Bell" and "Cole".
    long a = t.AddPlayer("ames, Al", 0);
    long b = t.AddPlayer("Bell, Bo", 0);
    // This player has section -1 and so must not appear in the list of section 0.
    t.AddPlayer("Elsewhere, El", -1);
    t.AssignPairingNumbers(0);
    SectPlayerSelect list(0, &t);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItemInfo(0), a);
    EXPECT_EQ(list.GetItemInfo(1), b);
    EXPECT_EQ(list.GetItemInfo(2), c);
    list.SelectItem(2, TRUE);
    list.ShiftUp();
    {
        // The moves change only the list. The players' records change in ResetPairingNumbers, so
        // the operation is needed just around that call.
        UndoOperation numbers(t, "Set Pairing Numbers");
        list.ResetPairingNumbers();
    }
    INDIVIDUAL p;
    EXPECT_EQ(t.GetIndividual(a, &p)->pairingNumber, 1);
    EXPECT_EQ(t.GetIndividual(c, &p)->pairingNumber, 2);
    EXPECT_EQ(t.GetIndividual(b, &p)->pairingNumber, 3);
}

TEST_F(SectionOperations, APlayerMovesOnlyWithoutGamesAndIntoItsKindOfSection) {
    t.AddSection("Individuals");
    t.AddSection("Teams", SectionTeamVTeam);
    long free = t.AddPlayer("Free, Fi", 0);
    long paired = t.AddPlayer("Paired, Pa", 0);
    long opponent = t.AddPlayer("Other, Ot", 0);
    long bye = t.AddPlayer("Bye, By", 0);
    long team = t.AddPlayer("Rooks", 1, KindTeam);
    Pair(t, paired, opponent, 1, ResultWin);
    Pair(t, bye, -1, 1, ResultFullBye);
    // A game with an opponent blocks any assignment, even to the player's own section 0, but a bye
    // does not. Section -1 takes a player out of all sections. Otherwise the kinds must agree: an
    // individual cannot enter the team section, nor a team the other.
    struct Case {
        long player;
        short section;
        bool allowed;
        const char* alert;
    } cases[] = {
        {free, 0, true, nullptr},
        {bye, 0, true, nullptr},
        {free, -1, true, nullptr},
        {paired, 0, false,
         "Can't reassign players with games\nDelete games first to correct assignment\nUse "
         "Player-Reenter to make a new entry"},
        {free, 1, false, "Assigning individual to a team section\nor team to an individual section\n"},
        {team, 0, false, "Assigning individual to a team section\nor team to an individual section\n"},
        {team, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        // Each case has its own alerts, so what one case expects or is told does not carry over to
        // the next.
        ScriptedAlerts said;
        if (c.alert) said.ExpectAlert();
        INDIVIDUAL p;
        t.GetIndividual(c.player, &p);
        // The first refusal sets the flag, and the same variable goes into the second call below,
        // so the caller can go through many players with a single alert.
        LOGICAL warned = FALSE;
        EXPECT_EQ(PlayerCanReassign(t, &p, c.section, warned) != FALSE, c.allowed);
        EXPECT_EQ(warned != FALSE, !c.allowed);
        if (c.alert) {
            EXPECT_EQ(said.Last(), c.alert);
        }
        // Once warned, a second refusal says nothing.
        if (!c.allowed) {
            EXPECT_FALSE(PlayerCanReassign(t, &p, c.section, warned));
        }
    }
}

} // namespace
