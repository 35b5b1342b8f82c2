// Growable arrays: storage grows by the increment up to five increments, then to
// twice the count asked for; it never shrinks.
#include "base/EMemoryHandle.h"

#include "base/Errors.h"

#include <cstring>

// Keeps a counted run of equal-sized elements in one block that moves when it grows. Appending
// methods go through TweakSize, which calls Adjust to raise the count and, when capacity is short,
// Reallocate to move the contents. Replacing and shifting work in place and leave the count alone,
// while the sequential readers advance a separate read position. Addresses handed out hold only
// until the next growth.
EMemoryHandle* EMemoryHandle::Create(long elementSize, MEMTYPE type) {
    if (type == MEMPERMANENT) return new EPermHandle(elementSize);
    if (type == MEMLOCKED) return new ELockedHandle(elementSize);
    return new ETempHandle(elementSize);
}

EMemoryHandle* EMemoryHandle::Create(EMemoryHandle* from, MEMTYPE type) {
    if (type == MEMPERMANENT) return new EPermHandle(from);
    if (type == MEMLOCKED) return new ELockedHandle(from);
    return new ETempHandle(from);
}

// Drops the data pointer without releasing it, so it suits only a handle that owns no storage yet.
// The first Adjust allocates.
void EMemoryHandle::CreateNew(long size) {
    data = nullptr;
    borrowed = false;
    capacity = 0;
    count = 0;
    elementSize = transferSize = size;
    increment = 100;
    readPosition = 0;
}

void EMemoryHandle::CreateFromExisting(EMemoryHandle* from) {
    CreateNew(from->elementSize);
    transferSize = from->transferSize;
    // Must follow CreateNew, which resets the increment to 100.
    increment = from->increment;
    Reallocate(from->capacity);
    count = from->count;
    if (count) std::memcpy(data, from->data, static_cast<size_t>(count * elementSize));
}

void EMemoryHandle::CreateFromData(void* bytes, unsigned long n) {
    data = bytes;
    borrowed = true;
    elementSize = transferSize = 1;
    capacity = count = static_cast<long>(n);
    increment = 100;
    readPosition = 0;
}

void EMemoryHandle::CopyElementsIn(const void* src, unsigned long n) {
    // Counts elements, not bytes, and neither grows the storage nor sets the count.
    if (n) std::memcpy(data, src, n * static_cast<unsigned long>(elementSize));
}

void EMemoryHandle::Setup(long n) {
    unsigned long bytes = 0;
    if (n < 0 || __builtin_mul_overflow(static_cast<unsigned long>(n), static_cast<unsigned long>(elementSize), &bytes))
        immediateError();
    data = NewSubObject(bytes);
    borrowed = false;
    // A failed allocation leaves capacity 0 here, whereas Reallocate calls immediateError.
    capacity = data ? n : 0;
    increment = n > 0 ? n : 1;
    count = 0;
}

void EMemoryHandle::ReleaseStorage() {
    if (data && !borrowed) KillSubObject(data);
    // Clearing the pointer makes a second call harmless and forces the next Reallocate to
    // allocate. Capacity and count are left to the caller.
    data = nullptr;
    borrowed = false;
}

void EMemoryHandle::Destroy() {
    ReleaseStorage();
    capacity = count = 0;
}

void EMemoryHandle::Lock() {
    if (IsTemp()) return;
    SetMType(MEMLOCKED);
    // The cast yields the start of the complete object, which can differ from this under virtual
    // inheritance.
    MemLockPerm(dynamic_cast<void*>(this));
    if (data && !borrowed) MemLockPerm(data);
}

void* EMemoryHandle::Adjust(long n) {
    if (n > capacity) {
        long grown = capacity + increment;
        // With increment 100, capacity 400 and n = 401 give 500; capacity 500 and n = 501 give
        // 1002, since 600 exceeds five increments.
        Reallocate(grown > 5 * increment ? 2 * n : (grown > n ? grown : n));
    }
    count = n;
    return data;
}

void EMemoryHandle::Reallocate(long n) {
    if (data && n <= capacity) return;
    unsigned long bytes = 0;
    if (n < 0 || __builtin_mul_overflow(static_cast<unsigned long>(n), static_cast<unsigned long>(elementSize), &bytes))
        immediateError();
    void* fresh = NewSubObject(bytes);
    if (!fresh) immediateError();
    if (IsLocked()) MemLockPerm(fresh);
    // Copies the whole old capacity, not just the counted elements, and must precede the release
    // below.
    if (data) std::memcpy(fresh, data, static_cast<size_t>(capacity * elementSize));
    ReleaseStorage();
    data = fresh;
    capacity = n;
}

