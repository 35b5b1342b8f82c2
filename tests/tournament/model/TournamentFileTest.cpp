// The tournament file: byte-identical round trips checked by an outside decoder,
// templates, a table of malformed and cut files, folders, pipes, devices and unreadable
// files refused unread, failed saves, the shared backup and section identifiers that
// stay unique across undo, save and reopen.
#include "tournament/model/TournamentFixture.h"

#include "base/ByteOrder.h"
#include "base/CheckedSave.h"
#include "model/GameResultCodes.h"
#include "base/Files.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "base/Services.h"
#include "support/TempFolder.h"
#include "model/TournamentCopies.h"
#include "model/TournamentXML.h"
#include "model/XMLExport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file starts with a tournament header of this size, followed by four blocks: sections,
// players, games and team rosters.
constexpr size_t HeaderBytes = 142;
// Four 32-bit little-endian numbers: the count at offset 0, the record size at 4, the number of
// records that follow at 8 and the growth step at 12. The tests below patch them by these offsets.
constexpr size_t BlockHeader = 16;
// The team "Rooks" of the sample, its third player record.
constexpr long SampleTeam = 2;

// Fills all four stores with a little of everything: two sections, three players, one game and one
// roster. The order of the adds fixes the numbers 0, 1 and 2 of the players, on which SampleTeam
// and the expected decoder lines rest.
void BuildSample(RecordingTournament& t) {
    TOURNEYBASEINFO h{};
    SetTextField(h.title, sizeof h.title, "Spring Open & Co");
    // The text is split because a hex escape takes in every hex digit that follows it: joined up,
    // the 3 of "3 May" would become part of \x93.
    SetTextField(h.dates, sizeof h.dates,
                 "1\xE2\x80\x93"
                 "3 May");
    for (int b = 0; b < 12; ++b)
        h.boardWeights[b] = static_cast<uint8_t>(b + 1);
    h.flags = 1;
    const int16_t breaks[5] = {1, 15, 3, 0, 0};
    std::memcpy(h.tieBreaks, breaks, sizeof breaks);
    t.SetBaseInfo(h);
    t.AddSection("Open");
    t.AddSection("Teams", SectionTeamVTeam);
    long a = t.AddPlayer("M\xC3\xBCller, J\xC3\xB6rg", 0);
    long b = t.AddPlayer("Lee, Kim", 0);
    long team = t.AddPlayer("Rooks", 1, KindTeam);
    INDIVIDUAL p;
    t.GetIndividual(a, &p);
    RatingCodeIn(1500, p.base.mainRating);
    p.colorNeed = -2;
    p.score = 2;
    long g = t.NewGameRecord();
    // The game number goes into index 0, which is round 1, before the game itself is written; the
    // record was appended just above and so already exists.
    p.games[0] = static_cast<int16_t>(g);
    t.PutIndividual(a, &p, PutsInformation | PutsGames);
    GAME game{static_cast<int16_t>(a), 1, static_cast<int16_t>(b), 1, 1, 1, 0, 1, 0, 0};
    t.PutGame(static_cast<short>(g), &game, GamePutNew);
    long m = t.NewMemoRecord();
    TEAMROSTER roster{};
    roster.next = -1;
    // Unused places must be -1, because the zeros left by the initialiser would name player 0 as a
    // member.
    for (auto& member : roster.member)
        member = -1;
    roster.member[0] = static_cast<int16_t>(b);
    t.PutTeamRoster(static_cast<short>(m), &roster);
    t.GetIndividual(team, &p);
    // For a team the link holds the number of its roster record; for a member held only by a
    // roster it holds the team's player number.
    p.teamLink = static_cast<int16_t>(m);
    t.PutIndividual(team, &p, PutsInformation);
}

// Collects what the command writes to standard output. If it cannot be started the text stays
// empty, and the callers then fail on the lines they do not find.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

// Two saves with an open between them must agree byte for byte. That alone would miss a mistake
// made alike in writing and reading, so a separate Python decoder also reads the file and its
// lines are compared.
TEST(TournamentFile, SaveOpenSaveIsByteIdenticalAndDecodesOutside) {
    TempFolder folder;
    RecordingTournament t;
    BuildSample(t);
    ASSERT_TRUE(t.SaveToPath(folder.File("a.pto").c_str(), FALSE));
    std::string first = TempFolder::Read(folder.File("a.pto"));
    EXPECT_EQ(first, t.FileImage(FALSE));
    // 142 + 4 * 16 + 2 * 128 + 3 * 128 + 16 + 128 = 990 bytes: the header, four block headers, two
    // sections, three players, one game and one roster.
    EXPECT_EQ(first.size(), HeaderBytes + 4 * BlockHeader + 2 * 128 + 3 * 128 + 16 + 128);
    // The length 6 is given because the sixth byte is the closing zero, which a plain C string
    // would drop.
    EXPECT_EQ(first.compare(100, 6, std::string("qelt1\0", 6)), 0);

    RecordingTournament again;
    ASSERT_TRUE(again.OpenFromPath(folder.File("a.pto").c_str()));
    EXPECT_EQ(again.FileName(), folder.File("a.pto"));
    // Filling the stores from a file is not a change by the user, so the mark must be clear after
    // opening.
    EXPECT_FALSE(again.HasBeenModified());
    ASSERT_TRUE(again.SaveToPath(folder.File("b.pto").c_str(), FALSE));
    EXPECT_EQ(TempFolder::Read(folder.File("b.pto")), first);
    EXPECT_EQ(again.Snapshot(), t.Snapshot());

    std::string decoded =
        RunCommand("python3 '" ZELVO_TEST_DATA "/tournament/model/fixtures/decode_pto.py' '" +
                   folder.File("a.pto") + "'");
    const char* expected[] = {
        "title=Spring Open & Co dates=1\xE2\x80\x93"
        "3 May magic=qelt1 flags=1\n",
        "weights=1,2,3,4,5,6,7,8,9,10,11,12 breaks=1,15,3,0,0\n",
        "sections count=2 size=128 following=2 step=16\n",
        " section Open [Open] id=0 rounds=0 final=0 switcher=0 position=0 style=0 type=0\n",
        " section Teams [Teams] id=1 rounds=0 final=0 switcher=0 position=1 style=0 type=2\n",
        "players count=3 size=128 following=3 step=200\n",
        " player M\xC3\xBCller, J\xC3\xB6rg rating=1500 local=-9999 dev=-9999 number=0 section=0 pairing=0 "
        "score=2 colour=-2 games=0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n",
        "games count=1 size=16 following=1 step=500\n",
        " game 0,1,1,1,1,1,0,1,0,0\n",
        "memos count=1 size=128 following=1 step=5\n",
        " memo -1,1,-1,-1\n",
    };
    // Lines are searched for one by one, and the whole decoded text is printed with the one that
    // is missing.
    for (const char* line : expected)
        EXPECT_NE(decoded.find(line), std::string::npos) << line << decoded;
    // The decoder's end position must equal the file's size, so no bytes are left over after the
    // last block.
    EXPECT_NE(decoded.find("end=" + std::to_string(first.size()) + " size=" + std::to_string(first.size())),
              std::string::npos)
        << decoded;
}

