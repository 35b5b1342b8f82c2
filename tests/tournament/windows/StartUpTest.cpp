// The program's start-up and run: the application object with its memory, main thread,
// menu bar from the interface file, message file and alerts, and a quit that ends the
// run with status 0.
#include "Errors.h"
#include "Memory.h"
#include "PairingsAppl.h"
#include "PlatformApplication.h"
#include "Services.h"

#include <QAction>
#include <QMdiArea>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lastMessage;
void Record(const char* text) {
    lastMessage = text;
}

} // namespace

TEST(StartUpTest, TheApplicationStartsRunsAndQuits) {
    char program[] = "zelvo";
    char argument[] = "ignored.pto";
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
