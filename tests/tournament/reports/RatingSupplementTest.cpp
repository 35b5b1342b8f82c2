// The dBase rating supplement over small member files made here: hostile headers refused,
// the index used, rebuilt or kept in memory, a rebuild cancelled at any step, look-up by
// ID, the ratings a member fills in, the refresh of a player and the proximity search
// with its many hits and its Cancel.
#include "tournament/reports/SupplementFiles.h"
#include "base/Clock.h"
#include "base/Services.h"
#include "documents/EList.h"
#include "model/Settings.h"
#include "reports/DBFSupplement.h"

#include "framework/interchange/OutsideTools.h"
#include "shell/Progress.h"
#include "support/ChildRun.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedProgress.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::vector<MEMBERROW> SupplementMembers = {
    {"12345678", "SMITH, JOHN", "20991231", "NY", "1500"},
    {"10000001", "ADAMS, MARY", "20270131", "CA", "2100"},
    {"30000003", "JONES, PETER", "20150630", "TX", "   0"},
    {"20000002", "SMITHSON, ANN", "20280101", "NY", "1800"},
    {"1234567 ", "SHORT, ID", "20280101", "NY", "1700"},
};

// n members, every fifth with an ID that fails the check.
std::vector<MEMBERROW> NumberedSupplementMembers(int n) {
    std::vector<MEMBERROW> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({i % 5 == 4 ? "X" + std::to_string(i) : std::to_string(20000000 - i * 3),
                        "MEMBER, NUMBER " + std::to_string(i)});
    return rows;
}

// The bytes of memory this process holds, from the resident pages /proc/self/statm counts.
long long SupplementTestResidentBytes() {
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%*u %llu", &pages) != 1) pages = 0;
    if (statm) std::fclose(statm);
    return static_cast<long long>(pages) * sysconf(_SC_PAGESIZE);
}

// The tests' progress dialog, noting the memory the process holds when it opens and at
// each look at Cancel.
class ResidentAtSupplementLooks : public ScriptedProgress {
  public:
    void Open(const char* title) override {
        atOpening = SupplementTestResidentBytes();
        ScriptedProgress::Open(title);
    }
    LOGICAL CancelPressed() override {
        atLooks.push_back(SupplementTestResidentBytes());
        return ScriptedProgress::CancelPressed();
    }

    long long atOpening = 0;
    std::vector<long long> atLooks;
};

class RatingSupplementTest : public testing::Test {
  protected:
    RatingSupplementTest() {
        settings[SettingMemberIDsUnchecked] = FALSE;
        SetClock(June2026);
    }
    ~RatingSupplementTest() override {
        settings[SettingMemberIDsUnchecked] = FALSE;
        SetClock(nullptr);
    }

    void WriteMembers(const std::vector<MEMBERROW>& rows) {
        folder.Write(SupplementFileName, SupplementBytes(rows));
    }
    std::string Index() const { return TempFolder::Read(folder.File(SupplementIndexName)); }
    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        DIR* dir = opendir(folder.Path().c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr)
            if (entry->d_name[0] != '.') names.insert(entry->d_name);
        if (dir) closedir(dir);
        return names;
    }
    // Runs the step with Cancel pressed at the progress dialog's n-th look; answers the
    // error it raised (0 none).
    template <class Step> static int CancelledAt(int n, Step step) {
        ScriptedProgress progress;
        progress.cancelAt = n;
        int raised = 0;
        try {
            step();
        } catch (int code) {
            raised = code;
        }
        ProgressClearWorking();
        return raised;
    }

    static std::string IndexOf(const std::vector<std::pair<int32_t, int32_t>>& entries) {
        std::string bytes;
        for (auto [byID, byName] : entries)
            for (int32_t v : {byID, byName})
                for (int i = 0; i < 4; ++i)
                    bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        return bytes;
    }

    TempFolder folder;
    ScriptedAlerts alerts;
};

TEST_F(RatingSupplementTest, OutsideReaderReadsTheMemberFileOfTheTests) {
    WriteMembers(SupplementMembers);
    std::string printed;
    EXPECT_EQ(
        RunCommand(Python() +
                       " -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
                       "print(len(t), [f.name for f in t.fields][:3]); "
                       "r=list(t)[1]; print(r['MEM_ID'], r['MEM_NAME'], r['EXPIRED'], r['R_LPB_RAT'])\" " +
                       Quoted(folder.File(SupplementFileName)),
                   &printed),
        0);
    EXPECT_EQ(printed, "5 ['MEM_ID', 'MEM_NAME', 'EXPIRED']\n10000001 ADAMS, MARY 2027-01-31 2100\n");
}

