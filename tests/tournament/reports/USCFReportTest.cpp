// The federation's rating report: the three files read back field by field by an outside
// dBase reader, the round cells of every kind of game, the questions about sections, and
// the old files kept whole when a report is cancelled or cannot be written.
#include "reports/USCFReport.h"

#include "framework/interchange/OutsideTools.h"
#include "support/ChildRun.h"
#include "support/FailingSaveStep.h"
#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"
#include "tournament/reports/ReportFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// How many entries the folder holds besides "." and "..".
size_t FilesIn(const std::string& path) {
    size_t n = 0;
    DIR* dir = opendir(path.c_str());
    if (!dir) return 0;
    while (dirent* entry = readdir(dir))
        n += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
    closedir(dir);
    return n;
}

// Answers the dialogs as a director would, recording what the report asked.
class ScriptedAnswers : public USCFReportAnswers {
  public:
    LOGICAL AskEvent(const Tournament&, THExportInfo& info) override {
        ++eventsAsked;
        info = event;
        return TRUE;
    }
    LOGICAL AskSection(const SECTION&, const THExportInfo&, TSExportInfo& info) override {
        ++sectionsAsked;
        if (sectionsAsked == cancelAt) return FALSE;
        info = section;
        return TRUE;
    }
    void ShowSummary(const std::string& text) override { summary = text; }

    THExportInfo event{"20261212", "20261213", "A1234567", "12345678", "", "Portland",
                       "OR",       "97201",    "USA",      1,          ""};
    TSExportInfo section{"87654321", "", "20261212", "20261213", "g/90;d5", 0, 1};
    int eventsAsked = 0;
    int sectionsAsked = 0;
    int cancelAt = 0;
    std::string summary;
    // The report's remembered answers, as the application keeps them.
    THExportInfo lastEvent{};
    TSExportInfo lastSection{};
};

// Every file of the folder as the outside reader sees it: its fields as name:type:length
// and each record's values in field order, joined by "|".
constexpr const char* ReadScript =
    "import dbfread,sys\n"
    "for name in sys.argv[2:]:\n"
    "  t=dbfread.DBF(sys.argv[1]+'/'+name)\n"
    "  print(name, len(t), ' '.join('%s:%s:%d'%(f.name,f.type,f.length) for f in t.fields))\n"
    "  for r in t: print('|'.join(str(v) for v in r.values()))\n";

// The three files of the folder as the outside reader sees them.
std::string ReadFolder(const std::string& folder) {
    std::string printed;
    EXPECT_EQ(RunCommand(Python() + " -c " + Quoted(ReadScript) + " " + Quoted(folder) +
                             " thexport.dbf tsexport.dbf tdexport.dbf",
                         &printed),
              0)
        << printed;
    return printed;
}

// The printed lines of one file: its field line and its records.
std::string FileLines(const std::string& printed, const char* name) {
    size_t at = printed.find(name);
    if (at == std::string::npos) return "";
    size_t end = printed.find(".dbf ", at + std::strlen(name));
    end = end == std::string::npos ? printed.size() : printed.rfind('\n', end) + 1;
    return printed.substr(at, end - at);
}

// The outside reader's line of the detail file with that many records and round cells.
std::string DetailFileLine(int records, int rounds) {
    std::string line = "tdexport.dbf " + std::to_string(records) +
                       " D_EVENT_ID:C:12 D_SEC_NUM:N:2 D_PAIR_NUM:N:4 D_MEM_ID:C:8 D_NAME:C:30 D_STATE:C:2"
                       " D_RATING:N:4";
    for (int c = 1; c <= rounds; ++c) {
        char cell[24];
        std::snprintf(cell, sizeof cell, " D_RND%02d:C:7", c);
        line += cell;
    }
    return line + "\n";
}

// The summary's counts of players and games.
std::string SummaryCounts(int players, int games) {
    char text[96];
    std::snprintf(text, sizeof text, "Number of Players             %d\nNumber of Games               %d\n",
                  players, games);
    return text;
}

// The alert of a report file that failed: the headline, the file and the cause.
std::string FileFailure(const char* headline, const std::string& path, const std::string& why) {
    return std::string(headline) + "\n\"" + path + "\": " + why + ".";
}

// Stores the section with the change made to it.
template <class Change> void ChangeSection(Tournament& t, short id, Change change) {
    long record = t.SectionRecordFromID(id);
    SECTION s;
    t.GetSection(record, &s);
    change(s);
    t.PutSection(record, &s);
}

void MarkRated(Tournament& t, short id, LOGICAL rated) {
    ChangeSection(t, id, [rated](SECTION& s) {
        s.ratingFlags = static_cast<int16_t>(rated ? s.ratingFlags | 0x01 : s.ratingFlags & ~0x01);
    });
}

class USCFReportTest : public testing::Test {
  protected:
    // Open, three rounds: Alpha beats Bravo with white and Charlie draws Delta; Alpha wins
    // Delta by forfeit, Bravo has a full-point bye and Charlie a half-point bye; Bravo
    // beats Charlie with black, Delta has a zero-point bye, Alpha none.
    // Reserve, two rounds: Echo beats Foxtrot, then they draw with Foxtrot white.
    USCFReportTest() {
        t.Game(1, 0, 1, ResultWin);
        t.Game(1, 2, 3, ResultDraw);
        t.Game(2, 0, 3, ResultForfeitWin);
        t.Bye(2, 1, ResultWin);
        t.Bye(2, 2, ResultDraw);
        t.Game(3, 2, 1, ResultLoss);
        t.Bye(3, 3, ResultLoss);
        t.SetRounds(3);
        Describe(0, "12345678", "CA");
        Describe(1, "X1234567", "or");
        reserve = t.AddSectionOf({{"Echo, Ed", 1400}, {"Foxtrot, Fay", 1300}}, "Reserve");
        long echo = 4, foxtrot = 5;
        t.Game(1, echo, foxtrot, ResultWin);
        t.Game(2, foxtrot, echo, ResultDraw);
        t.SetRounds(2, reserve);
        MarkRated(t, t.section, TRUE);
        MarkRated(t, reserve, TRUE);
        answers.event.folder = folder.Path();
    }
    void Describe(long i, const char* id, const char* state) {
        INDIVIDUAL p;
        t.GetIndividual(t.players[i], &p);
        p.base.SetID(id);
        p.base.SetState(state);
        t.PutIndividual(t.players[i], &p, PutsInformation);
    }
    std::string ReadBack() { return ReadFolder(folder.Path()); }
    std::string FileBytes(const char* name) { return TempFolder::Read(folder.File(name)); }

