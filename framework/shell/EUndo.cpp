// Undo blocks begin with five 64-bit words {next, previous, first record, capacity, end};
// an operation's first block adds a sixth, its last block, then the name at byte 48.
// A record is {code, length}, the data, and {code, length} again, so that it can be
// walked either way; its frames sit at unaligned offsets and are read byte-wise.
#include "shell/EUndo.h"

#include "base/Errors.h"
#include "base/Memory.h"
#include "base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// Keeps a bounded history of operations for each store, each a chain of blocks filled with
// records, and replays them backwards or forwards. PrepareUndo only notes the name; the first
// RegisterUndo takes a slot in the table, so an action that records nothing leaves the redo
// operations alone. currentSlot is the operation to undo next, and those after it, up to
// slotsUsed, can be redone. UndoOperation brackets nest, and the outermost closes the operation.
// The counters opened and recovered tell a bracket that its operation has ended or that its depth
// was reset meanwhile.
enum Word { Next, Previous, First, Capacity, End, Last };
// A record costs two frames beside its data, so 10 bytes of data take 42 bytes in a block.
constexpr long kFrame = 16;
constexpr long kNameOffset = 48;
// Continuation blocks have neither the Last word nor a name, so their records start right after
// five words.
constexpr long kContinuationStart = 40;

uint64_t Get(const unsigned char* block, Word w) {
    uint64_t value;
    std::memcpy(&value, block + 8 * w, 8);
    return value;
}

void Set(unsigned char* block, Word w, uint64_t value) {
    std::memcpy(block + 8 * w, &value, 8);
}

// A link word cleared to zero reads back as null, which is what ends a chain in either direction.
unsigned char* Pointer(const unsigned char* block, Word w) {
    return reinterpret_cast<unsigned char*>(static_cast<uintptr_t>(Get(block, w)));
}

void SetPointer(unsigned char* block, Word w, unsigned char* p) {
    Set(block, w, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
}

void PutFrame(unsigned char* at, long code, long length) {
    int64_t words[2] = {code, length};
    std::memcpy(at, words, kFrame);
}

// Sets a flag for as long as it lives (a replay), however its scope ends, an error
// included.
struct FlagScope {
    LOGICAL& flag;
    explicit FlagScope(LOGICAL& f) : flag(f) { flag = TRUE; }
    ~FlagScope() { flag = FALSE; }
};

// Head of the list of live stores, which lets open brackets be closed in all of them at once.
EUndo* firstStore = nullptr;

} // namespace

void UndoRecordFrame(const unsigned char* record, long& code, long& length) {
    int64_t words[2];
    std::memcpy(words, record, kFrame);
    code = static_cast<long>(words[0]);
    length = static_cast<long>(words[1]);
}

// The extra 56 bytes cover the six header words and the name's terminator with padding; the name
// itself comes out of size. With size 1000 and a name of 4 bytes, records start at 60 and have 996
// bytes.
EUndo::EUndo(long size) : blockSize(size + 56) {
    nextStore = firstStore;
    if (firstStore) firstStore->previousStore = this;
    firstStore = this;
}

EUndo::~EUndo() {
    if (previousStore) previousStore->nextStore = nextStore;
    if (nextStore) nextStore->previousStore = previousStore;
    if (firstStore == this) firstStore = nextStore;
    for (long i = 0; i < UndoOperations; ++i)
        DeleteUndoRecord(&table[i]);
}

void EUndo::CloseOpenOperations() {
    for (EUndo* store = firstStore; store; store = store->nextStore) {
        // If opened has not moved since the mark, the marked operation is still the open one, and
        // only the brackets entered later are dropped: a depth of 1 at the mark and 3 now goes
        // back to 1.
        if (store->marked && store->opened == store->markedOpened) {
            store->bracketDepth = store->markedBrackets;
            store->quietDepth = store->markedQuiet;
            continue;
        }
        LOGICAL bracketed = store->bracketDepth > 0 ? TRUE : FALSE;
        // Counted before the depths are cleared, so that brackets still alive see the change and
        // their destructors leave the depths alone.
        if (bracketed || store->quietDepth > 0) ++store->recovered;
        store->bracketDepth = 0;
        store->quietDepth = 0;
        if (bracketed) store->CloseBracketedOperation();
    }
}