// A template keeps the sections but leaves out the other records. Their counts stay in the block
// headers, where they serve as a hint for how large the new stores should be.
TEST(TournamentFile, TemplateKeepsCountsButNoRecords) {
    TempFolder folder;
    RecordingTournament t;
    t.AddSection("Open");
    for (int i = 0; i < 40; ++i)
        t.AddPlayer("Player", 0);
    SECTION s;
    t.GetSection(0, &s);
    s.roundsPaired = 4;
    s.finalRound = 5;
    s.colorSwitcher = 99;
    t.PutSection(0, &s);
    ASSERT_TRUE(t.SaveToPath(folder.File("t.pto").c_str(), TRUE));
    std::string bytes = TempFolder::Read(folder.File("t.pto"));
    // The player block starts at 142 + 16 + 128 = 286, behind the single section.
    size_t players = HeaderBytes + BlockHeader + 128;
    EXPECT_EQ(UnpackStruct4(&bytes[players], UnpackLittle), 40);
    // The number of records that follow is 0 while the count beside it is 40. This difference is
    // how a block of a template looks.
    EXPECT_EQ(UnpackStruct4(&bytes[players + 8], UnpackLittle), 0);
    EXPECT_EQ(bytes.size(), HeaderBytes + 4 * BlockHeader + 128);

    RecordingTournament opened;
    ASSERT_TRUE(opened.OpenFromPath(folder.File("t.pto").c_str()));
    EXPECT_EQ(opened.PlayerCount(), 0);
    // The count of 40 from the file sizes the store in advance, although it holds no player yet.
    EXPECT_GE(opened.PlayerStore()->Capacity(), 40);
    opened.GetSection(0, &s);
    // A template starts a new event, so the 4 paired rounds, the final round 5 and the color
    // switcher set above must not come along.
    EXPECT_EQ(s.roundsPaired, 0);
    EXPECT_EQ(s.finalRound, 0);
    EXPECT_EQ(s.colorSwitcher, 0);
    EXPECT_FALSE(opened.HaveUndo());
    EXPECT_FALSE(opened.HasBeenModified());
}

// A small good file, and the offset of each block's header in it.
struct Sample {
    std::string bytes;
    size_t block[4];
};

// Finds the blocks by walking the file: each header is followed by its record size times the
// records that follow. For the sample the headers lie at 142, 414, 814 and 846.
Sample GoodFile() {
    RecordingTournament t;
    BuildSample(t);
    Sample s{t.FileImage(FALSE), {}};
    size_t at = HeaderBytes;
    for (int b = 0; b < 4; ++b) {
        s.block[b] = at;
        at += BlockHeader + static_cast<size_t>(UnpackStruct4(&s.bytes[at + 8], UnpackLittle) *
                                                UnpackStruct4(&s.bytes[at + 4], UnpackLittle));
    }
    return s;
}

// Overwrites four bytes in place, so the string must already reach at least to at + 4.
void Set32(std::string& bytes, size_t at, int value) {
    PackStruct4(&bytes[at], PackLittle, value);
}

