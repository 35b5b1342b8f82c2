// The undo and redo history of an undoable document: up to 50 named operations, each a
// chain of blocks holding the records its owner wrote while it was open. The store never
// interprets a record; the owner replays them through ProcessUndo and ProcessRedo.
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
    virtual void PrepareUndo(const char* name, LOGICAL = FALSE);
    virtual void KillLastUndo();
    virtual void DeleteUndo();
    virtual void DeleteUndoRecord(unsigned char** slot);
    virtual void RegisterUndo(long code, const void* data, long length);
    virtual LOGICAL FinishUndo(LOGICAL = FALSE);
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
    LOGICAL IsIdle() const { return isIdle; }

  private:
    unsigned char* NewBlock(long size);
    void Replay(LOGICAL forwards);

    unsigned char* table[UndoOperations] = {};
    long currentSlot = -1;
    long slotsUsed = 0;
    long blockSize;
    unsigned char* walkAt = nullptr;
    long walkPosition = 0;
    LOGICAL hasRecords = FALSE;
    LOGICAL replaying = FALSE;
    LOGICAL isIdle = TRUE;
};

// Reads the code and data length of the record whose opening frame is at record.
void UndoRecordFrame(const unsigned char* record, long& code, long& length);
