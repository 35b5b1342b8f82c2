// Player utilities: rating selection, comparators and the random order through the heap
// sort, names with titles, re-entry marks and brackets, case, pairs, identifiers,
// membership expiry and name similarity.
#include "tournament/model/TournamentFixture.h"

#include "base/Clock.h"
#include "base/FuzzyCompare.h"
#include "documents/MasterRecords.h"
#include "model/NameOrder.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "base/Random.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "base/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Makes a player that belongs to no tournament, with both ratings unrated unless given. The
// initialising calls run before the name and ratings are set, so they cannot overwrite them.
INDIVIDUAL Named(const char* name, short main = Unrated, short local = Unrated) {
    INDIVIDUAL p{};
    InitializePlayerBase(&p.base);
    InitializeExtraFields(&p);
    p.base.SetName(name);
    RatingCodeIn(main, p.base.mainRating);
    RatingCodeIn(local, p.base.localRating);
    return p;
}

// Two player records in the order of the rating rules given as data.
int RecordsInRulesOrder(void* a, void* b, void* rules) {
    // The heap sort passes its last argument through untouched, which is how the rules reach the
    // comparison without a global.
    return CompareRatings(*static_cast<const RATINGRULES*>(rules), *static_cast<const INDIVIDUAL*>(a),
                          *static_cast<const INDIVIDUAL*>(b));
}

// The settings, the last affiliate and the clock are global. They are put back after every test,
// so a test may change them freely and the order in which tests run does not matter.
class PlayerUtilities : public testing::Test {
  protected:
    void TearDown() override {
        std::fill(std::begin(settings), std::end(settings), FALSE);
        std::memset(lastAffiliate, 0, sizeof lastAffiliate);
        SetClock(nullptr);
    }
};

// The fields of std::tm count years from 1900 and months from 0, so 125 and 2 mean March 2025.
// Noon keeps the date the same even if mktime shifts the time by an hour for daylight saving.
std::time_t March2025() {
    std::tm when{};
    when.tm_year = 125;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 12;
    return std::mktime(&when);
}

// Each priority decides which rating is used and what happens when it is missing. Priority 0 takes
// the main rating and falls back on the local one, 1 does the reverse, 2 has no fallback, 3 takes
// the higher, and 4 uses none. The lists follow the pairings except in the second row, where the
// setting limits them to the main rating and the player with only a local one becomes unrated.
TEST_F(PlayerUtilities, RatingPriorityChoosesComparatorAndRatings) {
    INDIVIDUAL both = Named("B", 1500, 1700), mainOnly = Named("M", 1600),
               localOnly = Named("L", Unrated, 1650);
    struct Row {
        int priority;
        bool listsUseMain;
        long pairing[3], lists[3]; // both, mainOnly, localOnly
        int bothAgainstMainOnly;   // the sign of the rules' order; 0: drawn
    } rows[] = {
        {0, false, {1500, 1600, 1650}, {1500, 1600, 1650}, 1},
        {0, true, {1500, 1600, 1650}, {1500, 1600, Unrated}, 1},
        {1, false, {1700, 1600, 1650}, {1700, 1600, 1650}, -1},
        {2, false, {1500, 1600, Unrated}, {1500, 1600, Unrated}, 1},
        {3, false, {1700, 1600, 1650}, {1700, 1600, 1650}, -1},
        {4, false, {Unrated, Unrated, Unrated}, {Unrated, Unrated, Unrated}, 0},
    };
    for (const Row& row : rows) {
        settings[SettingListsUseMainRating] = row.listsUseMain;
        SECTION s{};
        s.ratingPriority = static_cast<uint8_t>(row.priority);
        const RATINGRULES rules = RatingRulesOf(s);
        // The order of this array matches the columns of the expected ratings in the table.
        const INDIVIDUAL* players[] = {&both, &mainOnly, &localOnly};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rules.forPairings(players[i]), row.pairing[i]) << row.priority << " " << i;
            EXPECT_EQ(rules.forLists(players[i]), row.lists[i]) << row.priority << " " << i;
        }
        // A positive result puts the second player first. Under priority 0 this compares 1500 with
        // 1600, so the first player comes later; under priority 1 it is 1700 against 1600 and the
        // first player leads.
        int order = CompareRatings(rules, both, mainOnly);
        // A drawn order may come out either way, so only a result of 0 is ruled out.
        if (row.bothAgainstMainOnly == 0)
            EXPECT_NE(order, 0) << row.priority;
        else
            EXPECT_EQ((order > 0) - (order < 0), row.bothAgainstMainOnly) << row.priority;
        EXPECT_EQ(USCFHasPriority(&s) != 0, row.priority != 1);
    }
    // A priority the program does not know gets the default rules, whatever section was
    // looked at before it; its lists follow its pairings.
    SECTION higher{}, odd{};
    higher.ratingPriority = PriorityHigher;
    odd.ratingPriority = 9;
    settings[SettingListsUseMainRating] = TRUE;
    // Looking at the section with the higher rating first sets the trap: 1700 beats 1600 there. If
    // anything of its rules remained, the next comparison would have the same sign instead of the
    // opposite one.
    ASSERT_LT(CompareRatings(RatingRulesOf(higher), both, mainOnly), 0);
    const RATINGRULES rules = RatingRulesOf(odd);
    EXPECT_GT(CompareRatings(rules, both, mainOnly), 0);
    EXPECT_EQ(rules.forPairings(&localOnly), 1650);
    // The setting for main ratings is on, yet the local 1650 is still listed. For an unknown
    // priority the lists follow the pairings, unlike the second row of the table above.
    EXPECT_EQ(rules.forLists(&localOnly), 1650);
}

