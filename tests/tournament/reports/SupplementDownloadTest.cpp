// The monthly member file fetched from a server on 127.0.0.1 inside the test: a good
// archive, wherever the address sends the request, replaces the supplement and its
// index, and every failure (no such month, a transfer cut short, a damaged or hostile
// archive, a member file that is no supplement, a silent server, a full disk, Cancel)
// says why and
// leaves the old files byte for byte. No archive stays behind.
#include "reports/SupplementDownload.h"
#include "tournament/reports/SupplementFiles.h"
#include "framework/interchange/BinaryBytes.h"
#include "base/Utf8.h"
#include "reports/DBFSupplement.h"
#include "shell/EInternet.h"
#include "support/FailingSaveStep.h"
#include "support/FileSizeLimit.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedProgress.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* Root = "GDQ2605";
constexpr const char* ArchivePath = "/supplements/GDQ2605.zip";
constexpr const char* OldIndex = "an index of the old file";

// Enough members that even the archive's smallest form passes the size of an unpublished
// month.
std::vector<MEMBERROW> Members(const char* surname, int count) {
    std::vector<MEMBERROW> rows;
    for (int n = 0; n < count; ++n)
        rows.push_back(
            {std::to_string(10000000 + n), std::string(surname) + ", NUMBER " + std::to_string(n)});
    return rows;
}

// The archive as the federation publishes it: the member file under the archive's name.
std::string Archive(const std::string& memberFile,
                    const std::string& memberName = std::string(Root) + "/TARATSUP.DBF") {
    return ZipBytes({{"README.TXT", "monthly file"}, {memberName, memberFile}}, true);
}

// Sets the uncompressed size of every entry, in its local header and in the directory.
std::string ClaimingSize(std::string archive, uint32_t size) {
    for (auto [signature, offset] : {std::pair{"PK\x03\x04", 22}, std::pair{"PK\x01\x02", 24}})
        for (size_t at = archive.find(signature); at != std::string::npos;
             at = archive.find(signature, at + 4))
            archive.replace(at + offset, 4, Le32(size));
    return archive;
}

class SupplementDownloadTest : public testing::Test {
  protected:
    void SetUp() override {
        CopyBounded(SupplementsLocation, sizeof SupplementsLocation, server.Address("/supplements/").c_str());
        folder.Write(SupplementFileName, oldFile);
        folder.Write(SupplementIndexName, OldIndex);
        theSupplement = &supplement;
    }
    void TearDown() override {
        SupplementsLocation[0] = 0;
        theSupplement = nullptr;
        EInternet::SetWaitLimit(WebWaitLimit);
    }

    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        DIR* dir = opendir(folder.Path().c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr)
            if (entry->d_name[0] != '.') names.insert(entry->d_name);
        if (dir) closedir(dir);
        return names;
    }
    std::string Read(const char* name) const { return TempFolder::Read(folder.File(name)); }
    // Downloads with Cancel pressed at the progress dialog's n-th look; answers the error
    // raised (0 none).
    int CancelledAt(int n) {
        ScriptedProgress progress;
        progress.cancelAt = n;
        int raised = 0;
        try {
            USCFGDDownload(Root, folder.Path().c_str());
        } catch (int code) {
            raised = code;
        }
        ProgressClearWorking();
        return raised;
    }
    void ExpectOldFilesKept(const std::string& what) const {
        EXPECT_EQ(Read(SupplementFileName), oldFile) << what;
        EXPECT_EQ(Read(SupplementIndexName), OldIndex) << what;
        EXPECT_EQ(FolderFiles(), (std::set<std::string>{SupplementFileName, SupplementIndexName})) << what;
    }

    TempFolder folder;
    LoopbackServer server;
    ScriptedAlerts alerts;
    DBFSupplement supplement{folder.Path().c_str()};
    std::string oldFile = SupplementBytes(Members("OLD", 300));
    std::string newFile = SupplementBytes(Members("NEW", 300));
};

TEST_F(SupplementDownloadTest, AGoodArchiveReplacesTheSupplementAndItsIndexIsRebuilt) {
    std::string archive = Archive(newFile);
    server.Serve(ArchivePath, archive);
    ASSERT_TRUE(USCFGDDownload(Root, folder.Path().c_str()));
    EXPECT_TRUE(alerts.Texts().empty());
    EXPECT_EQ(server.Requests(), std::vector<std::string>{ArchivePath});
    EXPECT_EQ(Read(SupplementFileName), newFile);
    // The index is made again for the new file (same count as the old one); the archive
    // does not stay.
    EXPECT_EQ(Read(SupplementIndexName).size(), 300u * 8);
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{SupplementFileName, SupplementIndexName}));
    PLAYERBASEINFO member{};
    member.SetID("10000007");
    member.SetName("NEW, NUMBER 7");
    EXPECT_TRUE(supplement.PullInfo(&member, RegularRatings));
    EXPECT_STREQ(member.expiry, "9999");
    EXPECT_EQ(RatingCodeOut(member.mainRating), 1500);
}

