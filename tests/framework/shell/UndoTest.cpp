// The undo store: eviction, empty operations, the redo history, large records, replay
// order across blocks, records written while replaying; and its brackets, the only way
// an operation opens or closes: nesting, quiet sections, an owner's drop, taking back,
// and the recovery.
#include "documents/ETextDocument.h"
#include "shell/EUndo.h"
#include "shell/EUndoDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An owner that logs every call the store makes of it.
class LoggingUndo : public EUndo {
  public:
    // A small block size, so that a few dozen records of 300 bytes already spread over several
    // blocks.
    LoggingUndo() : EUndo(2000) {}
    // Logs the call before anything else, so a record that throws still appears in undone. With
    // recordWhileReplaying set it offers the store a new record in the middle of the replay, which
    // the store must ignore; code 666 stands for a record whose reversal fails.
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
    // Called when the store releases a record for good, so this log shows what was evicted,
    // dropped or cut, and in which order.
    void DeleteUndoData(long code, void*, long) override { deleted.push_back(code); }
    void NoticeFromUndo() override { ++notices; }
    // FALSE makes the store drop the operation being closed and release its records.
    LOGICAL OperationClosing() override { return dropOnClose ? FALSE : TRUE; }

    // Records each code, with the code itself as the data, inside one bracket. The bracket ends
    // with the method, which closes the operation; an empty list gives an operation without
    // records.
    void Operation(const char* name, std::vector<long> codes) {
        UndoOperation operation(*this, name);
        for (long code : codes)
            RegisterUndo(code, &code, sizeof code);
    }
    std::string UndoName() {
        char name[UndoNameSize];
        // The buffer isn't initialised, so this relies on the store writing an empty name when
        // there is nothing to undo.
        GetUndoOperation(name);
        return name;
    }

    std::vector<long> undone, redone, deleted, lengths;
    bool recordWhileReplaying = false;
    bool dropOnClose = false; // as a text document whose text did not change
    int notices = 0;
};

// Whether a store's operations can be opened, closed or dropped other than by a bracket.
template <typename Store> constexpr bool OpensByHand = requires(Store& s) {
    // Inside a template a call that doesn't exist or isn't accessible makes the requires
    // expression false instead of stopping the build. The test can therefore state that the call
    // is closed to outsiders.
    s.PrepareUndo("Pairings");
};
template <typename Store> constexpr bool ClosesByHand = requires(Store& s) {
    s.FinishUndo();
};
template <typename Store> constexpr bool DropsByHand = requires(Store& s) {
    s.KillLastUndo();
};
// True as soon as one of the three calls is open to outside code, so a false result covers them
// all.
template <typename Store>
constexpr bool ChangedByHand = OpensByHand<Store> || ClosesByHand<Store> || DropsByHand<Store>;

} // namespace

TEST(UndoTest, BlocksAreTheGivenSizePlusTheirHeader) {
    LoggingUndo undo;
    // The 2000 bytes asked for plus a header of 56.
    EXPECT_EQ(undo.BlockSize(), 2056);
    EXPECT_TRUE(undo.IsIdle());
    EXPECT_FALSE(undo.HaveUndo());
    EXPECT_FALSE(undo.HaveRedo());
    EXPECT_EQ(undo.UndoName(), "");
}