void* EMemoryHandle::TweakSize(long n) {
    long old = count;
    Adjust(count + n);
    // The address is computed after Adjust because growth may have moved the block. A negative n
    // only lowers the count.
    return Address(old);
}

void EMemoryHandle::CopyFromHandle(EMemoryHandle* from) {
    Adjust(from->count);
    if (from->count) std::memcpy(data, from->data, static_cast<size_t>(from->count * from->elementSize));
}

void* EMemoryHandle::AddOne(EMemoryHandle*, long value) {
    void* at = TweakSize(1);
    if (elementSize == 1) {
        *static_cast<unsigned char*>(at) = static_cast<unsigned char>(value);
    } else {
        // With a transfer size of 4, four bytes are copied and the rest of a larger element is not
        // written.
        long n = transferSize < static_cast<long>(sizeof value) ? transferSize : static_cast<long>(sizeof value);
        std::memcpy(at, &value, static_cast<size_t>(n));
    }
    return at;
}

void* EMemoryHandle::AddOneStruct(const void* record) {
    // The record must lie outside this handle's storage, as growth may release the old block
    // before the copy.
    void* at = TweakSize(1);
    std::memcpy(at, record, static_cast<size_t>(transferSize));
    return at;
}

void* EMemoryHandle::AddData(const void* p, long n) {
    // Rounds up to whole elements: 10 bytes in 8-byte elements take 17 / 8 = 2.
    long elements = (n + elementSize - 1) / elementSize;
    void* at = TweakSize(elements);
    if (n) std::memcpy(at, p, static_cast<size_t>(n));
    return at;
}

void* EMemoryHandle::SetData(const void* p, long n) {
    // Resets only the count, so existing capacity is reused.
    count = 0;
    return AddData(p, n);
}

void* EMemoryHandle::ReplaceOneStruct(long i, const void* record) {
    std::memcpy(Address(i), record, static_cast<size_t>(transferSize));
    return Address(i);
}

void* EMemoryHandle::ReplaceData(long i, const void* p, long n) {
    std::memcpy(Address(i), p, static_cast<size_t>(n));
    return Address(i);
}

void EMemoryHandle::GetData(long i, void* p, long n) const { std::memcpy(p, Address(i), static_cast<size_t>(n)); }

void* EMemoryHandle::Shift(long i, long n) {
    if (n <= 0) {
        auto* bytes = static_cast<char*>(data);
        // A negative n moves elements toward the start; ascending order reads each byte before it
        // is overwritten.
        for (long k = i * elementSize; k < count * elementSize; ++k) bytes[k + n * elementSize] = bytes[k];
    } else {
        // Writes the element at index count: the caller must have made room.
        if (count >= capacity) OurBad(__FILE__, __LINE__);
        // Runs downward so that sources are read before being overwritten: with n = 1, the last
        // element moves first and element i is duplicated at i + 1.
        for (long k = count; k >= i + 1; --k)
            if (k - n >= 0) std::memcpy(Address(k), Address(k - n), static_cast<size_t>(elementSize));
    }
    return Address(i);
}

int EMemoryHandle::GetNextChar() {
    if (readPosition >= count) return -1;
    signed char c = static_cast<signed char*>(data)[readPosition++];
    // A zero byte reads as the end, yet the position has already moved past it.
    return c == 0 ? -1 : c;
}

LOGICAL EMemoryHandle::GetNextData(void* p, long n) {
    // All or nothing: a request beyond the end copies nothing and leaves the position unchanged.
    if (n < 0 || readPosition + n > count) return FALSE;
    std::memcpy(p, static_cast<char*>(data) + readPosition, static_cast<size_t>(n));
    readPosition += n;
    return TRUE;
}

void EMemoryHandle::Reposition(unsigned long n, int how) {
    // Mode 0 sets the position and mode 1 advances it; other modes do nothing.
    if (how == 0)
        readPosition = static_cast<long>(n);
    else if (how == 1)
        readPosition += static_cast<long>(n);
}

ELockedHandle::ELockedHandle(long size) { CreateNew(size); }
ELockedHandle::ELockedHandle(EMemoryHandle* from) { CreateFromExisting(from); }
ELockedHandle::~ELockedHandle() { ReleaseStorage(); }

EPermHandle::EPermHandle(long size) { CreateNew(size); }
EPermHandle::EPermHandle(EMemoryHandle* from) { CreateFromExisting(from); }
EPermHandle::~EPermHandle() { ReleaseStorage(); }

ETempHandle::ETempHandle(long size) { CreateNew(size); }
ETempHandle::ETempHandle(EMemoryHandle* from) { CreateFromExisting(from); }