// Sizes in the header that do not fit the file, and a header length or field layout that
// would read every record misaligned, are refused before anything is read.
TEST_F(RatingSupplementTest, HeaderThatDoesNotFitTheFileIsRefused) {
    struct Case {
        const char* what;
        long offset;
        unsigned long value;
        int width;
    };
    const Case cases[] = {{"count beyond the file", 4, 6, 4},
                          {"count near 2^32", 4, 0xFFFFFFFFul, 4},
                          {"header length beyond the file", 8, 0xFFFF, 2},
                          {"header length below the header", 8, 4, 2},
                          {"record length 57", 10, 57, 2},
                          {"header length one past the field descriptors", 8, 418, 2},
                          {"header length one short of the field descriptors", 8, 416, 2},
                          {"a field wider than the record length holds", 32 + 32 + 16, 18, 1}};
    for (const Case& c : cases) {
        std::string bytes = SupplementBytes(SupplementMembers);
        PatchHeader(bytes, c.offset, c.value, c.width);
        folder.Write(SupplementFileName, bytes);
        DBFSupplement supplement(folder.Path().c_str());
        alerts.ExpectAlert();
        EXPECT_FALSE(supplement.Setup(TRUE)) << c.what;
        EXPECT_EQ(alerts.Last(), SupplementDamagedText) << c.what;
        EXPECT_EQ(supplement.IDOrder(), nullptr) << c.what;
        EXPECT_FALSE(supplement.Setup(FALSE)) << c.what; // silent
    }
    folder.Write(SupplementFileName, SupplementBytes(SupplementMembers).substr(0, 20));
    DBFSupplement cut(folder.Path().c_str());
    alerts.ExpectAlert();
    EXPECT_FALSE(cut.Setup(TRUE));
    EXPECT_EQ(alerts.Pending(), 0u);
}

TEST_F(RatingSupplementTest, MissingFileIsAnnouncedOnlyWhenAsked) {
    DBFSupplement supplement(folder.Path().c_str());
    EXPECT_FALSE(supplement.Setup(FALSE));
    alerts.ExpectAlert();
    EXPECT_FALSE(supplement.Setup(TRUE));
    EXPECT_EQ(alerts.Last(), SupplementMissingText);
}

// A file cut short after set-up: the look-up fails instead of reading stale bytes.
TEST_F(RatingSupplementTest, RecordsCutAfterSetupAreNotFound) {
    WriteMembers(SupplementMembers);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    std::string bytes = SupplementBytes(SupplementMembers);
    ASSERT_EQ(truncate(folder.File(SupplementFileName).c_str(), static_cast<off_t>(bytes.size() - 123)), 0);
    PLAYERBASEINFO found;
    EXPECT_TRUE(supplement.FindID("10000001", &found, RegularRatings));
    EXPECT_FALSE(supplement.FindID("30000003", &found, RegularRatings)); // the last record is cut
}

TEST_F(RatingSupplementTest, BuiltIndexHoldsBothOrdersWithFailedRecordsLast) {
    WriteMembers(SupplementMembers);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    // "1234567 " fails the digit check: four live records.
    EXPECT_EQ(supplement.LiveRecords(), 4);
    EXPECT_EQ(Index(), IndexOf({{1, 1}, {0, 2}, {3, 0}, {2, 3}, {-1, -1}}));
    EXPECT_EQ(supplement.NameOrder()->Count(), 4);
}