// A negative result means that the first argument is listed first, so for ratings it means the
// higher one.
TEST_F(PlayerUtilities, RatingComparatorsPutHighestFirst) {
    INDIVIDUAL a = Named("A", 1500, 1900), b = Named("B", 1500, 1700), c = Named("C", Unrated, 1800);
    EXPECT_LT(StandardThenLocalOrder(RatingsOf(a), RatingsOf(b)), 0); // equal main: local decides
    // The local 1800 would beat 1700, but the main rating is compared first and an unrated player
    // comes after 1500.
    EXPECT_GT(StandardThenLocalOrder(RatingsOf(c), RatingsOf(b)), 0);
    EXPECT_LT(LocalRatingSorter(&a, &c, nullptr), 0);
    // This sorter uses the main rating where there is one and the local rating otherwise. The
    // first player's local 1900 is thus not looked at, in contrast to the line before.
    EXPECT_GT(LocalRatingUSCFSorter(&a, &c, nullptr), 0); // 1500 against 1800
    EXPECT_LT(HigherRatingOrder(RatingsOf(a), RatingsOf(c)), 0);
    EXPECT_EQ(LocalRatingOnlySorter(&a, &a, nullptr), 0);
}

// The random order is only ever given to the heap sort: every element survives, the
// order depends on the seed, and the sort stays inside the array (checked under ASan).
TEST_F(PlayerUtilities, RandomOrderThroughTheHeapSortKeepsEveryElement) {
    std::vector<INDIVIDUAL> players;
    for (int i = 0; i < 300; ++i)
        players.push_back(Named(("P" + std::to_string(i)).c_str(), static_cast<short>(1000 + i)));
    // The record number marks each element, so the test can tell after sorting whether one was
    // lost or doubled.
    for (int i = 0; i < 300; ++i)
        players[i].recordNumber = static_cast<int16_t>(i);
    SECTION drawn{};
    drawn.ratingPriority = PriorityRandom;
    RATINGRULES rules = RatingRulesOf(drawn);
    std::vector<std::vector<short>> orders;
    // Seed 5 runs twice to show that a draw can be repeated, and seed 6 once to show that another
    // seed gives another order.
    for (long seed : {5L, 5L, 6L}) {
        randomSetSeed(seed);
        // Every run starts from the same arrangement. Sorting the result of the previous run would
        // change the order even with an equal seed.
        std::vector<INDIVIDUAL> copy = players;
        // A drawn comparison contradicts itself from call to call. std::sort requires a consistent
        // order and may run outside the array without one, so the program's own sort is used for
        // it.
        SortArray(copy.data(), static_cast<long>(copy.size()), sizeof(INDIVIDUAL), RecordsInRulesOrder,
                  &rules);
        std::vector<short> order;
        for (const auto& p : copy)
            order.push_back(p.recordNumber);
        // Sorted again by number, the result must be exactly 0 to 299, which rules out both a
        // missing and a repeated element.
        std::vector<short> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (short i = 0; i < 300; ++i)
            ASSERT_EQ(sorted[i], i);
        orders.push_back(order);
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_NE(orders[0], orders[2]);
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(DrawnOrder(RatingsOf(players[0]), RatingsOf(players[0])), 0);
}

TEST_F(PlayerUtilities, SmallComparisons) {
    EXPECT_EQ(CaseIgnoreCompare("smith", "SMITH"), 0);
    EXPECT_LT(CaseIgnoreCompare("Adams", "baker"), 0);
    EXPECT_EQ(BoardCompare(0, 0), 0);
    // Board 0 means that no board is set and sorts behind every numbered board, while the numbered
    // boards compare in rising order.
    EXPECT_GT(BoardCompare(0, 5), 0);
    EXPECT_LT(BoardCompare(3, 0), 0);
    EXPECT_LT(BoardCompare(2, 9), 0);
    // Empty and blank codes go to the end of a list instead of the front, where plain string order
    // would put them, and count as equal to each other.
    EXPECT_GT(SpecialCompare("", "Z"), 0);
    EXPECT_GT(SpecialCompare(" ", "A"), 0);
    EXPECT_LT(SpecialCompare("A", "B"), 0);
    EXPECT_EQ(SpecialCompare(" ", ""), 0);
    // Only the first 5 characters are read and everything but digits is skipped: "a1-2b" gives 12,
    // and the 3 in sixth place is left out.
    EXPECT_EQ(CodedValue("a1-2b3", 5), 12);
    struct Row {
        const char* earlier;
        const char* later;
    } rows[] = {{"", "0100"},     {"0150", "1249"}, {"0549", "0649"},
                {"1299", "9999"}, {"0199", "0100"}, {"1325", "0126"}}; // years before months
    // An expiry is month then year, so comparing the strings would go wrong: "0100" is later than
    // "0199". Two-digit years turn between 49 and 50 in this order, which puts "0150" before
    // "1249". An empty expiry comes first and "9999" after "1299".
    for (const Row& row : rows) {
        INDIVIDUAL a = Named("A"), b = Named("B");
        std::strcpy(a.base.expiry, row.earlier);
        std::strcpy(b.base.expiry, row.later);
        EXPECT_LT(ExpirySorter(&a, &b, nullptr), 0) << row.earlier << " " << row.later;
        // The exchanged call must give the opposite sign, or a sort could not rely on the
        // comparison.
        EXPECT_GT(ExpirySorter(&b, &a, nullptr), 0) << row.earlier << " " << row.later;
    }
    INDIVIDUAL titled = Named("Z"), plain = Named("A");
    TitleAddField(&titled, "GM");
    titled.base.type |= PlayerHasTitle;
    // The title outweighs the name: "Z" with a title comes before "A" without one.
    EXPECT_LT(TitleSorter(&titled, &plain, nullptr), 0);
}

TEST_F(PlayerUtilities, AlphabeticalOrderReadsLettersWithTheirBaseLetter) {
    // Names in UTF-8 written as byte escapes. A literal is split where the next letter is also a
    // hex digit, as the "e" after \x87, because the escape would otherwise take it in.
    std::vector<std::string> names = {"Zeller, Anna",
                                      "\xC3\x98stergaard, Bo",
                                      "\xC5\xA0im\xC5\xAFnek, Jan",
                                      "\xC3\x87"
                                      "elik, Ali",
                                      "Smith, John",
                                      "Olsen, Per",
                                      "Cole, Ann",
                                      "M\xC3\xBCller, Eva",
                                      "Muller, Eva",
                                      "MULLER, EVA",
                                      "Stra\xC3\x9F"
                                      "e, Udo",
                                      "Strasser, Ida",
                                      "\xCE\x91\xCE\xB8\xCE\xB1\xCE\xBD\xCE\xAC\xCF\x83\xCE\xB7\xCF\x82",
                                      "\xC3\x86sir, Tor",
                                      "Adams, Kim",
                                      "\xE1\xBB\x8Cng, V\xC5\xA9"};
    // The sort is stable so that names which compare equal keep their order in the list above.
    // That is why "Muller, Eva" must come before "MULLER, EVA" in the result.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return NameOrderCompare(a.c_str(), b.c_str()) < 0;
    });
    // An accent decides only between names that are otherwise equal, so the name with u umlaut
    // follows both plain spellings. The ligature is read as "ae" and lands after "Adams", and the
    // sharp s is read as "ss", which places that name just before "Strasser".
    EXPECT_EQ(names,
              (std::vector<std::string>{"Adams, Kim", "\xC3\x86sir, Tor",
                                        "\xC3\x87"
                                        "elik, Ali",
                                        "Cole, Ann", "Muller, Eva", "MULLER, EVA", "M\xC3\xBCller, Eva",
                                        "Olsen, Per", "\xE1\xBB\x8Cng, V\xC5\xA9", "\xC3\x98stergaard, Bo",
                                        "\xC5\xA0im\xC5\xAFnek, Jan", "Smith, John",
                                        "Stra\xC3\x9F"
                                        "e, Udo",
                                        "Strasser, Ida", "Zeller, Anna",
                                        "\xCE\x91\xCE\xB8\xCE\xB1\xCE\xBD\xCE\xAC\xCF\x83\xCE\xB7\xCF\x82"}))
        << "other scripts after Z";
    // Only names equal but for case are equal, as before.
    EXPECT_EQ(NameOrderCompare("MULLER, EVA", "muller, eva"), 0);
    EXPECT_NE(NameOrderCompare("Muller, Eva", "M\xC3\xBCller, Eva"), 0);
}

