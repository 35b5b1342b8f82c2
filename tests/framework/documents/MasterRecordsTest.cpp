// The master table of a member file: rows that follow tags and filters, lookups,
// and inserts announced before they are stored.
#include "documents/MasterRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Plain bytes of a fixed size with no pointers, so the store can be told its element size alone
// and a test can overwrite a member with memcpy.
struct RatedMember {
    char name[16];
    long rating;
};

// The record starts zeroed and at most 15 characters are copied, so the name always ends in a
// null. "RatedMember 999" is exactly 15 long; a fourth digit would be cut off and different
// members would then match.
RatedMember MakeRated(const char* name, long rating) {
    RatedMember m{};
    std::strncpy(m.name, name, sizeof m.name - 1);
    m.rating = rating;
    return m;
}

// The names are copied at the moment of the notice. A kept pointer would show whatever the member
// holds later, and the test could not tell whether the notice came before the store.
struct Notice {
    LOGICAL added;
    long index;
    std::string before;
    std::string after;
};

class MemberTable : public EAdjustableSelect {
  public:
    MemberTable() : EAdjustableSelect(&store) {}

    LOGICAL MembersMatch(void* a, void* b) override {
        return std::strcmp(static_cast<RatedMember*>(a)->name, static_cast<RatedMember*>(b)->name) == 0;
    }
    // A master is listed from minimumRating upwards, the limit included. Changing the limit does
    // nothing to rows already formed; they follow at the next UpdateInfo.
    LOGICAL ListFilter(long master) override {
        return static_cast<RatedMember*>(GetMasterMember(master))->rating >= minimumRating;
    }
    void NoticeOfChange(LOGICAL added, long index, void* before, void* after) override {
        notices.push_back(
            {added, index, static_cast<RatedMember*>(before)->name, static_cast<RatedMember*>(after)->name});
    }
    // Rows in rating order, highest first, as a member list shows them.
    void FormIndex() override {
        // The sorted elements are master numbers, not members, so each comparison goes back to the
        // table for the rating. The lambda captures nothing and gets the table as its third
        // argument. The higher rating answers -1 and comes first: 2100 stands before 1950.
        Sort(
            [](void* a, void* b, void* self) {
                auto* table = static_cast<MemberTable*>(self);
                long ra = static_cast<RatedMember*>(table->GetMasterMember(*static_cast<long*>(a)))->rating;
                long rb = static_cast<RatedMember*>(table->GetMasterMember(*static_cast<long*>(b)))->rating;
                return ra > rb ? -1 : ra < rb ? 1 : 0;
            },
            this);
    }

    // Index -1 asks InsertItem to look for a member of the same name and replace it, or else to
    // add one. The result is the master's number, which is not its row.
    long Add(const char* name, long rating) {
        RatedMember m = MakeRated(name, rating);
        return InsertItem(&m, -1);
    }
    // Reads the rows as last formed, so a test calls UpdateInfo after a change before it compares
    // them.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (long i = 0; i < Count(); ++i)
            rows.push_back(static_cast<RatedMember*>(GetItemData(i))->name);
        return rows;
    }

    ELockedHandle store{sizeof(RatedMember)};
    long minimumRating = 0;
    std::vector<Notice> notices;
};

using Rows = std::vector<std::string>;

} // namespace

TEST(MasterRecordsTest, RowsFollowTagsFiltersAndTheOwnersOrder) {
    MemberTable table;
    EXPECT_EQ(table.UpdateList(), 0);
    table.Add("Ana", 1800);
    table.Add("Bo", 2100);
    table.Add("Cy", 1500);
    table.Add("Di", 1950);
    table.UpdateInfo();
    EXPECT_EQ(table.Rows(), Rows({"Bo", "Di", "Ana", "Cy"}));
    // Bo was added second, so the first row names master 1 although the row number is 0.
    EXPECT_EQ(table.GetItemLookup(0), 1) << "a row names its master";

    // Gives the next rebuild a selection to drop; without it the check for 0 below would prove
    // nothing.
    table.SelectItem(0, TRUE);
    table.GetMasterElement(1)->tag = MasterDeleted;
    table.UpdateInfo();
    EXPECT_EQ(table.Rows(), Rows({"Di", "Ana", "Cy"}));
    EXPECT_EQ(table.Selected(), 0) << "a rebuild drops the selection";
    EXPECT_EQ(table.NumberOfMasters(), 4) << "the deleted master keeps its place";
    EXPECT_EQ(table.GetMasterLookup(3), 3);

    // The tag widens the list: deleted masters are shown beside the normal ones, not instead of
    // them, so Bo returns to the first place.
    table.SetFilterTag(MasterDeleted);
    table.UpdateInfo();
    EXPECT_EQ(table.Rows(), Rows({"Bo", "Di", "Ana", "Cy"}));

    // Leaves 2100 and 1950 and hides 1800 and 1500. The deleted Bo stays listed because the filter
    // tag is still set.
    table.minimumRating = 1900;
    table.UpdateInfo();
    EXPECT_EQ(table.Rows(), Rows({"Bo", "Di"}));
}