// Whether an index is used as it stands (its bytes stay) or built again (they become the
// right ones).
TEST_F(RatingSupplementTest, IndexIsUsedWhenItFitsAndRebuiltOtherwise) {
    const std::string right = IndexOf({{1, 1}, {0, 2}, {3, 0}, {2, 3}, {-1, -1}});
    const std::string stale = IndexOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, -1}});
    struct Case {
        const char* what;
        std::string index;
        bool used;
    };
    const Case cases[] = {
        {"8N", right, true},
        {"8N + 7", right + "1234567", true},
        {"8N of another file", stale, false},
        {"two entries swapped", IndexOf({{0, 2}, {1, 1}, {3, 0}, {2, 3}, {-1, -1}}), false},
        {"a record twice, another not at all", IndexOf({{1, 1}, {1, 2}, {3, 0}, {2, 3}, {-1, -1}}), false},
        {"a live record left out", IndexOf({{1, 1}, {0, 2}, {2, 3}, {-1, -1}, {-1, -1}}), false},
        {"a failed record listed", IndexOf({{1, 1}, {0, 2}, {3, 0}, {2, 3}, {4, 4}}), false},
        {"8N - 1", right.substr(0, right.size() - 1), false},
        {"8N + 8", right + IndexOf({{-1, -1}}), false},
        {"an ID entry of the record count", IndexOf({{1, 1}, {0, 2}, {5, 0}, {2, 3}, {-1, -1}}), false},
        {"a name entry of the record count", IndexOf({{1, 1}, {0, 2}, {3, 5}, {2, 3}, {-1, -1}}), false},
        {"an entry of 10^9", IndexOf({{1, 1}, {0, 2}, {1000000000, 0}, {2, 3}, {-1, -1}}), false},
        {"a negative entry", IndexOf({{1, 1}, {0, 2}, {-7, 0}, {2, 3}, {-1, -1}}), false},
        {"a live entry after -1", IndexOf({{1, 1}, {-1, -1}, {0, 2}, {2, 3}, {3, 0}}), false},
        {"-1 in one column only", IndexOf({{1, 1}, {0, 2}, {3, 0}, {2, -1}, {-1, -1}}), false},
    };
    WriteMembers(SupplementMembers);
    for (const Case& c : cases) {
        folder.Write(SupplementIndexName, c.index);
        DBFSupplement supplement(folder.Path().c_str());
        ASSERT_TRUE(supplement.Setup(FALSE)) << c.what;
        EXPECT_EQ(Index(), c.used ? c.index : right) << c.what;
        EXPECT_EQ(supplement.IDOrder()->Count(), 4) << c.what;
    }
}

// A file may hold more records than its header counts: the one at the count is never
// read, even when the index names it. The index is built again for the records counted,
// and the member past them is not found.
TEST_F(RatingSupplementTest, ARecordAtTheCountIsNeverRead) {
    std::string bytes = SupplementBytes(std::vector<MEMBERROW>{
        {"10000001", "ADAMS, MARY"}, {"20000002", "BAKER, BO"}, {"30000003", "COLE, CY"}});
    PatchHeader(bytes, 4, 2, 4); // two records counted of the three
    folder.Write(SupplementFileName, bytes);
    folder.Write(SupplementIndexName, IndexOf({{0, 0}, {2, 1}}));
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    EXPECT_EQ(Index(), IndexOf({{0, 0}, {1, 1}}));
    PLAYERBASEINFO found;
    EXPECT_TRUE(supplement.FindID("20000002", &found, RegularRatings));
    EXPECT_FALSE(supplement.FindID("30000003", &found, RegularRatings));
    RATESUPPSTRUCT record;
    EXPECT_EQ(supplement.ReadRecord(&record, 1), 1);
    EXPECT_EQ(supplement.ReadRecord(&record, 2), 0);
}

// A rebuild called as the pick list, Look Up and the player dialog call it, with no
// progress display of their own, shows each of its stages and looks at Cancel in each.
// Cancel at any look leaves the index file as it was, no temporary file and no list half
// built in memory: the next set-up builds the whole index again.
TEST_F(RatingSupplementTest, CancelDuringARebuildLeavesNoHalfBuiltIndex) {
    WriteMembers(NumberedSupplementMembers(2500));
    const std::string stale = "an index of another file";
    std::string whole;
    int looks = 0;
    auto setUp = [](DBFSupplement& supplement) { return supplement.Setup(FALSE); };
    {
        ScriptedProgress progress;
        DBFSupplement supplement(folder.Path().c_str());
        ASSERT_TRUE(setUp(supplement));
        whole = Index();
        looks = progress.asked;
        const std::vector<std::string> stages = {"Reading File", "Rebuilding Indexes--Be Patient",
                                                 "Writing Indexes"};
        EXPECT_EQ(progress.messages, stages);
        for (const std::string& stage : stages)
            EXPECT_GT(std::count(progress.looks.begin(), progress.looks.end(), stage), 0) << stage;
    }
    ASSERT_EQ(whole.size(), 2500u * 8);
    ASSERT_GT(looks, 4) << "the rebuild's reading and writing both serve Cancel";
    for (int n = 1; n <= looks; ++n) {
        folder.Write(SupplementIndexName, stale);
        DBFSupplement supplement(folder.Path().c_str());
        EXPECT_EQ(CancelledAt(n, [&] { setUp(supplement); }), 1506) << n;
        EXPECT_EQ(Index(), stale) << n;
        EXPECT_EQ(FolderFiles(), (std::set<std::string>{SupplementFileName, SupplementIndexName})) << n;
        EXPECT_TRUE(supplement.IDOrder() == nullptr || supplement.IDOrder()->Count() == 0) << n;
        ASSERT_TRUE(supplement.Setup(FALSE)) << n;
        EXPECT_TRUE(Index() == whole) << n;
        EXPECT_EQ(supplement.IDOrder()->Count(), 2000) << n;
    }
}