    TestArena arena;
    ScriptedAlerts alerts;
    TempFolder folder;
    ReportEvent t{{{"Alpha, Al", 2000}, {"Bravo, Bo", 1800}, {"Charlie, Cy", Unrated}, {"Delta, Di", 1500}}};
    short reserve = 0;
    ScriptedAnswers answers;
};

TEST_F(USCFReportTest, OutsideReaderReadsEveryFieldOfTheThreeFiles) {
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    const std::string expected =
        "thexport.dbf 1 H_FORMAT:C:5 H_PROGRAM:C:10 H_EVENT_ID:C:12 H_NAME:C:35 H_TOT_SECT:N:2 "
        "H_BEG_DATE:D:8 H_END_DATE:D:8 H_AFF_ID:C:8 H_CITY:C:21 H_STATE:C:2 H_ZIPCODE:C:10 "
        "H_COUNTRY:C:21 H_SENDCROS:C:1 H_CTD_ID:C:8 H_ATD_ID:C:8 H_OTHER_TD:C:255\n"
        "2C|ZELVO4.20|202612130001|SPRING|2|2026-12-12|2026-12-13|A1234567|PORTLAND|OR|97201|USA|A|12345678||"
        "\n"
        "tsexport.dbf 2 S_EVENT_ID:C:12 S_SEC_NUM:C:2 S_SEC_NAME:C:30 S_R_SYSTEM:C:1 S_TIMECTL:C:40 "
        "S_CTD_ID:C:8 S_ATD_ID:C:8 S_TRN_TYPE:C:1 S_TOT_RNDS:N:2 S_LST_PAIR:N:4 S_BEG_DATE:D:8 "
        "S_END_DATE:D:8 S_SCH_LVL:C:1 S_GR_PRIX:C:1 S_GP_PTS:N:3 S_FIDE:C:1 S_F_ARB1:C:8 S_F_ARB2:C:8\n"
        "202612130001|01|OPEN|R|G/90;D5|87654321||S|3|4|2026-12-12|2026-12-13|N|N|0|N||\n"
        "202612130001|02|RESERVE|R|G/90;D5|87654321||S|2|2|2026-12-12|2026-12-13|N|N|0|N||\n"
        "tdexport.dbf 6 D_EVENT_ID:C:12 D_SEC_NUM:N:2 D_PAIR_NUM:N:4 D_MEM_ID:C:8 D_NAME:C:30 D_STATE:C:2 "
        "D_RATING:N:4 D_RND01:C:7 D_RND02:C:7 D_RND03:C:7\n"
        "202612130001|1|1|12345678|ALPHA, AL|CA|2000|W2W|X0|U0\n"
        "202612130001|1|2||BRAVO, BO|OR|1800|L1B|B0|W3B\n"
        "202612130001|1|3||CHARLIE, CY||None|D4W|H0|L2W\n"
        "202612130001|1|4||DELTA, DI||1500|D3B|F0|U0\n"
        "202612130001|2|1||ECHO, ED||1400|W2W|D2B|U0\n"
        "202612130001|2|2||FOXTROT, FAY||1300|L1B|D1W|U0\n";
    EXPECT_EQ(ReadBack(), expected);
    EXPECT_EQ(answers.summary, "USCF Report, Spring\n\n"
                               "Number of Sections            2\n"
                               "Number of Players             6\n"
                               "Number of Games               5\n"
                               "\n\nUpload the files THEXPORT.DBF, TSEXPORT.DBF and TDEXPORT.DBF\nfrom " +
                                   folder.Path() + " to the USCF web site\n");
}

// The lengths the federation's reader expects: a header of 32 bytes, 32 per field and a
// two-byte terminator, then records of the fields' widths after the deletion flag.
TEST_F(USCFReportTest, HeaderAndRecordLengthsFollowTheFields) {
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    struct Case {
        const char* file;
        unsigned header, record;
    };
    for (const Case& c :
         {Case{"thexport.dbf", 32 + 32 * 16 + 2, 415}, Case{"tsexport.dbf", 32 + 32 * 18 + 2, 147},
          Case{"tdexport.dbf", 32 + 32 * 10 + 2, 63 + 7 * 3}}) {
        std::string bytes = FileBytes(c.file);
        ASSERT_GT(bytes.size(), 12u) << c.file;
        auto word = [&bytes](size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                         static_cast<unsigned char>(bytes[at + 1]) << 8);
        };
        EXPECT_EQ(word(8), c.header) << c.file;
        EXPECT_EQ(word(10), c.record) << c.file;
        EXPECT_EQ(bytes.back(), '\x1A') << c.file;
    }
}

