// The program's start-up and run: the application object with its memory, main thread,
// menu bar from the interface file, message file and alerts, and a quit that ends the
// run with status 0; the whole program in a process of its own, ended through its menu.
#include "shell/CommandCodes.h"
#include "base/Errors.h"
#include "base/Memory.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "base/Services.h"
#include "support/TempFolder.h"
#include "model/Tournament.h"
#include "windows/MasterPlayerList.h"
#include "windows/TeamRecords.h"

#include <QAction>
#include <QMdiArea>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace {

std::string lastMessage;
void Record(const char* text) {
    lastMessage = text;
}

} // namespace

TEST(StartUpTest, TheApplicationStartsRunsAndQuits) {
    char program[] = "zelvo";
    char argument[] = "-trace"; // an option, which has no effect
    char* argv[] = {program, argument, nullptr};
    PairingsAppl* application = StartApplication(2, argv);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(theAppl, application);
    EXPECT_TRUE(application->Host().MenuBarLoaded()) << "ZelvoMenu.ui was not found among the resources";
    EXPECT_EQ(MemPageSize(), 32728u);
    EXPECT_NE(application->WorkingTempMem(), nullptr) << "the main thread has no arena";
    EXPECT_EQ(application->FindThread(nullptr), application->FindCurrentThread());

    // The message file is open and messages reach the error output.
    ErrorFunction shown = errorSetFunction(Record);
    warn(1506);
    errorSetFunction(shown);
    EXPECT_EQ(lastMessage, "Operation Cancelled");
    EXPECT_EQ(shown, ShowAlert) << "alerts are not the error output";

    // The menu's Quit item goes through the command dispatch and ends the run with 0.
    QAction* quit = nullptr;
    for (QAction* action : FrameDocumentArea()->window()->findChildren<QAction*>())
        if (action->property("tag").toLongLong() == 10013) quit = action;
    ASSERT_NE(quit, nullptr) << "the menu has no Quit item tagged with its command";
    QTimer::singleShot(0, quit, &QAction::trigger);
    EXPECT_EQ(RunApplication(application), 0);
    delete application;
    EXPECT_EQ(theAppl, nullptr);
}

// The program's own entry routine, compiled into this binary under another name.
int ZelvoMain(int argc, char** argv);

namespace {

// Chooses an enabled menu item as the user would; FALSE when there is none.
bool TriggerItem(long code) {
    for (QAction* action : FrameDocumentArea()->window()->findChildren<QAction*>())
        if (!action->isSeparator() && action->property("tag").toLongLong() == code && action->isEnabled()) {
            action->trigger();
            return true;
        }
    return false;
}

// The error output of a run that no sanitizer reported on.
class NoSanitizerReport : public testing::MatcherInterface<const std::string&> {
  public:
    bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
        return output.find("Sanitizer") == std::string::npos &&
               output.find("runtime error") == std::string::npos;
    }
    void DescribeTo(std::ostream* os) const override { *os << "holds no sanitizer report"; }
};

// Runs the program on a tournament file: its window is closed through the menu, then
// the program quits through the menu; the process ends as the program returns.
void RunProgram(std::string path) {
    char program[] = "zelvo";
    char* argv[] = {program, path.data(), nullptr};
    // Any other ending status says which step failed.
    QTimer::singleShot(0, [] {
        if (!theAppl || !theAppl->GetActiveDoc()) std::_Exit(2);
        if (!TriggerItem(CmdClose) || theAppl->AnyDocuments()) std::_Exit(3);
        if (!TriggerItem(CmdQuit)) std::_Exit(4);
    });
    std::exit(ZelvoMain(2, argv));
}

} // namespace

// The whole program in a process of its own: a tournament named on the command line
// opens, its window is closed and the program quits through the menu; the process
// then ends with status 0 and no sanitizer report, exit routines included.
TEST(StartUpTest, TheProgramQuitsThroughTheMenuAndEndsCleanly) {
    // A fresh process, not a copy of this one with its application and folders.
    std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh process runs this test again up to the program and ends by exit, which
    // removes a static folder but not one on the stack.
    static TempFolder folder;
    std::string path = folder.File("club.pto");
    {
        Tournament t;
        SECTION s{};
        t.PutSection(t.NewSectionRecord(&s), &s);
        ASSERT_TRUE(t.SaveToPath(path.c_str(), FALSE));
        t.SetModifiedFlag(FALSE);
    }
    EXPECT_EXIT(RunProgram(path), testing::ExitedWithCode(0), testing::MakeMatcher(new NoSanitizerReport));
    GTEST_FLAG_SET(death_test_style, style);
}

namespace {

// A team file of one team, as the team window writes it.
std::string OneTeamFile() {
    char record[TeamRecordSize];
    SetTeamHeader(record);
    std::string bytes(record, sizeof record);
    TEAMINFO team{};
    SetTeamField(team, TeamCode, "NHS");
    SetTeamField(team, TeamName, "North High");
    bytes.append(reinterpret_cast<const char*>(&team), sizeof team);
    SetTeamTrailer(record);
    return bytes.append(record, sizeof record);
}

// A master player file of one member, as the master window writes it.
std::string OneMemberFile() {
    std::string bytes(MasterRecordSize, '\0');
    std::memcpy(bytes.data(), MasterSignature, sizeof MasterSignature);
    PLAYERFILEINFO member{};
    InitializeMasterRecord(&member);
    member.base.SetName("Zeller, Ann");
    bytes.append(reinterpret_cast<const char*>(&member), sizeof member);
    return bytes + std::string(MasterRecordSize, '\0');
}

// Runs the program on a record file: every record is chosen and copied, the window is
// closed when asked, and the program quits through the menu.
void CopyAllAndQuit(std::string path, bool closeFirst) {
    char program[] = "zelvo";
    char* argv[] = {program, path.data(), nullptr};
    QTimer::singleShot(0, [closeFirst] {
        if (!theAppl || !theAppl->GetActiveDoc()) std::_Exit(2);
        if (!TriggerItem(CmdSelectAll) || !TriggerItem(CmdCopy)) std::_Exit(3);
        if (closeFirst && (!TriggerItem(CmdClose) || theAppl->AnyDocuments())) std::_Exit(4);
        if (!TriggerItem(CmdQuit)) std::_Exit(5);
    });
    std::exit(ZelvoMain(2, argv));
}

} // namespace

// The records copied in a team or master file window are kept for a paste until the
// program ends; they go with the application, whose memory holds them, and the program
// still ends with status 0 and no sanitizer report, with the window closed first or not.
TEST(StartUpTest, TheProgramQuitsCleanlyAfterRecordsWereCopied) {
    std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static TempFolder folder;
    struct Case {
        const char* file;
        std::string bytes;
        bool closeFirst;
    };
    const Case cases[] = {
        {"teams.ptl", OneTeamFile(), true},
        {"teams.ptl", OneTeamFile(), false},
        {"club.ppl", OneMemberFile(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.closeFirst ? ", closed first" : ", open at the quit"));
        std::string path = folder.Write(c.file, c.bytes);
        EXPECT_EXIT(CopyAllAndQuit(path, c.closeFirst), testing::ExitedWithCode(0),
                    testing::MakeMatcher(new NoSanitizerReport));
    }
    GTEST_FLAG_SET(death_test_style, style);
}