// A download replaces a supplement in use, its look-up lists in memory and its index
// beside it: the next look-up by ID goes through an index built for the new file, which
// holds other members in another order, and finds them.
TEST_F(SupplementDownloadTest, ALookUpAfterADownloadUsesAnIndexOfTheNewFile) {
    ASSERT_TRUE(supplement.Setup(FALSE));
    const std::string oldIndex = Read(SupplementIndexName);
    ASSERT_EQ(oldIndex.size(), 300u * 8);
    std::vector<MEMBERROW> rows;
    for (int n = 0; n < 300; ++n)
        rows.push_back({std::to_string(20000299 - n), "OTHER, NUMBER " + std::to_string(n)});
    std::string otherFile = SupplementBytes(rows);
    server.Serve(ArchivePath, Archive(otherFile));
    ASSERT_TRUE(USCFGDDownload(Root, folder.Path().c_str())) << alerts.Last();

    TempFolder fresh;
    fresh.Write(SupplementFileName, otherFile);
    DBFSupplement built(fresh.Path().c_str());
    ASSERT_TRUE(built.Setup(FALSE));
    const std::string newIndex = TempFolder::Read(fresh.File(SupplementIndexName));
    ASSERT_NE(newIndex, oldIndex);
    EXPECT_EQ(Read(SupplementIndexName), newIndex);
    PLAYERBASEINFO member{};
    member.SetID("20000292");
    member.SetName("OTHER, NUMBER 7");
    EXPECT_TRUE(supplement.PullInfo(&member, RegularRatings));
    PLAYERBASEINFO gone{};
    gone.SetID("10000007");
    gone.SetName("OLD, NUMBER 7");
    EXPECT_FALSE(supplement.PullInfo(&gone, RegularRatings)) << "a member of the old file was found";
}

TEST_F(SupplementDownloadTest, AnArchiveThatMovedIsFetchedFromItsNewPlace) {
    server.Redirect(ArchivePath, "/moved/GDQ2605.zip", 301);
    server.Redirect("/moved/GDQ2605.zip", server.Address("/current/GDQ2605.zip"), 302);
    server.Serve("/current/GDQ2605.zip", Archive(newFile));
    ASSERT_TRUE(USCFGDDownload(Root, folder.Path().c_str())) << alerts.Last();
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{ArchivePath, "/moved/GDQ2605.zip", "/current/GDQ2605.zip"}));
    EXPECT_EQ(Read(SupplementFileName), newFile);
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{SupplementFileName, SupplementIndexName}));
}