// A cancelled or failed report leaves the last good set of files exactly as it was, and
// no temporary file behind.
TEST_F(USCFReportTest, CancelOrFailureKeepsTheLastReport) {
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    const char* names[] = {USCFHeaderFileName, USCFSectionFileName, USCFDetailFileName};
    std::vector<std::string> before;
    for (const char* name : names)
        before.push_back(FileBytes(name));
    answers.event.endDate[7] = '4'; // a report that would differ from the last one

    answers.sectionsAsked = 0;
    answers.cancelAt = 2;
    alerts.ExpectAlert();
    EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_EQ(alerts.Last(), USCFAbortingText);

    // The section file cannot be written (a full disk): the other two, already whole,
    // must not replace theirs either.
    answers.cancelAt = 0;
    std::string sections = folder.File(USCFSectionFileName);
    std::remove(sections.c_str());
    ASSERT_EQ(symlink("/dev/full", sections.c_str()), 0);
    alerts.ExpectAlert();
    EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_EQ(alerts.Last(),
              FileFailure(USCFDiskFullText, sections, std::string("cannot write: ") + std::strerror(ENOSPC)));

    for (size_t i = 0; i < before.size(); ++i) {
        if (names[i] == USCFSectionFileName) continue;
        EXPECT_EQ(FileBytes(names[i]), before[i]) << names[i];
    }
    EXPECT_EQ(FilesIn(folder.Path()), 3u);
}

// The third file fails as it is finished (flushed, synced, closed) or put in place: the
// report is a failure that names the file and says why, no summary is shown, and the last
// report's three files stay as they were with nothing beside them.
TEST_F(USCFReportTest, AThirdFileThatFailsAtTheEndKeepsTheLastReportWhole) {
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    const char* names[] = {USCFHeaderFileName, USCFDetailFileName, USCFSectionFileName};
    std::vector<std::string> before;
    for (const char* name : names)
        before.push_back(FileBytes(name));
    answers.event.endDate[7] = '4'; // a report that would differ from the last one
    const std::string eio = std::strerror(EIO);
    const struct {
        SaveStep step;
        const char* name;
        const char* headline;
        std::string why;
    } steps[] = {
        {SaveStep::Flush, "flush", USCFDiskFullText, "cannot write: " + eio},
        {SaveStep::Sync, "sync", USCFDiskFullText, "cannot write: " + eio},
        {SaveStep::Close, "close", USCFDiskFullText, "cannot write: " + eio},
        {SaveStep::Rename, "rename", USCFCannotWriteText, "cannot replace the file: " + eio},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        FailingSaveStep failing(s.step, std::string("/") + USCFSectionFileName);
        answers.summary.clear();
        alerts.ExpectAlert();
        EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        EXPECT_EQ(failing.Failures(), 1);
        EXPECT_EQ(alerts.Last(), FileFailure(s.headline, folder.File(USCFSectionFileName), s.why));
        EXPECT_TRUE(answers.summary.empty());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(FileBytes(names[i]), before[i]) << names[i];
        EXPECT_EQ(FilesIn(folder.Path()), 3u);
    }
}

// A folder whose file system cannot exchange two names, as a memory stick's cannot: every
// exchange fails as such a file system fails it, and with failSection the rename of the
// section file fails besides.
class NoExchangeFolder {
  public:
    explicit NoExchangeFolder(bool failSection) {
        sectionFails = failSection;
        CheckedSave::SetFault(Fault);
    }
    ~NoExchangeFolder() { CheckedSave::SetFault(nullptr); }
    NoExchangeFolder(const NoExchangeFolder&) = delete;
    NoExchangeFolder& operator=(const NoExchangeFolder&) = delete;

  private:
    static int Fault(SaveStep step, const std::string& target, int systemError) {
        if (step == SaveStep::Exchange) return EINVAL;
        std::string section = std::string("/") + USCFSectionFileName;
        bool named = target.size() > section.size() &&
                     target.compare(target.size() - section.size(), section.size(), section) == 0;
        return step == SaveStep::Rename && sectionFails && named ? EIO : systemError;
    }
    static inline bool sectionFails = false;
};

// Where names cannot be exchanged the files go in one after the other, each old file
// moved aside first: when the third cannot be put in place, the first two get their old
// contents back (or go again when there was no last report), and a report put in place
// whole leaves nothing beside its three files.
TEST_F(USCFReportTest, WithoutExchangeAThirdFileThatFailsGivesTheFirstTwoBack) {
    const char* names[] = {USCFHeaderFileName, USCFDetailFileName, USCFSectionFileName};
    for (bool lastReport : {true, false}) {
        SCOPED_TRACE(lastReport ? "over the last report" : "in an empty folder");
        for (const char* name : names)
            std::remove(folder.File(name).c_str());
        answers.event.endDate[7] = '3';
        if (lastReport) {
            ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        }
        std::vector<std::string> before;
        for (const char* name : names)
            before.push_back(FileBytes(name));
        answers.event.endDate[7] = '4'; // a report that would differ from the last one
        {
            NoExchangeFolder stick(true);
            alerts.ExpectAlert();
            EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        }
        EXPECT_EQ(alerts.Last(), FileFailure(USCFCannotWriteText, folder.File(USCFSectionFileName),
                                             std::string("cannot replace the file: ") + std::strerror(EIO)));
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(FileBytes(names[i]), before[i]) << names[i];
        EXPECT_EQ(FilesIn(folder.Path()), lastReport ? 3u : 0u);

        {
            NoExchangeFolder stick(false);
            EXPECT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        }
        EXPECT_NE(FileBytes(USCFHeaderFileName).find("202612140001"), std::string::npos);
        EXPECT_EQ(FilesIn(folder.Path()), 3u);
    }
}

// A report killed as it puts its files in place in a folder that cannot exchange two
// names: the process is killed when the rename of one file is asked, after its old file
// moved aside and before the new one moved in (between), or before either.
class KilledWhilePlacing {
  public:
    KilledWhilePlacing(const char* fileName, bool betweenRenames) {
        name = std::string("/") + fileName;
        between = betweenRenames;
        CheckedSave::SetFault(Fault);
    }
    ~KilledWhilePlacing() { CheckedSave::SetFault(nullptr); }
    KilledWhilePlacing(const KilledWhilePlacing&) = delete;
    KilledWhilePlacing& operator=(const KilledWhilePlacing&) = delete;