// The start of a name packed into sixteen bytes orders two names as the full comparison
// does wherever the prefixes differ, another script's letters included, also where one
// is cut at the sixteenth byte; names that compare equal have equal prefixes.
TEST_F(PlayerUtilities, NamePrefixesOrderNamesAsTheFullComparisonDoes) {
    // The list mixes near equals, names that are the start of others, names longer than sixteen
    // bytes and letters of another script. The last entry breaks off inside a UTF-8 character,
    // which must not upset either comparison.
    const std::vector<std::string> names = {"",
                                            "A",
                                            "a",
                                            "Ab",
                                            "AB",
                                            "Abc",
                                            "Adams, Kim",
                                            "M\xC3\xBCller, Eva",
                                            "Muller, Eva",
                                            "MULLER, EVA",
                                            "Mueller",
                                            "Stra\xC3\x9F"
                                            "e, Udo",
                                            "Strasser, Ida",
                                            "Strass",
                                            "\xC3\x86sir, Tor",
                                            "Aesir, Tor",
                                            "Ab\xCE\xA9mega",
                                            "\xCE\xA9mega",
                                            "\xC3\x98st",
                                            "Ost",
                                            "\xE1\xBB\x8Cng, V\xC5\xA9",
                                            "\xC2\xA9 Club",
                                            "Long name that runs on",
                                            "Long name that runs off",
                                            "Long nam",
                                            "Long name tha\xCE\xA9x",
                                            "Long name tha\xCE\xA8x",
                                            "Long name than\xCE\xA9",
                                            "Bad \xC3"};
    // Each name meets every other in both orders and also itself, so the rule is checked for
    // exchanged arguments too.
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            SCOPED_TRACE(a + " | " + b);
            NAMEPREFIX x = NameOrderPrefix(a.c_str()), y = NameOrderPrefix(b.c_str());
            int full = NameOrderCompare(a.c_str(), b.c_str());
            if (full == 0) {
                EXPECT_EQ(x, y);
            }
            // Only differing prefixes say something about the order. When they are equal the names
            // may still differ, and the caller has to go on to the full comparison.
            if (!(x == y)) {
                EXPECT_EQ(x < y, full < 0);
            }
        }
    }
    EXPECT_FALSE(NameOrderPrefix("\xCE\xA9mega") == NameOrderPrefix("\xCE\xA9megb"))
        << "another script's letters are keys too";
    // Both names begin with the sixteen bytes "Long name that r" and differ only later.
    EXPECT_EQ(NameOrderPrefix("Long name that runs on"), NameOrderPrefix("Long name that runs off"))
        << "only the first sixteen bytes count";
    // The sixteenth byte itself still counts: fifteen bytes are not equal to the same fifteen
    // followed by an "r".
    EXPECT_FALSE(NameOrderPrefix("Long name that r") == NameOrderPrefix("Long name that "));
}

TEST_F(PlayerUtilities, ListsSortAlphabeticallyAndThePairingOrderKeepsItsTies) {
    RecordingTournament t;
    t.AddSection("Open");
    long zeller = t.AddPlayer("Zeller, Anna", 0), celik = t.AddPlayer("\xC3\x87"
                                                                      "elik, Ali",
                                                                      0);
    long lee = t.AddPlayer("Lee, Ann", 0), again = t.AddPlayer("Lee, Ann", 0);
    // The context carries the tournament to the comparators. An EXTRACTINFO holds just a record
    // number, so a comparator has to fetch the names and ratings through it.
    EXTRACTSORT context{t};
    EXTRACTINFO z{zeller, 0}, c{celik, 0}, first{lee, 0}, second{again, 0};
    EXPECT_GT(ExtractNameSorter(&z, &c, &context), 0) << "\xC3\x87"
                                                         "elik with C";
    // In byte order the accented capital begins with 0xC3, which is above "Z" at 0x5A, so the same
    // two players come out the other way round than in the list by name. The pairing order must
    // not be switched to the alphabetical one, or existing ties would fall differently.
    EXPECT_LT(ExtractPairingSorter(&z, &c, &context), 0) << "equal ratings in the pairing's byte order";
    EXPECT_LT(ExtractNameSorter(&first, &second, &context), 0) << "equal names in record order";
    // The record number settles equal names, so the result is not 0 and the two namesakes have a
    // fixed order in a list.
    EXPECT_GT(ExtractNameSorter(&second, &first, &context), 0);
    EXPECT_LT(ExtractTeamSorter(&first, &second, &context), 0);
}

