// Prize distribution: who qualifies for a prize, prizes read from the prize list's
// cells, the hand-worked distributions of ties, subgroups, groups, special codes and
// prizes of no value, the command over several sections, and a randomized comparison
// with the same procedure carried out by exhaustive search.
#include "base/CharString.h"
#include "base/Missing.h"
#include "pairing/PrizeList.h"
#include "model/RatingOrder.h"
#include "support/ScriptedAlerts.h"
#include "tables/SpreadReport.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A section of players with scores, ratings, prize groups and user codes.
struct PrizeScene {
    // The tournament belongs to the scene, so each test or trial that builds a new scene starts
    // without players from an earlier one.
    RecordingTournament t;
    short section = 0;

    // Members are initialized in order of declaration and the body runs after them, so the
    // tournament exists by the time its first section is added.
    PrizeScene() { section = AddSection("Open"); }

    short AddSection(const char* name) {
        SECTION s;
        t.GetSection(t.AddSection(name), &s);
        // Returns the section's own id, read back from the stored record, and not the number that
        // the tournament's AddSection gave. Player and PrizesDistribute are handed this id, and
        // the eligibility test looks the section up with GetSectionByID.
        return s.id;
    }

    // Adds a player and returns the record number, which the report carries in PRIZELINE::player
    // and the randomized test uses to match winners. Scores are given in half points, so 8 shows
    // as 4.0 in the report. A negative inSection means the scene's first section; pass an id from
    // AddSection for another one.
    long Player(const char* name, int halfPoints, short rating, const char* group = "", char code = 0,
                short inSection = -1) {
        // AddPlayer takes just the name and section, so the record is read back, completed with
        // rating, group, code and score, and stored again.
        long n = t.AddPlayer(name, inSection < 0 ? section : inSection);
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        RatingCodeIn(rating, p.base.mainRating);
        SetPackedField(p.base.prizeGroup, sizeof p.base.prizeGroup, group);
        p.base.userCode = code;
        p.score = static_cast<int16_t>(halfPoints);
        t.PutIndividual(n, &p, PutsQuiet);
        return n;
    }

    // The prizes come in by reference because the distribution marks the awarded ones in them;
    // tests read those marks afterwards, so a list that must stay unmarked has to be copied first.
    PRIZEREPORT Distribute(std::vector<PRIZEDATA>& prizes) { return PrizesDistribute(t, prizes, section); }
};

// Builds a prize as ReadPrizeList would from a row of cells. Leaving out the bounds gives missing,
// which valid() rejects.
PRIZEDATA Prize(double value, const char* description, double lower = missing, double upper = missing,
                bool unrated = false, const char* group = "", char special = 0) {
    PRIZEDATA p;
    p.value = value;
    p.lower = lower;
    p.upper = upper;
    p.unratedAllowed = unrated;
    // A bound of -9999 still passes valid(), so it makes the prize not open although it limits no
    // rating. A group or special code has no influence on this mark.
    p.open = !valid(lower) && !valid(upper) && !unrated;
    SetPackedField(p.group, PrizeGroupWidth, group);
    p.special = special;
    SetPackedField(p.description, PrizeDescriptionWidth, description);
    return p;
}

// A prize list as its data window holds it: a report table with column headers.
struct PrizeTable {
    struct Deleter {
        void operator()(SPREADREPORT* table) const { delete table; }
    };
    // Owns the table that Create returns; the deleter frees it when the PrizeTable goes out of
    // scope.
    std::unique_ptr<SPREADREPORT, Deleter> table{SPREADREPORT::Create(MEMPERMANENT)};

    // Puts each header on the column of its index, so the order of the list fixes the column
    // numbers used with Put. An empty list gives a table without headers, as the report table test
    // needs before WritePrizeTable fills it.
    explicit PrizeTable(std::vector<const char*> headers) {
        for (size_t c = 0; c < headers.size(); ++c)
            table->SetBorder(static_cast<long>(c), 10, 'N', headers[c], SprdCentred);
    }
    // The overload chosen fixes whether the cell holds a real, a whole number or text, which is
    // what the reading tests vary. A plain int such as 250 would be ambiguous between double and
    // long, hence literals like 250L and 1600.0.
    void Put(long row, long col, double value) { table->ReplaceCell(row, col, 0, value); }
    void Put(long row, long col, long value) { table->ReplaceCell(row, col, 0, value); }
    void Put(long row, long col, const char* text) { table->ReplaceCell(row, col, 0, text); }
};

// The report as text: one line per report line, "name rating score amount for", and "--"
// for the empty line that opens a block.
std::vector<std::string> Lines(const PRIZEREPORT& report) {
    std::vector<std::string> out;
    for (const PRIZELINE& line : report.lines) {
        // A negative player number marks a separator line. Any text it carries is kept after the
        // dashes, so an unexpected one makes the comparison fail instead of being lost.
        if (line.player < 0) {
            out.push_back("--" + (line.prizeFor.empty() ? "" : " " + line.prizeFor));
            continue;
        }
        char text[160];
        std::snprintf(text, sizeof text, "%s %s %.1f %.2f %s", line.name.c_str(), line.rating.c_str(),
                      line.score, line.amount, line.prizeFor.c_str());
        std::string s = text;
        // A winner with no prize beside his name has an empty last field, which leaves a blank
        // after the amount. Trimming it lets the expected text read "Charlie, Cy 2000 4.0 30.00".
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        out.push_back(s);
    }
    return out;
}

using Texts = std::vector<std::string>;

} // namespace

