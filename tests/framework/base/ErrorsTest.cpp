// Numbered errors: message lookup in the message file, formatting, the three modes,
// detail callbacks and the fatal stop.
#include "base/Errors.h"
#include "support/ScriptedAlerts.h"
#include "base/Services.h"
#include "support/TempFolder.h"
#include "support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives a test its own message file and a recorder in place of the display. The mode, open file,
// display function and detail stack outlive a test, so TearDown puts them back.
class ErrorsTest : public testing::Test {
  protected:
    void SetUp() override {
        path = folder.File("messages.msg");
        std::ofstream file(path, std::ios::binary);
        // The order of the lines matters: the lookup gives up at the malformed line, so 105 behind
        // it is out of reach and 106 has to stand before it.
        file << "\n"
                "100.Plain text\n"
                "101.Two  spaces   and %s\n"
                "102.Ends in a carriage return\r\n"
                "103.Round %d of %d\n"
                "104.Player %s\n"
                "106.Round %d of %s\n"
                "not a message line\n"
                "105.After the malformed line\n";
        // Closing flushes the text to disk, which must happen before errorOpenPath reads it.
        file.close();
        ASSERT_TRUE(errorOpenPath(path.c_str()));
        errorSetFunction(RecordMessage);
        // ErrorHandling returns the mode it replaces, which TearDown restores.
        oldMode = ErrorHandling(0);
        shownMessages.clear();
    }
    void TearDown() override {
        ErrorHandling(oldMode);
        errorOpenFile(ErrorMessageFileName);
        errorSetFunction(nullptr);
        // Tests push addresses of their local variables. An entry left on the stack would point at
        // a dead variable when a later test raises an error.
        ErrorDetailClear();
    }
    TempFolder folder; // removed with the message file when the test ends
    std::string path;
    ERRORHANDLING oldMode = 0;
};

// The hooks are plain function pointers and carry no state of their own, so what they record lives
// at namespace scope and is reset by the tests that use it.
int clearedWorking = 0;
void CountClear() {
    ++clearedWorking;
}
std::vector<int> detailOrder;
// Notes the number behind its data pointer, which shows both which entry ran and when.
void Detail(void* data) {
    detailOrder.push_back(*static_cast<int*>(data));
}

} // namespace

TEST_F(ErrorsTest, WarnShowsTheFormattedMessage) {
    struct Case {
        long code;
        const char* expected;
    } cases[] = {
        {100, "Plain text"},     {101, "Two spaces and a b"}, {102, "Ends in a carriage return"},
        {105, "Unassigned 105"}, {999, "Unassigned 999"},
    };
    for (const Case& c : cases) {
        shownMessages.clear();
        // Formatting comes first and runs of spaces are squeezed afterwards, so the argument "a
        // b" also ends up with one space in message 101. The other messages ignore the argument.
        warn(c.code, "a  b");
        ASSERT_EQ(shownMessages.size(), 1u);
        EXPECT_EQ(shownMessages[0], c.expected) << "code " << c.code;
        // The code is recorded even when the message is unassigned.
        EXPECT_EQ(ErrorCode, c.code);
    }
    shownMessages.clear();
    warn(103, 5, 9);
    EXPECT_EQ(shownMessages.at(0), "Round 5 of 9");
}

TEST_F(ErrorsTest, ArgumentsThatDoNotFitTheMessageAreNeverReadAsAnotherType) {
    // The message file says %d and %s; the caller passes a name and a real.
    warn(106, "Smith", 2.5);
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].rfind("Round ", 0), 0u) << shownMessages[0];
    EXPECT_EQ(shownMessages[0].find("Smith"), std::string::npos) << "a name printed as a number";
    shownMessages.clear();
    warn(106); // too few arguments
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0].rfind("Round ", 0), 0u) << shownMessages[0];
}

// A failed open also drops the messages loaded before: 100 is in the file from SetUp, yet it is
// now unassigned.
TEST_F(ErrorsTest, AMissingFileMakesEveryMessageUnassigned) {
    EXPECT_FALSE(errorOpenPath("/nonexistent/zelvo/messages.msg"));
    errorSetFunction(RecordMessage);
    warn(100);
    EXPECT_EQ(shownMessages.at(0), "Unassigned 100");
    EXPECT_FALSE(errorOpenFile("no-such-file.msg"));
}