// Able and Baker differ in nearly every field a comparator may look at, so reading the wrong field
// tends to turn the sign. Teams are player records of their own, to which the members are linked.
TEST_F(PlayerUtilities, WorkingSetComparatorsReadTheirRecordsFromTheTournamentTheyAreGiven) {
    RecordingTournament t;
    t.AddSection("Open");
    t.AddSection("Other");
    long team = t.AddPlayer("Rooks", 0, KindTeam), otherTeam = t.AddPlayer("Bishops", 0, KindTeam);
    long a = t.AddPlayer("Able, A", 0), b = t.AddPlayer("Baker, B", 1);
    // Reads a record, changes it and stores it again. The comparators read from the tournament, so
    // a change to a local copy alone would not reach them.
    auto set = [&](long n, auto change) {
        INDIVIDUAL p{};
        t.GetIndividual(n, &p);
        change(p);
        t.PutIndividual(n, &p, PutsInformation);
    };
    set(team, [](INDIVIDUAL& p) { p.lineNumber = 2; });
    set(otherTeam, [](INDIVIDUAL& p) { p.lineNumber = 1; });
    set(a, [&](INDIVIDUAL& p) {
        p.base.SetTeam("ZED");
        p.pairingNumber = 3;
        p.score = 4;
        p.standing = 2;
        p.board = 0;
        p.teamLink = static_cast<int16_t>(team);
        p.lineNumber = 1;
        RatingCodeIn(1500, p.base.mainRating);
    });
    set(b, [&](INDIVIDUAL& p) {
        p.base.SetTeam("ALF");
        p.pairingNumber = 0;
        p.score = 4;
        p.standing = 1;
        p.teamLink = static_cast<int16_t>(otherTeam);
        p.lineNumber = 5;
        RatingCodeIn(1900, p.base.mainRating);
    });
    EXTRACTSORT context{t};
    // The comparators are given pointers to these entries, not to player records, and look the
    // players up by number.
    EXTRACTINFO x{a, 0}, y{b, 0};
    struct Row {
        const char* name;
        SortCompare compare;
        // Some signs worth knowing: pairing number 0 sorts before 3, so "number" is positive. For
        // "team section" Able's own line is 1 against 5, but his team's line is 2 against 1, and
        // it is the team's line that decides. Equal scores of 4 still give an order.
        int sign; // of comparing Able with Baker
    } rows[] = {
        {"pairing", ExtractPairingSorter, 1},
        {"number", ExtractNumberSorter, 1},
        {"name", ExtractNameSorter, -1},
        {"team", ExtractTeamSorter, 1},
        {"score", ExtractScoreSorter, 1},
        {"standings", ExtractStandingsSorter, 1},
        {"team section", ExtractTeamSectionSorter, 1},
        {"dups", ExtractDupsSorter, -1},
        {"team board", ExtractTeamBoardSorter, 1},
        {"board score", ExtractBoardScoreSorter, -1},
        {"rating", ExtractRatingSorter, 1},
    };
    for (const Row& row : rows) {
        int order = row.compare(&x, &y, &context);
        EXPECT_EQ((order > 0) - (order < 0), row.sign) << row.name;
        // Swapping the two entries must give the opposite sign for every comparator, since a sort
        // depends on both answers agreeing.
        int back = row.compare(&y, &x, &context);
        EXPECT_EQ((back > 0) - (back < 0), -row.sign) << row.name;
    }
    INDIVIDUAL p{};
    t.GetIndividual(a, &p);
    long year = 0, month = 0, day = 0;
    // Without an expiry there is no date and the call returns false, so callers have to test the
    // result before they use the three numbers.
    EXPECT_FALSE(p.ExpiryDate(year, month, day));
    std::strcpy(p.base.expiry, "0325");
    EXPECT_TRUE(p.ExpiryDate(year, month, day));
    // An expiry names a month and is good to its last day: "0325" is 31 March 2025, folded here
    // into one number as 2025 * 10000 + 3 * 100 + 31.
    EXPECT_EQ(year * 10000 + month * 100 + day, 20250331);
    std::strcpy(p.base.expiry, "9999");
    p.ExpiryDate(year, month, day);
    // The entry for life members has no real month, and is given a year far ahead so that it
    // compares as later than ordinary dates.
    EXPECT_EQ(year, 2099);
    std::strcpy(p.base.expiry, "0170");
    p.ExpiryDate(year, month, day);
    // Here the two-digit year 70 belongs to the last century.
    EXPECT_EQ(year, 1970);
}