// The message says what is wrong, then names the file and the cause.
TEST(TournamentFile, MalformedFilesGiveTheirMessageAndOpenNothing) {
    // Each row damages a copy of one good file in one respect. A refused file must give one alert
    // with the exact text and leave the stores and file name of the open tournament as they were.
    const Sample good = GoodFile();
    struct Row {
        const char* what;
        std::string bytes;
        const char* message;
        std::string cause;
    };
    std::vector<Row> rows;
    // The wording separates three cases: a header with impossible numbers, a file that stops
    // within the records, and a file that stops before a block's header is complete.
    const std::string invalid = "the header of its ", cutShort = "the file ends inside its ",
                      missing = "the file ends before its ";
    rows.push_back({"100-byte header", good.bytes.substr(0, 100), NotTournamentText,
                    "the file ends inside the tournament's header"});
    rows.push_back({"empty file", std::string(), NotTournamentText, "the file is empty"});
    // Copies the good file and changes one 32-bit field, given by block and offset within the
    // block header.
    auto patched = [&](size_t block, size_t field, int value) {
        std::string b = good.bytes;
        Set32(b, good.block[block] + field, value);
        return b;
    };
    rows.push_back(
        {"section size 0", patched(0, 4, 0), BlockHeaderText, invalid + "section records is not valid"});
    rows.push_back(
        {"player size 2001", patched(1, 4, 2001), BlockHeaderText, invalid + "player records is not valid"});
    rows.push_back({"count -1", patched(1, 0, -1), BlockHeaderText, invalid + "player records is not valid"});
    rows.push_back(
        {"count 2^31-1", patched(2, 0, 0x7FFFFFFF), BlockHeaderText, invalid + "game records is not valid"});
    rows.push_back(
        {"following -1", patched(2, 8, -1), BlockHeaderText, invalid + "game records is not valid"});
    rows.push_back(
        {"following 40000", patched(1, 8, 40000), BlockHeaderText, invalid + "player records is not valid"});
    {
        // Count and following are both raised to 2, so the header agrees with itself and passes.
        // The fault then shows while reading, since the file holds just one of the two records.
        std::string b = patched(3, 8, 2);
        Set32(b, good.block[3], 2);
        rows.push_back({"following beyond the end", b, ReadErrorText, cutShort + "team roster records"});
    }
    rows.push_back({"step 0", patched(0, 12, 0), BlockHeaderText, invalid + "section records is not valid"});
    rows.push_back({"truncated record", good.bytes.substr(0, good.bytes.size() - 10), ReadErrorText,
                    cutShort + "team roster records"});
    // Cut where a block begins: the blocks that are missing are refused, not taken as empty.
    rows.push_back({"ends after the sections", good.bytes.substr(0, good.block[1]), BlockHeaderText,
                    missing + "player records"});
    rows.push_back({"ends after the players", good.bytes.substr(0, good.block[2]), BlockHeaderText,
                    missing + "game records"});
    // Half a block header counts as a missing block, so the message is the same as for a file cut
    // right before it.
    rows.push_back({"8-byte block header", good.bytes.substr(0, good.block[1] + 8), BlockHeaderText,
                    missing + "player records"});
    rows.push_back({"150 bytes", good.bytes.substr(0, 150), BlockHeaderText, missing + "section records"});
    {
        // Text of 150 bytes is longer than the 142-byte header, so it is turned down at the first
        // block, of which a mere 8 bytes are left.
        std::string csv = "Name,Rating,ID\n\"Smith, John\",1500,12345678\n";
        while (csv.size() < 150)
            csv += "\"Lee, Kim\",1400,87654321\n";
        rows.push_back(
            {"a CSV file of 150 bytes", csv.substr(0, 150), BlockHeaderText, missing + "section records"});
    }
    // Three players follow but the count says 4. A count may exceed the records in a template,
    // where none follow, but not when some do.
    rows.push_back({"count above what follows", patched(1, 0, 4), BlockHeaderText,
                    invalid + "player records is not valid"});
    // Templates still contain their sections, so the form that is allowed for other blocks, a
    // count with nothing following, is refused for this one.
    rows.push_back({"sections left out as in a template", patched(0, 8, 0), BlockHeaderText,
                    invalid + "section records is not valid"});
    const size_t firstSection = good.block[0] + BlockHeader;
    // A section's rounds index tables of 12 places; 13 is the first value above the range, -1 the
    // first below and 32767 the largest the field can hold.
    for (int rounds : {13, 32767, -1}) {
        std::string b = good.bytes;
        PackStruct2(&b[firstSection + offsetof(SECTION, roundsPaired)], PackLittle,
                    static_cast<short>(rounds));
        rows.push_back(
            {"rounds paired out of range", b, BlockHeaderText, "a section's rounds lie outside 0 to 12"});
    }
    {
        std::string b = good.bytes;
        b[firstSection + offsetof(SECTION, finalRound)] = 13;
        rows.push_back({"final round 13", b, BlockHeaderText, "a section's rounds lie outside 0 to 12"});
    }
    {
        std::string b = good.bytes;
        // The roster record links to itself.
        PackStruct2(&b[good.block[3] + BlockHeader], PackLittle, 0);
        rows.push_back({"cyclic roster chain", b, BlockHeaderText, "its team rosters are linked in a loop"});
    }
    for (const auto& row : rows) {
        TempFolder folder;
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        RecordingTournament t;
        // Gives the tournament contents and a name of its own, so that a refused file which had
        // replaced part of them would be noticed.
        t.AddSection("Kept");
        t.SetFileName("/kept/name.pto");
        std::string before = t.Snapshot();
        std::string path = folder.Write("bad.pto", row.bytes);
        EXPECT_FALSE(t.OpenFromPath(path.c_str())) << row.what;
        // One comparison fixes the whole text: the general message, the quoted path, the cause and
        // the final full stop.
        EXPECT_EQ(alerts.Last(), std::string(row.message) + "\n\"" + path + "\": " + row.cause + ".")
            << row.what;
        EXPECT_EQ(t.Snapshot(), before) << row.what;
        EXPECT_EQ(t.FileName(), "/kept/name.pto");
    }
}