  private:
    static int Fault(SaveStep step, const std::string& target, int systemError) {
        if (step == SaveStep::Exchange) return EINVAL;
        bool named = target.size() > name.size() &&
                     target.compare(target.size() - name.size(), name.size(), name) == 0;
        struct stat info {};
        bool aside = stat((target + ".zelvo-old").c_str(), &info) == 0;
        if (step == SaveStep::Rename && named && aside == between) raise(SIGKILL);
        return systemError;
    }
    static inline std::string name;
    static inline bool between = false;
};

// A report killed between the two renames of a file leaves its old file at
// "<name>.zelvo-old"; the next report into the folder puts it back where the name is
// missing, and removes it as stale where the new file was already in place. So a next
// report that fails leaves each file's last whole contents under its name, and one that
// succeeds leaves its three files and nothing beside them.
TEST_F(USCFReportTest, AFileLeftAsideByAKilledReportIsPutBackOrRemovedByTheNext) {
    const char* names[] = {USCFHeaderFileName, USCFDetailFileName, USCFSectionFileName};
    const struct {
        const char* what;
        const char* killedAt;
        bool between;
        char expected[3]; // the end day of the report each file holds after a failed report
    } cases[] = {
        {"killed between the renames of the header file", USCFHeaderFileName, true, {'3', '3', '3'}},
        {"killed between the renames of the detail file", USCFDetailFileName, true, {'4', '3', '3'}},
        {"killed once the detail file was in place", USCFSectionFileName, false, {'4', '4', '3'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : names)
            std::remove(folder.File(name).c_str());
        answers.event.endDate[7] = '3';
        ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        answers.event.endDate[7] = '4';
        EXPECT_EQ(RunInChild([&] {
                      KilledWhilePlacing killed(c.killedAt, c.between);
                      ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection);
                      return std::string("the report was not killed");
                  }),
                  ChildFailed);
        struct stat info {};
        ASSERT_EQ(stat((folder.File(c.killedAt) + ".zelvo-old").c_str(), &info) == 0, c.between);
        ASSERT_EQ(stat(folder.File(c.killedAt).c_str(), &info) == 0, !c.between);

        answers.event.endDate[7] = '5';
        {
            FailingSaveStep failing(SaveStep::Flush, std::string("/") + USCFSectionFileName);
            alerts.ExpectAlert();
            EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        }
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NE(FileBytes(names[i]).find(std::string("2026121") + c.expected[i] + "0001"),
                      std::string::npos)
                << names[i];
        EXPECT_EQ(FilesIn(folder.Path()), 3u);

        ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        for (const char* name : names)
            EXPECT_NE(FileBytes(name).find("202612150001"), std::string::npos) << name;
        EXPECT_EQ(FilesIn(folder.Path()), 3u);
    }
}

// A name that came in with an escape sequence and a bell goes into the detail file
// without them, as every other writer leaves them out.
TEST_F(USCFReportTest, ControlCharactersAreLeftOutOfTheFiles) {
    INDIVIDUAL p;
    t.GetIndividual(t.players[0], &p);
    p.base.SetName("Alpha\x1B[1m, Al\x07");
    t.PutIndividual(t.players[0], &p, PutsInformation);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    std::string details = FileLines(ReadBack(), "tdexport.dbf");
    EXPECT_NE(details.find("|ALPHA[1M, AL|CA|2000|"), std::string::npos) << details;
}