TEST(MasterRecordsTest, InsertingMatchesReplacesOrAddsAndAnnouncesFirst) {
    MemberTable table;
    EXPECT_EQ(table.Add("Ana", 1800), 0);
    EXPECT_EQ(table.Add("Bo", 2100), 1);
    // The two inserts before this may have set the flag, so it is cleared to show that a
    // replacement sets it too.
    table.SetModified(FALSE);
    EXPECT_EQ(table.Add("Ana", 1850), 0) << "a matching member is replaced";
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(static_cast<RatedMember*>(table.GetMasterMember(0))->rating, 1850);

    RatedMember replacement = MakeRated("Cy", 1500);
    EXPECT_EQ(table.InsertItem(&replacement, 1), 1) << "an explicit index does not look for a match";
    EXPECT_EQ(table.NumberOfMasters(), 2);

    // One entry for each insert above, in order. The third has Ana on both sides since only her
    // rating changed; the fourth still finds Bo in place, which holds only while the store has not
    // been written.
    struct {
        LOGICAL added;
        long index;
        const char* before;
        const char* after;
    } expected[] = {
        {TRUE, 0, "", "Ana"}, {TRUE, 1, "", "Bo"}, {FALSE, 0, "Ana", "Ana"}, {FALSE, 1, "Bo", "Cy"}};
    ASSERT_EQ(table.notices.size(), std::size(expected));
    for (size_t i = 0; i < table.notices.size(); ++i) {
        EXPECT_EQ(table.notices[i].added, expected[i].added) << i;
        EXPECT_EQ(table.notices[i].index, expected[i].index) << i;
        EXPECT_EQ(table.notices[i].before, expected[i].before) << "the notice comes before the store, " << i;
        EXPECT_EQ(table.notices[i].after, expected[i].after) << i;
    }
}

TEST(MasterRecordsTest, LookupTakesTheFirstMatchAndInsertingSkipsDeletedMembers) {
    MemberTable table;
    table.Add("Ana", 1800);
    // Inserting the twin with -1 would replace the first Ana. Making an empty master first and
    // filling it by its number gives two members of the same name, 0 and 1.
    long second = table.CreateNewItem();
    RatedMember twin = MakeRated("Ana", 1700);
    table.InsertItem(&twin, second);
    EXPECT_EQ(table.LookupMember(&twin), 0);

    // Cut and pasted back: the member must come back as a new, visible master rather
    // than refill the deleted one, which would stay hidden.
    table.GetMasterElement(0)->tag = MasterDeleted;
    table.GetMasterElement(1)->tag = MasterDeleted;
    RatedMember pasted = MakeRated("Ana", 1800);
    // Masters 0 and 1 both match by name but are deleted, so the member goes to a new master, 2.
    EXPECT_EQ(table.InsertItem(&pasted, -1), 2);
    EXPECT_TRUE(table.notices.back().added);
    table.UpdateInfo();
    EXPECT_EQ(table.Rows(), Rows({"Ana"}));
    EXPECT_EQ(table.GetItemLookup(0), 2);
    EXPECT_EQ(table.LookupMember(&pasted), 0) << "a plain lookup still sees every master";
}

TEST(MasterRecordsTest, ResizingKeepsStoreAndMastersInStep) {
    MemberTable table;
    table.Add("Ana", 1800);
    table.SetModified(FALSE);
    // Grows the table from one member to three. Store and masters must report the same count
    // afterwards, since a master's number is also used to reach its member.
    table.ResetSize(3);
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.store.Count(), 3);
    EXPECT_EQ(table.NumberOfMasters(), 3);
    EXPECT_EQ(table.GetMasterTag(2), MasterNormal);
    EXPECT_EQ(table.GetMasterLookup(2), 0) << "new masters are zeroed, not left undefined";
    EXPECT_EQ(static_cast<RatedMember*>(table.GetMember(2))->rating, 0);

    table.UpdateInfo();
    table.Reinitialize();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.NumberOfMasters(), 0);
    EXPECT_EQ(table.Add("Bo", 2000), 0);
    EXPECT_EQ(table.GetMasterLookup(0), 0) << "keys are the store's places again";
}