// The title is kept behind the name in the name's own field, so a long title costs the name its
// end. In each row the name, the title and two more bytes come to 30 at most: a title of 9 leaves
// 19 for the name, one of 14 leaves 14. A title of 30 is itself cut to 27, and one byte of the
// name stays.
TEST_F(PlayerUtilities, TitleSharesTheNameFieldWithoutOverrunning) {
    struct Row {
        size_t nameLength;
        const char* title;
        size_t keptName;
        const char* keptTitle;
    } rows[] = {
        {25, "GM", 25, "GM"},
        {25, "123456789", 19, "123456789"},
        {29, "ABCDEFGHIJKLMN", 14, "ABCDEFGHIJKLMN"},
        {10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
        {3, "FM", 3, "FM"},
    };
    for (const Row& row : rows) {
        INDIVIDUAL p = Named(std::string(row.nameLength, 'N').c_str());
        std::memset(p.base.team, 'T', sizeof p.base.team); // the field after the name
        // The pointer returned shows the title as stored, after any cut, and not the one passed
        // in.
        const char* at = TitleAddField(&p, row.title);
        p.base.type |= PlayerHasTitle;
        EXPECT_EQ(std::strlen(p.base.name), row.keptName) << row.title;
        char title[30];
        EXPECT_TRUE(p.Title(title));
        EXPECT_STREQ(title, row.keptTitle);
        EXPECT_STREQ(at, row.keptTitle);
        EXPECT_EQ(p.base.team[0], 'T') << "overran into the team code: " << row.title;
    }
    // A cut falls between characters.
    INDIVIDUAL p = Named("Šťastný, Ondřej Přemysl"); // 28 bytes
    TitleAddField(&p, "ABCDEF");                     // 22 bytes of name would end inside "ř"
    p.base.type |= PlayerHasTitle;
    char title[30];
    EXPECT_TRUE(TitlePullField(&p, title));
    EXPECT_STREQ(title, "ABCDEF");
    // With a title of 6 the name has 22 bytes. The letter after the "P" would take bytes 22 and
    // 23, so it is dropped whole and 21 bytes remain.
    EXPECT_STREQ(p.base.name, "Šťastný, Ondřej P");
}

// The two settings work only through NameStylePreferences. The last row turns both on without that
// modifier and still expects the stored form.
TEST_F(PlayerUtilities, NameStylesAndReentryMarks) {
    INDIVIDUAL p = Named("Smith, John");
    TitleAddField(&p, "IM");
    p.base.type |= PlayerHasTitle;
    struct Row {
        NAMEMODIFIERS modifiers;
        bool givenFirst, surnameUpper;
        const char* text;
    } rows[] = {
        {0, false, false, "Smith, John"},
        {NameTitleFirst, false, false, "IM Smith, John"},
        {NameStylePreferences, true, false, "John Smith"},
        {NameStylePreferences, true, true, "SMITH, John"},
        {NameStylePreferences | NameTitleFirst, false, true, "IM SMITH, John"},
        {NameSurnameOnly, true, true, "Smith"},
        {NameGivenOnly, false, false, "John"},
        {0, true, true, "Smith, John"},
    };
    for (const Row& row : rows) {
        settings[SettingGivenNameFirst] = row.givenFirst;
        settings[SettingSurnameUpper] = row.surnameUpper;
        char out[PlayerNameSize];
        // RearrangeName returns its buffer, so the result can be compared directly.
        EXPECT_STREQ(RearrangeName(&p, out, row.modifiers), row.text) << row.modifiers;
    }
    INDIVIDUAL team = Named("Rooks, The");
    team.base.type = KindTeam;
    char out[PlayerNameSize];
    settings[SettingGivenNameFirst] = TRUE;
    // A team's name is left as it is even with the given name first: its comma does not separate a
    // surname from a given name.
    EXPECT_STREQ(RearrangeName(&team, out, NameStylePreferences), "Rooks, The");

    RecordingTournament t;
    t.AddSection("Open");
    long first = t.AddPlayer("Smith, John", 0), second = t.AddPlayer("Smith, John", 0),
         third = t.AddPlayer("Smith, John", 0);
    INDIVIDUAL a{}, b{}, c{};
    t.GetIndividual(second, &b);
    // The links form a chain: the third player points to the second and the second to the first.
    // The changed records are stored because FormatName follows the links in the tournament.
    b.reentry = static_cast<int16_t>(first);
    t.PutIndividual(second, &b, PutsInformation);
    t.GetIndividual(third, &c);
    c.reentry = static_cast<int16_t>(second);
    t.PutIndividual(third, &c, PutsInformation);
    settings[SettingGivenNameFirst] = FALSE;
    // One R is written for each link followed and an E at the end: two links from the third player
    // give "-RRE", one link from the second gives "-RE".
    EXPECT_STREQ(FormatName(&c, out, 0, &t), "Smith, John-RRE");
    EXPECT_STREQ(FormatName(&b, out, 0, &t), "Smith, John-RE");
    // Without a tournament the link cannot be followed, so no mark is added although the record
    // has one.
    EXPECT_STREQ(FormatName(&c, out, 0, nullptr), "Smith, John");
    // A cycle of re-entry links in a file ends after as many steps as there are players.
    t.GetIndividual(first, &a);
    a.reentry = static_cast<int16_t>(third);
    t.PutIndividual(first, &a, PutsInformation);
    // The first player now points back to the third. With three players the walk stops after three
    // steps, which gives three letters R instead of an endless loop.
    EXPECT_STREQ(FormatName(&c, out, 0, &t), "Smith, John-RRRE");
}

TEST_F(PlayerUtilities, FormattedIndividualWithBracketAndWidth) {
    // The star depends on today's date through the membership. The fixed clock, the identifier and
    // the expiry of December 2025 make the membership valid, so the star in the rows below comes
    // from the unpaid fee alone.
    SetClock(March2025);
    RecordingTournament t;
    t.AddSection("Open");
    long n = t.AddPlayer("Smith, John", 0);
    INDIVIDUAL p{};
    t.GetIndividual(n, &p);
    p.pairingNumber = 12;
    p.score = 7;
    RatingCodeIn(1850, p.base.mainRating);
    p.base.SetTeam("ROOKS");
    p.base.SetID("12345678");
    std::strcpy(p.base.expiry, "1225");
    // The bracket has precedence over the name. At width 15 the bracket " (12,3.5)" takes 9
    // characters, so 6 remain and the name is cut to "Smith,". At width 10 the bracket alone has
    // 20 characters: the name vanishes and the bracket is still written whole, so the result can
    // be longer than the width and the buffer must allow for it.
    struct Row {
        NAMEMODIFIERS modifiers;
        bool owes;
        long width;
        const char* text;
    } rows[] = {
        {NamePairingNumber | NameScore, false, 40, "Smith, John (12,3.5)"},
        {NameHitListStar, true, 40, "Smith, John (*)"},
        {NameHitListStar, false, 40, "Smith, John"},
        {NameHitListStar | NamePairingNumber, true, 40, "Smith, John (*12)"},
        {NameTeamCode | NameRating, false, 40, "Smith, John (ROOKS,1850)"},
        {NamePairingNumber | NameScore, false, 15, "Smith, (12,3.5)"},
        {NamePairingNumber | NameScore | NameRating | NameTeamCode, false, 10, " (12,3.5,ROOKS,1850)"},
        // Without a team file open, the long team name is the code.
        {NameLongTeam, false, 40, "Smith, John (ROOKS)"},
        {NameTeamCode | NameLongTeam, false, 10, " (ROOKS,ROOKS)"},
    };
    for (const Row& row : rows) {
        p.feeNotPaid = row.owes;
        char out[FormattedIndividualSize];
        EXPECT_STREQ(t.FormatIndividual(&p, out, row.modifiers, row.width), row.text) << row.modifiers;
    }
    char out[FormattedIndividualSize];
    // No player gives an empty text and not an error, so a caller can format an empty place like
    // any other.
    EXPECT_STREQ(t.FormatIndividual(nullptr, out, NameScore, 30), "");
    p.feeNotPaid = FALSE;
    p.base.SetTeam("");
    // With no team there is nothing to put into the bracket, and the bracket itself is left out.
    EXPECT_STREQ(t.FormatIndividual(&p, out, NameLongTeam, 40), "Smith, John");
}

// A team file's abbreviated records: code at byte 0, name at 7, city and state at 40.
class TeamFile : public EMasterRecords {
  public:
    TeamFile() {
        Team(0, "ROOKS", "Riga Rooks", "Riga LV");
        Team(1, "PAWNS", "Pawn Stars", "");
        ResetSize(2);
        // The key of an element is the index into the records below, so the second element is
        // given 1.
        GetMasterElement(1)->key = 1;
    }
    // The key is used as an index without a check, so only 0 and 1 may be asked for. The pointer
    // leads into this object and is good only as long as the object lives.
    void* GetMember(long key) override { return records[key]; }
    // A record begins with its code, which is why the member can be compared as a plain string.
    LOGICAL MembersMatch(void* code, void* member) override {
        return std::strcmp(static_cast<char*>(code), static_cast<char*>(member)) == 0;
    }

  private:
    // Each text with its terminator must fit before the next one starts: 6 characters for the
    // code, 32 for the name and 29 for the place in a record of 70 bytes.
    void Team(int k, const char* code, const char* name, const char* place) {
        std::strcpy(records[k], code);
        std::strcpy(records[k] + 7, name);
        std::strcpy(records[k] + 40, place);
    }
    // The zeroes given here are in place before the constructor body fills the records, so unused
    // bytes read as empty text.
    char records[2][70] = {};
};

TEST_F(PlayerUtilities, LongTeamNamesComeFromTheOpenTeamFile) {
    TeamFile file;
    CurrentTeamList = &file;
    struct Row {
        const char* code;
        bool found;
        const char* name;
    } rows[] = {
        {"ROOKS", true, "Riga Rooks, Riga LV"}, {"PAWNS", true, "Pawn Stars"}, {"KINGS", false, "KINGS"}};
    for (const Row& row : rows) {
        char out[LongTeamNameSize];
        EXPECT_EQ(GetLongTeamName(row.code, out) != 0, row.found) << row.code;
        // The buffer is filled in either case: a code that is not in the file is returned as its
        // own name, with a false result. A team without a place gets no comma behind its name.
        EXPECT_STREQ(out, row.name);
    }
    RecordingTournament t;
    t.AddSection("Open");
    INDIVIDUAL p{};
    t.GetIndividual(t.AddPlayer("Smith, John", 0), &p);
    p.base.SetTeam("ROOKS");
    RatingCodeIn(1850, p.base.mainRating);
    char out[FormattedIndividualSize];
    EXPECT_STREQ(t.FormatIndividual(&p, out, NameLongTeam | NameRating, 60),
                 "Smith, John (Riga Rooks, Riga LV,1850)");
    // The global points at an object on this test's stack, and TearDown does not reset it. It has
    // to be cleared here, or later tests would follow a pointer to a destroyed object.
    CurrentTeamList = nullptr;
}

// Tab and the byte 0xFE are blanks wherever names are split or cased, like the space.
TEST_F(PlayerUtilities, TabsAndByteFEAreBlanksInNames) {
    struct Case {
        const char* text;
        bool nameCase;
        const char* result;
    } cases[] = {
        {"smith,\tjohn", false, "SMITH,\tJOHN"},
        {"smith,\tjohn", true, "Smith,\tJohn"},
        {"smith, ann\xFEmarie", true, "Smith, Ann\xFEMarie"},
        {"smith,\xFEjohn", false, "SMITH,\xFEJOHN"},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.text);
        // With nameCase false all letters become capitals; with true only the first of each word
        // does. The separators themselves stay as they were, and a blank already after the comma
        // keeps another from being added.
        TransformCase(text, c.nameCase, sizeof text);
        EXPECT_STREQ(text, c.result) << c.text;
    }
    INDIVIDUAL tabbed = Named("Smith,\tJohn");
    char out[PlayerNameSize];
    EXPECT_STREQ(RearrangeName(&tabbed, out, NameGivenOnly), "John");
    settings[SettingGivenNameFirst] = TRUE;
    EXPECT_STREQ(RearrangeName(&tabbed, out, NameStylePreferences), "John Smith");
    EXPECT_DOUBLE_EQ(PackedNameDiff("Smith,\tJohn", "Smith, John", FALSE), 1.0);
    // Several blanks in a row count as one separator, so the names are still fully alike.
    EXPECT_DOUBLE_EQ(PackedNameDiff("Smith,\xFE\xFEJohn", "Smith, John", FALSE), 1.0);
    INDIVIDUAL a = Named("Smith,\tJohn"), b = Named("Jones,\xFEMary");
    IndivsCombine(&a, &b);
    // The initials are taken from after the blank, so an unrecognised tab or 0xFE would show up as
    // the initial.
    EXPECT_STREQ(a.base.name, "Jones M&Smith J");
}

