// The values and checks of the rate-section, prize and upset dialogs, over items held by
// the test: what each dialog opens with, the count codes and their texts, the fields that
// are needed and those that may stay empty, and what acceptance (and only acceptance)
// keeps.
#include "pairing/PrizeOptions.h"
#include "pairing/RateSectionForm.h"
#include "pairing/SectionRatings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Dialog items as texts and boxes; numbers are read with the dialog framework's checks,
// and the messages it would show recorded.
struct Items : DialogValues {
    // Both maps are read with operator[], so a tag the test never set reads as an empty text or an
    // unchecked box. A test therefore has to fill in only the items it cares about, but a required
    // item left out is refused as empty.
    std::map<long, std::string> texts;
    std::map<long, bool> boxes;
    // Grows with each refusal and is never cleared here, so a test that checks the whole list
    // after a second refusal must clear it first.
    std::vector<std::string> messages;

    std::string Text(long tag) override { return texts[tag]; }
    LOGICAL Checked(long tag) override { return boxes[tag] ? TRUE : FALSE; }
    // Gives back the framework's own code when the text is acceptable, and -1 after recording one
    // message for any refusal. An empty optional field keeps its code 1, so the caller can tell
    // "left empty" from "refused".
    int Value(long tag, double* value, double low, double high, LOGICAL required) override {
        int read = EDialog::returnValue(texts[tag].c_str(), value, low, high, required);
        // Code 1 stands for an empty field and becomes a message only when the field is required;
        // the three negative codes are refusals either way.
        const char* message = read == -3              ? MsgValueTooLarge
                              : read == -2            ? MsgValueTooSmall
                              : read == -1            ? MsgIllFormattedNumber
                              : read == 1 && required ? MsgValueRequired
                                                      : nullptr;
        if (!message) return read;
        messages.push_back(message);
        return -1;
    }
};

// Zero-initialised, so whatever the dialogs read beyond title, type and flags is zero.
SECTION Section(const char* title, short type = SectionIndividual, uint8_t flags = 0) {
    SECTION s{};
    SetTextField(s.title, sizeof s.title, title);
    s.sectionType = type;
    s.sectionFlags = flags;
    return s;
}

} // namespace