// Checks PrizePlayerEligible by itself, one player and one prize at a time, without running a
// distribution.
TEST(PrizeEligibility, BoundsUnratedGroupAndSpecialCode) {
    struct Case {
        const char* what;
        short rating;
        const char* playerGroup;
        char code;
        PRIZEDATA prize;
        bool eligible;
    };
    // The lower bound belongs to the range and the upper one does not: with a bound of 1800, a
    // rating of 1800 meets it as a lower bound and fails it as an upper bound, while 1799 does the
    // reverse. Two classes meeting at 1800 therefore share no rated player.
    const Case cases[] = {
        {"exactly at the lower bound", 1800, "", 0, Prize(10, "", 1800), true},
        {"one below the lower bound", 1799, "", 0, Prize(10, "", 1800), false},
        {"exactly at the upper bound", 1800, "", 0, Prize(10, "", missing, 1800), false},
        {"one below the upper bound", 1799, "", 0, Prize(10, "", missing, 1800), true},
        {"a bound of -9999 is no bound", 1200, "", 0, Prize(10, "", -9999, -9999), true},
        {"an unrated player, an open prize", Unrated, "", 0, Prize(10, ""), true},
        {"an unrated player, bounds and the unrated mark", Unrated, "", 0, Prize(10, "", 1000, 1400, true),
         true},
        {"an unrated player, bounds without the mark", Unrated, "", 0, Prize(10, "", missing, 1400), false},
        {"an unrated player, a -9999 bound makes the prize not open", Unrated, "", 0, Prize(10, "", -9999),
         false},
        {"a rated player is held to the bounds despite the mark", 1500, "", 0,
         Prize(10, "", missing, 1400, true), false},
        {"the player's prize group", 1500, "SR", 0, Prize(10, "", missing, missing, false, "SR"), true},
        {"another prize group", 1500, "JR", 0, Prize(10, "", missing, missing, false, "SR"), false},
        {"a group prize and a player without group", 1500, "", 0,
         Prize(10, "", missing, missing, false, "SR"), false},
        {"a prize without group, a player with one", 1500, "JR", 0, Prize(10, ""), true},
        {"the special character is the user code", 1500, "", 'W',
         Prize(10, "", missing, missing, false, "", 'W'), true},
        {"another user code", 1500, "", 'S', Prize(10, "", missing, missing, false, "", 'W'), false},
        {"no user code", 1500, "", 0, Prize(10, "", missing, missing, false, "", 'W'), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PrizeScene scene;
        // The score is 0 throughout because eligibility depends on rating, group and code alone.
        long n = scene.Player("Player", 0, k.rating, k.playerGroup, k.code);
        INDIVIDUAL p;
        scene.t.GetIndividual(n, &p);
        SECTION s;
        scene.t.GetSectionByID(scene.section, &s);
        // The rating rules come from the stored section, since they decide which of a player's
        // ratings counts. Comparing with 0 turns the LOGICAL result into a bool that can be
        // checked against the expected one.
        EXPECT_EQ(PrizePlayerEligible(RatingRulesOf(s), p, k.prize) != 0, k.eligible);
    }
}

TEST(PrizeList, CellsBecomePrizesWhateverTheOrderAndCaseOfTheHeaders) {
    // The enumerators are column numbers and must stay in the order of the headers given to the
    // table below.
    enum { Description, Upper, Value, Lower, UnratedMark, Group, Special };
    PrizeTable list({"description", "UPPER", "value", "Lower", "unrated", "Group", "SPECIAL"});
    list.Put(0, Value, 250L);
    list.Put(0, Lower, 1600.0);
    // One character more than the group field keeps: the prize is expected to hold "SR". The
    // special cell "W*" is likewise cut to its first character.
    list.Put(0, Group, "SRX");
    list.Put(0, Special, "W*");
    list.Put(0, Description, "Best player under two thousand rating points");
    // Text where numbers belong counts as no value and no bound; numbers where text
    // belongs as no group, code or description.
    list.Put(1, Value, "$100");
    // Digits held as text are not converted, so this row ends up with no bound at all and its
    // prize counts as open.
    list.Put(1, Lower, "1600");
    list.Put(1, Upper, "-");
    list.Put(1, Group, 7L);
    list.Put(1, Special, 1L);
    list.Put(1, Description, 2.0);
    // Any unrated cell that is not empty lets unrated players in, and the prize is not open.
    list.Put(2, Value, 10L);
    list.Put(2, UnratedMark, "x");
    list.Put(3, Value, 10L);
    // A zero is still a cell with content, so it marks the prize for unrated players just as "x"
    // does; the blanks in row 4 count as empty.
    list.Put(3, UnratedMark, 0L);
    list.Put(4, Value, 10.5);
    list.Put(4, UnratedMark, "  ");
    std::vector<PRIZEDATA> prizes;
    ASSERT_TRUE(ReadPrizeList(list.table.get(), prizes));
    // Five rows give five prizes, including row 1 without a usable value. The assertion also
    // guards the indexing below.
    ASSERT_EQ(prizes.size(), 5u);

    EXPECT_EQ(prizes[0].value, 250);
    EXPECT_EQ(prizes[0].lower, 1600);
    EXPECT_FALSE(valid(prizes[0].upper));
    EXPECT_FALSE(prizes[0].open); // a bound
    EXPECT_FALSE(prizes[0].unratedAllowed);
    EXPECT_EQ(std::string(prizes[0].group, 2), "SR");
    EXPECT_EQ(prizes[0].special, 'W');
    // The text is cut after 28 characters. The field is read by its width, because a full one need
    // not end in a zero byte.
    EXPECT_EQ(std::string(prizes[0].description, PrizeDescriptionWidth), "Best player under two thousa");
    EXPECT_EQ(prizes[0].awarded, 0);

    EXPECT_EQ(prizes[1].value, 0);
    EXPECT_FALSE(valid(prizes[1].lower));
    EXPECT_FALSE(valid(prizes[1].upper));
    EXPECT_TRUE(prizes[1].open);
    EXPECT_EQ(prizes[1].group[0], 0);
    EXPECT_EQ(prizes[1].special, 0);
    EXPECT_EQ(prizes[1].description[0], 0);

    for (int k : {2, 3}) {
        EXPECT_TRUE(prizes[k].unratedAllowed) << k;
        EXPECT_FALSE(prizes[k].open) << k;
    }
    EXPECT_EQ(prizes[4].value, 10.5);
    EXPECT_FALSE(prizes[4].unratedAllowed);
    EXPECT_TRUE(prizes[4].open);
}

TEST(PrizeList, NoPrizeListOrNoValueColumnIsRefused) {
    ScriptedAlerts alerts;
    // Starts with one element so that the check for an empty vector further down proves that a
    // refused reading clears the caller's list.
    std::vector<PRIZEDATA> prizes(1);
    alerts.ExpectAlert();
    EXPECT_FALSE(ReadPrizeList(nullptr, prizes));
    // "Amount" is not taken as a substitute for "Value"; without that header the list is refused
    // although the column holds a number.
    PrizeTable list({"Description", "Upper", "Amount"});
    list.Put(0, 2, 100L);
    alerts.ExpectAlert();
    EXPECT_FALSE(ReadPrizeList(list.table.get(), prizes));
    EXPECT_EQ(alerts.Texts(), (Texts{NoPrizeListText, NoValueColumnText}));
    EXPECT_TRUE(prizes.empty());

    PrizeScene scene;
    scene.Player("Alpha, Ann", 8, 2000);
    // Again one element to begin with, to show that the command leaves no stale report behind when
    // the prize list is refused.
    std::vector<PRIZEREPORT> reports(1);
    alerts.ExpectAlert();
    // The table without a value column is passed on purpose: the refusal of the reading must reach
    // the caller of the whole command, with an alert of its own.
    EXPECT_FALSE(PrizesDistribute(scene.t, list.table.get(), {scene.section}, reports));
    EXPECT_TRUE(reports.empty());
}

TEST(PrizeDistribution, TiedPlayersShareOnePrizeAndItIsListedOnce) {
    PrizeScene scene;
    // Bravo is entered before Charlie but expected after him, because the report orders the
    // players of a block by rating: 2100, 2000, 1900.
    scene.Player("Alpha, Ann", 8, 2100);
    scene.Player("Bravo, Bob", 8, 1900);
    scene.Player("Charlie, Cy", 8, 2000);
    scene.Player("Delta, Di", 6, 2200);
    // One prize for three tied players: 90 / 3 = 30 each. Delta, half a group lower in the list,
    // finds nothing left and does not appear.
    std::vector<PRIZEDATA> prizes = {Prize(90, "First place")};
    PRIZEREPORT report = scene.Distribute(prizes);
    EXPECT_EQ(report.windowTitle, "Prize List:Open");
    EXPECT_EQ(Lines(report), (Texts{"--", "Alpha, Ann 2100 4.0 30.00 First place",
                                    "Charlie, Cy 2000 4.0 30.00", "Bravo, Bob 1900 4.0 30.00"}));
    EXPECT_EQ(prizes[0].awarded, 1);
}

TEST(PrizeDistribution, TheReportTableHoldsTheLinesInItsFiveColumns) {
    PrizeScene scene;
    scene.Player("Alpha, Ann", 8, 2100);
    scene.Player("Bravo, Bob", 7, Unrated);
    // Three prizes for two players, so the third is awarded to nobody and must not add a line to
    // the table.
    std::vector<PRIZEDATA> prizes = {Prize(90, "First place"), Prize(45.5, "Second place"),
                                     Prize(10, "Third")};
    PRIZEREPORT report = scene.Distribute(prizes);
    PrizeTable table({});
    WritePrizeTable(report, static_cast<long>(prizes.size()), *table.table);

    EXPECT_EQ(table.table->Rows(), 5); // four lines and one more
    EXPECT_EQ(table.table->Cols(), PrizeColumnCount);
    const char* headers[] = {"Name", "Rate", "Score", "Prize", "For"};
    long widths[] = {27, 4, 5, 9, 10};
    char widthCharacters[] = {'o', 'N', 'O', '0', 'o'};
    for (long c = 0; c < PrizeColumnCount; ++c) {
        SPRDHEADER header;
        ASSERT_TRUE(table.table->RetrieveBorder(c, &header));
        EXPECT_STREQ(header.label, headers[c]);
        EXPECT_EQ(header.width, widths[c]);
        EXPECT_EQ(header.widthChar, widthCharacters[c]);
    }
    // Gives the cell's displayed text without the padding on either side. For an empty or blank
    // cell the first erase removes everything, and the second is then called with npos + 1, which
    // is 0, so it does no harm.
    auto text = [&](long row, long col) {
        char cell[SprdTextSize];
        double value = 0;
        CELLFORMAT format;
        TEXPORTFIELD kind;
        table.table->CellContents(row, col, cell, &value, &format, &kind);
        std::string s = cell;
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    // Row for row the report's lines, separators included: an empty row before each block, "nnnn"
    // for an unrated player, and scores turned from half points into points, 7 becoming 3.5.
    std::vector<std::vector<std::string>> expected = {
        {"", "", "", "", ""},
        {"Alpha, Ann", "2100", "4.0", "90.00", "First place"},
        {"", "", "", "", ""},
        {"Bravo, Bob", "nnnn", "3.5", "45.50", "Second place"},
    };
    for (long row = 0; row < 4; ++row)
        for (long col = 0; col < PrizeColumnCount; ++col)
            EXPECT_EQ(text(row, col), expected[static_cast<size_t>(row)][static_cast<size_t>(col)])
                << row << "," << col;
    // Beyond the displayed text, the amount must be stored as a real number and aligned right,
    // while the name is aligned left.
    SPRDCELL cell;
    ASSERT_TRUE(table.table->RetrieveCell(1, 3, &cell));
    EXPECT_EQ(cell.type, SprdReal);
    EXPECT_EQ(cell.flags & SprdAlignmentGroup, SprdRight);
    ASSERT_TRUE(table.table->RetrieveCell(1, 0, &cell));
    EXPECT_EQ(cell.flags & SprdAlignmentGroup, SprdLeft);
}

TEST(PrizeDistribution, HandWorkedDistributions) {
    struct PlayerSpec {
        const char* name;
        int halfPoints;
        short rating;
        const char* group;
        char code;
    };
    struct Case {
        const char* what;
        std::vector<PlayerSpec> players;
        std::vector<PRIZEDATA> prizes;
        // The expected report in the form that Lines gives, with "--" opening each block.
        Texts lines;
    };
    // In the first case the pooled share is (100 + 600) / 2 = 350. Bravo alone can win 600, which
    // is more, so he splits off and Alpha is left with 100. In the second the pool gives (500 +
    // 100) / 2 = 300 and Bravo alone only 100, so both keep the pooled share. The prize beside a
    // name is then just a listing: each gets 300, whichever prize stands there.
    const Case cases[] = {
        {"a subgroup eligible for a prize the other cannot win splits off with it",
         {{"Alpha", 6, 2000, "", 0}, {"Bravo", 6, 1700, "", 0}},
         {Prize(100, "Open"), Prize(600, "Under 1800", missing, 1800)},
         {"--", "Bravo 1700 3.0 600.00 Under 1800", "--", "Alpha 2000 3.0 100.00 Open"}},
        {"the pooled share is kept when splitting off gives less",
         {{"Alpha", 6, 2000, "", 0}, {"Bravo", 6, 1700, "", 0}},
         {Prize(500, "Open"), Prize(100, "Under 1800", missing, 1800)},
         {"--", "Alpha 2000 3.0 300.00 Open", "Bravo 1700 3.0 300.00 Under 1800"}},
        {"the hundredfold weight keeps for the excluded player what he can win, so nobody splits off",
         {{"Alpha", 6, 2000, "SR", 0}, {"Bravo", 6, 1500, "", 0}},
         {Prize(100, "First"), Prize(99, "Senior", missing, missing, false, "SR"),
          Prize(1, "Under 1600", missing, 1600)},
         {"--", "Alpha 2000 3.0 99.50 First", "Bravo 1500 3.0 99.50 Senior"}},
        {"three tied: the class player splits off, the other two share first place",
         {{"Alpha", 8, 2000, "", 0}, {"Bravo", 8, 1900, "", 0}, {"Charlie", 8, 1500, "", 0}},
         {Prize(300, "First"), Prize(200, "Under 1600", missing, 1600)},
         {"--", "Charlie 1500 4.0 200.00 Under 1600", "--", "Alpha 2000 4.0 150.00 First",
          "Bravo 1900 4.0 150.00"}},
        {"a lone player qualifying for two prizes of equal value takes the first listed",
         {{"Alpha", 8, 2000, "", 0}},
         {Prize(100, "Open A"), Prize(100, "Open B")},
         {"--", "Alpha 2000 4.0 100.00 Open A"}},
        {"score groups in order, each taking the best of what is left",
         {{"Alpha", 9, 2000, "", 0}, {"Bravo", 8, 1500, "", 0}, {"Charlie", 7, 1550, "", 0}},
         {Prize(300, "First"), Prize(200, "Second"), Prize(80, "Under 1600", missing, 1600)},
         {"--", "Alpha 2000 4.5 300.00 First", "--", "Bravo 1500 4.0 200.00 Second", "--",
          "Charlie 1550 3.5 80.00 Under 1600"}},
        {"more prizes than players: the rest go to nobody and are listed nowhere",
         {{"Alpha", 8, 2000, "", 0}, {"Bravo", 6, 1900, "", 0}},
         {Prize(300, "First"), Prize(200, "Second"), Prize(100, "Third"), Prize(50, "Fourth")},
         {"--", "Alpha 2000 4.0 300.00 First", "--", "Bravo 1900 3.0 200.00 Second"}},
        {"an unrated player: open prizes and prizes marked unrated, nothing else",
         {{"Alpha", 8, Unrated, "", 0}, {"Bravo", 6, Unrated, "", 0}, {"Charlie", 4, 1400, "", 0}},
         {Prize(80, "Under 1500", missing, 1500), Prize(60, "Unrated", missing, missing, true),
          Prize(40, "Open")},
         {"--", "Alpha nnnn 4.0 60.00 Unrated", "--", "Bravo nnnn 3.0 40.00 Open", "--",
          "Charlie 1400 2.0 80.00 Under 1500"}},
        {"prize groups and special codes",
         {{"Alpha", 8, 2000, "SR", 0}, {"Bravo", 8, 1900, "JR", 'W'}, {"Charlie", 6, 1800, "JR", 0}},
         {Prize(100, "Top senior", missing, missing, false, "SR"),
          Prize(70, "Top woman", missing, missing, false, "", 'W'),
          Prize(50, "Top junior", missing, missing, false, "JR")},
         {"--", "Alpha 2000 4.0 100.00 Top senior", "--", "Bravo 1900 4.0 70.00 Top woman", "--",
          "Charlie 1800 3.0 50.00 Top junior"}},
        {"prizes of no value are never awarded and make nobody a winner",
         {{"Alpha", 8, 2000, "", 0}, {"Bravo", 6, 1400, "", 0}},
         {Prize(0, "Trophy under 1500", missing, 1500), Prize(100, "First"), Prize(0, "Medal")},
         {"--", "Alpha 2000 4.0 100.00 First"}},
        {"a section where nobody qualifies gets an empty list",
         {{"Alpha", 8, 2000, "", 0}},
         {Prize(100, "Under 1200", missing, 1200)},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PrizeScene scene;
        for (const PlayerSpec& p : k.players)
            scene.Player(p.name, p.halfPoints, p.rating, p.group, p.code);
        // A copy, because the table of cases is const and the distribution writes its marks into
        // the prizes.
        std::vector<PRIZEDATA> prizes = k.prizes;
        PRIZEREPORT report = scene.Distribute(prizes);
        EXPECT_EQ(Lines(report), k.lines);
        for (const PRIZEDATA& prize : prizes)
            if (prize.value <= 0) {
                // Checked on the prizes as well as in the report, since a worthless prize marked
                // as awarded would not show in the lines.
                EXPECT_EQ(prize.awarded, 0);
            }
    }
}

TEST(PrizeDistribution, EverySectionGetsItsOwnReportAndTheWholePrizeList) {
    PrizeScene scene;
    // A second section in the same tournament, with a player whose 7 half points lie between the
    // scores of the first section. He must not mix with its score groups.
    short reserve = scene.AddSection("Reserve");
    scene.Player("Alpha", 8, 2000);
    scene.Player("Bravo", 6, 1900);
    scene.Player("Romeo", 7, 1500, "", 0, reserve);
    PrizeTable list({"Value", "Description"});
    list.Put(0, 0, 300L);
    list.Put(0, 1, "First");
    list.Put(1, 0, 100L);
    list.Put(1, 1, "Second");
    std::vector<PRIZEREPORT> reports;
    // The sections are named in the reverse of their order of creation, and the reports must
    // follow the order asked for.
    ASSERT_TRUE(PrizesDistribute(scene.t, list.table.get(), {reserve, scene.section}, reports));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].windowTitle, "Prize List:Reserve");
    // The 300 is given here and again in the open section: the awards of one section do not use up
    // the list for the next.
    EXPECT_EQ(Lines(reports[0]), (Texts{"--", "Romeo 1500 3.5 300.00 First"}));
    EXPECT_EQ(reports[1].windowTitle, "Prize List:Open");
    EXPECT_EQ(Lines(reports[1]),
              (Texts{"--", "Alpha 2000 4.0 300.00 First", "--", "Bravo 1900 3.0 100.00 Second"}));
}

namespace {

// ---------------------------------------------------------------- the cross-check

struct RefPlayer {
    // The tournament's record number, so that these players can be compared with those in the
    // report.
    long record = -1;
    // In half points, as it is stored in the tournament.
    int score = 0;
    short rating = Unrated;
    std::string group;
    char code = 0;
};

struct RefPrize {
    double value = 0;
    double lower = missing, upper = missing; // missing or -9999: none
    bool unratedMark = false;
    std::string group;
    char special = 0;
};

// True when the value really limits ratings. RefEligible uses this to compare ratings but plain
// valid() to decide whether a prize is open, which is how a -9999 bound can limit nobody and still
// shut out an unrated player.
bool Bound(double b) {
    return valid(b) && b != -9999;
}

// Eligibility as the Part words it, written apart from the program's.
bool RefEligible(const RefPlayer& p, const RefPrize& z) {
    bool open = !valid(z.lower) && !valid(z.upper) && !z.unratedMark;
    if (p.rating != Unrated) {
        // Both tests reject on the far side of a half-open range: with bounds 1200 and 1500, a
        // rating of 1200 passes and 1500 does not. The unrated mark is not consulted for a rated
        // player.
        if (Bound(z.lower) && z.lower > p.rating) return false;
        if (Bound(z.upper) && z.upper <= p.rating) return false;
    } else if (!z.unratedMark && !open) {
        // An unrated player skips the bounds altogether and needs either the mark or an open
        // prize.
        return false;
    }
    // The restriction works one way: a prize without a group or code accepts players who have one.
    if (!z.group.empty() && z.group != p.group) return false;
    return !z.special || z.special == p.code;
}

// One block of winners: who, how much each, and which prizes.
struct Block {
    std::set<long> players;
    double amount = 0;
    std::set<long> prizes;
};

// The largest total of a value matrix and one assignment reaching it (column -> row),
// by trying every assignment.
double ExhaustiveMaximum(long rows, long columns, const std::vector<double>& m, std::vector<long>& rowOf) {
    // One entry for each column, -1 meaning that the prize goes to nobody.
    std::vector<long> current(static_cast<size_t>(columns), -1);
    std::vector<char> rowUsed(static_cast<size_t>(rows), 0);
    // Starting below zero makes even the assignment that gives nothing away count as an
    // improvement, so rowOf is filled on return in every case.
    double best = -1;
    // Takes itself as its first parameter because a lambda stored in an auto variable cannot name
    // itself in its own body. For the largest trial, 7 players and 6 prizes, it visits at most
    // 37633 complete assignments, which keeps exhaustion affordable.
    auto walk = [&](auto&& self, long c, double total) -> void {
        if (c == columns) {
            // The strict comparison keeps the first of several equal assignments.
            if (total > best) {
                best = total;
                rowOf = current;
            }
            return;
        }
        // First the branch in which this prize stays unassigned. It is needed when there are more
        // prizes than players, and when giving a prize away would use up a player who is worth
        // more elsewhere.
        self(self, c + 1, total);
        for (long r = 0; r < rows; ++r) {
            double v = m[static_cast<size_t>(r * columns + c)];
            // Each row takes at most one prize, and a zero cell means not eligible, so it is never
            // part of an assignment.
            if (rowUsed[static_cast<size_t>(r)] || v <= 0) continue;
            rowUsed[static_cast<size_t>(r)] = 1;
            current[static_cast<size_t>(c)] = r;
            self(self, c + 1, total + v);
            // Both marks are undone so that the next row is tried from the same state.
            current[static_cast<size_t>(c)] = -1;
            rowUsed[static_cast<size_t>(r)] = 0;
        }
    };
    walk(walk, 0, 0.0);
    return best;
}

// The distribution's steps, each search by exhaustion.
std::vector<Block> RefDistribute(std::vector<RefPlayer> players, const std::vector<RefPrize>& prizes) {
    // Players arrive by value because they are sorted here. The stable sort keeps tied players in
    // order of entry, and rows below index into this sorted copy.
    std::stable_sort(players.begin(), players.end(),
                     [](const RefPlayer& a, const RefPlayer& b) { return a.score > b.score; });
    std::vector<char> awarded(prizes.size(), 0), won(players.size(), 0);
    std::vector<Block> blocks;
    // The loop has no step of its own; first moves on to the next score group at the end of the
    // body.
    for (size_t first = 0; first < players.size();) {
        size_t last = first;
        while (last < players.size() && players[last].score == players[first].score)
            ++last;
        // Each pass pays one block. The loop ends when nobody left in the group qualifies for a
        // remaining prize, or after a pass without a split, which pays everyone who still does. A
        // split pays at least one player, so the passes are bounded by the size of the group.
        for (;;) {
            std::vector<long> avail, rows;
            for (size_t z = 0; z < prizes.size(); ++z)
                if (!awarded[z] && prizes[z].value > 0) avail.push_back(static_cast<long>(z));
            // With no prize of value left, lower score groups cannot win either, so the whole
            // distribution ends.
            if (avail.empty()) return blocks;
            for (size_t i = first; i < last; ++i) {
                // Players paid in an earlier split-off of the same group do not share again.
                if (won[i]) continue;
                for (long z : avail)
                    if (RefEligible(players[i], prizes[static_cast<size_t>(z)])) {
                        // A tied player who qualifies for nothing gets no row, so he neither
                        // receives a share nor lowers that of the others.
                        rows.push_back(static_cast<long>(i));
                        break;
                    }
            }
            if (rows.empty()) break;
            long R = static_cast<long>(rows.size()), C = static_cast<long>(avail.size());
            // Stored row by row, so row r and column c are at r * C + c. Available prizes are
            // worth more than zero, so a zero here can only mean not eligible.
            std::vector<double> m;
            for (long i : rows)
                for (long z : avail)
                    m.push_back(RefEligible(players[static_cast<size_t>(i)], prizes[static_cast<size_t>(z)])
                                    ? prizes[static_cast<size_t>(z)].value
                                    : 0);
            std::vector<long> rowOf;
            // Divides by all rows, also those to which the assignment gives no prize: three
            // players tied for a single 90 get 30 each.
            double pooled = ExhaustiveMaximum(R, C, m, rowOf) / static_cast<double>(R);
            // Saved because the weighted searches below overwrite rowOf, and this assignment is
            // needed again if nobody splits off.
            std::vector<long> plainRowOf = rowOf;

            // Each pattern is a set of rows to be held back while the other rows are tried as a
            // group that splits off.
            std::vector<std::set<long>> patterns;
            auto known = [&](const std::set<long>& s) {
                return std::find(patterns.begin(), patterns.end(), s) != patterns.end();
            };
            for (long c = 0; c < C; ++c) {
                std::set<long> zeros;
                for (long r = 0; r < R; ++r)
                    if (m[static_cast<size_t>(r * C + c)] == 0) zeros.insert(r);
                // A prize open to every row separates nobody, and one that no row can win leaves
                // no group to split off. Dropping the latter also keeps the divisor of the average
                // at one or more, since intersections are no larger than the sets they come from.
                if (zeros.empty() || static_cast<long>(zeros.size()) == R) continue;
                // A new pattern is stored as it is. A repeated one contributes its first unknown
                // intersection with a stored pattern instead. For columns with zeros {0,1}, {1,2}
                // and {0,1}, the third is known; crossed with {0,1} it gives nothing new, and with
                // {1,2} it gives {1}, which is added.
                if (!known(zeros)) {
                    patterns.push_back(zeros);
                    continue;
                }
                for (size_t q = 0, count = patterns.size(); q < count; ++q) {
                    std::set<long> both;
                    for (long r : zeros)
                        if (patterns[q].count(r)) both.insert(r);
                    if (known(both)) continue;
                    // An intersection may be empty. It then holds nobody back, and its average is
                    // just the pooled share, which does not count as a split.
                    patterns.push_back(both);
                    break;
                }
            }
            double bestAverage = 0;
            const std::set<long>* best = nullptr;
            std::vector<long> bestRowOf;
            for (const std::set<long>& pattern : patterns) {
                std::vector<double> w = m;
                // The weight makes the search serve the held-back rows first. In the hand-worked
                // case with prizes of 100, 99 and 1, holding back Bravo gives him 10000 for First,
                // so Alpha is left with Senior at 99. That is below the pooled (100 + 99) / 2 =
                // 99.5, and nobody splits off.
                for (long r : pattern)
                    for (long c = 0; c < C; ++c)
                        w[static_cast<size_t>(r * C + c)] *= 100;
                ExhaustiveMaximum(R, C, w, rowOf);
                // The sum uses the unweighted values and leaves out the held-back rows, whose
                // prizes were assigned merely to reserve them.
                double sum = 0;
                for (long c = 0; c < C; ++c)
                    if (rowOf[static_cast<size_t>(c)] >= 0 && !pattern.count(rowOf[static_cast<size_t>(c)]))
                        sum += m[static_cast<size_t>(rowOf[static_cast<size_t>(c)] * C + c)];
                // For prizes of 300 and 200 and three tied players of whom only Charlie can win
                // the 200, his average is 200 / 1. The pooled share is 500 / 3, about 166.67, so
                // he splits off.
                double average = sum / static_cast<double>(R - static_cast<long>(pattern.size()));
                // Strict, so the earliest of several patterns with equal averages is kept.
                if (average > bestAverage) {
                    bestAverage = average;
                    // Points into patterns, which is no longer added to from here on; a later
                    // push_back could move the elements and leave this dangling.
                    best = &pattern;
                    bestRowOf = rowOf;
                }
            }
            // Shares computed apart can differ in their last bit; a split that gives every
            // row the pooled share is the same award.
            bool split = best && bestAverage > pooled * (1 + 1e-12);
            Block block;
            block.amount = split ? bestAverage : pooled;
            const std::vector<long>& assignment = split ? bestRowOf : plainRowOf;
            for (long r = 0; r < R; ++r) {
                // Held-back rows are not marked as winners, so the next pass takes them up again
                // with the prizes that remain.
                if (split && best->count(r)) continue;
                // Every row of the block counts as a winner, also one without a prize of its own,
                // because the shares are equal.
                won[static_cast<size_t>(rows[static_cast<size_t>(r)])] = 1;
                block.players.insert(players[static_cast<size_t>(rows[static_cast<size_t>(r)])].record);
            }
            for (long c = 0; c < C; ++c) {
                long r = assignment[static_cast<size_t>(c)];
                // A prize assigned to nobody or reserved for a held-back row stays available for
                // the next pass or a lower score group.
                if (r < 0 || (split && best->count(r))) continue;
                awarded[static_cast<size_t>(avail[static_cast<size_t>(c)])] = 1;
                block.prizes.insert(avail[static_cast<size_t>(c)]);
            }
            blocks.push_back(block);
            // Without a split all rows have been paid and the group is finished.
            if (!split) break;
        }
        first = last;
    }
    return blocks;
}

// The report read back as blocks; descriptions name the prizes by their index.
std::vector<Block> ReportBlocks(const PRIZEREPORT& report) {
    std::vector<Block> blocks;
    for (const PRIZELINE& line : report.lines) {
        if (line.player < 0) {
            // A separator opens a block. The winners' lines rely on this, because they add to the
            // last block and there must be one.
            blocks.emplace_back();
            continue;
        }
        Block& block = blocks.back();
        // The first line of a block sets the amount and each later one must agree with it. The
        // tolerance allows for rounding.
        EXPECT_TRUE(block.players.empty() || std::fabs(block.amount - line.amount) < 1e-9)
            << "one block, one share";
        block.players.insert(line.player);
        block.amount = line.amount;
        // Skips the leading P of the description, so "P3" gives prize 3. The text is empty where a
        // block has more players than prizes.
        if (!line.prizeFor.empty()) block.prizes.insert(std::stol(line.prizeFor.substr(1)));
    }
    return blocks;
}

// Puts both distributions into the failure message, so that a failing trial can be worked through
// by hand.
std::string Show(const std::vector<Block>& blocks) {
    std::string out;
    for (const Block& b : blocks) {
        out += "[";
        for (long p : b.players)
            out += std::to_string(p) + " ";
        out += "x " + std::to_string(b.amount) + " for";
        for (long z : b.prizes)
            out += " P" + std::to_string(z);
        out += "] ";
    }
    return out;
}

} // namespace

// What is checked: for random sections (up to 7 players, scores from a few values so
// that ties are common, unrated players, prize groups and user codes) and random prize
// lists (up to 6 prizes with bounds, unrated marks, groups and special codes, some of no
// value), the report gives the same blocks (the same players, the same share and the same
// prizes, in the same order) as the distribution's steps carried out with every
// maximum-value assignment found by trying all assignments. That is the procedure as
// specified: score groups in order; pooled shares of the group's largest total; the
// eligibility patterns with their x100 weights, averages and strict comparisons; split-offs
// repeated until the group is done.
// Prize values are drawn as random reals, so no two sets of prizes are worth the same: every
// maximum-value assignment then gives away the same prizes to the same side of a pattern,
// and the outcome cannot depend on which of several equal assignments a search returns
// (which is left to the search's own order).
// Besides, independent of the procedure's details: the shares of a block add up to the
// prizes listed beside it, nobody is listed twice, and a player who won nothing qualifies
// for no prize that went to a lower score or to nobody.
TEST(PrizeDistribution, AgreesWithTheProcedureCarriedOutByExhaustiveSearch) {
    // The fixed seed repeats the same trials with a given standard library, so a failure can be
    // reproduced by its trial number. Adding or removing a draw changes everything drawn after it.
    std::mt19937 random(1357);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The empty group appears twice so that about half of the players and prizes have none. The
    // codes are weighted the same way for the players.
    const char* groups[] = {"", "", "SR", "JR"};
    const char codes[] = {0, 0, 'W', 'S'};
    for (int trial = 0; trial < 3000; ++trial) {
        PrizeScene scene;
        std::vector<RefPlayer> refPlayers;
        int count = 1 + pick(7);
        for (int i = 0; i < count; ++i) {
            RefPlayer p;
            // The integer division gives 1 only when 3 is drawn, so the scores are 0 to 3 half
            // points, with 0 and 2 three times as likely as 1 and 3.
            p.score = 2 * pick(2) + pick(4) / 3;
            // One player in five is unrated. The others lie between 1000 and 1950 in steps of 50,
            // so ratings exactly on the bounds 1200, 1500 and 1800 occur.
            p.rating = pick(5) == 0 ? Unrated : static_cast<short>(1000 + 50 * pick(20));
            p.group = groups[pick(4)];
            p.code = codes[pick(4)];
            std::string name = "Player " + std::to_string(i);
            p.record = scene.Player(name.c_str(), p.score, p.rating, p.group.c_str(), p.code);
            refPlayers.push_back(p);
        }
        std::vector<RefPrize> refPrizes;
        std::vector<PRIZEDATA> prizes;
        int prizeCount = 1 + pick(6);
        for (int z = 0; z < prizeCount; ++z) {
            RefPrize r;
            // One prize in eight has no value. The rest are drawn evenly on a logarithmic scale
            // from 5 to 5000, which mixes small and large prizes and so produces both split-offs
            // and pooled shares.
            r.value = pick(8) == 0 ? 0
                                   : std::exp(std::uniform_real_distribution<double>(
                                         std::log(5.0), std::log(5000.0))(random));
            double bounds[] = {missing, missing, -9999, 1200, 1500, 1800};
            // The two bounds are drawn independently, so the lower may exceed the upper. With 1800
            // and 1200 no rated player qualifies, and an unrated one does only with the mark.
            r.lower = bounds[pick(6)];
            r.upper = bounds[pick(6)];
            r.unratedMark = pick(4) == 0;
            r.group = groups[pick(4)];
            // Takes one of the last two codes, so a special prize always asks for a real code.
            r.special = pick(5) == 0 ? codes[2 + pick(2)] : 0;
            refPrizes.push_back(r);
            // The index in the description is what ReportBlocks reads back to identify the prize.
            std::string description = "P" + std::to_string(z);
            prizes.push_back(Prize(r.value, description.c_str(), r.lower, r.upper, r.unratedMark,
                                   r.group.c_str(), r.special));
        }
        std::vector<Block> expected = RefDistribute(refPlayers, refPrizes);
        PRIZEREPORT report = scene.Distribute(prizes);
        std::vector<Block> got = ReportBlocks(report);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": expected " + Show(expected) + " got " + Show(got));
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t b = 0; b < got.size(); ++b) {
            EXPECT_EQ(got[b].players, expected[b].players);
            EXPECT_NEAR(got[b].amount, expected[b].amount, 1e-9 * (1 + expected[b].amount));
            EXPECT_EQ(got[b].prizes, expected[b].prizes);
        }

        // The invariants.
        std::map<long, int> scoreOf, blockScore;
        for (const RefPlayer& p : refPlayers)
            scoreOf[p.record] = p.score;
        std::set<long> winners;
        std::map<long, int> prizeScore; // the score of the block each prize went to
        for (const Block& b : got) {
            double listed = 0;
            for (long z : b.prizes) {
                listed += refPrizes[static_cast<size_t>(z)].value;
                // All players of a block come from one score group, so the first one's score
                // stands for the block.
                prizeScore[z] = scoreOf[*b.players.begin()];
            }
            // Nothing is lost or invented by pooling: three players with 30 each must account for
            // a listed 90.
            EXPECT_NEAR(listed, b.amount * static_cast<double>(b.players.size()), 1e-6);
            for (long p : b.players)
                EXPECT_TRUE(winners.insert(p).second) << "player " << p << " listed twice";
        }
        for (const RefPlayer& p : refPlayers) {
            if (winners.count(p.record)) continue;
            for (size_t z = 0; z < refPrizes.size(); ++z) {
                // Concerns the prizes of value that a player without an award could have won.
                if (refPrizes[z].value <= 0 || !RefEligible(p, refPrizes[z])) continue;
                // Such a prize must have gone to somebody. Asserting it first also keeps the
                // lookup below from adding a default score of 0 for a prize nobody won.
                ASSERT_TRUE(prizeScore.count(static_cast<long>(z)))
                    << "player " << p.record << " won nothing while prize " << z << " went to nobody";
                // An equal score is allowed, since tied players who split off may have taken the
                // prize and left nothing for him.
                EXPECT_GE(prizeScore[static_cast<long>(z)], p.score);
            }
        }
    }
}