void EUndo::MarkOpenOperations() {
    for (EUndo* store = firstStore; store; store = store->nextStore) {
        store->marked = TRUE;
        store->markedOpened = store->opened;
        store->markedBrackets = store->bracketDepth;
        store->markedQuiet = store->quietDepth;
    }
}

void EUndo::ForgetMarks() {
    for (EUndo* store = firstStore; store; store = store->nextStore)
        store->marked = FALSE;
}

void EUndo::CloseBracketedOperation() {
    // When OperationClosing refuses, the operation is dropped; FinishUndo then finds the store
    // idle and does not kill a second one.
    if (!OperationClosing()) KillLastUndo();
    FinishUndo();
}

unsigned char* EUndo::NewBlock(long size) {
    auto* block = static_cast<unsigned char*>(MemAllocLocked(1, static_cast<unsigned long>(size)));
    if (!block) immediateError();
    // Clears just the header words, so links start as null; the bytes after them stay unset until
    // a name or record is written.
    std::memset(block, 0, kNameOffset);
    Set(block, Capacity, static_cast<uint64_t>(size));
    return block;
}

LOGICAL EUndo::HaveUndo() {
    return currentSlot >= 0 && currentSlot <= slotsUsed ? TRUE : FALSE;
}

LOGICAL EUndo::HaveRedo() {
    // After everything is undone currentSlot is -1, and slot 0 is then the next to redo, hence the
    // lower bound of -1.
    return currentSlot >= -1 && currentSlot + 1 < slotsUsed ? TRUE : FALSE;
}

LOGICAL EUndo::GetUndoOperation(char* name) {
    if (!HaveUndo() || !table[currentSlot]) {
        name[0] = 0;
        return FALSE;
    }
    CopyBounded(name, UndoNameSize, reinterpret_cast<char*>(table[currentSlot] + kNameOffset));
    return TRUE;
}

LOGICAL EUndo::GetRedoOperation(char* name) {
    if (!HaveRedo() || !table[currentSlot + 1]) {
        name[0] = 0;
        return FALSE;
    }
    CopyBounded(name, UndoNameSize, reinterpret_cast<char*>(table[currentSlot + 1] + kNameOffset));
    return TRUE;
}

void EUndo::PrepareUndo(const char* name) {
    ++opened;
    hasRecords = FALSE;
    openRecords = 0;
    isIdle = FALSE;
    placed = FALSE;
    CopyBounded(openName, sizeof openName, name);
}

void EUndo::PlaceOperation() {
    placed = TRUE;
    ++currentSlot;
    // A full table drops its oldest operation and shifts the rest down. Otherwise the slots from
    // here on hold undone operations, which a new one makes invalid: with currentSlot 2 and
    // slotsUsed 5, the new operation takes slot 3, the old 3 and 4 are freed and slotsUsed becomes
    // 4.
    if (currentSlot >= UndoOperations) {
        DeleteUndoRecord(&table[0]);
        std::memmove(&table[0], &table[1], sizeof(table[0]) * (UndoOperations - 1));
        // The shift leaves the last two slots with the same pointer; clearing one keeps the chain
        // from being freed twice.
        table[UndoOperations - 1] = nullptr;
        currentSlot = UndoOperations - 1;
    } else {
        for (long i = currentSlot; i < UndoOperations; ++i)
            DeleteUndoRecord(&table[i]);
    }
    size_t nameLength = std::strlen(openName);
    unsigned char* block = NewBlock(blockSize);
    SetPointer(block, Last, block);
    std::memcpy(block + kNameOffset, openName, nameLength + 1);
    // For the name "Typing" the terminator lies at byte 54 and the first record at 62.
    Set(block, First, 56 + nameLength);
    Set(block, End, 56 + nameLength);
    table[currentSlot] = block;
    slotsUsed = currentSlot + 1;
    NoticeFromUndo();
}

void EUndo::KillLastUndo() {
    if (isIdle) return;
    ++opened;
    // An operation without a slot has changed nothing in the table, so going idle is enough;
    // deleting here would remove the operation before it.
    if (!placed) {
        isIdle = TRUE;
        return;
    }
    DeleteUndoRecord(&table[currentSlot >= 0 ? currentSlot : 0]);
    --currentSlot;
    if (currentSlot < -1) currentSlot = -1;
    --slotsUsed;
    if (slotsUsed < 0) slotsUsed = 0;
    // The operation is gone: later records must not join the one before it.
    isIdle = TRUE;
    hasRecords = FALSE;
    NoticeFromUndo();
}

