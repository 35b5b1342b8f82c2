// File kinds and format tables, path operations, FileOpen and FileNameOpen, the
// panels through the scripted handlers, the file-name collector and resources.
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "base/Errors.h"
#include "base/Resources.h"
#include "support/ChildRun.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lets a table row compare the built path as a string. The EXPECT_TRUE inside reports a join that
// was refused, which would otherwise show up just as a wrong path.
std::string Join(const char* name, const char* folder, FBNPATH how) {
    char out[FilePathSize];
    EXPECT_TRUE(FileBuildName(name, folder, out, how));
    return out;
}

} // namespace

TEST(FileKinds, QueryTypeComparesTheLastExtensionExactly) {
    struct Case {
        const char* name;
        long kind;
    } cases[] = {
        {"/t/club.pto", 301},    {"/t/CLUB.PTO", 1},    {"/t/readme", 1},     {"/t/sheet.xml", 131},
        {"/t/print.ps", 202},    {"/t/data.w??", 127},  {"/t/data.wk1", 1},   {"/t/a.b.xlsx", 126},
        {"/t/players.ppl", 302}, {"/t/teams.ptl", 303}, {"/t/anything.*", 1}, {"/t/x.mat", 144},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileQueryType(c.name), c.kind) << c.name;
}

TEST(FileKinds, TableRowsAreTheThirtyTwoKindsInOrder) {
    std::set<long> kinds;
    // The set drops repeats, so a size of 32 shows that there are 32 distinct kinds.
    for (const FILETYPEINFO& row : FileLookup)
        kinds.insert(row.kind);
    EXPECT_EQ(kinds.size(), 32u);
    EXPECT_EQ(FileLookup[0].kind, 1);
    EXPECT_STREQ(FileLookup[8].description, "Lotus Files");
    // The type code is four characters wide, padded with a blank.
    EXPECT_STREQ(FileLookup[8].typeCode, "WKS ");
    EXPECT_STREQ(FileLookup[8].extension, "w??");
    EXPECT_EQ(FileLookup[27].kind, 301);
    EXPECT_STREQ(FileLookup[27].description, "Zelvo Tournament");
    EXPECT_EQ(FileLookup[31].kind, 144);
}

// FileTypes answers with a list ended by -1: {125, 1, -1} for a kind that has its own group, {2,
// 1, -1} for kinds shown under group 2, and {1, -1} when "any files" is the whole list.
TEST(FileKinds, PanelKindListsShowTheGroupThenAnyFiles) {
    struct Case {
        long kind;
        long first;
        long second;
        long third;
    } cases[] = {{125, 125, 1, -1}, {141, 2, 1, -1}, {102, 2, 1, -1}, {301, 1, -1, 0}};
    for (const Case& c : cases) {
        long* list = FileTypes(c.kind);
        EXPECT_EQ(list[0], c.first) << c.kind;
        EXPECT_EQ(list[1], c.second) << c.kind;
        // When the second entry is already the terminator, what follows it means nothing and is
        // not compared.
        if (c.second != -1) {
            EXPECT_EQ(list[2], c.third) << c.kind;
        }
    }
    // Both calls return the same address, so a list is overwritten by the next call. A caller that
    // needs two lists must copy the first.
    EXPECT_EQ(FileTypes(125), FileTypes(301)); // one static array
}