// A member file that came out of its archive whole but is not a supplement this program
// reads is refused before it replaces anything.
TEST_F(SupplementDownloadTest, AMemberFileThatIsNoSupplementIsRefusedAndTheOldOneStays) {
    std::mt19937 random(7);
    std::string noise(30000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    auto patched = [this](long offset, unsigned long value, int width) {
        std::string bytes = newFile;
        PatchHeader(bytes, offset, value, width);
        return bytes;
    };
    std::string renamed = newFile;
    renamed.replace(32 + 32 * 7, 9, "R_RATING1");
    std::string widened = newFile;
    widened[32 + 32 * 1 + 16] = 18;
    // The last of the twelve descriptors, and the terminator after them.
    std::string lastRetyped = newFile;
    lastRetyped[32 + 32 * 11 + 11] = 'N';
    std::string thirteenth = newFile;
    thirteenth[32 + 32 * 12] = 'X';
    std::string longer = newFile;
    longer.insert(longer.size() - 1, std::string(56, ' '));
    std::string unrated = SupplementBytes({MEMBERROW{"10000000", "FIRST, MEMBER", "20991231", "NY", "ABCD"}});
    const std::string refused =
        "Golden Database GDQ2605 was not installed:\nThe member file is not a rating supplement. ";
    struct Case {
        const char* what;
        std::string member;
        std::string fault;
    } cases[] = {
        {"random bytes", noise, "It is not a dBase table."},
        {"a short file", newFile.substr(0, 200), "It is not a dBase table."},
        {"another version", patched(0, 0x30, 1), "It is not a dBase table."},
        {"records of 57 bytes", patched(10, 57, 2), "Its records are 57 bytes long, not 56."},
        {"a field of another name", renamed, "Its field 8 is not R_LPB_RAT (C, 4)."},
        {"a field of another width", widened, "Its field 2 is not MEM_NAME (C, 17)."},
        {"a twelfth field of another type", lastRetyped, "Its field 12 is not Q_NRM_DAT (C, 2)."},
        {"a thirteenth field", thirteenth, "It has more fields than the member file's twelve."},
        {"more members claimed than held", patched(4, 301, 4),
         "It claims 301 members, but its size holds 300."},
        {"fewer members claimed than held", longer, "It claims 300 members, but its size holds 301."},
        {"a header longer than the file", patched(8, 60000, 2), "Its header length does not fit the file."},
        {"no members", SupplementBytes(std::vector<MEMBERROW>{}), "It holds no members."},
        {"a first member that does not read", unrated, "Its first member does not read as a member."},
    };
    for (const Case& c : cases) {
        // A long note beside a short member keeps the archive above an unpublished month.
        server.Serve(ArchivePath, ZipBytes({{"README.TXT", std::string(NotYetPublishedLength, 'r')},
                                            {std::string(Root) + "/TARATSUP.DBF", c.member}},
                                           true));
        alerts.ExpectAlert();
        EXPECT_FALSE(USCFGDDownload(Root, folder.Path().c_str())) << c.what;
        EXPECT_EQ(alerts.Last(), refused + c.fault) << c.what;
        ExpectOldFilesKept(c.what);
    }
}

TEST_F(SupplementDownloadTest, EveryFailureSaysWhyAndLeavesTheOldSupplement) {
    std::string archive = Archive(newFile);
    std::string flipped = archive;
    flipped[flipped.find("NEW, NUMBER 150")] = 'M';
    const std::string unavailable = "Golden Database GDQ2605 Not Yet Available";
    const std::string notInstalled = "Golden Database GDQ2605 was not installed:\n";
    using Manner = LoopbackServer::Manner;
    struct Case {
        const char* what;
        LoopbackServer::Answer answer;
        std::vector<std::string> texts; // each alert begins so
    } cases[] = {
        {"no such month", {404, "<html>Not Found</html>"}, {"Can't Open Page", unavailable}},
        {"an unpublished month", {200, std::string(NotYetPublishedLength, 'x')}, {unavailable}},
        {"a transfer cut short", {200, archive, Manner::CutShort}, {"Can't Read Page"}},
        {"no archive", {200, std::string(20000, 'x')}, {notInstalled + "The archive cannot be opened."}},
        {"the member named in another case",
         {200, Archive(newFile, std::string(Root) + "/taratsup.dbf")},
         {notInstalled + "The archive does not hold GDQ2605/TARATSUP.DBF."}},
        {"a changed byte", {200, flipped}, {notInstalled + "The member file is damaged (its checksum"}},
        {"a size far beyond any member file",
         {200, ClaimingSize(archive, 0xF0000000u)},
         {notInstalled + "The member file claims 4026531840 bytes"}},
    };
    for (const Case& c : cases) {
        server.Serve(ArchivePath, c.answer);
        alerts.AnswerEach([](const std::string&) { return 0; });
        size_t before = alerts.Texts().size();
        EXPECT_FALSE(USCFGDDownload(Root, folder.Path().c_str())) << c.what;
        std::vector<std::string> texts(alerts.Texts().begin() + static_cast<long>(before),
                                       alerts.Texts().end());
        ASSERT_EQ(texts.size(), c.texts.size()) << c.what << ": " << (texts.empty() ? "" : texts[0]);
        for (size_t n = 0; n < texts.size(); ++n)
            EXPECT_EQ(texts[n].rfind(c.texts[n], 0), 0u) << c.what << ": " << texts[n];
        ExpectOldFilesKept(c.what);
    }
}

// A download without end onto a full disk stops at the first write that fails, instead
// of reading on to the size limit, and names the cause.
TEST_F(SupplementDownloadTest, AFullDiskStopsTheDownloadAtTheFirstFailedWrite) {
    server.Serve(ArchivePath, LoopbackServer::Answer{200, Archive(newFile), LoopbackServer::Manner::Endless});
    alerts.ExpectAlert();
    {
        FailingSaveStep full(SaveStep::Write, std::string("/") + Root + ".zip", ENOSPC);
        EXPECT_FALSE(USCFGDDownload(Root, folder.Path().c_str()));
        EXPECT_EQ(full.Failures(), 1);
    }
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{"Golden Database GDQ2605 was not installed:\n"
                                                       "The archive could not be saved: cannot write: "
                                                       "No space left on device"});
    EXPECT_LT(server.EndlessBytesSent(), 32LL << 20) << "the page was read on after the disk was full";
    ExpectOldFilesKept("full disk");
}