// Names are upper-cased in Windows-1252, letters stored with their accent apart written
// as the one letter they are, so that both spellings of a name write the same files;
// what the code page cannot hold is written "?" and named in the summary, once, in the
// files' order: every text of the event, then each section's and its players', each
// followed by what it is, a player's name alone.
TEST_F(USCFReportTest, NamesAreUpperCasedInTheCodePageAndThoseLosingLettersAreNamed) {
    struct Spelling {
        const char* composed;
        const char* decomposed;
        const char* written;
    } names[] = {
        {"Ib\xC3\xA1\xC3\xB1"
         "ez, Jos\xC3\xA9",
         "Iba\xCC\x81n\xCC\x83"
         "ez, Jose\xCC\x81",
         "IB\xC3\x81\xC3\x91"
         "EZ, JOS\xC3\x89"},
        {"Nguy\xE1\xBB\x85n, V\xC4\x83n", "Nguy\xE1\xBB\x85n, V\xC4\x83n", "NGUY?N, V?N"},
        {"\xE7\x8E\x8B, \xE4\xBC\x9F", "\xE7\x8E\x8B, \xE4\xBC\x9F", "?, ?"},
        {"Delt\xC3\xA0, Di", "Delta\xCC\x80, Di", "DELT\xC3\x80, DI"},
        {"\xC5\x93uvre, \xC3\xBFves \xC5\xBE\xC5\xA1", "\xC5\x93uvre, y\xCC\x88ves z\xCC\x8Cs\xCC\x8C",
         "\xC5\x92UVRE, \xC5\xB8VES \xC5\xBD\xC5\xA0"},
        {"Stra\xC3\x9F"
         "e, Uwe",
         "Stra\xC3\x9F"
         "e, Uwe",
         "STRA\xC3\x9F"
         "E, UWE"},
    };
    struct Event {
        const char* title;
        const char* city;
        const char* country;
        const char* reserve;
    } events[] = {
        {"Tournoi d'\xC3\xA9t\xC3\xA9 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC4\x8C"
         "esko",
         "Rezerwa \xC5\x9A"},
        {"Tournoi d'e\xCC\x81te\xCC\x81 \xC5\x81o\xCC\x81"
         "dz\xCC\x81",
         "\xC5\x81o\xCC\x81"
         "dz\xCC\x81",
         "C\xCC\x8C"
         "esko",
         "Rezerwa S\xCC\x81"},
    };
    // The time control is kept for both sections, and named once.
    const char* timeControl = "G/90 \xE2\x89\xA5 d5";
    std::snprintf(answers.section.timeControl, sizeof answers.section.timeControl, "%s", timeControl);
    const char* id = "123456\xC5\x81";
    const char* state = "\xC5\x81"
                        "D";
    Describe(3, id, state);
    std::string written[2];
    for (int spelling = 0; spelling < 2; ++spelling) {
        SCOPED_TRACE(spelling == 0 ? "composed" : "decomposed");
        for (long i = 0; i < 6; ++i) {
            INDIVIDUAL p;
            t.GetIndividual(t.players[i], &p);
            p.base.SetName(spelling == 0 ? names[i].composed : names[i].decomposed);
            t.PutIndividual(t.players[i], &p, PutsInformation);
        }
        TOURNEYBASEINFO info = t.BaseInfo();
        std::snprintf(info.title, sizeof info.title, "%s", events[spelling].title);
        t.SetBaseInfo(info);
        std::snprintf(answers.event.city, sizeof answers.event.city, "%s", events[spelling].city);
        std::snprintf(answers.event.country, sizeof answers.event.country, "%s", events[spelling].country);
        ChangeSection(t, reserve, [&events, spelling](SECTION& s) {
            std::snprintf(s.title, sizeof s.title, "%s", events[spelling].reserve);
        });
        ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        written[spelling] = ReadBack();
        std::string details = FileLines(written[spelling], "tdexport.dbf");
        for (const Spelling& name : names)
            EXPECT_NE(details.find(std::string("|") + name.written + "|"), std::string::npos)
                << name.written << "\n"
                << details;
        std::string header = FileLines(written[spelling], "thexport.dbf");
        EXPECT_NE(header.find("|TOURNOI D'\xC3\x89T\xC3\x89 ?\xC3\x93"
                              "D?|"),
                  std::string::npos)
            << header;
        EXPECT_NE(header.find("|?\xC3\x93"
                              "D?|"),
                  std::string::npos)
            << header;
        EXPECT_NE(header.find("|?ESKO|"), std::string::npos) << header;
        std::string sections = FileLines(written[spelling], "tsexport.dbf");
        EXPECT_NE(sections.find("|G/90 ? D5|"), std::string::npos) << sections;
        EXPECT_NE(sections.find("|REZERWA ?|"), std::string::npos) << sections;
        EXPECT_NE(details.find("|123456?|"), std::string::npos) << details;
        EXPECT_NE(details.find("|?D|"), std::string::npos) << details;
        const struct {
            std::string text;
            const char* what;
        } lost[] = {
            {events[spelling].title, USCFEventTitleWhat},
            {events[spelling].city, USCFEventCityWhat},
            {events[spelling].country, USCFEventCountryWhat},
            {timeControl, USCFSectionTimeControlWhat},
            {names[1].composed, nullptr},
            {names[2].composed, nullptr},
            {id, USCFPlayerIDWhat},
            {state, USCFPlayerStateWhat},
            {events[spelling].reserve, USCFSectionTitleWhat},
        };
        std::string named = std::string("\n") + USCFLettersLostText + "\n";
        for (const auto& entry : lost)
            named += "  " + entry.text + (entry.what ? std::string(" (") + entry.what + ")" : "") + "\n";
        ASSERT_GE(answers.summary.size(), named.size());
        EXPECT_EQ(answers.summary.substr(answers.summary.size() - named.size()), named) << answers.summary;
    }
    EXPECT_EQ(written[1], written[0]) << "both spellings write the same files";
}

// A game decided without play gives its letter and 0, with neither an opponent nor a
// colour, and counts no game: each side of a forfeit, of a double forfeit and of a game
// scored half each.
TEST_F(USCFReportTest, GamesDecidedWithoutPlayGiveTheirLetterAndNoOpponent) {
    t.Game(4, 0, 1, ResultForfeitWin);
    t.Game(4, 2, 3, ResultDoubleForfeit);
    t.Game(5, 0, 2, ResultHalfEach);
    t.Game(5, 1, 3, ResultForfeitLoss);
    t.Game(6, 0, 3, ResultWin);
    t.Game(6, 1, 2, ResultDraw);
    t.SetRounds(6);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    std::string details = FileLines(ReadBack(), "tdexport.dbf");
    const struct {
        const char* name;
        const char* rounds4And5;
    } players[] = {
        {"ALPHA, AL", "X0|Z0"},
        {"BRAVO, BO", "F0|F0"},
        {"CHARLIE, CY", "F0|Z0"},
        {"DELTA, DI", "F0|X0"},
    };
    for (const auto& p : players) {
        size_t at = details.find(std::string("|") + p.name + "|");
        ASSERT_NE(at, std::string::npos) << p.name << " in " << details;
        std::string line = details.substr(at, details.find('\n', at) - at);
        std::vector<std::string> cells;
        for (size_t from = 0, bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            cells.push_back(line.substr(bar + 1, line.find('|', bar + 1) - bar - 1));
        // The name, state, rating, then the cells of rounds 1 to 6.
        ASSERT_EQ(cells.size(), 9u) << line;
        EXPECT_EQ(cells[6] + "|" + cells[7], p.rounds4And5) << line;
    }
    EXPECT_NE(answers.summary.find(SummaryCounts(6, 7)), std::string::npos) << answers.summary;
}

// Runs report in a child process as an ordinary user, since a superuser writes over any
// file and into any folder; answers what report answered, or -1 when it did not run.
template <class Report> int AsOrdinaryUser(Report report) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        _exit(report());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 99 ? WEXITSTATUS(status) : -1;
}