// "fred" and "free" differ in the fourth character alone, so four characters are tried before
// three, while "excel" is settled by its first three. Leading blanks and case do not matter, an
// opening parenthesis or a blank keyword gives 143, and a null keyword returns the caller's
// default, here 77.
TEST(FileKinds, FormatKeywordsClassifyByFourThenThreeCharacters) {
    struct Case {
        const char* keyword;
        long kind;
    } cases[] = {
        {nullptr, 77}, {"(F10.2)", 143}, {"xlsx", 126}, {"excel", 125}, {"fred", 108}, {"free", 141},
        {" wk1", 127}, {"   ", 143},     {"Tsd", 123},  {"dbf", 128},   {"POR", 102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatClassify(c.keyword, 77), c.kind) << (c.keyword ? c.keyword : "none");
}

TEST(FileKinds, UnknownFormatKeywordRaises1843) {
    // Mode 1 throws the error's own code. Mode 2 would throw 1, and the number could not be
    // checked.
    ERRORHANDLING old = ErrorHandling(1);
    try {
        FormatClassify("ZZZ", 1);
        ADD_FAILURE() << "no error";
    } catch (int code) {
        EXPECT_EQ(code, 1843);
    }
    ErrorHandling(old);
}

// The last row, 999, is not in the table: such a kind counts as having no unit, and the other four
// answers are FALSE.
TEST(FileKinds, FormatPropertiesAndTheirDefaultsOutsideTheTable) {
    struct Case {
        long kind;
        LOGICAL binary, noUnit, canWrite, nonStandard, cantInput;
    } cases[] = {
        {128, TRUE, FALSE, TRUE, FALSE, TRUE},   {122, FALSE, FALSE, TRUE, FALSE, FALSE},
        {124, FALSE, FALSE, TRUE, FALSE, TRUE},  {103, TRUE, FALSE, FALSE, TRUE, TRUE},
        {106, TRUE, TRUE, FALSE, FALSE, TRUE},   {129, FALSE, FALSE, TRUE, FALSE, FALSE},
        {999, FALSE, TRUE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIsBinary(c.kind), c.binary) << c.kind;
        EXPECT_EQ(FormatHasNoUnit(c.kind), c.noUnit) << c.kind;
        EXPECT_EQ(FormatCanWrite(c.kind), c.canWrite) << c.kind;
        EXPECT_EQ(FormatOpenIsNonStandard(c.kind), c.nonStandard) << c.kind;
        EXPECT_EQ(FormatCantUseInput(c.kind), c.cantInput) << c.kind;
    }
    FORMATSPECS specs{};
    ASSERT_TRUE(FormatGetSpecs(124, specs));
    EXPECT_EQ(specs.flags, 0x00200027u);
    EXPECT_EQ(specs.third, 0x33);
    EXPECT_FALSE(FDTypeIsBinary(2));
    EXPECT_FALSE(FDTypeIsBinary(306));
    EXPECT_TRUE(FDTypeIsBinary(301));
}

// With 0 the name loses its own folders before the join, so "sub/x.txt" becomes "/home/x.txt".
// With 1 a name that brings a folder is kept as it is and the given folder is ignored. A colon is
// an ordinary character, not a separator.
TEST(FilePaths, BuildNameJoinsWithOneSlashAndKeepsColons) {
    struct Case {
        const char* name;
        const char* folder;
        FBNPATH how;
        const char* expected;
    } cases[] = {
        {"sub/x.txt", "/home", 0, "/home/x.txt"},
        {"sub/x.txt", "/home", 1, "sub/x.txt"},
        {"x.txt", "/home/", 1, "/home/x.txt"},
        {"x.txt", "", 1, "x.txt"},
        {"Round 5: final.pto", "/data/club", 1, "/data/club/Round 5: final.pto"},
        {"a:b/c:d", "/data", 0, "/data/c:d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Join(c.name, c.folder, c.how), c.expected) << c.name;
}

TEST(FilePaths, BuildNameRefusesAPathLongerThanLinuxAllows) {
    // The folder, a slash, the 8 bytes of the name and the terminator come to FilePathSize + 6,
    // which does not fit.
    std::string folder(FilePathSize - 4, 'f');
    char out[FilePathSize] = "previous";
    EXPECT_FALSE(FileBuildName("name.txt", folder.c_str(), out, FBNKeepPath));
    // A refusal empties the output, so a caller that ignores the result does not go on with the
    // previous path.
    EXPECT_STREQ(out, "");
    // This one fits: FilePathSize - 10 for the folder, 1 for the slash and 4 for the name make the
    // FilePathSize - 5 checked below.
    std::string fits(FilePathSize - 10, 'f');
    EXPECT_TRUE(FileBuildName("name", fits.c_str(), out, FBNKeepPath));
    EXPECT_EQ(std::strlen(out), FilePathSize - 5);
}

TEST(FilePaths, BaseExtensionAndSplit) {
    char out[FilePathSize];
    // FileNameBase cuts at the first dot and FileNameExt takes what follows the last, so together
    // they lose "final". splitpath below cuts at the last dot and keeps "list.v2" whole.
    FileNameBase("/t/report.final.txt", out);
    EXPECT_STREQ(out, "report");
    FileNameExt("/t/report.final.txt", out);
    EXPECT_STREQ(out, "txt");
    // A dot in a folder name does not start an extension.
    FileNameExt("/data/v1.2/report", out);
    EXPECT_STREQ(out, "");

    char path[FilePathSize] = "/data/club/file.pto";
    char folder[FilePathSize];
    // Works in place: path is cut down to the bare file name and the folder goes to the second
    // buffer. A name without a folder stays as it is and gives an empty folder.
    FileSplitPath(path, folder);
    EXPECT_STREQ(folder, "/data/club");
    EXPECT_STREQ(path, "file.pto");
    FileSplitPath(path, folder);
    EXPECT_STREQ(folder, "");
    EXPECT_STREQ(path, "file.pto");

    char base[FilePathSize], ext[FilePathSize];
    splitpath("/data/club/list.v2.txt", folder, base, ext);
    EXPECT_STREQ(folder, "/data/club");
    EXPECT_STREQ(base, "list.v2");
    EXPECT_STREQ(ext, "txt");
    // makepath puts back the slash and the dot that splitpath removed, and leaves them out when
    // the folder or the extension is empty.
    makepath(out, folder, base, "csv");
    EXPECT_STREQ(out, "/data/club/list.v2.csv");
    makepath(out, "", "plain", "");
    EXPECT_STREQ(out, "plain");
    // The root keeps its slash: an empty folder would turn "/top.txt" into a relative name when it
    // is rebuilt. makepath must then not add a second slash.
    splitpath("/top.txt", folder, base, ext);
    EXPECT_STREQ(folder, "/");
    makepath(out, folder, base, ext);
    EXPECT_STREQ(out, "/top.txt");
    // The dot in "v1.2" belongs to the folder, so there is nothing to replace and the extension is
    // appended.
    FileSubstExt("/data/v1.2/report", out, "txt");
    EXPECT_STREQ(out, "/data/v1.2/report.txt");

    char strip[FilePathSize] = "/data/club/";
    FilePathStripSuffix(strip);
    EXPECT_STREQ(strip, "/data/club");
}

// The export kinds keep their order with the one shown anywhere among them; the name
// takes the chosen kind's extension when it has none or another listed kind's.
TEST(FilePanels, AKindShownInPlaceAndTheNameFollowingTheKindChosen) {
    // A kind list for SetupInOrder ends with 0, unlike the lists from FileTypes, which end with
    // -1.
    const long kinds[] = {122, 131, 130, 127, 129, 0};
    FileTypeHandler types;
    types.SetupInOrder(kinds, 130);
    ASSERT_EQ(types.Count(), 5);
    for (int i = 0; i < types.Count(); ++i)
        EXPECT_EQ(types.Types()[i].kind, kinds[i]);
    // Shown() is a zero-based position in the list: 130 is the third kind, hence 2.
    EXPECT_EQ(types.Shown(), 2);
    EXPECT_EQ(FDialogSelectedType(), 130);
    types.SetupInOrder(kinds, 128);
    EXPECT_EQ(types.Shown(), 0) << "a kind not offered shows the first";
    struct CASE {
        int chosen;
        const char* name;
        const char* out;
    } cases[] = {
        {2, "/w/games", "/w/games.tex"},
        {2, "/w/games.xml", "/w/games.tex"},
        {2, "/w/games.XML", "/w/games.tex"},
        {2, "/w/games.TEX", "/w/games.TEX"},
        {2, "/w/games.wk1", "/w/games.tex"}, // a Lotus name
        {2, "/w/games.v2", "/w/games.v2"},
        {2, "/w.d/games", "/w.d/games.tex"},
        {1, "/w/games.tex", "/w/games.xml"},
        {0, "/w/games.tex", "/w/games.tex"}, // comma-delimited has no extension
        {3, "/w/games", "/w/games"},         // nor has Lotus one
        {4, "/w/games.html", "/w/games.html"},
    };
    for (const CASE& c : cases) {
        // Sets the chosen kind that NameForChosenType reads. The choice carries over from one row
        // to the next, so it must be made before the name is asked for.
        types.ReadType(c.chosen);
        char out[FilePathSize];
        types.NameForChosenType(c.name, out);
        EXPECT_STREQ(out, c.out) << c.name << " as " << types.Types()[c.chosen].kind;
    }
}

// The comparison ignores case, so "results.TXT" stays. A different extension is kept and the new
// one goes after it, and a pattern with wildcards is not added, since it is not a real extension.
TEST(FilePaths, AddExtensionOnlyWhenTheNameLacksIt) {
    struct Case {
        const char* name;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"results", "txt", "results.txt"},
        {"results.TXT", "txt", "results.TXT"},
        {"results.csv", "txt", "results.csv.txt"},
        {"results", "x*", "results"},
        {"results", "w??", "results"},
    };
    char out[FilePathSize];
    for (const Case& c : cases) {
        FileNameAddExtension(c.name, out, c.ext);
        EXPECT_STREQ(out, c.expected) << c.name << " " << c.ext;
    }
}

TEST(FilePaths, AbbreviatedNames) {
    char out[FilePathSize];
    const char* shortPath = "/a/b.txt";
    // A path that fits comes back as the caller's own pointer, compared here by address. Callers
    // must therefore use the return value and not count on out being filled.
    EXPECT_EQ(FileAbbrevName(10, shortPath, out), shortPath);
    // Too long as a path, so the folders go first: "file.txt" has 8 characters and fits in 10.
    EXPECT_STREQ(FileAbbrevName(10, "/a/verylongfolder/file.txt", out), "file.txt");
    // A name that is still too long loses its middle. Three dots leave 7 of 10 places, so 3
    // characters stay on either side. With 11 places it is 4 and 4.
    EXPECT_STREQ(FileAbbrevName(10, "abcdefghijklmnopqrstuvwxyz1234", out), "abc...234");
    EXPECT_STREQ(FileAbbrevName(11, "abcdefghijklmnopqrstuvwxyz1234", out), "abcd...1234");
    // Cut where a character begins: "é" is two bytes.
    std::string accented = "éééééééééééééééééééé";
    // Nine places leave 3 bytes a side, which would split the second é, so one é stays on either
    // side.
    FileAbbrevName(9, accented.c_str(), out);
    EXPECT_STREQ(out, "é...é");
}

class FileOpenTest : public testing::Test {
  protected:
    TempFolder folder;
};

// Read the text and the fault right after the call, as the next failure replaces them. A missing
// file in an existing folder is told apart from a missing folder, though both count as Missing.
TEST_F(FileOpenTest, FailuresCarryTheirTexts) {
    std::string absent = folder.File("missing.txt");
    EXPECT_EQ(FileOpen(absent.c_str(), 0), nullptr);
    EXPECT_EQ(FileErrorMsg, "\"" + absent + "\" was not found") << "the folder is there";
    EXPECT_EQ(FileErrorFault, FILEFAULT::Missing);
    EXPECT_EQ(FileOpen(folder.File("no/such/folder.txt").c_str(), 3), nullptr);
    EXPECT_STREQ(FileErrorMsg, "Directory/Folder doesn't exist");
    EXPECT_EQ(FileErrorFault, FILEFAULT::Missing);
    // Linux allows 255 bytes for one name, so 300 are refused although the whole path would fit.
    // The path further down fails on its total length instead.
    std::string longName = folder.File(std::string(300, 'n'));
    EXPECT_EQ(FileOpen(longName.c_str(), 3), nullptr);
    EXPECT_STREQ(FileErrorMsg, "File name is too long");
    EXPECT_EQ(FileErrorFault, FILEFAULT::Other);
    std::string tooLong(FilePathSize + 10, 'p');
    EXPECT_EQ(FileOpen(tooLong.c_str(), 0), nullptr);
    EXPECT_STREQ(FileErrorMsg, "File name is too long");
}

// What is no file to read is refused before it is opened, whatever the mode, and says
// what it is: the open of a pipe would wait for a writer, a device's contents never end.
// Each open runs in a child process, so that one that waits fails instead of hanging.
TEST_F(FileOpenTest, FoldersPipesDevicesAndUnreadableFilesAreRefusedUnread) {
    std::string pipe = folder.File("pipe.csv");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // The link has the name of an ordinary data file, so a check that did not follow links would
    // miss the device behind it.
    std::string zeros = folder.File("zeros.csv");
    ASSERT_EQ(symlink("/dev/zero", zeros.c_str()), 0);
    // Two links that point at each other: following either one can never reach a file.
    std::string loop = folder.File("loop.csv"), back = folder.File("back.csv");
    ASSERT_EQ(symlink(back.c_str(), loop.c_str()), 0);
    ASSERT_EQ(symlink(loop.c_str(), back.c_str()), 0);
    std::string locked = folder.Write("locked.csv", "a,b\n");
    // The ordinary user of the last row must be able to enter the folder. Otherwise the refusal
    // would come from the folder and not from the locked file.
    chmod(folder.Path().c_str(), 0755);
    // Mode 0200 lets the owner write but not read.
    chmod(locked.c_str(), 0200);
    const std::string notRegular = "\" is not a regular file (a pipe or a device) and is not read";
    struct Row {
        const char* what;
        std::string path;
        int mode;
        std::string message;
        // Root may read a file whatever its permission bits say, so a row about missing permission
        // has to run as another user.
        bool asOrdinaryUser = false;
    } rows[] = {
        {"folder", folder.Path(), 0, "\"" + folder.Path() + "\" is a folder, not a file"},
        {"folder to write", folder.Path(), 1, "\"" + folder.Path() + "\" is a folder, not a file"},
        {"folder to create", folder.Path(), 2, "\"" + folder.Path() + "\" is a folder, not a file"},
        {"pipe", pipe, 0, "\"" + pipe + notRegular},
        {"pipe to write", pipe, 1, "\"" + pipe + notRegular},
        {"pipe to append", pipe, 16 | 1, "\"" + pipe + notRegular},
        {"link to a device", zeros, 4, "\"" + zeros + notRegular},
        {"device", "/dev/zero", 0, "\"/dev/zero" + notRegular},
        {"link that loops", loop, 0, "\"" + loop + "\" is a link that loops and leads to no file"},
        {"link that loops, to create", loop, 2, "\"" + loop + "\" is a link that loops and leads to no file"},
        {"file without read permission", locked, 0, "You do not have permission to read \"" + locked + "\"",
         true},
    };
    for (const Row& row : rows) {
        // The child returns its result as text, because the variables FileOpen sets there are out
        // of the parent's sight.
        std::string answer = RunInChild(
            [&] {
                FILE* file = FileOpen(row.path.c_str(), row.mode);
                if (file) {
                    std::fclose(file);
                    return std::string("opened");
                }
                // The prefix carries the fault along with the message, so a right text with a
                // wrong fault still fails the comparison.
                return std::string(FileErrorFault == FILEFAULT::Refused ? "refused: " : "failed: ") +
                       FileErrorMsg;
            },
            row.asOrdinaryUser);
        // Where no ordinary user can be had, the row is skipped and not counted as a failure.
        if (answer == ChildNoOrdinaryUser) continue; // root alone, in a user namespace
        EXPECT_EQ(answer, "refused: " + row.message) << row.what;
    }
}

// Creating a file may meet a device, which is then written in place, as a save writes it.
TEST_F(FileOpenTest, ACreateWritesADeviceInPlace) {
    FILE* file = FileOpen("/dev/null", 2);
    ASSERT_NE(file, nullptr) << FileErrorMsg;
    // glibc's fputs returns 1 on success. The text may still sit in the buffer, so the fclose
    // below is what shows that the device took it.
    EXPECT_EQ(std::fputs("gone", file), 1);
    EXPECT_EQ(std::fclose(file), 0);
}

// Bit 16 writes at the end, 1 alone writes over the old contents from the start, and 2 empties the
// file first. The checks follow one file through this: "abcdef", then "Xbcdef", then nothing.
TEST_F(FileOpenTest, ModeBitsChooseTheOpen) {
    std::string path = folder.Write("data.txt", "abc");
    FILE* file = FileOpen(path.c_str(), 16 | 1);
    ASSERT_NE(file, nullptr);
    std::fputs("def", file);
    std::fclose(file);
    EXPECT_EQ(TempFolder::Read(path), "abcdef");
    file = FileOpen(path.c_str(), 1); // write without create keeps the contents
    ASSERT_NE(file, nullptr);
    std::fputs("X", file);
    std::fclose(file);
    EXPECT_EQ(TempFolder::Read(path), "Xbcdef");
    file = FileOpen(path.c_str(), 2 | 4);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(TempFolder::Read(path), "");
}

TEST_F(FileOpenTest, PathsBeyond255BytesNameTheRightFile) {
    std::string deep = folder.Path();
    // Six folders of 61 bytes with their slashes add 366 bytes, which takes the path past 255
    // while the single names stay well below that limit.
    for (int i = 0; i < 6; ++i)
        deep += "/" + std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::string path = deep + "/Round 5: final.pto";
    ASSERT_GT(path.size(), 300u);
    FILE* file = FileOpen(path.c_str(), 3);
    ASSERT_NE(file, nullptr);
    std::fputs("deep", file);
    std::fclose(file);
    EXPECT_EQ(TempFolder::Read(path), "deep");
}

// A positive answer means an open file: 1 for reading, 2 for writing to an existing file, 3 for
// creating one. 0 means that the folder does not exist, and -1 that the file was not found or the
// user declined to replace it.
TEST_F(FileOpenTest, FileNameOpenAnswers) {
    std::string existing = folder.Write("old.txt", "keep");
    std::string dir = folder.Path();
    struct Case {
        const char* name;
        int mode;
        // With TRUE the user is asked before an existing file is replaced. The "new.txt" row
        // queues no answer, because there is nothing to replace and so no question.
        LOGICAL askReplace;
        int answer; // queued Yes/No answer, -1 none
        bool alert;
        int expected;
    } cases[] = {
        {"old.txt", 0, FALSE, -1, false, 1},     {"old.txt", 1, FALSE, -1, false, 2},
        {"old.txt", 3, TRUE, 0, false, -1},      {"missing.txt", 0, FALSE, -1, true, -1},
        {"missing.txt", 1, FALSE, -1, true, -1}, {"nofolder/x.txt", 3, FALSE, -1, true, 0},
        {"new.txt", 3, TRUE, -1, false, 3},      {"old.txt", 3, TRUE, 1, false, 3},
    };
    // The rows share one folder and their order matters: "old.txt" must survive until the last
    // row, whose Yes empties it.
    for (const Case& c : cases) {
        ScriptedAlerts alerts;
        if (c.answer >= 0) alerts.Answer(c.answer);
        if (c.alert) alerts.ExpectAlert();
        // Picks out "nofolder/x.txt", the name that brings a folder of its own, and makes it
        // absolute, so that the missing folder is looked for inside the temporary one. "new.txt"
        // also begins with n but has no slash.
        std::string name = c.name[0] == 'n' && std::strchr(c.name, '/') ? folder.File(c.name) : c.name;
        FILE* file = nullptr;
        EXPECT_EQ(FileNameOpen(&file, name.c_str(), dir.c_str(), c.mode, c.askReplace), c.expected) << c.name;
        EXPECT_EQ(file != nullptr, c.expected > 0) << c.name;
        if (file) std::fclose(file);
        if (c.alert) {
            ASSERT_FALSE(alerts.Texts().empty());
            std::string notFound = "\"" + folder.File(c.name) + "\" was not found";
            EXPECT_EQ(alerts.Texts().back(),
                      std::strchr(c.name, '/') ? "Directory/Folder doesn't exist" : notFound)
                << c.name;
        }
    }
    EXPECT_EQ(TempFolder::Read(existing), ""); // the last case replaced it
    // FileNameOpen leaves the full path in LastFileName, which is where FileReopen below takes the
    // name from.
    EXPECT_EQ(std::string(LastFileName), existing);

    FILE* file = nullptr;
    EXPECT_EQ(FileReopen(&file, 16 | 1), 2);
    ASSERT_NE(file, nullptr);
    std::fputs("again", file);
    // Passes the handle that is still open for writing. Reading "again" back proves that the
    // buffered text reached the file before the new handle was opened.
    EXPECT_EQ(FileReopen(&file, 0), 2);
    char text[8] = {};
    ASSERT_NE(std::fgets(text, sizeof text, file), nullptr);
    EXPECT_STREQ(text, "again");
    std::fclose(file);
    file = nullptr;
    // Points the remembered name into a folder that does not exist, so the reopen has to answer 0.
    std::strcpy(LastFileName, folder.File("gone/x").c_str());
    EXPECT_EQ(FileReopen(&file, 0), 0);
}

TEST_F(FileOpenTest, SavePanelLandsANameWithAColonInTheChosenFolder) {
    ScriptedFilePanels panels;
    std::string target = folder.File("Round 5: final.pto");
    // Answers are queued before the panel runs. The second value is the position of the file type
    // picked in the panel's list.
    panels.Choose(target, 0);
    FILE* file = nullptr;
    // For 301 this list is just {1, -1}. The kind passed as the suggestion is put in front of it,
    // which is why the request below offers two types.
    long* kinds = FileTypes(301);
    EXPECT_EQ(FDialogFileName(&file, "Untitled", "Save tournament as:", kinds, 301, 3), 3);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(std::string(LastFileName), target);
    ASSERT_EQ(panels.Requests().size(), 1u);
    const ScriptedFilePanels::Request& request = panels.Requests()[0];
    EXPECT_EQ(request.kind, "save");
    EXPECT_EQ(request.name, "Untitled");
    EXPECT_EQ(request.prompt, "Save tournament as:");
    EXPECT_EQ(request.types, (std::vector<std::string>{"Zelvo Tournament", "Any Files"}));
    // The selected kind follows from position 0 in the offered list, where 301 was placed.
    EXPECT_EQ(FDialogSelectedType(), 301);
}

TEST_F(FileOpenTest, OpenPanelTypesAndCancel) {
    ScriptedFilePanels panels;
    std::string sheet = folder.Write("entries.xls", "bytes");
    panels.Choose(sheet, 1);
    // The second queued answer is for the second FDialogFileName call below: the panels use the
    // answers in the order they were queued.
    panels.Cancel();
    long kinds[] = {125, 122, 1, -1};
    FILE* file = nullptr;
    EXPECT_EQ(FDialogFileName(&file, "", "Import:", kinds, 0, 0), 1);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    file = nullptr;
    // The kind comes from position 1 of the list and not from the file name, which ends in xls.
    EXPECT_EQ(FDialogSelectedType(), 122);
    EXPECT_EQ(FDialogTypePosition, 9);
    EXPECT_STREQ(FDialogExtension, "*");
    // Cancelling returns -1 and leaves the handle null.
    EXPECT_EQ(FDialogFileName(&file, "", "Import:", kinds, 125, 0), -1);
    EXPECT_EQ(file, nullptr);
    ASSERT_EQ(panels.Requests().size(), 2u);
    EXPECT_EQ(panels.Requests()[0].kind, "open");
    EXPECT_EQ(panels.Requests()[0].types,
              (std::vector<std::string>{"Excel Files", "Comma Delimited", "Any Files"}));
    // The suggested kind 125 is already in the list, so it is not added a second time.
    EXPECT_EQ(panels.Requests()[1].types,
              (std::vector<std::string>{"Excel Files", "Comma Delimited", "Any Files"}));

    // An empty list still offers "Any Files", so the panel is not left without a type.
    long none[] = {-1};
    panels.Cancel();
    FDialogFileName(&file, "", "", none, 0, 0);
    EXPECT_EQ(panels.Requests()[2].types, (std::vector<std::string>{"Any Files"}));
}

TEST_F(FileOpenTest, FolderPanel) {
    ScriptedFilePanels panels;
    panels.Choose(folder.Path());
    panels.Cancel();
    // The buffer works both ways: it gives the folder where the panel starts and receives the
    // chosen one. On cancel it keeps what it held.
    char chosen[FilePathSize] = "/start/here";
    EXPECT_TRUE(FDialogDirectory(chosen));
    EXPECT_EQ(std::string(chosen), folder.Path());
    EXPECT_FALSE(FDialogDirectory(chosen));
    EXPECT_EQ(std::string(chosen), folder.Path());
    ASSERT_EQ(panels.Requests().size(), 2u);
    EXPECT_EQ(panels.Requests()[0].kind, "folder");
    EXPECT_EQ(panels.Requests()[0].prompt, "Select Directory");
    EXPECT_EQ(panels.Requests()[0].folder, "/start/here");
}

TEST_F(FileOpenTest, FileListCollectsWithoutFollowingLinkedFolders) {
    folder.Write("a.pto", "");
    std::filesystem::create_directory(folder.File("sub"));
    folder.Write("sub/b.pto", "");
    // This link leads back to the top folder, so a walk that followed it would go round without
    // end. The link itself must still be listed.
    std::filesystem::create_directory_symlink(folder.Path(), folder.File("sub/loop"));
    FileListGenerator list;
    list.GetMatchedFileNames(folder.Path().c_str(), TRUE);
    // Collected in a set, so the test does not depend on the order in which the folder is read.
    std::set<std::string> names;
    for (long i = 0; i < list.Count(); ++i)
        names.insert(list.Name(i));
    EXPECT_EQ(names, (std::set<std::string>{folder.File("a.pto"), folder.File("sub"),
                                            folder.File("sub/b.pto"), folder.File("sub/loop")}));
    // An index one past the end answers null.
    EXPECT_EQ(list.Name(list.Count()), nullptr);
}

TEST_F(FileOpenTest, TemporaryFileAndPreferenceFolder) {
    TEMPFILE temp;
    ASSERT_TRUE(temp.Create());
    std::fputs("scratch", temp.File());
    // The stream was just written to, and C requires a reposition or a flush before reading from
    // it. The rewind also returns to the first byte.
    std::rewind(temp.File());
    char text[16] = {};
    ASSERT_NE(std::fgets(text, sizeof text, temp.File()), nullptr);
    EXPECT_STREQ(text, "scratch");
    temp.Close();
    EXPECT_EQ(temp.File(), nullptr);

    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. Afterwards old serves just
    // to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    char prefs[FilePathSize];
    char name[FilePathSize] = "zelvo.prf";
    // Fills prefs with the folder and rewrites name in place from a bare file name to a full path,
    // so name needs room for a whole path.
    EXPECT_TRUE(DefaultFile(prefs, name));
    EXPECT_EQ(std::string(prefs), folder.File("Kestro Prefs"));
    EXPECT_EQ(std::string(name), folder.File("Kestro Prefs/zelvo.prf"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// The data folder holds the backup of an unsaved tournament: it must be the same folder
// wherever the program was started.
TEST(DataFolder, IsAnAbsolutePathWhereverTheProgramStarts) {
    // An XDG value counts when it is absolute. An unset, empty or relative one gives way to $HOME,
    // and without an absolute $HOME the result is empty. A trailing slash is not doubled, and "/"
    // gives "/Zelvo".
    struct CASE {
        const char* xdg;
        const char* home;
        const char* wanted;
    } cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/Zelvo"},
        {"", "/home/ann/", "/home/ann/.local/share/Zelvo"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/Zelvo"},
        {"/data/ann/", "/home/ann", "/data/ann/Zelvo"},
        {"/", "/home/ann", "/Zelvo"},
        {nullptr, "", ""},
        {nullptr, "ann", ""},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(DataFolderPath(c.xdg, c.home), c.wanted) << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
}

// Without $XDG_DATA_HOME the data folder, and so the backup, lies under $HOME, as the
// XDG folders do: a run with a home of its own leaves the user's folders alone.
TEST(DataFolder, FollowsHomeWhenXdgDataHomeIsUnset) {
    TempFolder home;
    // Both values are copied before the environment changes, as the pointers from getenv may not
    // outlive that.
    std::string keptXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.Path().c_str(), 1);
    char folder[FilePathSize] = "";
    LOGICAL found = DataFolder(folder);
    // The environment is restored before the ASSERT, which would leave the test at once. A
    // variable that was unset comes back empty, which DataFolderPath treats like unset.
    setenv("XDG_DATA_HOME", keptXdg.c_str(), 1);
    setenv("HOME", keptHome.c_str(), 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::string(folder), home.File(".local/share/Zelvo"));
    // The temporary home starts out empty, so this also shows that DataFolder creates the folder
    // with its parents.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Resources, FoundByBaseNameAmongTheInstalledResources) {
    char path[ResourcePathSize];
    ASSERT_TRUE(GetDOSResource("vornerrs.msg", path));
    EXPECT_TRUE(std::filesystem::exists(path));
    char again[ResourcePathSize];
    // The folder in the request is ignored: the same base name leads to the same installed file.
    ASSERT_TRUE(GetDOSResource("/elsewhere/vornerrs.msg", again));
    EXPECT_STREQ(again, path);
    EXPECT_FALSE(GetDOSResource("no-such-resource.txt", path));
    // Eight bytes cannot hold the path, as the file name alone has 12. The lookup must report
    // failure and not hand back a shortened path.
    char tiny[8];
    EXPECT_FALSE(GetDOSResource("vornerrs.msg", tiny, sizeof tiny));
}