// A set-up over an index that fits the file shows the stage that reads it, and looks at
// Cancel while the entries are read and while each of the two orders is checked. Cancel at
// any look leaves the index file as it was and the supplement without lists; the next
// set-up uses the index as it stands.
TEST_F(RatingSupplementTest, CancelWhileReadingAnIndexLeavesItAsItWas) {
    WriteMembers(NumberedSupplementMembers(2500));
    std::string whole;
    {
        DBFSupplement supplement(folder.Path().c_str());
        ASSERT_TRUE(supplement.Setup(FALSE));
        whole = Index();
    }
    ASSERT_EQ(whole.size(), 2500u * 8);
    int looks = 0;
    {
        ScriptedProgress progress;
        DBFSupplement supplement(folder.Path().c_str());
        ASSERT_TRUE(supplement.Setup(FALSE));
        EXPECT_EQ(progress.messages, (std::vector<std::string>{"Reading File", "Reading Indexes"}));
        // Three batches of entries read, two of entries checked in each order.
        EXPECT_GT(std::count(progress.looks.begin(), progress.looks.end(), "Reading Indexes"), 6);
        looks = progress.asked;
    }
    for (int n = 1; n <= looks; ++n) {
        DBFSupplement supplement(folder.Path().c_str());
        EXPECT_EQ(CancelledAt(n, [&] { supplement.Setup(FALSE); }), 1506) << n;
        EXPECT_TRUE(Index() == whole) << n;
        EXPECT_EQ(FolderFiles(), (std::set<std::string>{SupplementFileName, SupplementIndexName})) << n;
        EXPECT_TRUE(supplement.IDOrder() == nullptr || supplement.IDOrder()->Count() == 0) << n;
        ScriptedProgress progress;
        ASSERT_TRUE(supplement.Setup(FALSE)) << n;
        EXPECT_EQ(progress.messages.back(), "Reading Indexes") << n << ": the index is used, not built again";
        EXPECT_EQ(supplement.IDOrder()->Count(), 2000) << n;
    }
}

// The keys a set-up reads take megabytes at hundreds of thousands of members. The window
// shows its stage and Cancel is looked at before they take that memory, and it is filled
// as the records are read, between looks, not all at once before the first.
TEST_F(RatingSupplementTest, CancelIsServedBeforeTheKeysOfTheMembersTakeTheirMemory) {
    constexpr long members = 300000;
    folder.Write(SupplementFileName, SupplementBytes(std::vector<RATESUPPSTRUCT>(
                                         members, MemberRecord({"10000001", "ADAMS, MARY"}))));
    ResidentAtSupplementLooks progress;
    progress.cancelAt = 2;
    DBFSupplement supplement(folder.Path().c_str());
    int raised = 0;
    try {
        supplement.Setup(FALSE);
    } catch (int code) {
        raised = code;
    }
    ProgressClearWorking();
    ASSERT_EQ(raised, 1506);
    EXPECT_EQ(progress.looks, (std::vector<std::string>{"Reading File", "Reading File"}));
    // A key holds at least a member's ID and name.
    const long long keyBytes = members * static_cast<long long>(sizeof(RATESUPPSTRUCT::memberId) +
                                                                sizeof(RATESUPPSTRUCT::memberName));
    ASSERT_EQ(progress.atLooks.size(), 2u);
    for (size_t look = 0; look < progress.atLooks.size(); ++look)
        EXPECT_LT(progress.atLooks[look] - progress.atOpening, keyBytes / 4) << "look " << look + 1;
    EXPECT_TRUE(supplement.IDOrder() == nullptr || supplement.IDOrder()->Count() == 0);
}