TEST(UndoTest, TheFiftyFirstOperationReleasesTheOldest) {
    LoggingUndo undo;
    // Each operation gets two codes of its own: the first 10 and 11, the second 20 and 21, up to
    // 510 and 511. The codes in the logs thus tell which operation they came from.
    for (long i = 1; i <= 51; ++i)
        undo.Operation(("Operation " + std::to_string(i)).c_str(), {i * 10, i * 10 + 1});
    EXPECT_EQ(undo.deleted, (std::vector<long>{10, 11}));
    // The index counts from zero, so 49 is the last of the fifty operations kept.
    EXPECT_EQ(undo.CurrentIndex(), 49);
    EXPECT_EQ(undo.OperationCount(), 50);
    EXPECT_EQ(undo.UndoName(), "Operation 51");
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(undo.HandleUndo());
    EXPECT_FALSE(undo.HandleUndo());
    // Records within an operation are reversed last first, so the second operation replays 21 and
    // then 20.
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
    // The two calls reverse C and then B, so B is the first to be redone and both wait in the redo
    // history until D records something.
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

// An operation that records nothing (a list opened, a section chosen) is no change: the
// redo history and the oldest operation of a full history stay.
TEST(UndoTest, AnOperationWithoutRecordsKeepsTheRedoHistoryAndTheOldest) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    undo.Operation("B", {2});
    undo.HandleUndo();
    undo.Operation("Round Correction", {});
    {
        // Two brackets, neither with a record: joining them must not count as a change either.
        UndoOperation outer(undo, "Pairings");
        UndoOperation inner(undo, "Round Correction");
    }
    ASSERT_TRUE(undo.HaveRedo());
    char name[UndoNameSize];
    EXPECT_TRUE(undo.GetRedoOperation(name));
    EXPECT_STREQ(name, "B");
    EXPECT_EQ(undo.UndoName(), "A");
    EXPECT_TRUE(undo.deleted.empty());
    EXPECT_TRUE(undo.HandleRedo());
    EXPECT_EQ(undo.redone, (std::vector<long>{2}));

    LoggingUndo full;
    // Fills the history to its limit, where one more operation with a record would push out the
    // oldest.
    for (long i = 1; i <= UndoOperations; ++i)
        full.Operation(("Operation " + std::to_string(i)).c_str(), {i});
    full.Operation("Round Correction", {});
    EXPECT_TRUE(full.deleted.empty()) << "the oldest operation stays";
    EXPECT_EQ(full.OperationCount(), UndoOperations);
    EXPECT_EQ(full.UndoName(), "Operation 50");
}

TEST(UndoTest, RecordsAcrossBlocksReplayLastFirstAndRedoInOrder) {
    LoggingUndo undo;
    std::vector<long> codes;
    {
        UndoOperation pairings(undo, "Pairings");
        std::vector<char> data(300, 'x');
        // Forty records of 300 bytes make 12000 bytes of data, far more than one block of 2000
        // holds.
        for (long code = 1; code <= 40; ++code) {
            undo.RegisterUndo(code, data.data(), 300);
            codes.push_back(code);
        }
        std::vector<char> big(5000, 'y');
        // Larger than a whole ordinary block, so this record can't share the block size of the
        // others.
        undo.RegisterUndo(41, big.data(), 5000);
        codes.push_back(41);
    }
    EXPECT_EQ(undo.UndoName(), "Pairings") << "the operation holds its records";

    undo.HandleUndo();
    // Undo must cross the block borders backwards, from 41 down to 1, which puts the 5000-byte
    // record first in the lengths; redo runs from 1 up to 41.
    std::vector<long> reversed(codes.rbegin(), codes.rend());
    EXPECT_EQ(undo.undone, reversed);
    EXPECT_EQ(undo.lengths.front(), 5000);
    undo.HandleRedo();
    EXPECT_EQ(undo.redone, codes);
}

TEST(UndoTest, ABigRecordGetsABlockOfItsOwnSizePlusTheHeaderRoom) {
    LoggingUndo undo;
    std::vector<char> big(5000, 'z');
    {
        UndoOperation import(undo, "Import");
        undo.RegisterUndo(7, big.data(), 5000);
    }
    // Starts the walk; each UndoWalkRecords call then sets record to the next one and answers
    // false when none is left.
    undo.UndoWalkInit();
    unsigned char* record = nullptr;
    ASSERT_TRUE(undo.UndoWalkRecords(record));
    long code, length;
    UndoRecordFrame(record, code, length);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(length, 5000);
    // The record's data begins 16 bytes after the address the walk gives.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record) + 16, 5000), std::string(5000, 'z'));
    EXPECT_FALSE(undo.UndoWalkRecords(record));
}

TEST(UndoTest, RecordsWrittenWhileReplayingOrWhileIdleAreIgnored) {
    LoggingUndo undo;
    undo.RegisterUndo(5, nullptr, 0); // idle: dropped
    undo.Operation("A", {1, 2});
    // Each of the two reversals now tries to record code 999. Had one been stored, the redo below
    // would replay something other than 1 and 2.
    undo.recordWhileReplaying = true;
    undo.HandleUndo();
    undo.recordWhileReplaying = false;
    undo.HandleRedo();
    EXPECT_EQ(undo.redone, (std::vector<long>{1, 2}));
}

TEST(UndoTest, AnOperationItsOwnerDropsLeavesTheStoreIdle) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    undo.dropOnClose = true;
    undo.Operation("B", {2});
    undo.dropOnClose = false;
    // The store must be idle after the drop. Otherwise this record could attach itself to A, and
    // the undo below would log 3 as well as 1.
    undo.RegisterUndo(3, nullptr, 0);
    EXPECT_EQ(undo.OperationCount(), 1);
    EXPECT_EQ(undo.deleted, (std::vector<long>{2}));
    undo.HandleUndo();
    EXPECT_EQ(undo.undone, (std::vector<long>{1})) << "a record joined the closed operation";
}