// These faults do not prevent opening. The reader skips a block it cannot use, limits a wild
// growth step or cuts a bad roster link, and gives a warning where links were changed.
TEST(TournamentFile, TolerableFaultsOpenWithEmptyOrRepairedStores) {
    const Sample good = GoodFile();
    struct Row {
        const char* what;
        std::string bytes;
        // The counts expected after opening; 2, 3, 1 and 1 are those of the undamaged sample.
        long sections, players, games, memos;
        const char* warning;
    };
    std::vector<Row> rows;
    {
        // Game records of 20 bytes: the game block is read over and the store is empty.
        std::string b = good.bytes.substr(0, good.block[2]);
        // Builds a complete block with one zeroed record of 20 bytes and puts it in place of the
        // game block. The reader has to step over 16 + 20 bytes to find the roster block, which
        // must still load.
        std::string block(BlockHeader + 20, '\0');
        Set32(block, 0, 1);
        Set32(block, 4, 20);
        Set32(block, 8, 1);
        Set32(block, 12, 500);
        b += block + good.bytes.substr(good.block[3]);
        rows.push_back({"20-byte game records", b, 2, 3, 0, 1, nullptr});
    }
    {
        std::string b = good.bytes;
        Set32(b, good.block[2] + 12, 0x7FFFFFFF);
        rows.push_back({"step 2^31-1", b, 2, 3, 1, 1, nullptr});
    }
    {
        std::string b = good.bytes;
        PackStruct2(&b[good.block[3] + BlockHeader], PackLittle, 9); // next roster record 9 of 1
        rows.push_back({"roster link outside the store", b, 2, 3, 1, 1, "team rosters"});
    }
    {
        RecordingTournament t;
        BuildSample(t);
        INDIVIDUAL team;
        t.GetIndividual(SampleTeam, &team);
        // With one roster the valid number is 0, so a link of 1 is the nearest one outside.
        team.teamLink = static_cast<int16_t>(t.MemoCount()); // one past the roster store
        t.PutIndividual(SampleTeam, &team, PutsInformation);
        rows.push_back({"team link one past the store", t.FileImage(FALSE), 2, 3, 1, 1, "team rosters"});
    }
    for (const auto& row : rows) {
        TempFolder folder;
        ScriptedAlerts alerts;
        // An alert is scripted just for the rows that name a warning; the other two have to open
        // without one.
        if (row.warning) alerts.ExpectAlert();
        RecordingTournament t;
        ASSERT_TRUE(t.OpenFromPath(folder.Write("odd.pto", row.bytes).c_str())) << row.what;
        EXPECT_EQ(t.SectionCount(), row.sections) << row.what;
        EXPECT_EQ(t.PlayerCount(), row.players) << row.what;
        EXPECT_EQ(t.GameCount(), row.games) << row.what;
        EXPECT_EQ(t.MemoCount(), row.memos) << row.what;
        // A step of 2^31-1 taken as it stands would make the next growth of the store enormous, so
        // it must be held to the size limit of a store.
        EXPECT_LE(t.GameStore()->Increment(), MaxStoreRecords);
        if (row.warning) {
            EXPECT_NE(alerts.Last().find(row.warning), std::string::npos);
            TEAMROSTER r;
            ASSERT_TRUE(t.GetTeamRoster(0, &r));
            // The bad link becomes -1, the end of the chain, so code that follows rosters stops
            // there.
            EXPECT_EQ(r.next, -1);
            INDIVIDUAL team;
            ASSERT_TRUE(t.GetIndividual(SampleTeam, &team));
            EXPECT_LT(team.teamLink, t.MemoCount()) << row.what;
        }
    }
}

