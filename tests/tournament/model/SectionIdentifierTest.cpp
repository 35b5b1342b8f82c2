// Section identifiers are never handed out twice, even when a file already holds the
// highest one.
#include "base/Errors.h"
#include "support/TempFolder.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

// Saves a file whose only section has identifier 32767, the largest signed 16-bit value, and opens
// it in a second tournament. The next identifier is then 32768, so a new section must be refused
// with the count left at 1.
TEST(SectionIdentifiers, AFileHoldingTheHighestIdentifierAddsNoSection) {
    TempFolder folder;
    std::string path;
    {
        RecordingTournament t;
        long record = t.AddSection("Open");
        SECTION s;
        t.GetSection(record, &s);
        s.id = 32767;
        t.PutSection(record, &s);
        path = folder.Write("last.pto", t.FileImage(FALSE));
    }
    RecordingTournament t;
    ASSERT_TRUE(t.OpenFromPath(path.c_str()));
    EXPECT_EQ(t.NextSectionID(), 32768);
    SECTION fresh{};
    // The refusal is expected as a thrown int under mode 2. EXPECT_THROW does not leave the test,
    // so mode 0 is set again.
    ErrorHandling(2);
    EXPECT_THROW(t.NewSectionRecord(&fresh), int);
    ErrorHandling(0);
    EXPECT_EQ(t.SectionCount(), 1);
}

TEST(SectionIdentifiers, IdentifiersBelowTheLimitAreHandedOutInOrder) {
    RecordingTournament t;
    SECTION a{}, b{};
    t.NewSectionRecord(&a);
    t.NewSectionRecord(&b);
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(t.NextSectionID(), 2);
}