void EUndo::DeleteUndo() {
    for (long i = 0; i < UndoOperations; ++i)
        DeleteUndoRecord(&table[i]);
    currentSlot = -1;
    slotsUsed = 0;
    // An operation open now went with the rest: what its bracket still writes would
    // undo only part of the action, so nothing more is recorded until it closes.
    ++opened;
    isIdle = TRUE;
    hasRecords = FALSE;
}

void EUndo::DeleteUndoRecord(unsigned char** slot) {
    unsigned char* block = *slot;
    if (!block) return;
    // DeleteUndoData sees each record's data first, while the whole chain is still allocated; the
    // blocks are freed in a second pass.
    for (unsigned char* b = block; b; b = Pointer(b, Next)) {
        for (uint64_t at = Get(b, First); at < Get(b, End);) {
            long code, length;
            UndoRecordFrame(b + at, code, length);
            DeleteUndoData(code, b + at + kFrame, length);
            at += static_cast<uint64_t>(length) + 2 * kFrame;
        }
    }
    while (block) {
        unsigned char* next = Pointer(block, Next);
        MemFreePerm(block);
        block = next;
    }
    *slot = nullptr;
}

void EUndo::RegisterUndo(long code, const void* data, long length) {
    // Records offered during a replay are dropped, so that undoing an action does not record
    // itself as a new one.
    if (IsIdle() || replaying || length < 0) return;
    if (!placed) PlaceOperation();
    if (currentSlot < 0 || !table[currentSlot]) return;
    unsigned char* first = table[currentSlot];
    unsigned char* last = Pointer(first, Last);
    long needed = length + 2 * kFrame;
    if (static_cast<long>(Get(last, Capacity) - Get(last, End)) < needed) {
        // 72 is the 40-byte continuation header plus two frames. A record too large for an
        // ordinary block gets one that fits it exactly: 2000 bytes of data with a blockSize of
        // 1056 make a block of 2072.
        long size = length + 72 > blockSize ? length + 72 : blockSize;
        unsigned char* block = NewBlock(size);
        Set(block, First, kContinuationStart);
        Set(block, End, kContinuationStart);
        SetPointer(last, Next, block);
        SetPointer(block, Previous, last);
        // Only the first block knows the chain's end, so its Last word must follow each added
        // block or the next record and the undo walk would start in the wrong one.
        SetPointer(first, Last, block);
        last = block;
    }
    unsigned char* at = last + Get(last, End);
    PutFrame(at, code, length);
    if (length) std::memcpy(at + kFrame, data, static_cast<size_t>(length));
    PutFrame(at + kFrame + length, code, length);
    Set(last, End, Get(last, End) + static_cast<uint64_t>(needed));
    hasRecords = TRUE;
    ++openRecords;
}

void EUndo::FinishUndo() {
    // This also gives up the slot of an operation whose records were all taken back.
    if (!isIdle && !hasRecords) KillLastUndo();
    ++opened;
    isIdle = TRUE;
}

void EUndo::TakeBackRecords(long count) {
    if (count <= 0 || isIdle) return;
    unsigned char* record = nullptr;
    {
        // The flag covers just the loop, so that ProcessUndo cannot add records to the chain being
        // shortened.
        FlagScope scope(replaying);
        UndoWalkInit();
        for (long taken = 0; taken < count && UndoWalkRecords(record); ++taken) {
            long code, length;
            UndoRecordFrame(record, code, length);
            ProcessUndo(code, record + kFrame, length);
            DeleteUndoData(code, record + kFrame, length);
            --openRecords;
        }
    }
    // The operation now ends where the earliest record taken back began.
    for (unsigned char* block = Pointer(walkAt, Next); block;) {
        unsigned char* next = Pointer(block, Next);
        MemFreePerm(block);
        block = next;
    }
    SetPointer(walkAt, Next, nullptr);
    Set(walkAt, End, static_cast<uint64_t>(walkPosition));
    SetPointer(table[currentSlot], Last, walkAt);
    hasRecords = openRecords > 0 ? TRUE : FALSE;
    NoticeFromUndo();
}