TEST(PrizeOptions, CountsAndTheirTexts) {
    struct Case {
        const char* text;
        int64_t value;
        const char* message; // nullptr: accepted
    };
    // The count words match only in their exact spelling: "all" and "NONE" fall through to the
    // number check and are refused as ill-formatted. The value in a refused row is a filler that
    // is never compared.
    const Case cases[] = {
        {"All", CountAll, nullptr},
        {"None", CountNone, nullptr},
        {"Ties", CountTies, nullptr},
        {"7", 7, nullptr},
        {"0", 0, nullptr},
        {"all", 0, "Ill-Formatted Number"},
        {"NONE", 0, "Ill-Formatted Number"},
        {"", 0, "Value must be provided"},
        {"-1", 0, "Value is too Small"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Items items;
        items.texts[OverallTiesItem] = k.text;
        // Differs from the numeric rows' 7 and 0, so those rows pass only if the call really
        // writes the value.
        int64_t value = -5;
        LOGICAL ok = MapValueOut(items, OverallTiesItem, value);
        EXPECT_EQ(ok != 0, k.message == nullptr);
        if (k.message) {
            EXPECT_EQ(items.messages, std::vector<std::string>{k.message});
            continue;
        }
        EXPECT_EQ(value, k.value);
        // The round trip: an accepted value must turn back into the very text it came from, for
        // the words as well as the numbers.
        EXPECT_EQ(MapValueIn(value), k.text);
    }
    // The choices are one string split by newlines, and their order matters: places list "All"
    // first, while class and rating prizes list "None" first.
    EXPECT_STREQ(CountChoices(OverallPrizesItem), "All\nNone");
    EXPECT_STREQ(CountChoices(ClassPrizesItem), "None\nAll");
    EXPECT_STREQ(CountChoices(RatingPrizesItem), "None\nAll");
    for (long item : {OverallTiesItem, ClassTiesItem, RatingTiesItem})
        EXPECT_STREQ(CountChoices(item), "Ties\nNone");
}

TEST(PrizeOptions, ThePrizeDialogOpensWithAllForPlacesAndNoneElsewhere) {
    PRIZEDIALOGFORM form = PrizeDialogOpen(Section("Open Section"), PRIZEOPTIONS());
    EXPECT_EQ(form.title, "Section Open Section");
    EXPECT_EQ(form.counts[0], "All");
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(form.counts[k], "None") << CountItems[k];
    EXPECT_EQ(form.groupWidth, "0");
    EXPECT_EQ(form.lowestGroup, "0");
    EXPECT_FALSE(form.teamSection);
    EXPECT_TRUE(PrizeDialogOpen(Section("Teams", SectionTeamVTeam), PRIZEOPTIONS()).teamSection);
}

TEST(PrizeOptions, RatingGroupLimitsAreNeededOnlyWithRatingGroupPrizes) {
    PRIZEDIALOGFORM form = PrizeDialogOpen(Section("Open"), PRIZEOPTIONS());
    Items items;
    // In the order of CountItems: the first two are the overall prizes and their ties, as the
    // checks below show. The rating prizes are "None", which is what lets the three limits stay
    // empty.
    const char* counts[] = {"3", "Ties", "None", "None", "None", "None"};
    for (int k = 0; k < 6; ++k)
        items.texts[CountItems[k]] = counts[k];
    items.texts[GroupWidthItem] = "";
    items.texts[LowestGroupItem] = "";
    items.texts[HighestGroupItem] = "";
    ASSERT_TRUE(PrizeDialogVerify(items, form));
    EXPECT_EQ(form.options.overallPrizes, 3);
    EXPECT_EQ(form.options.overallTies, CountTies);
    EXPECT_EQ(form.options.lowestGroup, CountNone);
    EXPECT_EQ(form.options.highestGroup, CountNone);
    EXPECT_EQ(form.options.groupWidth, 0);
    EXPECT_TRUE(items.messages.empty());

    // Only this combo changes, yet the three empty limits now become required. Just one message is
    // expected because the check stops at the first of them.
    items.texts[RatingPrizesItem] = "All";
    EXPECT_FALSE(PrizeDialogVerify(items, form));
    EXPECT_EQ(items.messages, std::vector<std::string>{"Value must be provided"});
    items.texts[LowestGroupItem] = "1000";
    items.texts[HighestGroupItem] = "2200";
    items.texts[GroupWidthItem] = "200";
    ASSERT_TRUE(PrizeDialogVerify(items, form));
    EXPECT_EQ(form.options.ratingPrizes, CountAll);
    EXPECT_EQ(form.options.lowestGroup, 1000);
    EXPECT_EQ(form.options.highestGroup, 2200);
    EXPECT_EQ(form.options.groupWidth, 200);

    // The first refused item stops the check: a bad combo before the fields.
    items.texts[ClassTiesItem] = "two";
    items.texts[GroupWidthItem] = "-5";
    // The message from the earlier refusal is still recorded; without clearing it the exact
    // comparison below would see two entries.
    items.messages.clear();
    EXPECT_FALSE(PrizeDialogVerify(items, form));
    EXPECT_EQ(items.messages, std::vector<std::string>{"Ill-Formatted Number"});
}

TEST(PrizeOptions, AcceptanceReadsTheBoxesAndTheTieBreakBoxFollowsTheSection) {
    PRIZEOPTIONS last;
    // A marker value: it must come through opening, checking and accepting unchanged.
    last.ratingGroupReport = 4;
    SECTION plain = Section("Open"), withTieBreaks = Section("Open", SectionIndividual, 0x01);
    EXPECT_FALSE(PrizeDialogOpen(plain, last).useTieBreaks);
    EXPECT_TRUE(PrizeDialogOpen(withTieBreaks, last).useTieBreaks);

    Items items;
    // The count combos are required, so each needs a text before the check can succeed; an unset
    // one would read as empty and be refused.
    for (long item : CountItems)
        items.texts[item] = "None";
    items.texts[OverallPrizesItem] = "5";
    items.boxes[UseTieBreaksItem] = true;
    items.boxes[OpenEndedItem] = true;

    // Checked: the boxes wait for acceptance.
    PRIZEDIALOGFORM form = PrizeDialogOpen(plain, last);
    ASSERT_TRUE(PrizeDialogVerify(items, form));
    EXPECT_EQ(form.options.useTieBreaks, 0);
    EXPECT_EQ(form.options.openEndedGroups, 0);

    PrizeDialogAccept(items, form);
    const PRIZEOPTIONS& accepted = form.options;
    EXPECT_EQ(accepted.overallPrizes, 5);
    EXPECT_EQ(accepted.useTieBreaks, 1);
    EXPECT_EQ(accepted.openEndedGroups, 1);
    EXPECT_EQ(accepted.allRatingsGroup, 0);
    EXPECT_EQ(accepted.ratingGroupReport, 4) << "no dialog edits it";

    // Reopening from the accepted options brings back the count "5" and the open-ended setting,
    // but takes the tie-break box afresh from the section, whose flags are 0 here.
    PRIZEDIALOGFORM again = PrizeDialogOpen(plain, accepted);
    EXPECT_FALSE(again.useTieBreaks) << "the section's flag, not the last accepted box";
    EXPECT_EQ(again.counts[0], "5");
    EXPECT_EQ(again.options.openEndedGroups, 1);
}

TEST(PrizeOptions, UpsetDialog) {
    UPSETDIALOGFORM form = UpsetDialogOpen(Section("Open"), PRIZEOPTIONS());
    EXPECT_EQ(form.title, "Section Open");
    EXPECT_EQ(form.count, "0");
    EXPECT_FALSE(form.teamSection);
    EXPECT_TRUE(UpsetDialogOpen(Section("Teams", SectionWeightedTeam), PRIZEOPTIONS()).teamSection);

    Items items;
    items.texts[UpsetCountItem] = "-2";
    EXPECT_FALSE(UpsetDialogVerify(items, form));
    EXPECT_EQ(items.messages, std::vector<std::string>{"Value is too Small"});
    // Unlike the count combos of the prize dialog, an empty upset count is accepted and counts as
    // 0.
    items.texts[UpsetCountItem] = "";
    ASSERT_TRUE(UpsetDialogVerify(items, form));
    EXPECT_EQ(form.options.upsetPrizes, 0);
    items.texts[UpsetCountItem] = "12";
    items.boxes[UpsetOptionItem] = true;
    ASSERT_TRUE(UpsetDialogVerify(items, form));
    EXPECT_EQ(form.options.upsetOption, 0) << "not before acceptance";
    UpsetDialogAccept(items, form);
    EXPECT_EQ(form.options.upsetPrizes, 12);
    EXPECT_EQ(form.options.upsetOption, 1);
    // Fields this dialog does not edit keep the defaults they had in the options it was opened
    // with.
    EXPECT_EQ(form.options.upsetBoards, 0);
    EXPECT_EQ(form.options.overallPrizes, CountAll);
}

TEST(RateSectionForm, OpensWithThePriorWhenThereIsOneAndTheFloorOfTheSystem) {
    struct Case {
        const char* what;
        long algorithm;
        long floor;
        double prior;
        bool priorShown;
        const char* priorText;
        const char* floorText;
    };
    // Ratings are shown without their fraction, so 1367.9 opens as "1367", not rounded up. The
    // USCF row passes a last floor of 250 to show that it is ignored in favour of 100, and an
    // Unrated prior hides the prior field.
    const Case cases[] = {
        {"USCF always opens with 100", RatingSystemUSCF, 250, 1367.9, true, "1367", "100"},
        {"FIDE opens with the last floor", RatingSystemFIDE, 250, Unrated, false, "", "250"},
        {"no last floor: empty", RatingSystemTwoParameter, Unrated, 500, true, "500", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RATESECTIONFORM form = RateSectionOpen("Open", k.prior, k.algorithm, k.floor);
        EXPECT_EQ(form.title, "Open");
        EXPECT_EQ(form.algorithm, k.algorithm);
        EXPECT_EQ(form.priorShown != 0, k.priorShown);
        EXPECT_EQ(form.priorText, k.priorText);
        EXPECT_EQ(form.floorText, k.floorText);
    }
}

TEST(RateSectionForm, ChoosingUSCFWritesItsFloorAndAcceptanceReadsThePriorAndTheFloor) {
    RATESECTIONFORM form = RateSectionOpen("Open", 1400, RatingSystemFIDE, Unrated);
    // The result tells whether the floor text was rewritten: choosing this system leaves the empty
    // floor alone, while USCF fills it in.
    EXPECT_FALSE(RateSectionChoose(form, RatingSystemTwoParameter));
    EXPECT_EQ(form.floorText, "");
    EXPECT_TRUE(RateSectionChoose(form, RatingSystemUSCF));
    EXPECT_EQ(form.floorText, USCFFloorText);
    EXPECT_EQ(form.algorithm, RatingSystemUSCF);

    Items items;
    items.texts[RatePriorItem] = "x1400";
    items.texts[RateFloorItem] = "";
    EXPECT_FALSE(RateSectionVerify(items, form));
    EXPECT_EQ(items.messages, std::vector<std::string>{"Ill-Formatted Number"});
    items.texts[RatePriorItem] = "";
    items.messages.clear();
    EXPECT_FALSE(RateSectionVerify(items, form));
    EXPECT_EQ(items.messages, std::vector<std::string>{"Value must be provided"});
    // The fraction is dropped towards zero, so -250.8 is accepted as -250 rather than -251. The
    // floor is still empty here, which passes the check and is kept as Unrated.
    items.texts[RatePriorItem] = "-250.8"; // no bounds
    ASSERT_TRUE(RateSectionVerify(items, form));

    double prior = 1400, floor = 0;
    RateSectionAccept(items, form, &prior, &floor);
    EXPECT_EQ(prior, -250);
    EXPECT_EQ(floor, Unrated);

    // Without a prior to ask, the prior field is neither read nor needed.
    RATESECTIONFORM noPrior = RateSectionOpen("Open", Unrated, RatingSystemUSCF, Unrated);
    Items floorOnly;
    // Text that would be refused if the prior were read, so a successful check shows that the
    // field was skipped.
    floorOnly.texts[RatePriorItem] = "junk";
    // Blanks around the number are tolerated, and 1000.6 is cut to 1000.
    floorOnly.texts[RateFloorItem] = " 1000.6 ";
    ASSERT_TRUE(RateSectionVerify(floorOnly, noPrior));
    // The earlier acceptance left -250 here; it is reset so that the check below can show the
    // prior staying Unrated.
    prior = Unrated;
    RateSectionAccept(floorOnly, noPrior, &prior, &floor);
    EXPECT_EQ(prior, Unrated);
    EXPECT_EQ(floor, 1000);
}
