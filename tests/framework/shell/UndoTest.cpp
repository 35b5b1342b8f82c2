// The undo store: eviction, empty operations, the redo history, large records, replay
// order across blocks, and records written while replaying.
#include "shell/EUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner that logs every call the store makes of it.
class LoggingUndo : public EUndo {
  public:
    LoggingUndo() : EUndo(2000) {}
    int ProcessUndo(long code, void* data, long length) override {
        undone.push_back(code);
        lengths.push_back(length);
        if (recordWhileReplaying) RegisterUndo(999, data, length);
        if (code == 666) throw 1506;
        return 0;
    }
    int ProcessRedo(long code, void*, long) override {
        redone.push_back(code);
        return 0;
    }
    void DeleteUndoData(long code, void*, long) override { deleted.push_back(code); }
    void NoticeFromUndo() override { ++notices; }

    void Operation(const char* name, std::vector<long> codes) {
        PrepareUndo(name);
        for (long code : codes)
            RegisterUndo(code, &code, sizeof code);
        FinishUndo();
    }
    std::string UndoName() {
        char name[UndoNameSize];
        GetUndoOperation(name);
        return name;
    }

    std::vector<long> undone, redone, deleted, lengths;
    bool recordWhileReplaying = false;
    int notices = 0;
};

} // namespace

TEST(UndoTest, BlocksAreTheGivenSizePlusTheirHeader) {
    LoggingUndo undo;
    EXPECT_EQ(undo.BlockSize(), 2056);
    EXPECT_TRUE(undo.IsIdle());
    EXPECT_FALSE(undo.HaveUndo());
    EXPECT_FALSE(undo.HaveRedo());
    EXPECT_EQ(undo.UndoName(), "");
}

TEST(UndoTest, TheFiftyFirstOperationReleasesTheOldest) {
    LoggingUndo undo;
    for (long i = 1; i <= 51; ++i)
        undo.Operation(("Operation " + std::to_string(i)).c_str(), {i * 10, i * 10 + 1});
    EXPECT_EQ(undo.deleted, (std::vector<long>{10, 11}));
    EXPECT_EQ(undo.CurrentIndex(), 49);
    EXPECT_EQ(undo.OperationCount(), 50);
    EXPECT_EQ(undo.UndoName(), "Operation 51");
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(undo.HandleUndo());
    EXPECT_FALSE(undo.HandleUndo());
    EXPECT_EQ(undo.undone.back(), 20) << "the oldest operation left is the second";
}

TEST(UndoTest, AnOperationWithoutRecordsIsDropped) {
    LoggingUndo undo;
    undo.Operation("Section Add", {1});
    undo.Operation("Section Edit", {});
    EXPECT_EQ(undo.OperationCount(), 1);
    EXPECT_EQ(undo.UndoName(), "Section Add");
    undo.HandleUndo();
    EXPECT_EQ(undo.undone, (std::vector<long>{1}));
}

TEST(UndoTest, ANewOperationAfterUndoReleasesTheRedoHistory) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    undo.Operation("B", {2});
    undo.Operation("C", {3});
    undo.HandleUndo();
    undo.HandleUndo();
    EXPECT_TRUE(undo.HaveRedo());
    char name[UndoNameSize];
    EXPECT_TRUE(undo.GetRedoOperation(name));
    EXPECT_STREQ(name, "B");
    undo.Operation("D", {4});
    EXPECT_FALSE(undo.HaveRedo());
    EXPECT_EQ(undo.deleted, (std::vector<long>{2, 3}));
    EXPECT_EQ(undo.UndoName(), "D");
}

TEST(UndoTest, RecordsAcrossBlocksReplayLastFirstAndRedoInOrder) {
    LoggingUndo undo;
    undo.PrepareUndo("Pairings");
    std::vector<long> codes;
    std::vector<char> data(300, 'x');
    for (long code = 1; code <= 40; ++code) {
        undo.RegisterUndo(code, data.data(), 300);
        codes.push_back(code);
    }
    std::vector<char> big(5000, 'y');
    undo.RegisterUndo(41, big.data(), 5000);
    codes.push_back(41);
    EXPECT_TRUE(undo.FinishUndo());

    undo.HandleUndo();
    std::vector<long> reversed(codes.rbegin(), codes.rend());
    EXPECT_EQ(undo.undone, reversed);
    EXPECT_EQ(undo.lengths.front(), 5000);
    undo.HandleRedo();
    EXPECT_EQ(undo.redone, codes);
}

TEST(UndoTest, ABigRecordGetsABlockOfItsOwnSizePlusTheHeaderRoom) {
    LoggingUndo undo;
    undo.PrepareUndo("Import");
    std::vector<char> big(5000, 'z');
    undo.RegisterUndo(7, big.data(), 5000);
    undo.FinishUndo();
    undo.UndoWalkInit();
    unsigned char* record = nullptr;
    ASSERT_TRUE(undo.UndoWalkRecords(record));
    long code, length;
    UndoRecordFrame(record, code, length);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(length, 5000);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record) + 16, 5000), std::string(5000, 'z'));
    EXPECT_FALSE(undo.UndoWalkRecords(record));
}

TEST(UndoTest, RecordsWrittenWhileReplayingOrWhileIdleAreIgnored) {
    LoggingUndo undo;
    undo.RegisterUndo(5, nullptr, 0); // idle: dropped
    undo.Operation("A", {1, 2});
    undo.recordWhileReplaying = true;
    undo.HandleUndo();
    undo.recordWhileReplaying = false;
    undo.HandleRedo();
    EXPECT_EQ(undo.redone, (std::vector<long>{1, 2}));
}

TEST(UndoTest, KillingTheOpenOperationLeavesTheStoreIdle) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    undo.PrepareUndo("B");
    undo.RegisterUndo(2, nullptr, 0);
    undo.KillLastUndo();
    undo.RegisterUndo(3, nullptr, 0);
    EXPECT_FALSE(undo.FinishUndo());
    EXPECT_EQ(undo.OperationCount(), 1);
    undo.HandleUndo();
    EXPECT_EQ(undo.undone, (std::vector<long>{1})) << "a record joined the closed operation";
}

TEST(UndoTest, UndoWithAnOperationStillOpenStopsRecordingIntoIt) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    undo.PrepareUndo("B");
    undo.RegisterUndo(2, nullptr, 0);
    undo.HandleUndo(); // reverses B, which stays in the history
    undo.RegisterUndo(3, nullptr, 0);
    undo.HandleRedo();
    EXPECT_EQ(undo.redone, (std::vector<long>{2}));
}

TEST(UndoTest, AnErrorDuringAReplayDoesNotStopLaterRecording) {
    LoggingUndo undo;
    undo.Operation("A", {666});
    EXPECT_THROW(undo.HandleUndo(), int);
    undo.Operation("B", {5});
    undo.HandleUndo();
    EXPECT_EQ(undo.undone.back(), 5);
}