// Opens the write end of a pipe as soon as someone reads it, and closes it at once: a
// reader that should not have opened the pipe ends instead of waiting for ever.
class PipeWriter {
  public:
    explicit PipeWriter(std::string fifo)
        : path(std::move(fifo)), writer([this] {
              while (!stop) {
                  // Opening a pipe for writing with O_NONBLOCK fails at once while nobody reads
                  // it. The loop can therefore look again every 20 milliseconds and still notice
                  // the stop flag.
                  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    // The flag is set before the join, otherwise the loop would not end and the join would wait
    // for ever.
    ~PipeWriter() {
        stop = true;
        writer.join();
    }

  private:
    std::string path;
    std::atomic<bool> stop{false};
    // Declared last, because members are set up in this order and the thread uses path and stop as
    // soon as it starts.
    std::thread writer;
};

// A folder, a pipe or a device given as a tournament is refused before anything is
// read, each saying what it is; so is a file its user may not read.
TEST(TournamentFile, FoldersPipesDevicesAndUnreadableFilesAreRefusedUnread) {
    TempFolder folder;
    std::string fifo = folder.File("pipe.pto");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Stands by for the whole test; without it, a reader that opened the pipe would hang the test
    // run and not fail it.
    PipeWriter unblock(fifo);
    struct Row {
        const char* what;
        std::string path;
        std::string message;
    } rows[] = {
        {"folder", folder.Path(), "\"" + folder.Path() + "\" is a folder, not a file"},
        {"pipe", fifo, "\"" + fifo + "\" is not a regular file (a pipe or a device) and is not read"},
        {"device", "/dev/zero", "\"/dev/zero\" is not a regular file (a pipe or a device) and is not read"},
    };
    for (const Row& row : rows) {
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        RecordingTournament t;
        EXPECT_FALSE(t.OpenFromPath(row.path.c_str())) << row.what;
        EXPECT_EQ(alerts.Last(), row.message) << row.what;
    }

    // The unreadable file is tried by an ordinary user: a superuser reads anything.
    chmod(folder.Path().c_str(), 0755);
    // The folder was opened to other users just before, so what stops the child is the mode of the
    // file and not that of the folder.
    std::string locked = folder.Write("locked.pto", GoodFile().bytes);
    chmod(locked.c_str(), 0);
    const std::string expected = "You do not have permission to read \"" + locked + "\"";
    // Empties the output buffers before the fork, so that text waiting in them cannot be written
    // by both processes.
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ResetServices(); // alerts go to standard error in the child
        // The group goes first: once the user id has been given up, the process may no longer
        // change its group. Exit code 4 reports that the switch failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
        RecordingTournament t;
        // The exit code is built from bits: 1 means the file was opened, 2 that the message was
        // not the expected one. 0 is the outcome wanted.
        int code = t.OpenFromPath(locked.c_str()) ? 1 : 0;
        code |= expected == FileErrorMsg ? 0 : 2;
        // Leaves without going back into the test runner, since the results and the temporary
        // folder belong to the parent.
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "refused, saying the user may not read it";
}

// New sections get the positions 0 and 1. Setting the second back to 0 makes a duplicate, and
// opening such a file must report that the positions need new numbers.
TEST(TournamentFile, ListPositionsNeedingRenumbering) {
    TempFolder folder;
    RecordingTournament t;
    t.AddSection("A");
    t.AddSection("B");
    ASSERT_TRUE(t.SaveToPath(folder.File("ok.pto").c_str(), FALSE));
    SECTION s;
    t.GetSection(1, &s);
    s.listPosition = 0;
    t.PutSection(1, &s);
    ASSERT_TRUE(t.SaveToPath(folder.File("twice0.pto").c_str(), FALSE));
    RecordingTournament ok, twice;
    ASSERT_TRUE(ok.OpenFromPath(folder.File("ok.pto").c_str()));
    ASSERT_TRUE(twice.OpenFromPath(folder.File("twice0.pto").c_str()));
    EXPECT_FALSE(ok.PositionsNeedRenumbering());
    EXPECT_TRUE(twice.PositionsNeedRenumbering());
}

// An identifier is not given out again after undo: the ids are 0 and 1, then 2 after the second
// section has been undone, then 3 after saving and reopening. A reused number would leave the set
// with fewer than four entries.
TEST(TournamentFile, SectionIdentifiersStayUniqueAcrossUndoSaveAndReopen) {
    TempFolder folder;
    RecordingTournament t;
    std::set<short> ids;
    auto add = [&](RecordingTournament& into) {
        long n;
        {
            // Wrapped in an operation, so that HandleUndo has something to take back.
            UndoOperation operation(into, "Section Add");
            n = into.AddSection("S");
        }
        SECTION s;
        into.GetSection(n, &s);
        return s.id;
    };
    ids.insert(add(t));
    ids.insert(add(t));
    t.HandleUndo();
    ids.insert(add(t));
    ASSERT_TRUE(t.SaveToPath(folder.File("ids.pto").c_str(), FALSE));
    RecordingTournament reopened;
    ASSERT_TRUE(reopened.OpenFromPath(folder.File("ids.pto").c_str()));
    ids.insert(add(reopened));
    EXPECT_EQ(ids, (std::set<short>{0, 1, 2, 3}));
}

// ---------------------------------------------------------------- saving

class TournamentSave : public testing::Test {
  protected:
    // DefaultPath decides where the shared backup goes. Pointing it at the test's own folder keeps
    // backups of different tests apart.
    void SetUp() override {
        std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
        BuildSample(t);
    }
    // DefaultPath is global, so it is emptied to keep later tests from using a folder that is
    // gone.
    void TearDown() override { DefaultPath[0] = 0; }
    TempFolder folder;
    RecordingTournament t;
};

TEST_F(TournamentSave, DoSaveClearsTheMarkAndRemovesTheBackup) {
    t.SetFileName(folder.File("good.pto"));
    t.HandleNotice(NoticeIdle, nullptr);
    t.RegularBackup();
    // The backup must exist before the save, or its absence afterwards would prove nothing.
    ASSERT_FALSE(TempFolder::Read(Tournament::BackupPath()).empty());
    t.SetModifiedFlag(TRUE);
    EXPECT_TRUE(t.DoSave());
    EXPECT_FALSE(t.HasBeenModified());
    EXPECT_EQ(TempFolder::Read(folder.File("good.pto")), t.FileImage(FALSE));
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
}

// Each target fails at a different stage: /dev/full accepts the open and fails on writing, the
// other two fail because no file can be created. In each case the user's work must remain
// available through the mark and the backup.
TEST_F(TournamentSave, FailedSavesKeepTheOldFileTheBackupAndTheMark) {
    std::string goodPath = folder.Write("good.pto", "old contents");
    folder.Write("notafolder", "x");
    struct Row {
        const char* what;
        std::string path;
        const char* reason; // as the message gives it, after the file
    } rows[] = {
        {"device that is full", "/dev/full", "cannot write: No space left on device"},
        {"missing folder", folder.File("missing/t.pto"),
         "cannot create a file in the folder: No such file or directory"},
        {"folder that is a file", folder.File("notafolder/t.pto"),
         "cannot create a file in the folder: Not a directory"},
    };
    for (const auto& row : rows) {
        // Marked and backed up anew for each row, so that there is a backup whose bytes can be
        // compared after the failed save.
        t.SetModifiedFlag(TRUE);
        t.RegularBackup();
        std::string backup = TempFolder::Read(Tournament::BackupPath());
        ASSERT_FALSE(backup.empty());
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        t.SetFileName(row.path);
        EXPECT_FALSE(t.DoSave()) << row.what;
        EXPECT_EQ(alerts.Last(),
                  std::string(UnableToWriteText) + "\n\"" + row.path + "\": " + row.reason + ".");
        EXPECT_TRUE(t.HasBeenModified()) << row.what;
        EXPECT_EQ(TempFolder::Read(Tournament::BackupPath()), backup) << row.what;
        EXPECT_EQ(TempFolder::Read(goodPath), "old contents");
    }
}

// A folder nobody may write into: read-only by its mode and, for a superuser who
// writes anyway, immutable while the guard lives.
class ReadOnlyFolder {
  public:
    // Mode 0555 stops ordinary users; the immutable flag also stops a superuser. The flags are
    // read first and written back with one bit added, so the others stay. Where the file system
    // does not support them, immutable remains false.
    explicit ReadOnlyFolder(const std::string& folder) : path(folder) {
        chmod(path.c_str(), 0555);
        int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) close(fd);
    }
    // The immutable flag has to go before the mode is changed back, because an immutable folder
    // refuses a new mode. Without this cleanup the temporary folder could not be removed.
    ~ReadOnlyFolder() {
        int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (immutable && fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) close(fd);
        chmod(path.c_str(), 0755);
    }
    // TRUE when a file really cannot be made there.
    bool Holds() const {
        std::string probe = path + "/probe";
        FILE* f = std::fopen(probe.c_str(), "w");
        if (!f) return true;
        std::fclose(f);
        std::remove(probe.c_str());
        return false;
    }

  private:
    std::string path;
    bool immutable = false;
};

TEST_F(TournamentSave, AFolderThatCannotBeWrittenKeepsEverything) {
    std::string locked = folder.File("locked");
    mkdir(locked.c_str(), 0755);
    std::string path = locked + "/t.pto";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("old contents", f);
    std::fclose(f);
    // Comes after the old file has been written, as nothing can be created in the folder while the
    // guard lives.
    ReadOnlyFolder guard(locked);
    if (!guard.Holds()) GTEST_SKIP() << "this user can write into a read-only folder";
    t.SetModifiedFlag(TRUE);
    t.RegularBackup();
    std::string backup = TempFolder::Read(Tournament::BackupPath());
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    t.SetFileName(path);
    EXPECT_FALSE(t.DoSave());
    // The reason is the system's: permission denied, or not permitted for an immutable folder.
    EXPECT_EQ(alerts.Last().rfind(std::string(UnableToWriteText) + "\n\"" + path +
                                      "\": cannot create a file in the folder: ",
                                  0),
              0u)
        << alerts.Last();
    // After the refusal the mark, the old file and the backup are all still there, so the user can
    // save elsewhere.
    EXPECT_TRUE(t.HasBeenModified());
    EXPECT_EQ(TempFolder::Read(path), "old contents");
    EXPECT_EQ(TempFolder::Read(Tournament::BackupPath()), backup);
    ScriptedFilePanels panels;
    // Save As into the same locked folder fails as well, and the tournament must keep its former
    // name and not take the one that was chosen.
    panels.Choose(locked + "/other.pto");
    alerts.ExpectAlert();
    EXPECT_FALSE(t.DoSaveAs());
    EXPECT_EQ(t.FileName(), path);
}

// Save asks before it replaces a tournament file that another program changed since it
// was opened or last saved: No keeps that file and leaves the changes unsaved, Yes saves.
// The program's own writes (Save, Save As over the same file, the backup beside it) are
// no such change.
TEST_F(TournamentSave, SaveAsksBeforeReplacingAFileAnotherProgramChanged) {
    std::string path = folder.File("event.pto");
    ASSERT_TRUE(t.SaveToPath(path.c_str(), FALSE));
    RecordingTournament opened;
    ASSERT_TRUE(opened.OpenFromPath(path.c_str()));
    opened.AddSection("Later");
    // Appending from outside changes the file behind the tournament's back, and the bytes read
    // afterwards are what a No must preserve.
    FILE* other = std::fopen(path.c_str(), "ab");
    ASSERT_NE(other, nullptr);
    std::fputs("appended by another program", other);
    std::fclose(other);
    const std::string outside = TempFolder::Read(path);
    ScriptedAlerts alerts;
    // In these scripted answers 0 is No and 1 is Yes.
    alerts.Answer(0);
    EXPECT_FALSE(opened.DoSave());
    EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
    EXPECT_EQ(TempFolder::Read(path), outside);
    EXPECT_TRUE(opened.HasBeenModified());
    alerts.Answer(1);
    EXPECT_TRUE(opened.DoSave());
    EXPECT_EQ(TempFolder::Read(path), opened.FileImage(FALSE));
    opened.AddSection("Later still");
    // The backup lies in the same folder as the file. Writing it must not make the file look
    // changed.
    opened.RegularBackup();
    EXPECT_TRUE(opened.DoSave());
    ScriptedFilePanels panels;
    panels.Choose(path);
    EXPECT_TRUE(opened.DoSaveAs());
    // Save As may leave the tournament without changes, so the mark is set to give the last save
    // something to do.
    opened.SetModifiedFlag(TRUE);
    EXPECT_TRUE(opened.DoSave());
    // The two questions are those answered above; the three saves after them went through without
    // asking.
    EXPECT_EQ(alerts.Texts().size(), 2u);
    EXPECT_EQ(TempFolder::Read(path), opened.FileImage(FALSE));
}

// Save does not replace a tournament file that was made read-only: it says so, and the
// file and the unsaved mark stay.
TEST_F(TournamentSave, SaveKeepsAWriteProtectedFileAndSaysSo) {
    std::string path = folder.Write("locked.pto", "old contents");
    // The folder stays writable, so it is the file's own mode that has to hold back the save.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    t.SetFileName(path);
    t.SetModifiedFlag(TRUE);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    EXPECT_FALSE(t.DoSave());
    EXPECT_EQ(alerts.Last(),
              std::string(UnableToWriteText) + "\n\"" + path + "\": " + WriteProtectedText + ".");
    EXPECT_EQ(TempFolder::Read(path), "old contents");
    EXPECT_TRUE(t.HasBeenModified());
}

// The sample takes 990 bytes and the limit is 200, so writing breaks off partway. The old file
// must still be whole, which means that the new bytes may not go straight into it.
TEST_F(TournamentSave, AFileSizeLimitFailsTheSaveAndLeavesTheOldFileWhole) {
    std::string path = folder.Write("limited.pto", "old contents");
    t.SetFileName(path);
    t.SetModifiedFlag(TRUE);
    fflush(nullptr);
    // The limit is set in a child process, so it ends with that process and cannot affect later
    // tests.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ResetServices(); // alerts go to standard error in the child
        FileSizeLimit limit(200);
        // Bit 1 would mean that the save claimed success, bit 2 that the mark is still set; the
        // value wanted is 2.
        int code = t.DoSave() ? 1 : 0;
        code |= t.HasBeenModified() ? 2 : 0;
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2); // FALSE, still modified
    EXPECT_EQ(TempFolder::Read(path), "old contents");
}

TEST_F(TournamentSave, SaveAsFailureKeepsTheOldNameAndSuccessKeepsTheMark) {
    ScriptedFilePanels panels;
    t.SetFileName(folder.File("first.pto"));
    {
        // The scripted alert lives just for the failing attempt; the commands after this block are
        // expected to pass without one.
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        panels.Choose(folder.File("missing/x.pto"));
        EXPECT_FALSE(t.DoSaveAs());
        EXPECT_EQ(t.FileName(), folder.File("first.pto"));
    }
    panels.Choose(folder.File("second.pto"));
    t.SetModifiedFlag(TRUE);
    EXPECT_TRUE(t.DoSaveAs());
    EXPECT_EQ(t.FileName(), folder.File("second.pto"));
    EXPECT_TRUE(t.HasBeenModified());
    EXPECT_EQ(panels.Requests().back().prompt, "Save Tournament As");

    panels.Choose(folder.File("copy.pto"));
    // A copy and a template are written beside the tournament: the file name stays at second.pto,
    // so the next Save still goes there.
    EXPECT_TRUE(DoCopyTourney(t));
    EXPECT_EQ(t.FileName(), folder.File("second.pto"));
    EXPECT_EQ(TempFolder::Read(folder.File("copy.pto")), t.FileImage(FALSE));
    panels.Choose(folder.File("template.pto"));
    EXPECT_TRUE(SaveTemplate(t));
    EXPECT_EQ(TempFolder::Read(folder.File("template.pto")), t.FileImage(TRUE));
    EXPECT_EQ(t.FileName(), folder.File("second.pto"));
    // Cancelling the panel gives FALSE, the same result as a failed save, but with no alert
    // scripted.
    panels.Cancel();
    EXPECT_FALSE(DoCopyTourney(t));
}

TEST_F(TournamentSave, OpenCommandReadsTheChosenFile) {
    ASSERT_TRUE(t.SaveToPath(folder.File("open.pto").c_str(), FALSE));
    ScriptedFilePanels panels;
    panels.Choose(folder.File("open.pto"));
    RecordingTournament opened;
    EXPECT_TRUE(opened.DoOpen());
    EXPECT_EQ(panels.Requests().back().prompt, "Open Tournament");
    EXPECT_EQ(opened.Snapshot(), t.Snapshot());
    EXPECT_STREQ(opened.BaseInfo().title, "Spring Open & Co");
    // Cancelling the panel must give FALSE and open nothing.
    panels.Cancel();
    EXPECT_FALSE(opened.DoOpen());
}

TEST_F(TournamentSave, ClosingAfterSaveAsAsksAndDiscardingRemovesTheBackup) {
    t.SetModifiedFlag(FALSE); // no other tournament keeps a claim on the backup
    ScriptedFilePanels panels;
    auto* document = new RecordingTournament;
    BuildSample(*document);
    // A tournament with a file of its own keeps its mark through Save As.
    document->SetFileName(folder.File("named.pto"));
    panels.Choose(folder.File("as.pto"));
    ASSERT_TRUE(document->DoSaveAs());
    EXPECT_TRUE(document->HasBeenModified());
    document->RegularBackup();
    ASSERT_EQ(access(Tournament::BackupPath().c_str(), F_OK), 0);
    ScriptedAlerts alerts;
    alerts.Answer(-1); // Cancel: the tournament stays open
    EXPECT_FALSE(document->IsCloseOK());
    // After Cancel the changes are still unsaved, so the backup has to stay.
    EXPECT_EQ(access(Tournament::BackupPath().c_str(), F_OK), 0);
    alerts.Answer(0); // Don't save: it closes and its backup goes
    EXPECT_TRUE(document->IsCloseOK());
    ASSERT_EQ(alerts.Texts().size(), 2u);
    EXPECT_NE(alerts.Texts()[1].find("Save Changes Before Close?"), std::string::npos);
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
}

// ---------------------------------------------------------------- backup

TEST_F(TournamentSave, BackupIsWrittenOnceWhenDueAtIdle) {
    t.SetModifiedFlag(FALSE);
    t.HandleNotice(NoticeIdle, nullptr); // rebuilds the stale list and does nothing else
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
    INDIVIDUAL p;
    t.GetIndividual(0, &p);
    p.base.userCode = 'x';
    t.PutIndividual(0, &p, PutsInformation); // notice 519: the backup is due
    EXPECT_TRUE(t.BackupDue());
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(TempFolder::Read(Tournament::BackupPath()), t.FileImage(FALSE));
    // Removing the file shows whether a further idle notice writes it again. It must not, since
    // the first one has cleared the due state.
    std::remove(Tournament::BackupPath().c_str());
    t.HandleNotice(NoticeIdle, nullptr);
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
}

// All tournaments share one backup file. When the one that wrote it is destroyed with unsaved
// changes, the file goes too, provided that no other tournament has changes to protect.
TEST_F(TournamentSave, DiscardingAModifiedTournamentRemovesTheBackup) {
    {
        RecordingTournament other;
        other.AddSection("Scratch");
        other.RegularBackup();
        ASSERT_EQ(TempFolder::Read(Tournament::BackupPath()), other.FileImage(FALSE));
        // Done before other is destroyed at the end of the block, since a modified t would lay
        // claim to the backup.
        t.SetModifiedFlag(FALSE);
    }
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
}

TEST_F(TournamentSave, SavingOneTournamentHandsTheBackupToAnotherWithChanges) {
    t.SetFileName(folder.File("a.pto"));
    RecordingTournament b;
    b.AddSection("Other");
    b.AddSection("Changed later");
    t.SetModifiedFlag(TRUE);
    b.SetModifiedFlag(TRUE);
    t.RegularBackup();
    EXPECT_TRUE(t.DoSave());
    // The save removes t's need for the backup, but b still has changes, so the shared file is
    // written again with b's contents.
    EXPECT_EQ(TempFolder::Read(Tournament::BackupPath()), b.FileImage(FALSE));
    // Now the other way round: b has nothing to lose, so after t's save no one needs the backup
    // and it is deleted.
    b.SetModifiedFlag(FALSE);
    t.SetModifiedFlag(TRUE);
    EXPECT_TRUE(t.DoSave());
    EXPECT_NE(access(Tournament::BackupPath().c_str(), F_OK), 0);
}

TEST_F(TournamentSave, AFailedBackupIsToldOnceAndRetried) {
    // A folder that does not exist makes each backup fail until it is created further down.
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.File("missing").c_str());
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    t.SetModifiedFlag(TRUE);
    t.SetBackupDue();
    t.RegularBackup();
    // A failed attempt is no longer due, so it is not repeated at once, but ChangedSinceBackup
    // stays TRUE because the changes are not yet on disk.
    EXPECT_FALSE(t.BackupDue());
    EXPECT_TRUE(t.ChangedSinceBackup());
    t.SetBackupDue();
    t.RegularBackup(); // no second alert in this run
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_NE(
        alerts.Last().find("\"" + Tournament::BackupPath() + "\" (cannot create a file in the folder: "),
        std::string::npos)
        << alerts.Last();
    mkdir(folder.File("missing").c_str(), 0700);
    t.SetBackupDue();
    t.RegularBackup();
    // Once the folder exists the same call succeeds and clears the state that the failures had
    // left set.
    EXPECT_FALSE(t.ChangedSinceBackup());
    EXPECT_EQ(TempFolder::Read(Tournament::BackupPath()), t.FileImage(FALSE));
}

} // namespace