TEST_F(ErrorsTest, ALongArgumentIsCutAtACharacterAndOverrunsNothing) {
    std::string name;
    for (int i = 0; i < 1000; ++i)
        name += "é";
    warn(104, name.c_str());
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_LE(shownMessages[0].size(), ErrorMessageSize - 1);
    EXPECT_EQ(shownMessages[0].substr(0, 11), "Player éé");
    // "Player " takes 7 bytes and an é takes 2, so a cut between characters leaves an odd length.
    EXPECT_EQ(shownMessages[0].size() % 2, 1u) << "a two-byte character was split";
}

TEST_F(ErrorsTest, ModeZeroRunsTheDetailsLastFirstThenTheRecovery) {
    Services().clearWorking = CountClear;
    clearedWorking = 0;
    detailOrder.clear();
    int one = 1, two = 2;
    ErrorDetailPush(Detail, &one);
    ErrorDetailPush(Detail, &two);
    try {
        error(100);
        FAIL() << "error returned";
    } catch (int code) {
        EXPECT_EQ(code, 100);
    }
    // Entries run in stack order: two was pushed last, so it runs first.
    EXPECT_EQ(detailOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(clearedWorking, 1);
    EXPECT_EQ(shownMessages.size(), 1u);
    ResetServices();
}

TEST_F(ErrorsTest, ModeOneShowsTheMessageOnly) {
    Services().clearWorking = CountClear;
    clearedWorking = 0;
    detailOrder.clear();
    int one = 1;
    ErrorDetailPush(Detail, &one);
    ErrorHandling(1);
    // Mode 1 still throws the code but runs neither the details nor the recovery. The pushed entry
    // stays until TearDown clears it.
    EXPECT_THROW(error(100), int);
    EXPECT_TRUE(detailOrder.empty());
    EXPECT_EQ(clearedWorking, 0);
    EXPECT_EQ(shownMessages.size(), 1u);
    ResetServices();
}

TEST_F(ErrorsTest, ModeTwoThrowsOneSilently) {
    // Sets ErrorCode to 100 beforehand, so the last check can show that a silent error(102) leaves
    // it alone.
    warn(100);
    shownMessages.clear();
    ErrorHandling(2);
    try {
        error(102);
    } catch (int code) {
        EXPECT_EQ(code, 1);
    }
    EXPECT_TRUE(shownMessages.empty());
    EXPECT_EQ(ErrorCode, 100);
}

TEST_F(ErrorsTest, SyntaxErrorsRecoverWithoutTheDetails) {
    Services().clearWorking = CountClear;
    clearedWorking = 0;
    detailOrder.clear();
    int one = 1;
    ErrorDetailPush(Detail, &one);
    EXPECT_THROW(syntaxError(100), int);
    EXPECT_TRUE(detailOrder.empty());
    EXPECT_EQ(clearedWorking, 1);
    ResetServices();
}

TEST_F(ErrorsTest, TheDetailStackRefusesAPushWhenFull) {
    int data = 0;
    // A successful push returns the new depth, from 1 to ErrorDetailMax. A refused one returns -1.
    for (int i = 1; i <= ErrorDetailMax; ++i)
        EXPECT_EQ(ErrorDetailPush(Detail, &data), i);
    EXPECT_EQ(ErrorDetailPush(Detail, &data), -1);
    ErrorDetailClear();
}

TEST(ErrorsDeathTest, ProgramBugNamesTheUnitAndLineAndFails) {
    // OurBad ends the process, so it runs in a child. The exit status must be 3, and the text on
    // stderr must name the source file without its folders.
    EXPECT_EXIT(OurBad("/src/tournament/Pairing.cpp", 42), testing::ExitedWithCode(3),
                "Program Bug:Pairing.cpp Line 42");
}

TEST(MessageFileTest, EveryShippedLineIsANumberedMessageAndNumbersAreUnique) {
    std::ifstream file(std::string(ZELVO_TEST_RESOURCES) + "/messages/vornerrs.msg");
    ASSERT_TRUE(file.good());
    std::string line;
    std::vector<long> numbers;
    while (std::getline(file, line)) {
        long number = 0;
        char text[256];
        // Both fields must be read: a blank line, or a number without text after its dot, gives
        // fewer than 2. The width 255 leaves room for the terminator in text.
        ASSERT_EQ(std::sscanf(line.c_str(), "%ld.%255[^\n]", &number, text), 2) << line;
        for (long seen : numbers)
            EXPECT_NE(seen, number) << "message " << number << " twice";
        numbers.push_back(number);
    }
    EXPECT_FALSE(numbers.empty());
}