// An index that cannot be written is no reason to refuse the supplement: the lists built
// serve the run from memory, in silence. In a folder the director may not write (tried as
// an ordinary user: a superuser writes anywhere), and with a folder or a pipe where the
// index would go. Each set-up runs in a child process, so that one that waits on the
// pipe fails instead of hanging.
TEST_F(RatingSupplementTest, AnIndexThatCannotBeWrittenIsKeptInMemory) {
    WriteMembers(SupplementMembers);
    chmod(folder.Path().c_str(), 0755);
    auto setUp = [this] {
        ScriptedAlerts seen;
        seen.AnswerEach([](const std::string&) { return 0; });
        DBFSupplement supplement(folder.Path().c_str());
        PLAYERBASEINFO found;
        std::string answer = supplement.Setup(TRUE) ? "set up" : "refused";
        answer += supplement.FindID("20000002", &found, RegularRatings) ? ", SMITHSON found"
                                                                        : ", SMITHSON not found";
        answer += supplement.Setup(TRUE) ? ", set up again" : ", refused again";
        for (const std::string& text : seen.Texts())
            answer += "; " + text;
        return answer;
    };
    const std::string expected = "set up, SMITHSON found, set up again";
    std::string asDirector = RunInChild(setUp, true);
    if (asDirector != ChildNoOrdinaryUser) {
        EXPECT_EQ(asDirector, expected) << "a folder the director may not write";
    }
    EXPECT_EQ(TempFolder::Read(folder.File(SupplementIndexName)), "");
    ASSERT_EQ(mkdir(folder.File(SupplementIndexName).c_str(), 0700), 0);
    EXPECT_EQ(RunInChild(setUp), expected) << "a folder in the index's place";
    ASSERT_EQ(rmdir(folder.File(SupplementIndexName).c_str()), 0);
    ASSERT_EQ(mkfifo(folder.File(SupplementIndexName).c_str(), 0644), 0);
    EXPECT_EQ(RunInChild(setUp), expected) << "a pipe in the index's place";
}

// A member file that is there but cannot be read says why, never that it is missing. Each
// set-up runs in a child process: the unreadable file as an ordinary user, the pipe so
// that an open that waits fails instead of hanging.
TEST_F(RatingSupplementTest, AMemberFileThatCannotBeReadSaysWhy) {
    const std::string path = folder.File(SupplementFileName);
    chmod(folder.Path().c_str(), 0755);
    struct Row {
        const char* what;
        std::function<void()> make;
        std::string message;
        bool asOrdinaryUser = false;
    } rows[] = {
        {"without read permission",
         [&] {
             WriteMembers(SupplementMembers);
             chmod(path.c_str(), 0600);
         },
         "You do not have permission to read \"" + path + "\"", true},
        {"a pipe", [&] { mkfifo(path.c_str(), 0644); },
         "\"" + path + "\" is not a regular file (a pipe or a device) and is not read"},
        {"a folder", [&] { mkdir(path.c_str(), 0755); }, "\"" + path + "\" is a folder, not a file"},
    };
    for (const Row& row : rows) {
        std::filesystem::remove_all(path);
        row.make();
        std::string answer = RunInChild(
            [this] {
                ScriptedAlerts seen;
                seen.AnswerEach([](const std::string&) { return 0; });
                DBFSupplement supplement(folder.Path().c_str());
                std::string setUp = supplement.Setup(TRUE) ? "set up" : "refused";
                return setUp + ": " + seen.Last();
            },
            row.asOrdinaryUser);
        if (answer == ChildNoOrdinaryUser) continue; // root alone, in a user namespace
        EXPECT_EQ(answer, "refused: " + row.message) << row.what;
    }
}