namespace {

// Counts the alerts of the current trial and is set back to 0 before each one.
int mutationAlerts = 0;
void CountAlert(const char*) {
    ++mutationAlerts;
}

// Random damage to a good file: every result either opens (with stores within their
// limits that the export and the result texts can walk) or is refused with a message.
TEST(TournamentFileDamage, RandomlyDamagedFilesNeverOverrun) {
    TempFolder folder;
    std::string good;
    {
        RecordingTournament t;
        BuildSample(t);
        good = t.FileImage(FALSE);
    }
    // Replaces the alert service for the whole loop, so ResetServices must follow before other
    // tests run.
    Services().alert = CountAlert;
    // A fixed seed gives the same damaged files in each run, so a failing trial number can be
    // tried again.
    std::mt19937 random(2026);
    int openedCount = 0, refusedCount = 0;
    for (int trial = 0; trial < 400; ++trial) {
        std::string bytes = good;
        // One to six faults a file, each a random byte, a byte of 0xFF or a cut at a random place.
        int damage = 1 + static_cast<int>(random() % 6);
        for (int d = 0; d < damage; ++d) {
            size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes[at] = static_cast<char>(0xFF);
                break;
            default:
                bytes.resize(at);
                break;
            }
            // A cut at 0 leaves nothing, and the next round would then take a remainder by zero.
            if (bytes.empty()) break;
        }
        mutationAlerts = 0;
        RecordingTournament t;
        LOGICAL opened = t.OpenFromPath(folder.Write("damaged.pto", bytes).c_str());
        if (!opened) {
            // Refusing without telling the user counts as a failure too.
            EXPECT_GE(mutationAlerts, 1) << trial;
            ++refusedCount;
            continue;
        }
        ++openedCount;
        EXPECT_LE(t.PlayerCount(), MaxStoreRecords);
        EXPECT_LE(t.GameCount(), MaxStoreRecords);
        CheckedSave save;
        // The output goes to /dev/null because its contents do not matter; what counts is that the
        // export can walk every store of a damaged tournament.
        ASSERT_TRUE(save.Open("/dev/null", FALSE));
        {
            XMLExport x(save);
            WriteXML(t, x);
        }
        // Damaged players may hold any game number, so both text functions are called for each
        // round of each player, with the buffer size that callers are meant to use.
        for (long n = 0; n < t.PlayerCount(); ++n) {
            INDIVIDUAL p;
            t.GetIndividual(n, &p);
            char text[GameResultTextSize];
            for (int round = 1; round <= MaxRounds; ++round) {
                t.GameResultCode(p.Game(round), &p, text, ResultWithLine);
                t.GameWallChartEntry(p.Game(round), &p, text, ChartIndividual);
            }
        }
        // Whatever could be opened must also be fit to save again.
        EXPECT_TRUE(t.SaveToPath(folder.File("resaved.pto").c_str(), FALSE));
    }
    ResetServices();
    EXPECT_GT(openedCount, 50); // both paths were taken many times
    EXPECT_GT(refusedCount, 50);
}

} // namespace
