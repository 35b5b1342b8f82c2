// The undo and redo history of an undoable document: up to 50 named operations, each a
// chain of blocks holding the records its owner wrote while it was open. The store never
// interprets a record; the owner replays them through ProcessUndo and ProcessRedo.
// Owners bracket their work with UndoOperation guards (below), the only way an operation
// opens or closes.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

inline constexpr long UndoOperations = 50;
inline constexpr size_t UndoNameSize = 64; // longest operation name kept, terminator included

class EUndo {
  public:
    explicit EUndo(long blockSize);
    virtual ~EUndo();
    EUndo(const EUndo&) = delete;
    EUndo& operator=(const EUndo&) = delete;

    virtual LOGICAL HaveUndo();
    virtual LOGICAL HaveRedo();
    // Copies the operation's name (at most UndoNameSize bytes) into name.
    virtual LOGICAL GetUndoOperation(char* name);
    virtual LOGICAL GetRedoOperation(char* name);
    virtual void DeleteUndo();
    virtual void DeleteUndoRecord(unsigned char** slot);
    virtual void RegisterUndo(long code, const void* data, long length);
    virtual LOGICAL HandleUndo();
    virtual LOGICAL HandleRedo();
    virtual void NoticeFromUndo() {}
    virtual int ProcessUndo(long, void*, long) { return 0; }
    virtual int ProcessRedo(long, void*, long) { return 0; }
    virtual void DeleteUndoData(long, void*, long) {}

    // Walks the current operation backwards, record by record (address of each record's
    // opening frame); FALSE when it is exhausted.
    void UndoWalkInit();
    LOGICAL UndoWalkRecords(unsigned char*& record);
    // Walks the operation after the current one forwards.
    void RedoWalkInit();
    LOGICAL RedoWalkRecords(unsigned char*& record);

    long CurrentIndex() const { return currentSlot; }
    long OperationCount() const { return slotsUsed; }
    long BlockSize() const { return blockSize; }
    // TRUE while records written now are dropped: no operation is open, or a quiet
    // bracket lives.
    LOGICAL IsIdle() const { return isIdle || quietDepth > 0 ? TRUE : FALSE; }
    // TRUE while an operation is open, whether a quiet bracket silences it or not.
    LOGICAL HasOpenOperation() const { return isIdle ? FALSE : TRUE; }

    // Closes the open operation of every store, each with what it holds, and forgets
    // every bracket: the recovery after an error ended a command, whatever documents
    // its work wrote into. An operation that stood open at the mark and is still the same
    // one was not opened by that work: it stays open to its owner, its brackets as they
    // were at the mark.
    static void CloseOpenOperations();
    // Marks what stands open in every store as the work of a command begins; ForgetMarks
    // ends the mark when that work is over.
    static void MarkOpenOperations();
    static void ForgetMarks();

  protected:
    // What the brackets tell an owner that keeps an undo history of its own beside this
    // one (a text component's). BracketOpening comes before a named bracket opens or
    // joins an operation; OperationOpened after the outermost one opened its operation;
    // OperationClosing before it closes it, FALSE dropping the operation instead.
    virtual void BracketOpening() {}
    virtual void OperationOpened() {}
    virtual LOGICAL OperationClosing() { return TRUE; }

  private:
    friend class UndoOperation;

    // Opens an operation under the name; closes the open one (dropping it when it holds
    // no record); drops the open one. Only brackets call them. An operation takes its
    // place in the history, and ends the redo history, with its first record: one that
    // changes nothing leaves Redo as it was.
    void PrepareUndo(const char* name);
    void FinishUndo();
    void KillLastUndo();
    // Closes the operation of the outermost named bracket, or drops it when its owner
    // says so.
    void CloseBracketedOperation();
    // Gives the open operation its place in the history, after the current one.
    void PlaceOperation();
    unsigned char* NewBlock(long size);
    void Replay(LOGICAL forwards);
    // Reverses the open operation's last count records and cuts them off.
    void TakeBackRecords(long count);

    unsigned char* table[UndoOperations] = {};
    long currentSlot = -1;
    long slotsUsed = 0;
    long blockSize;
    unsigned char* walkAt = nullptr;
    long walkPosition = 0;
    LOGICAL hasRecords = FALSE;
    LOGICAL replaying = FALSE;
    LOGICAL isIdle = TRUE;
    LOGICAL placed = FALSE;           // the open operation has its place in the history
    char openName[UndoNameSize] = {}; // the open operation's name until it is placed
    long openRecords = 0;             // records of the open operation
    unsigned long opened = 0;         // counts the operations opened, closed, dropped or replayed
    unsigned long recovered = 0;      // counts the recoveries that forgot the brackets
    long bracketDepth = 0;            // named brackets open on the store
    long quietDepth = 0;              // quiet brackets open on the store
    EUndo* previousStore = nullptr;   // the live stores, for the recovery
    EUndo* nextStore = nullptr;
    // The store at the mark: its operation count and its brackets.
    LOGICAL marked = FALSE;
    unsigned long markedOpened = 0;
    long markedBrackets = 0;
    long markedQuiet = 0;
};

// The name of a quiet bracket.
inline constexpr char QuietSection[] = "";

// One user action's undo bracket, held by a guard so that it closes on every way out
// (an action that spans events, a drag or typing, holds it in a member). A named bracket
// opens an operation under its name or, while another named bracket of the same store
// holds one open, joins it, as a nested transaction does: an action made of smaller
// actions is still one Undo. A quiet bracket (an empty name) is for working values that
// are no change of the user's (a report's scores, a list's rebuild): nothing is recorded
// while it lives, named brackets inside it included, and recording comes back as it
// was after.
class UndoOperation {
  public:
    UndoOperation(EUndo& store, const char* name);
    ~UndoOperation();
    UndoOperation(const UndoOperation&) = delete;
    UndoOperation& operator=(const UndoOperation&) = delete;

    // Reverses what was recorded since this bracket opened and forgets it, so that it is
    // neither Undo nor Redo: a cancelled action leaves the document as it found it.
    void TakeBack();

  private:
    EUndo& store;
    LOGICAL quiet;
    unsigned long opened;    // the store's operation when the bracket opened
    unsigned long recovered; // the store's recoveries when the bracket opened
    long mark;               // the operation's records when the bracket opened
};

// Reads the code and data length of the record whose opening frame is at record.
void UndoRecordFrame(const unsigned char* record, long& code, long& length);