TEST_F(RatingSupplementTest, RecordCheckTakesDigitsAndRatingCharacters) {
    struct Case {
        const char* id;
        const char* regular;
        const char* quick;
        LOGICAL unchecked;
        LOGICAL passes;
    };
    const Case cases[] = {
        {"12345678", "1500", "    ", FALSE, TRUE}, {"1234567A", "1500", "", FALSE, FALSE},
        {"1234567 ", "1500", "", FALSE, FALSE},    {"1234567A", "1500", "", TRUE, TRUE},
        {"12345678", " 15/", "1*00", FALSE, TRUE}, {"12345678", "15A0", "", FALSE, FALSE},
        {"12345678", "1500", "P100", TRUE, FALSE},
    };
    for (const Case& c : cases) {
        settings[SettingMemberIDsUnchecked] = c.unchecked;
        MEMBERROW row{c.id, "X"};
        row.regular = c.regular;
        row.quick = c.quick;
        RATESUPPSTRUCT record = MemberRecord(row);
        EXPECT_EQ(DBFSupplement::CheckID(&record), c.passes) << c.id << " " << c.regular << " " << c.quick;
    }
}

TEST_F(RatingSupplementTest, LookUpByIDMatchesAllEightCharacters) {
    settings[SettingMemberIDsUnchecked] = TRUE; // "1234567 " is a live record
    WriteMembers(SupplementMembers);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    PLAYERBASEINFO found;
    EXPECT_FALSE(supplement.FindID("1234567", &found, RegularRatings));
    EXPECT_FALSE(supplement.FindID("99999999", &found, RegularRatings)); // above every ID
    EXPECT_FALSE(supplement.FindID("", &found, RegularRatings));
    ASSERT_TRUE(supplement.FindID("12345678", &found, RegularRatings));
    EXPECT_STREQ(found.name, "SMITH, JOHN");
    EXPECT_STREQ(found.expiry, "9999");
    ASSERT_TRUE(supplement.FindID("30000003", &found, RegularRatings));
    EXPECT_STREQ(found.expiry, "0615");
    EXPECT_EQ(RatingCodeOut(found.mainRating), Unrated);
    EXPECT_EQ(RatingCodeOut(found.localRating), Unrated);
    EXPECT_EQ(supplement.SearchID(*supplement.IDOrder(), "99999999"), supplement.IDOrder()->Count() - 1);
}

// The main rating and deviation a member gives, by the dialog's four switches.
TEST_F(RatingSupplementTest, RatingChoiceFollowsTheSwitches) {
    struct Case {
        const char* what;
        RATINGCHOICE choice;
        const char* regular;
        char type;
        const char* quickRating;
        const char* count;
        short main, deviation;
    };
    const Case cases[] = {
        {"regular", {FALSE, TRUE, FALSE, FALSE}, "1900", 'R', "1500", "", 1900, 1},
        {"U, regular if no quick", {TRUE, TRUE, FALSE, FALSE}, "1500", 'U', "", "", 1500, Unrated},
        {"U, switch off", {TRUE, FALSE, FALSE, FALSE}, "1500", 'U', "", "", Unrated, Unrated},
        {"P with bigger", {TRUE, TRUE, FALSE, TRUE}, "1900", 'P', "1500", " 4", 1700, 173},
        {"P without bigger", {TRUE, TRUE, FALSE, FALSE}, "1900", 'P', "1500", " 4", 1500, 173},
        {"P, no games", {TRUE, TRUE, FALSE, FALSE}, "1900", 'P', "1500", "  ", 1500, Unrated},
        {"P, regular if provisional", {TRUE, FALSE, TRUE, FALSE}, "1900", 'P', "1500", " 9", 1900, 115},
        {"bigger within 200", {TRUE, TRUE, FALSE, TRUE}, "1650", 'R', "1500", "", 1500, 1},
    };
    for (const Case& c : cases) {
        MEMBERROW row{"12345678", "SMITH, JOHN"};
        row.regular = c.regular;
        row.regularType = c.choice.quick ? 'R' : c.type;
        row.quick = c.quickRating;
        row.quickType = c.choice.quick ? c.type : ' ';
        row.quickCount = c.count;
        PLAYERBASEINFO out;
        FillMemberRatings(&out, MemberRecord(row), c.choice);
        EXPECT_EQ(RatingCodeOut(out.mainRating), c.main) << c.what;
        if (c.deviation == 1) continue; // the precision curve's, checked below
        EXPECT_EQ(RatingCodeOut(out.deviation), c.deviation) << c.what;
    }
}