TEST(MasterRecordsDeathTest, InsertingAtAMasterThatDoesNotExistIsAProgramBug) {
    MemberTable table;
    table.Add("Ana", 1800);
    RatedMember m = MakeRated("Bo", 2000);
    // Only master 0 exists, so 1 is the first number out of range. The insert runs in a child
    // process, which must end with code 3 and print the text to stderr.
    EXPECT_EXIT(table.InsertItem(&m, 1), testing::ExitedWithCode(3), "Program Bug");
}

namespace {

// The same table with the name as the key that every matching pair shares.
class KeyedTable : public MemberTable {
  public:
    // Members that match must give equal keys, or the index would miss a match that the full scan
    // finds. MembersMatch compares the name alone, so the name alone is the key.
    LOGICAL MatchKey(void* member, std::string& key) override {
        key = static_cast<RatedMember*>(member)->name;
        return TRUE;
    }
    // Counts each comparison before handing it on, which shows how many candidates the index let
    // through.
    LOGICAL MembersMatch(void* a, void* b) override {
        ++comparisons;
        return MemberTable::MembersMatch(a, b);
    }
    long comparisons = 0;
};

} // namespace

// Whatever changes the members, a lookup through the index answers as a look at every
// master would, and it compares only members with the same name.
TEST(MasterRecordsTest, TheIndexedLookupAnswersAsTheFullScan) {
    KeyedTable keyed;
    MemberTable scanned;
    const char* names[] = {"Ana", "Bo", "Cy", "Di"};
    // Asks for all four names at every step, including those not in the table yet, so the answers
    // for a missing member are compared as well. The probe's rating of 0 plays no part in
    // matching.
    auto same = [&](const char* step) {
        for (const char* name : names) {
            RatedMember probe = MakeRated(name, 0);
            EXPECT_EQ(keyed.LookupMember(&probe), scanned.LookupMember(&probe)) << step << ", " << name;
        }
    };
    auto both = [&](auto change) {
        change(keyed);
        change(scanned);
    };
    both([](MemberTable& t) { t.Add("Ana", 1); });
    both([](MemberTable& t) { t.Add("Bo", 2); });
    both([](MemberTable& t) {
        long at = t.CreateNewItem();
        RatedMember twin = MakeRated("Ana", 3);
        t.InsertItem(&twin, at);
    });
    same("added");
    both([](MemberTable& t) {
        // The masters go from Ana, Bo, Ana to Cy, Bo, Ana. A lookup of Ana must move from 0 to 2,
        // so the old key has to leave the index.
        RatedMember renamed = MakeRated("Cy", 4);
        t.InsertItem(&renamed, 0);
    });
    same("the first Ana renamed Cy");
    both([](MemberTable& t) { t.GetMasterElement(1)->tag = MasterDeleted; });
    // The deleted Bo is passed over and a new one is added as master 3, yet a plain lookup of Bo
    // still answers 1 in both tables.
    both([](MemberTable& t) { t.Add("Bo", 5); });
    same("Bo deleted and added again");
    both([](MemberTable& t) { t.ResetSize(2); });
    same("cut back to two masters");
    both([](MemberTable& t) {
        // Three bytes, the closing null included, turn master 1 from Bo into Di without the table
        // being told.
        std::memcpy(t.GetMasterMember(1), "Di", 3); // changed without InsertItem, as undo does
    });
    // The count stays the same; the call only makes the keyed table give up its old keys. The
    // scanned table needs no such call because it looks at the members each time.
    keyed.ResetSize(keyed.NumberOfMasters()); // how such a change is announced
    same("changed in place");

    KeyedTable large;
    for (long i = 0; i < 1000; ++i)
        large.Add(("RatedMember " + std::to_string(i)).c_str(), i);
    // Each insert looked for a match too, so the count starts again for the single lookup below.
    large.comparisons = 0;
    RatedMember probe = MakeRated("RatedMember 999", 0);
    EXPECT_EQ(large.LookupMember(&probe), 999);
    EXPECT_EQ(large.comparisons, 1) << "only the member of that name is compared";
}