void EUndo::UndoWalkInit() {
    walkAt = currentSlot >= 0 && currentSlot < UndoOperations && table[currentSlot]
                 ? Pointer(table[currentSlot], Last)
                 : nullptr;
    walkPosition = walkAt ? static_cast<long>(Get(walkAt, End)) : 0;
}

LOGICAL EUndo::UndoWalkRecords(unsigned char*& record) {
    // walkPosition is the end of the next record to return. A loop is needed because a block can
    // be empty, as after its records were taken back.
    while (walkAt && walkPosition <= static_cast<long>(Get(walkAt, First))) {
        walkAt = Pointer(walkAt, Previous);
        walkPosition = walkAt ? static_cast<long>(Get(walkAt, End)) : 0;
    }
    if (!walkAt) return FALSE;
    long code, length;
    // The closing frame just before the position gives the length, and with it the record's start.
    UndoRecordFrame(walkAt + walkPosition - kFrame, code, length);
    walkPosition -= length + 2 * kFrame;
    record = walkAt + walkPosition;
    return TRUE;
}

void EUndo::RedoWalkInit() {
    long next = currentSlot + 1;
    walkAt = next >= 0 && next < UndoOperations ? table[next] : nullptr;
    walkPosition = walkAt ? static_cast<long>(Get(walkAt, First)) : 0;
}

LOGICAL EUndo::RedoWalkRecords(unsigned char*& record) {
    while (walkAt && walkPosition >= static_cast<long>(Get(walkAt, End))) {
        walkAt = Pointer(walkAt, Next);
        walkPosition = walkAt ? static_cast<long>(Get(walkAt, First)) : 0;
    }
    if (!walkAt) return FALSE;
    record = walkAt + walkPosition;
    long code, length;
    UndoRecordFrame(record, code, length);
    walkPosition += length + 2 * kFrame;
    return TRUE;
}

void EUndo::Replay(LOGICAL forwards) {
    FlagScope scope(replaying);
    unsigned char* record = nullptr;
    if (forwards) {
        RedoWalkInit();
        // RedoWalkInit picks the slot after currentSlot, so it must run before this step. In both
        // directions currentSlot then names the operation being replayed while its records are
        // processed.
        ++currentSlot;
        while (RedoWalkRecords(record)) {
            long code, length;
            UndoRecordFrame(record, code, length);
            ProcessRedo(code, record + kFrame, length);
        }
    } else {
        UndoWalkInit();
        while (UndoWalkRecords(record)) {
            long code, length;
            UndoRecordFrame(record, code, length);
            ProcessUndo(code, record + kFrame, length);
        }
        --currentSlot;
    }
}

LOGICAL EUndo::HandleUndo() {
    if (!HaveUndo()) return FALSE;
    // An operation left open stays in the history, but records stop joining it.
    isIdle = TRUE;
    ++opened;
    Replay(FALSE);
    NoticeFromUndo();
    return TRUE;
}

LOGICAL EUndo::HandleRedo() {
    if (!HaveRedo()) return FALSE;
    isIdle = TRUE;
    ++opened;
    Replay(TRUE);
    NoticeFromUndo();
    return TRUE;
}

// ---------------------------------------------------------------- brackets

UndoOperation::UndoOperation(EUndo& owner, const char* name)
    : store(owner), quiet(!name || !*name || owner.quietDepth > 0 ? TRUE : FALSE) {
    if (quiet) {
        ++store.quietDepth;
    } else {
        store.BracketOpening();
        if (store.bracketDepth == 0) {
            store.PrepareUndo(name);
            store.OperationOpened();
        }
        ++store.bracketDepth;
    }
    // Read after PrepareUndo, which moves opened and resets openRecords. A nested bracket entered
    // after 3 records marks 3, so its TakeBack leaves those to the outer bracket.
    opened = store.opened;
    recovered = store.recovered;
    mark = store.openRecords;
}

UndoOperation::~UndoOperation() {
    // The depths were already reset by CloseOpenOperations; counting down again would take them
    // below zero.
    if (recovered != store.recovered) return;
    if (quiet) {
        --store.quietDepth;
        return;
    }
    if (--store.bracketDepth > 0) return;
    store.CloseBracketedOperation();
}

void UndoOperation::TakeBack() {
    // Once opened has moved, mark counts records of an operation that is no longer open, so
    // nothing may be taken back by it.
    if (quiet || recovered != store.recovered || opened != store.opened) return;
    store.TakeBackRecords(store.openRecords - mark);
}