class PullInfoTest : public RatingSupplementTest {
  protected:
    PullInfoTest() {
        WriteMembers(SupplementMembers);
        EXPECT_TRUE(supplement.Setup(FALSE));
        std::memset(&player, 0, sizeof player);
        RatingCodeIn(Unrated, player.localRating);
        RatingCodeIn(Unrated, player.deviation);
    }
    DBFSupplement supplement{folder.Path().c_str()};
    PLAYERBASEINFO player;
};

TEST_F(PullInfoTest, FoundMemberRefreshesRatingExpiryAndState) {
    player.SetName("Adams, Mary");
    player.SetID("10000001");
    player.SetState("NJ");
    std::strcpy(player.expiry, "0128"); // later than the member's 0127: kept
    ASSERT_TRUE(supplement.PullInfo(&player, RegularRatings));
    EXPECT_EQ(RatingCodeOut(player.mainRating), 2100);
    EXPECT_NE(RatingCodeOut(player.deviation), Unrated);
    EXPECT_STREQ(player.expiry, "0128");
    char state[4];
    player.GetState(state);
    EXPECT_STREQ(state, "CA");
    player.SetID("1234567");
    EXPECT_FALSE(supplement.PullInfo(&player, RegularRatings));
}

TEST_F(PullInfoTest, NameMismatchAnsweredNoChangesNothing) {
    player.SetName("Brown, Al");
    player.SetID("10000001");
    PLAYERBASEINFO before = player;
    alerts.Answer(FALSE);
    EXPECT_FALSE(supplement.PullInfo(&player, RegularRatings));
    EXPECT_EQ(alerts.Last(), "Possible Error with ID 10000001\nYour name Brown, Al doesn't match USCF name "
                             "ADAMS, MARY\nShould I update?");
    EXPECT_EQ(std::memcmp(&before, &player, sizeof player), 0);
}