// TransformCase may lengthen the text, since a comma without a blank gets one. The size given
// includes the terminator: in the third row the result would grow past 30 bytes and is cut to 29
// characters, ten letters with ten commas and nine blanks. Runs of blanks are not shortened.
TEST_F(PlayerUtilities, CaseTrailersAndPairs) {
    struct Row {
        const char* text;
        bool nameCase;
        size_t size;
        const char* result;
    } rows[] = {
        {"smith,john", false, 30, "SMITH, JOHN"},
        {"o'brien-SMITH,  mary ann", true, 30, "O'Brien-Smith,  Mary Ann"},
        {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o", false, 30, "A, B, C, D, E, F, G, H, I, J,"},
    };
    for (const Row& row : rows) {
        char text[64];
        std::strcpy(text, row.text);
        TransformCase(text, row.nameCase, row.size);
        EXPECT_STREQ(text, row.result);
    }
    char trailing[] = "Smith, John 2)";
    TrimTrailers(trailing);
    EXPECT_STREQ(trailing, "Smith, John");
    char accented[] = "Müller, Zoë.";
    TrimTrailers(accented);
    // Only the full stop goes. The last letter is made of bytes above 127, which must not be taken
    // for trailing marks.
    EXPECT_STREQ(accented, "Müller, Zoë");

    INDIVIDUAL a = Named("Smith, John", 1800, Unrated), b = Named("Jones, Mary", 1601, 1500);
    a.base.SetID("12345678");
    RatingCodeIn(80, a.base.deviation);
    // Combines the second player into the first, which is changed in place. The names are put in
    // alphabetical order whichever record is first, each with an initial.
    IndivsCombine(&a, &b);
    EXPECT_STREQ(a.base.name, "Jones M&Smith J");
    // A pair is not one member, so the identifier is emptied.
    EXPECT_STREQ(a.base.memberId, "");
    // The mean of 1800 and 1601 is 1700.5, stored as 1700. For the local rating only one player
    // has a value, and that 1500 is taken as it is rather than averaged with an unrated one.
    EXPECT_EQ(RatingCodeOut(a.base.mainRating), 1700);
    EXPECT_EQ(RatingCodeOut(a.base.localRating), 1500);
    EXPECT_EQ(RatingCodeOut(a.base.deviation), 80);
    INDIVIDUAL c = Named("Ovechkin-Longername, Alexander"), d = Named("Zz");
    IndivsCombine(&c, &d);
    // A partner without a given name is written with the surname alone and no trailing blank.
    EXPECT_STREQ(c.base.name, "Ovechkin-Longername A&Zz");

    char text[16];
    FormatRating(Unrated, text);
    EXPECT_STREQ(text, "nnnn");
    FormatPoints(7, text);
    EXPECT_STREQ(text, "3.5");
    // The sign gives the colour, negative for black, and the size gives the strength: 1 only
    // expects it, while 3 needs it.
    EXPECT_STREQ(ClassifyColorNeeds(-3), "Needs Black");
    EXPECT_STREQ(ClassifyColorNeeds(1), "Expects White");
    EXPECT_STREQ(ClassifyColorNeeds(0), "Either");
}

// A member identifier is eight digits, and an affiliate's is the letter A with seven digits. Other
// letters, or seven digits alone, are neither.
TEST_F(PlayerUtilities, IdentifiersAndCodes) {
    struct Row {
        const char* id;
        bool uscf, affiliate;
    } rows[] = {{"12345678", true, false},  {"1234567", false, false},  {"A1234567", false, true},
                {"B1234567", false, false}, {"H000000X", false, false}, {"", false, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(CheckUSCFID(row.id) != 0, row.uscf) << row.id;
        EXPECT_EQ(CheckAffiliateID(row.id) != 0, row.affiliate) << row.id;
    }
    INDIVIDUAL a = Named("A"), b = Named("B");
    // Matching and not conflicting are separate questions. Two empty identifiers do not conflict,
    // yet they do not match either, so missing data cannot make two players the same.
    EXPECT_TRUE(IDsDontConflict(&a.base, &b.base));
    EXPECT_FALSE(IDsMatch(&a.base, &b.base));
    a.base.SetID("12345678");
    b.base.SetID("T1");
    // "T1" is not a full identifier, so it does not speak against the other one. Only two full and
    // different identifiers conflict, as the next pair does.
    EXPECT_TRUE(IDsDontConflict(&a.base, &b.base));
    b.base.SetID("12345679");
    EXPECT_FALSE(IDsDontConflict(&a.base, &b.base));
    b.base.SetID("12345678");
    EXPECT_TRUE(IDsMatch(&a.base, &b.base));
    // A code that begins with a question mark counts as empty, as does a null pointer.
    EXPECT_TRUE(EmptyCode("?X"));
    EXPECT_TRUE(EmptyCode(nullptr));
    EXPECT_FALSE(SameCode("", "", 6));
    a.recordNumber = 1;
    b.recordNumber = 2;
    EXPECT_FALSE(SameTeam(&a, &b)); // both empty: not the same team
    a.base.SetTeam("ROOKS");
    b.base.SetTeam("ROOKS");
    EXPECT_TRUE(SameTeam(&a, &b));
    // Giving both the same number makes them one record, which is then enough even though neither
    // has a club.
    b.recordNumber = 1;
    b.base.SetClub("");
    EXPECT_TRUE(SameClub(&a, &b)); // the same record
}

// An offered expiry replaces the current one only if it is valid and later. "9999" replaces a date
// and is not replaced by one. " 426" is malformed and ignored. "0169" stays against "0170" because
// 69 is read as 2069 and 70 as 1970.
TEST_F(PlayerUtilities, ExpiryChecksAndUpdates) {
    struct Update {
        const char* current;
        const char* offered;
        const char* result;
    } updates[] = {
        {"0325", "0224", "0325"}, {"0325", "0426", "0426"}, {"0325", "9999", "9999"},
        {"9999", "0130", "9999"}, {"9999", "9920", "9999"}, {"", "0525", "0525"},
        {"0325", "", "0325"},     {"0325", " 426", "0325"}, {"0169", "0170", "0169"},
        {"0325", "0425", "0425"},
    };
    for (const Update& u : updates) {
        char current[5];
        std::strcpy(current, u.current);
        UpdateExpiry(current, u.offered);
        EXPECT_STREQ(current, u.result) << u.current << " " << u.offered;
    }
    // An empty expiry passes the check, so a caller that needs a date has to test for that
    // separately.
    for (const char* good : {"", "1225", "9999", "0099"})
        EXPECT_TRUE(CheckExpiry(good)) << good;
    for (const char* bad : {"1325", "12/25", "125", "AB25"})
        EXPECT_FALSE(CheckExpiry(bad)) << bad;

    SetClock(March2025);
    PLAYERBASEINFO member{};
    InitializePlayerBase(&member);
    UpdateMembership(&member);
    EXPECT_STREQ(member.memberId, "H0000000");
    // One year from the fixed clock: March 2025 gives March 2026.
    EXPECT_STREQ(member.expiry, "0326");
    // With an affiliate remembered, a player who has no identifier gets that one instead of the
    // general "H0000000" above.
    std::strcpy(lastAffiliate, "A7654321");
    PLAYERBASEINFO other{};
    InitializePlayerBase(&other);
    std::strcpy(other.expiry, "1227");
    UpdateMembership(&other);
    EXPECT_STREQ(other.memberId, "A7654321");
    // A renewal does not shorten a membership: December 2027 is later than the March 2026 it would
    // have set.
    EXPECT_STREQ(other.expiry, "1227");

    // No identifier counts as expired whatever the date, but an identifier without a date does
    // not. The month of expiry still counts as valid, so "0325" holds in March 2025 and "0225"
    // does not. "0999" is September 1999 and not a life membership.
    struct Expired {
        const char* id;
        const char* expiry;
        bool expired;
    } rows[] = {{"", "1230", true},          {"12345678", "", false},    {"12345678", "0225", true},
                {"12345678", "0325", false}, {"12345678", "1224", true}, {"12345678", "9999", false},
                {"12345678", "0169", false}, {"12345678", "0999", true}};
    for (const Expired& row : rows) {
        INDIVIDUAL p = Named("P");
        p.base.SetID(row.id);
        std::strcpy(p.base.expiry, row.expiry);
        EXPECT_EQ(p.IsExpired() != 0, row.expired) << row.id << " " << row.expiry;
        // None of these players owes a fee, so the hit list must agree with the expiry alone.
        EXPECT_EQ(IsOnHitList(&p) != 0, row.expired);
    }
}

// The return value tells whether the text was acceptable, not whether it held a date: "ABCD" and
// "1325" succeed with an empty expiry. The year may stand first, as in "2025:06:30", and two parts
// are read as month and year, so "12/31" becomes "1231". Any date in 2099 becomes the life
// member's "9999".
TEST_F(PlayerUtilities, DatesReadIntoExpiries) {
    struct Row {
        const char* text;
        bool ok;
        const char* expiry;
    } rows[] = {
        {"12/31/2025", true, "1225"}, {"2025:06:30", true, "0625"}, {"1/1/2099", true, "9999"},
        {"ABCD", true, ""},           {"12/31", true, "1231"},      {"6/1999", true, "0699"},
        {"0/1/2025", false, ""},      {"123/1/25", false, ""},      {"1/1/2150", false, ""},
        {"1/1/150", false, ""},       {"1/1/0", false, ""},         {"0625", true, "0625"},
        {"9999", true, "9999"},       {"1325", true, ""},           {"12345", false, ""},
        {"20251206", true, "0620"},   {"12152011", true, "1112"},   {"99999999999999999/1/25", false, ""},
    };
    for (const Row& row : rows) {
        // The buffer starts with other text to show that a failed call empties it and does not
        // leave the old content for the caller to use.
        char out[5] = "junk";
        EXPECT_EQ(ParseDate(row.text, out) != 0, row.ok) << row.text;
        EXPECT_STREQ(out, row.expiry) << row.text;
    }
}

TEST_F(PlayerUtilities, NameSimilarityWeighsSurnamesAndTriesSwaps) {
    EXPECT_DOUBLE_EQ(PackedNameDiff("Smith, John", "SMITH, JOHN", FALSE), 1.0);
    double given = fstrcmp("JOHN", "JON");
    // The result weighs the squares of the two similarities, 0.7 for the surname and 0.3 for the
    // given name. Squaring lets a half-similar name count for much less than half.
    EXPECT_NEAR(PackedNameDiff("Smith, John", "Smith, Jon", FALSE), 0.7 + 0.3 * given * given, 1e-12);
    double s = fstrcmp("SMITH", "WXYZQ");
    // The next expectation holds only for surnames less than half alike, so the test stops here if
    // the chosen pair is not.
    ASSERT_LT(s, 0.5);
    // With surnames this different the given name adds nothing. Otherwise two strangers who are
    // both called John would get 0.3 for that alone.
    EXPECT_NEAR(PackedNameDiff("Smith, John", "Wxyzq, John", FALSE), 0.7 * s * s, 1e-12);
    // With TRUE the parts are also compared crosswise and the better result is used, which finds
    // names entered in the wrong order. Without it the same pair stays below 0.5.
    EXPECT_DOUBLE_EQ(PackedNameDiff("Smith, John", "John, Smith", TRUE), 1.0);
    EXPECT_LT(PackedNameDiff("Smith, John", "John, Smith", FALSE), 0.5);
    // A missing given name earns none of the 0.3, so equal surnames alone reach 0.7.
    EXPECT_NEAR(PackedNameDiff("Smith", "Smith, John", FALSE), 0.7, 1e-12);
    INDIVIDUAL a = Named("Carlsen, Magnus"), b = Named("Carlson, Magnus");
    double surname = fstrcmp("CARLSEN", "CARLSON");
    // The surnames differ in one letter and are similar enough for the given name to count, so the
    // equal given names add their full 0.3.
    EXPECT_NEAR(PlayerNameDiff(&a.base, &b.base), 0.7 * surname * surname + 0.3, 1e-12);
}

} // namespace