// In a shared folder (anyone may add files, each may replace only his own), a report
// whose section file belongs to another user cannot replace that file: the two new files
// already whole must not replace theirs either, and no temporary file stays.
TEST_F(USCFReportTest, AFileThatCannotBeReplacedKeepsTheWholeLastReport) {
    if (geteuid() != 0) GTEST_SKIP() << "the files of another user are made by a superuser";
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    const char* names[] = {USCFHeaderFileName, USCFDetailFileName, USCFSectionFileName};
    std::vector<std::string> before;
    for (const char* name : names)
        before.push_back(FileBytes(name));
    ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
    for (const char* name : {USCFHeaderFileName, USCFDetailFileName})
        ASSERT_EQ(chown(folder.File(name).c_str(), 65534, 65534), 0);
    // Its mode lets anyone write the section file, but the sticky folder keeps anyone
    // but its owner from replacing it: the failure comes when it is put in place.
    ASSERT_EQ(chmod(folder.File(USCFSectionFileName).c_str(), 0666), 0);
    answers.event.endDate[7] = '4'; // a report that would differ from the last one

    std::string alert = FileFailure(USCFCannotWriteText, folder.File(USCFSectionFileName),
                                    std::string("cannot replace the file: ") + std::strerror(EPERM));
    int result = AsOrdinaryUser([this, &alert] {
        alerts.ExpectAlert();
        LOGICAL made = ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection);
        return (made ? 1 : 0) | (alerts.Last() == alert ? 0 : 2);
    });
    EXPECT_EQ(result, 0) << "1: the report was made, 2: another message";
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(FileBytes(names[i]), before[i]) << names[i];
    EXPECT_EQ(FilesIn(folder.Path()), 3u);
}

// A folder that cannot be written is said right after the event's dialog, before any
// section's dialog is shown, naming the first file and the cause.
TEST_F(USCFReportTest, AFolderThatCannotBeWrittenIsSaidBeforeTheSectionDialogs) {
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    std::string alert =
        FileFailure(USCFCannotWriteText, folder.File(USCFHeaderFileName),
                    std::string("cannot create a file in the folder: ") + std::strerror(EACCES));
    int result = AsOrdinaryUser([this, &alert] {
        alerts.ExpectAlert();
        LOGICAL made = ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection);
        return (made ? 1 : 0) | (alerts.Last() == alert ? 0 : 2) | (answers.sectionsAsked ? 4 : 0);
    });
    chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(result, 0) << "1: the report was made, 2: another message, 4: a section was asked about";
    EXPECT_EQ(FilesIn(folder.Path()), 0u);
}

// Unmarked sections are asked about; one without a played game is left out, and No to
// going on without it stops the report before any dialog.
TEST_F(USCFReportTest, SectionsAreAskedAboutBeforeTheReport) {
    long record = t.SectionRecordFromID(reserve);
    SECTION s;
    t.GetSection(record, &s);
    s.ratingFlags = 0x02 | 0x01; // also FIDE-rated
    t.PutSection(record, &s);
    t.AddSectionOf({{"Golf, Gus", 1200}}, "Empty");

    alerts.Answer(TRUE);  // rate the empty section
    alerts.Answer(FALSE); // do not report without it
    EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    ASSERT_EQ(alerts.Texts().size(), 2u);
    EXPECT_EQ(alerts.Texts()[0], "Should section Empty be rated?");
    EXPECT_EQ(alerts.Texts()[1], "Section Empty has no ratable games.\nShould I do report without it?");
    EXPECT_EQ(answers.sectionsAsked, 0);
    SECTION empty;
    t.GetSection(t.SectionList().back(), &empty);
    EXPECT_FALSE(empty.IsUSCFRatable());

    alerts.Answer(FALSE); // not rated: left out, nothing more asked
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_EQ(answers.sectionsAsked, 2);
    t.GetSection(record, &s);
    EXPECT_EQ(s.ratingFlags, 0x03) << "the other flags stay";
}