// The name check compares the first two letters, case aside: the same initial with
// another second letter is asked about as surely as another initial.
TEST_F(PullInfoTest, NamesThatDifferInTheirFirstTwoLettersAreAskedAbout) {
    const struct {
        const char* name;
        bool asked;
    } cases[] = {
        {"Adams, Mary", false}, {"adams, m", false}, {"Ad", false}, {"Avery, Al", true}, {"Brown, Al", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.SetName(c.name);
        player.SetID("10000001");
        RatingCodeIn(Unrated, player.mainRating);
        ScriptedAlerts asked;
        if (c.asked) asked.Answer(FALSE);
        EXPECT_EQ(supplement.PullInfo(&player, RegularRatings) != 0, !c.asked);
        EXPECT_EQ(asked.Texts().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(RatingCodeOut(player.mainRating), c.asked ? Unrated : 2100);
    }
}

TEST_F(PullInfoTest, ForeignStateKeepsAStateAlreadyThere) {
    std::vector<MEMBERROW> rows = {{"40000004", "ABEL, KAI", "20991231", "FR", "1600"}};
    WriteMembers(rows);
    DBFSupplement foreign(folder.Path().c_str());
    ASSERT_TRUE(foreign.Setup(FALSE));
    char state[4];
    for (auto [mine, kept] : {std::pair{"NY", "NY"}, std::pair{"", "FR"}}) {
        player.SetName("Abel, Kai");
        player.SetID("40000004");
        player.SetState(mine);
        ASSERT_TRUE(foreign.PullInfo(&player, RegularRatings));
        player.GetState(state);
        EXPECT_STREQ(state, kept) << mine;
    }
}

// Proximity: names scored against the members, the state weighing, lapsed members.
TEST_F(RatingSupplementTest, CloseMatchNeedsExactlyOneMemberAboveThreshold) {
    std::vector<MEMBERROW> rows = {{"10000001", "SMITH, JOHN", "20991231", "NY"},
                                   {"10000002", "SMITH, JOHN", "20991231", "NY"},
                                   {"10000003", "BAKER, ROSE", "20991231", "NY"},
                                   {"10000004", "MILLER, TOM", "20201231", "OH"}};
    WriteMembers(rows);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    PLAYERBASEINFO found;
    EXPECT_FALSE(supplement.FindCloseMatch("Smith, John", "NY", &found)); // two score 1
    ASSERT_TRUE(supplement.FindCloseMatch("Baker, Rose", "NY", &found));
    EXPECT_STREQ(found.memberId, "10000003");
    EXPECT_TRUE(supplement.FindCloseMatch("Baker, Rose", nullptr, &found));
    EXPECT_FALSE(supplement.FindCloseMatch("Baker, Rose", "", &found));   // x 0.8
    EXPECT_FALSE(supplement.FindCloseMatch("Baker, Rose", "CA", &found)); // x 0.2
    // A lapsed member is found only below 0.8.
    EXPECT_FALSE(supplement.FindCloseMatch("Miller, Tom", "OH", &found));
    supplement.BuildProximity("Miller, Tom", "OH", 0.6);
    ASSERT_EQ(supplement.ProximityList()->Count(), 1);
    EXPECT_EQ(supplement.ProximityList()->GetItemInfo(0), 3);
    supplement.BuildProximity("Smith, Johan", nullptr, 0.6);
    ASSERT_EQ(supplement.ProximityList()->Count(), 2);
}

// Thousands of close names are all listed, best first; a search cancelled part way
// lists none.
TEST_F(RatingSupplementTest, CloseNamesListsEveryHitBestFirstAndCancelListsNone) {
    std::vector<MEMBERROW> rows;
    for (int n = 0; n < 6000; ++n)
        rows.push_back({std::to_string(10000000 + n), n % 3 == 0   ? "KOWALSKI, ANNA"
                                                      : n % 3 == 1 ? "KOWALSKA, ANNA"
                                                                   : "ZYX" + std::to_string(n) + ", Q"});
    WriteMembers(rows);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    supplement.BuildProximity("KOWALSKI, ANNA", nullptr, 0.6);
    const EList& hits = *supplement.ProximityList();
    ASSERT_EQ(hits.Count(), 4000);
    std::set<long> listed;
    for (long i = 0; i < hits.Count(); ++i) {
        long record = hits.GetItemInfo(i);
        listed.insert(record);
        EXPECT_EQ(record % 3, i < 2000 ? 0 : 1) << "the exact name first, row " << i;
    }
    EXPECT_EQ(listed.size(), 4000u);
    EXPECT_EQ(hits.Selected(), 0);

    EXPECT_EQ(CancelledAt(3, [&] { supplement.BuildProximity("KOWALSKI, ANNA", nullptr, 0.6); }), 1506);
    EXPECT_EQ(supplement.ProximityList()->Count(), 0);
    supplement.BuildProximity("KOWALSKA, ANNA", nullptr, 0.6);
    ASSERT_EQ(supplement.ProximityList()->Count(), 4000);
    EXPECT_EQ(supplement.ProximityList()->GetItemInfo(0) % 3, 1);
}

TEST_F(RatingSupplementTest, IDScanMergesTheOneCloseMember) {
    WriteMembers(SupplementMembers);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    PLAYERBASEINFO record;
    std::memset(&record, 0, sizeof record);
    record.SetName("Adams, Mary");
    record.SetState("CA");
    RatingCodeIn(Unrated, record.deviation);
    ASSERT_TRUE(ScanRecordForID(supplement, &record));
    EXPECT_STREQ(record.memberId, "10000001");
    EXPECT_STREQ(record.expiry, "0127");
    EXPECT_EQ(RatingCodeOut(record.mainRating), 2100);
    EXPECT_FALSE(ScanRecordForID(supplement, &record)); // it has an ID now
}

// A local ID, beginning with a letter as generated IDs do, counts as missing: the scan
// replaces it; a federation ID stays.
TEST_F(RatingSupplementTest, IDScanReplacesALocalIDAndKeepsAFederationID) {
    WriteMembers(SupplementMembers);
    DBFSupplement supplement(folder.Path().c_str());
    ASSERT_TRUE(supplement.Setup(FALSE));
    struct CASE {
        const char* id;
        bool scanned;
        const char* after;
    } cases[] = {{"", true, "10000001"},
                 {"A0000007", true, "10000001"},
                 {"x0000012", true, "10000001"},
                 {"12345678", false, "12345678"}};
    for (const CASE& c : cases) {
        PLAYERBASEINFO record;
        std::memset(&record, 0, sizeof record);
        record.SetName("Adams, Mary");
        record.SetState("CA");
        record.SetID(c.id);
        EXPECT_EQ(ScanRecordForID(supplement, &record) ? true : false, c.scanned) << c.id;
        EXPECT_STREQ(record.memberId, c.after) << c.id;
    }
}

} // namespace