TEST(UndoTest, UndoWithAnOperationStillOpenStopsRecordingIntoIt) {
    LoggingUndo undo;
    undo.Operation("A", {1});
    {
        UndoOperation b(undo, "B");
        undo.RegisterUndo(2, nullptr, 0);
        undo.HandleUndo(); // reverses B, which stays in the history
        // B has been reversed although its bracket is still open. Record 3 must not join it, or
        // the redo would replay it along with 2.
        undo.RegisterUndo(3, nullptr, 0);
        undo.HandleRedo();
    }
    EXPECT_EQ(undo.redone, (std::vector<long>{2}));
}

TEST(UndoTest, AnErrorDuringAReplayDoesNotStopLaterRecording) {
    LoggingUndo undo;
    undo.Operation("A", {666});
    // The exception leaves HandleUndo in the middle of a replay, when records are ignored. That
    // state must end with the exception, or B below would record nothing.
    EXPECT_THROW(undo.HandleUndo(), int);
    undo.Operation("B", {5});
    undo.HandleUndo();
    EXPECT_EQ(undo.undone.back(), 5);
}

TEST(UndoTest, ANamedBracketInsideAnotherJoinsIt) {
    LoggingUndo undo;
    undo.Operation("Before", {1});
    {
        UndoOperation pairing(undo, "Pairings");
        undo.RegisterUndo(2, nullptr, 0);
        {
            // The inner bracket adds its record to the open operation; its name is not used, and
            // its end closes nothing.
            UndoOperation correction(undo, "Round Correction");
            undo.RegisterUndo(3, nullptr, 0);
        }
        EXPECT_FALSE(undo.IsIdle()) << "the inner bracket closed the outer one";
        undo.RegisterUndo(4, nullptr, 0);
    }
    EXPECT_TRUE(undo.IsIdle());
    EXPECT_EQ(undo.OperationCount(), 2);
    EXPECT_EQ(undo.UndoName(), "Pairings");
    undo.HandleUndo();
    // One undo reverses all three records, those from before, inside and after the inner bracket.
    EXPECT_EQ(undo.undone, (std::vector<long>{4, 3, 2}));
}

TEST(UndoTest, AQuietBracketSuspendsRecordingAndGivesItBackAsItWas) {
    LoggingUndo undo;
    {
        UndoOperation tag(undo, "Section Rated Tag");
        undo.RegisterUndo(1, nullptr, 0);
        {
            UndoOperation quiet(undo, QuietSection);
            undo.RegisterUndo(2, nullptr, 0);
            {
                // Quiet brackets nest: the end of this one must not resume recording while the
                // outer quiet one is still open, which record 4 below tests.
                UndoOperation inner(undo, QuietSection);
                UndoOperation named(undo, "Game Result"); // quiet too, inside a quiet one
                undo.RegisterUndo(3, nullptr, 0);
            }
            EXPECT_TRUE(undo.IsIdle());
            undo.RegisterUndo(4, nullptr, 0);
        }
        EXPECT_FALSE(undo.IsIdle());
        undo.RegisterUndo(5, nullptr, 0);
    }
    {
        // With no operation open, a quiet bracket opens none and leaves the store idle.
        UndoOperation quiet(undo, QuietSection);
        // A named bracket would normally open an operation. Inside a quiet one it opens none, so
        // record 6 is lost and the count stays at 1.
        UndoOperation named(undo, "Game Result");
        undo.RegisterUndo(6, nullptr, 0);
    }
    EXPECT_EQ(undo.OperationCount(), 1);
    EXPECT_TRUE(undo.IsIdle());
    undo.HandleUndo();
    // Only the records made outside the quiet bracket remain, 1 before it and 5 after it, still as
    // one operation.
    EXPECT_EQ(undo.undone, (std::vector<long>{5, 1}));
}

// No owner cuts an operation in two with a direct call: only brackets open, close and
// drop operations, whatever kind of document the store is.
TEST(UndoTest, OnlyABracketOpensClosesOrDropsAnOperation) {
    // The template decides these at compile time from the access of each class, so a document
    // class that made one of the calls public would fail its line.
    EXPECT_FALSE(ChangedByHand<EUndo>);
    EXPECT_FALSE(ChangedByHand<LoggingUndo>);
    EXPECT_FALSE(ChangedByHand<EUndoDocument>);
    EXPECT_FALSE(ChangedByHand<EditDocument>);
    EXPECT_FALSE(ChangedByHand<ETextDocument>);
}