// No section to report, whether every section was answered No or the only rated one has
// no ratable games and was answered "report without it": nothing is asked or written,
// the last report's three files stay as they were, and the director is told that no
// section was chosen.
TEST_F(USCFReportTest, NoSectionChosenWritesNothingAndSaysSo) {
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    const char* names[] = {USCFHeaderFileName, USCFDetailFileName, USCFSectionFileName};
    std::vector<std::string> before;
    for (const char* name : names)
        before.push_back(FileBytes(name));
    MarkRated(t, t.section, FALSE);
    MarkRated(t, reserve, FALSE);
    const struct {
        const char* what;
        bool emptyRated; // a rated section without a played game follows the other two
        std::vector<std::string> asked;
    } cases[] = {
        {"every section answered No",
         false,
         {"Should section Open be rated?", "Should section Reserve be rated?"}},
        {"the rated section without games reported without",
         true,
         {"Should section Open be rated?", "Should section Reserve be rated?",
          "Section Empty has no ratable games.\nShould I do report without it?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptyRated) MarkRated(t, t.AddSectionOf({{"Golf, Gus", 1200}}, "Empty"), TRUE);
        answers.eventsAsked = answers.sectionsAsked = 0;
        answers.summary.clear();
        ScriptedAlerts questions;
        questions.Answer(FALSE);
        questions.Answer(FALSE);
        if (c.emptyRated) questions.Answer(TRUE);
        questions.ExpectAlert();
        EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
        std::vector<std::string> told = c.asked;
        told.push_back(USCFNoSectionText);
        EXPECT_EQ(questions.Texts(), told);
        EXPECT_EQ(answers.eventsAsked, 0);
        EXPECT_EQ(answers.sectionsAsked, 0);
        EXPECT_TRUE(answers.summary.empty());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(FileBytes(names[i]), before[i]) << names[i];
        EXPECT_EQ(FilesIn(folder.Path()), 3u);
    }
}

TEST_F(USCFReportTest, GamesWithoutResultsStopTheReportAndAreNamed) {
    t.Game(4, 0, 1, ResultNone);
    t.SetRounds(4);
    alerts.ExpectAlert();
    EXPECT_FALSE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_EQ(alerts.Last(),
              "Section Open has games without results.\nPlease correct this before doing report");
    EXPECT_EQ(answers.sectionsAsked, 0);
    EXPECT_EQ(FilesIn(folder.Path()), 0u);
}

// A section of two-game matches beside a section of single games.
class USCFMatchReportTest : public testing::Test {
  protected:
    // Match, two games a match over two rounds. Round 1: Able with white in the first
    // game beats Baker and draws the second; Cole, first player but black in the first
    // game, loses it to Dunn and wins the second. Round 2: Cole, white first, draws
    // Able and loses the second; Dunn beat Baker in a single game entered before the
    // section had matches, which the report turns into a match of two wins.
    // Blitz, three rounds of single games: Eve wins, draws and loses against Fox.
    USCFMatchReportTest() {
        ChangeSection(t, t.section, [](SECTION& s) { s.gamesPerMatch = 2; });
        TwoGames(1, able, baker, 1, {ResultWin, ResultDraw});
        TwoGames(1, cole, dunn, 0, {ResultLoss, ResultWin});
        TwoGames(2, cole, able, 1, {ResultDraw, ResultLoss});
        t.Game(2, dunn, baker, ResultWin);
        t.SetRounds(2);
        blitz = t.AddSectionOf({{"Eve, Ed", 1400}, {"Fox, Fay", 1300}}, "Blitz");
        t.Game(1, eve, fox, ResultWin);
        t.Game(2, fox, eve, ResultDraw);
        t.Game(3, eve, fox, ResultLoss);
        t.SetRounds(3, blitz);
        MarkRated(t, blitz, TRUE);
        answers.event.folder = folder.Path();
        t.DeleteUndo();
    }
    // A match of two games between the players, each result from the first player's
    // side; he has white in the first game when firstWhite is 1.
    void TwoGames(short round, long first, long second, int16_t firstWhite, std::vector<short> results) {
        SECTION s;
        t.GetSectionByID(t.section, &s);
        GAME head{};
        head.player1 = static_cast<int16_t>(t.players[first]);
        head.player2 = static_cast<int16_t>(t.players[second]);
        head.round1 = head.round2 = round;
        head.board = 1;
        head.white = firstWhite;
        head.result = ResultNone;
        auto match = static_cast<short>(t.AddGameRecord(&head, &s, TRUE));
        for (long who : {first, second}) {
            INDIVIDUAL p;
            t.GetIndividual(t.players[who], &p);
            p.games[round - 1] = match;
            t.PutIndividual(t.players[who], &p, PutsGames);
        }
        for (size_t k = 0; k < results.size(); ++k) {
            short n = t.PullMatchGame(match, static_cast<long>(k));
            GAME g;
            ASSERT_TRUE(t.GetGame(n, &g));
            g.result = results[k];
            t.PutGame(n, &g, GamePutResult);
        }
        // The match's result follows its games, as entering them brings it up to date.
        t.RescoreGame(match);
    }

    static constexpr long able = 0, baker = 1, cole = 2, dunn = 3, eve = 4, fox = 5;
    TestArena arena;
    ScriptedAlerts alerts;
    TempFolder folder;
    ReportEvent t{{{"Able, Ann", 2100}, {"Baker, Bob", 1900}, {"Cole, Cat", 1700}, {"Dunn, Dan", 1500}},
                  "Match"};
    short blitz = 0;
    ScriptedAnswers answers;
};

// Each match fills two round cells, the first player's colour alternating from game to
// game; the match section counts its rounds in games, and the single-game section gets
// as many cells, the last one without a game.
TEST_F(USCFMatchReportTest, MatchesFillOneCellPerGameWithAlternatingColours) {
    alerts.Answer(TRUE); // rate the match section
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    std::string printed = ReadFolder(folder.Path());
    EXPECT_EQ(FileLines(printed, "tsexport.dbf"),
              "tsexport.dbf 2 S_EVENT_ID:C:12 S_SEC_NUM:C:2 S_SEC_NAME:C:30 S_R_SYSTEM:C:1 S_TIMECTL:C:40 "
              "S_CTD_ID:C:8 S_ATD_ID:C:8 S_TRN_TYPE:C:1 S_TOT_RNDS:N:2 S_LST_PAIR:N:4 S_BEG_DATE:D:8 "
              "S_END_DATE:D:8 S_SCH_LVL:C:1 S_GR_PRIX:C:1 S_GP_PTS:N:3 S_FIDE:C:1 S_F_ARB1:C:8 S_F_ARB2:C:8\n"
              "202612130001|01|MATCH|R|G/90;D5|87654321||S|4|4|2026-12-12|2026-12-13|N|N|0|N||\n"
              "202612130001|02|BLITZ|R|G/90;D5|87654321||S|3|2|2026-12-12|2026-12-13|N|N|0|N||\n");
    // Score order: Able and Dunn 3 (Able rated higher), Cole 1.5, Baker 0.5.
    EXPECT_EQ(FileLines(printed, "tdexport.dbf"), DetailFileLine(6, 4) +
                                                      "202612130001|1|1||ABLE, ANN||2100|W4W|D4B|D3B|W3W\n"
                                                      "202612130001|1|2||DUNN, DAN||1500|W3W|L3B|W4W|W4B\n"
                                                      "202612130001|1|3||COLE, CAT||1700|L2B|W2W|D1W|L1B\n"
                                                      "202612130001|1|4||BAKER, BOB||1900|L1B|D1W|L2B|L2W\n"
                                                      "202612130001|2|1||EVE, ED||1400|W2W|D2B|L2W|U0\n"
                                                      "202612130001|2|2||FOX, FAY||1300|L1B|D1W|W1B|U0\n");
    EXPECT_NE(answers.summary.find(SummaryCounts(6, 11)), std::string::npos) << answers.summary;

    // A second report without the match section has only the single-game section's cells.
    MarkRated(t, t.section, FALSE);
    alerts.Answer(FALSE);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_EQ(FileLines(ReadFolder(folder.Path()), "tdexport.dbf"),
              DetailFileLine(2, 3) + "202612130001|1|1||EVE, ED||1400|W2W|D2B|L2W\n"
                                     "202612130001|1|2||FOX, FAY||1300|L1B|D1W|W1B\n");
}

// A bye asked for ahead of a round the match section has not played is still a single
// game: where another section gives the report more cells, it fills the cells of that
// round's games as the match it becomes would.
TEST_F(USCFMatchReportTest, ByeAskedForAheadFillsTheCellsOfItsRound) {
    t.Bye(3, able, ResultDraw);
    t.Game(4, eve, fox, ResultDraw);
    t.Game(5, fox, eve, ResultDraw);
    t.SetRounds(5, blitz);
    alerts.Answer(TRUE);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    std::string details = FileLines(ReadFolder(folder.Path()), "tdexport.dbf");
    EXPECT_NE(details.find("\n202612130001|1|1||ABLE, ANN||2100|W4W|D4B|D3B|W3W|H0\n"), std::string::npos)
        << details;
    EXPECT_NE(details.find("\n202612130001|1|2||DUNN, DAN||1500|W3W|L3B|W4W|W4B|U0\n"), std::string::npos)
        << details;
}

// The single game entered before the section had matches is a match once the report is
// written; the new records were made while nothing was recorded, so no earlier step may
// be undone over them, and no undo operation is left open.
TEST_F(USCFMatchReportTest, PlainGamesBecomeMatchesAndNoUndoOperationStaysOpen) {
    alerts.Answer(TRUE);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_FALSE(t.HasOpenOperation());
    EXPECT_FALSE(t.HaveUndo());
    for (long who : {baker, dunn}) {
        GAME match;
        ASSERT_TRUE(t.GetGame(t.Player(who).Game(2), &match));
        EXPECT_TRUE(match.style & GameStyleMultiGame) << who;
        EXPECT_EQ(match.result, ResultWin) << who;
    }
    EXPECT_EQ(t.Player(baker).Game(2), t.Player(dunn).Game(2)) << "both players share the match";
}

// A team section of two boards: the members who played are reported, each against the
// member he met on his board.
class USCFTeamReportTest : public testing::Test {
  protected:
    // Round 1: Rooks beat Knights, Rook1 winning against Knight1 and Rook2 drawing
    // Knight2. Round 2: Bishops, white on both boards, lose to Rooks: Bishop1 loses to
    // Rook1, Bishop2 draws Rook2. Rook3 is the Rooks' reserve and never plays.
    USCFTeamReportTest() {
        ChangeSection(t, t.section, [](SECTION& s) { s.maxBoards = 2; });
        t.SetRounds(2);
        long rooks = t.AddTeam({"Rooks", 2100}, {{"Rook1", 2200}, {"Rook2", 2100}, {"Rook3", 2000}});
        long knights = t.AddTeam({"Knights", 2050}, {{"Knight1", 2150}, {"Knight2", 2050}});
        long bishops = t.AddTeam({"Bishops", 1900}, {{"Bishop1", 1900}, {"Bishop2", 1850}});
        t.Match(1, rooks, knights, {ResultWin, ResultDraw});
        t.Match(2, bishops, rooks, {ResultLoss, ResultDraw});
        answers.event.folder = folder.Path();
    }

    TestArena arena;
    ScriptedAlerts alerts;
    TempFolder folder;
    ReportEvent t{{}, "Teams", SectionTeamVTeam};
    ScriptedAnswers answers;
};

TEST_F(USCFTeamReportTest, MembersWhoPlayedAreReportedAgainstTheirBoardOpponents) {
    alerts.Answer(TRUE); // rate the team section
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    std::string printed = ReadFolder(folder.Path());
    EXPECT_NE(printed.find("\n202612130001|01|TEAMS|R|G/90;D5|87654321||S|2|6|"), std::string::npos)
        << printed;
    // Score order: Rook1 2, Rook2 1, Knight2 and Bishop2 0.5, Knight1 and Bishop1 0, ties
    // by rating.
    EXPECT_EQ(FileLines(printed, "tdexport.dbf"), DetailFileLine(6, 2) +
                                                      "202612130001|1|1||ROOK1||2200|W5W|W6B\n"
                                                      "202612130001|1|2||ROOK2||2100|D3W|D4B\n"
                                                      "202612130001|1|3||KNIGHT2||2050|D2B|U0\n"
                                                      "202612130001|1|4||BISHOP2||1850|U0|D2W\n"
                                                      "202612130001|1|5||KNIGHT1||2150|L1B|U0\n"
                                                      "202612130001|1|6||BISHOP1||1900|U0|L1W\n");
    EXPECT_NE(answers.summary.find(SummaryCounts(6, 4)), std::string::npos) << answers.summary;
}

// Writing the report adds one step to the undo list, the section marked as rated, and
// leaves the director's earlier steps there: the scores and board games it brings up
// to date are working values, not steps.
TEST_F(USCFTeamReportTest, TheSectionMarkedRatedIsTheOnlyStepAdded) {
    MarkRated(t, t.section, TRUE);
    // the members' working values as a report leaves them
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    t.DeleteUndo();
    {
        UndoOperation step(t, "Section Change");
        MarkRated(t, t.section, FALSE);
    }
    std::string before = t.Records();

    alerts.Answer(TRUE);
    ASSERT_TRUE(ExportUSCFReport(t, answers, answers.lastEvent, answers.lastSection));
    EXPECT_FALSE(t.HasOpenOperation());
    char name[UndoNameSize];
    ASSERT_TRUE(t.GetUndoOperation(name));
    EXPECT_STREQ(name, "Section Rated Tag");
    ASSERT_TRUE(t.HandleUndo());
    EXPECT_EQ(t.Records(), before);
    ASSERT_TRUE(t.GetUndoOperation(name));
    EXPECT_STREQ(name, "Section Change");
}

} // namespace