// Past the process's file-size limit a write fails instead of ending the program: the
// download stops with the message of the stage whose file met the limit, the archive
// being saved or the member file unpacked, leaves no temporary file, and the next
// download succeeds.
TEST_F(SupplementDownloadTest, AFileSizeLimitFailsTheDownloadAndTheProgramGoesOn) {
    // A compressed archive, larger than an unpublished month's page but half its member.
    const std::string member = SupplementBytes(Members("NEW", 3000));
    const std::string archive = ZipBytes({{std::string(Root) + "/TARATSUP.DBF", member}});
    ASSERT_GT(archive.size(), static_cast<size_t>(NotYetPublishedLength));
    ASSERT_LT(archive.size() * 2, member.size());
    server.Serve(ArchivePath, archive);
    const std::string tooLarge = std::string("cannot write: ") + std::strerror(EFBIG);
    const struct {
        const char* what;
        rlim_t limit;
        std::string why;
    } cases[] = {
        {"the archive", archive.size() / 2, "The archive could not be saved: " + tooLarge},
        {"the member file", archive.size() + (member.size() - archive.size()) / 2,
         "The member file could not be saved: " + tooLarge},
    };
    for (const auto& c : cases) {
        alerts.ExpectAlert();
        LOGICAL installed = TRUE;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.Set()) << "a write past the limit would end the program";
            installed = USCFGDDownload(Root, folder.Path().c_str());
        }
        EXPECT_FALSE(installed) << c.what;
        EXPECT_EQ(alerts.Last(), "Golden Database GDQ2605 was not installed:\n" + c.why) << c.what;
        ExpectOldFilesKept(c.what);
    }
    ASSERT_TRUE(USCFGDDownload(Root, folder.Path().c_str())) << alerts.Last();
    EXPECT_EQ(Read(SupplementFileName), member);
}

TEST_F(SupplementDownloadTest, ASilentServerIsGivenUpAndCancelEndsTheDownload) {
    server.Serve(ArchivePath, LoopbackServer::Answer{200, "", LoopbackServer::Manner::Silent});
    EInternet::SetWaitLimit(300);
    alerts.AnswerEach([](const std::string&) { return 0; });
    EXPECT_FALSE(USCFGDDownload(Root, folder.Path().c_str()));
    ASSERT_EQ(alerts.Texts().size(), 2u);
    EXPECT_EQ(alerts.Texts()[1], "Golden Database GDQ2605 Not Yet Available");
    ExpectOldFilesKept("silent");

    EInternet::SetWaitLimit(WebWaitLimit);
    EXPECT_EQ(CancelledAt(1), 1506);
    EXPECT_EQ(alerts.Texts().size(), 2u);
    ExpectOldFilesKept("cancelled");
}

// The download shows its unpacking and the set-up that follows it, and looks at Cancel in
// each; Cancel while the member file is unpacked keeps the old files.
TEST_F(SupplementDownloadTest, TheUnpackingShowsItselfAndTakesCancel) {
    server.Serve(ArchivePath, Archive(newFile));
    std::vector<std::string> looks;
    {
        ScriptedProgress progress;
        ASSERT_TRUE(USCFGDDownload(Root, folder.Path().c_str()));
        EXPECT_EQ(progress.opened, std::vector<std::string>({"Downloading Golden Database File"}));
        EXPECT_EQ(progress.messages,
                  std::vector<std::string>({"Downloading Zip File", "Unzipping File", "Reading File",
                                            "Rebuilding Indexes--Be Patient", "Writing Indexes"}));
        looks = progress.looks;
    }
    auto unpacking = std::find(looks.begin(), looks.end(), "Unzipping File");
    ASSERT_NE(unpacking, looks.end()) << "Cancel is looked at while the member file is unpacked";
    folder.Write(SupplementFileName, oldFile);
    folder.Write(SupplementIndexName, OldIndex);
    EXPECT_EQ(CancelledAt(static_cast<int>(unpacking - looks.begin()) + 1), 1506);
    ExpectOldFilesKept("cancelled while unpacking");
}

TEST_F(SupplementDownloadTest, WithoutTheAddressOrTheFolderNothingIsRead) {
    alerts.AnswerEach([](const std::string&) { return 0; });
    EXPECT_FALSE(USCFGDDownload(Root, ""));
    EXPECT_EQ(alerts.Last(), SetFolderFirstText);
    SupplementsLocation[0] = 0;
    EXPECT_FALSE(USCFGDDownload(Root, folder.Path().c_str()));
    EXPECT_EQ(alerts.Last(), NoSupplementsWebText);
    EXPECT_TRUE(server.Requests().empty());
    ExpectOldFilesKept("no address");
}

} // namespace