TEST(UndoTest, TakingBackReversesWhatTheBracketRecordedAndNothingBefore) {
    LoggingUndo undo;
    undo.Operation("Before", {1});
    std::vector<char> data(300, 'x');
    std::vector<long> taken;
    {
        UndoOperation pairing(undo, "Pairings");
        undo.RegisterUndo(2, nullptr, 0);
        {
            UndoOperation section(undo, "Pairings");
            // Enough records to fill several blocks: the cut frees those after it.
            for (long code = 10; code < 40; ++code) {
                undo.RegisterUndo(code, data.data(), 300);
                // Inserting at the front builds the order of reversal, 39 down to 10.
                taken.insert(taken.begin(), code);
            }
            // Only records 10 to 39 go; record 2 was made before this bracket and stays, though it
            // belongs to the same operation.
            section.TakeBack();
        }
        EXPECT_EQ(undo.undone, taken);
        // Each record is both reversed and released, so nothing of the part taken back can be
        // undone or redone later.
        EXPECT_EQ(undo.deleted, taken);
        // The operation is still open after the cut and must accept records at the place where it
        // was cut.
        undo.RegisterUndo(3, nullptr, 0);
    }
    undo.undone.clear();
    undo.HandleUndo();
    EXPECT_EQ(undo.undone, (std::vector<long>{3, 2}));

    // The outermost bracket taken back leaves neither Undo nor Redo of it.
    LoggingUndo cancelled;
    cancelled.Operation("Before", {1});
    {
        UndoOperation conversion(cancelled, "Conversion");
        cancelled.RegisterUndo(2, nullptr, 0);
        // No outer bracket holds earlier records here, so the whole operation disappears and
        // Before is again the one to undo.
        conversion.TakeBack();
    }
    EXPECT_EQ(cancelled.undone, (std::vector<long>{2}));
    EXPECT_EQ(cancelled.UndoName(), "Before");
    EXPECT_FALSE(cancelled.HaveRedo());
}

TEST(UndoTest, AnOperationEmptiedInsideItsBracketRecordsNothingMore) {
    LoggingUndo undo;
    undo.Operation("Before", {1});
    {
        UndoOperation pairing(undo, "Pairings");
        undo.RegisterUndo(2, nullptr, 0);
        // Empties the whole history, Before included, while the bracket is open. Record 3 must
        // then be ignored: kept, it would be undone without record 2, which belongs to the same
        // action.
        undo.DeleteUndo(); // as an append that could not be recorded does
        undo.RegisterUndo(3, nullptr, 0);
        // There is nothing left to take back, so this must not call ProcessUndo.
        pairing.TakeBack();
    }
    EXPECT_FALSE(undo.HaveUndo()) << "a part of the action would undo alone";
    EXPECT_TRUE(undo.undone.empty());
    undo.Operation("After", {4});
    EXPECT_EQ(undo.UndoName(), "After");
}

TEST(UndoTest, RecoveryClosesEveryStoreAndForgetsItsBrackets) {
    LoggingUndo tournament, masterFile;
    // The guards are held by pointer so that they can end after the recovery, as those of an
    // abandoned command do.
    auto pairing = std::make_unique<UndoOperation>(tournament, "Pairings");
    auto quiet = std::make_unique<UndoOperation>(tournament, QuietSection);
    auto update = std::make_unique<UndoOperation>(masterFile, "Update");
    masterFile.RegisterUndo(1, nullptr, 0);
    // A static call that reaches both stores, with no store passed to it.
    EUndo::CloseOpenOperations();
    for (LoggingUndo* store : {&tournament, &masterFile})
        EXPECT_FALSE(store->HasOpenOperation());
    // Update has a record and stays in the history as a finished operation; Pairings has none and
    // is dropped.
    EXPECT_EQ(masterFile.UndoName(), "Update");
    EXPECT_EQ(tournament.OperationCount(), 0) << "an empty operation is dropped";
    // The guards of the abandoned command end later and change nothing.
    update.reset();
    quiet.reset();
    pairing.reset();
    // The late guards must leave no count or quiet state behind, or this operation would not be
    // recorded as a new one.
    tournament.Operation("Game Result", {2});
    EXPECT_EQ(tournament.UndoName(), "Game Result");
    EXPECT_EQ(tournament.OperationCount(), 1);
}
