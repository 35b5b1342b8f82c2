// The three memory kinds bound to classes.
#include "base/EObject.h"

#include "base/Utf8.h"

#include <cstring>
#include <new>

// Ties an object to one of three memory kinds and hands out memory that belongs to it. A kind's
// constructor calls SetMType, which records the kind and picks the matching functions; its
// NewSubObject and KillSubObject then serve blocks of that kind, and ExtendSubObject grows a block
// through those two virtual calls. Each operator new passes its result through Obtained.
void* EObject::NewSubObject(unsigned long) {
    return nullptr;
}

void EObject::SetMType(MEMTYPE type) {
    memType = type;
    if (type == MEMPERMANENT) {
        allocFunction = MemAllocPerm;
        releaseFunction = MemFreePerm;
    } else if (type == MEMLOCKED) {
        allocFunction = MemAllocLocked;
        releaseFunction = MemFreePerm;
    } else {
        allocFunction = MemAllocTemp;
        releaseFunction = MemFreeNull;
    }
}

void EObject::SetLabel(const char* text) {
    // A null text gives an empty label.
    CopyBounded(label, sizeof label, text ? text : "");
}

void EObject::CopyLabel(char* text) const {
    // Copies the full array whatever the label's length, so text needs room for ObjectLabelSize
    // bytes.
    std::memcpy(text, label, sizeof label);
}

void* EObject::ExtendSubObject(unsigned long oldCount, unsigned long newCount, unsigned long size,
                               void* old) {
    // A smaller count hands back the old block as it is; an equal count still moves to a new one.
    if (newCount < oldCount) return old;
    unsigned long bytes = 0;
    if (__builtin_mul_overflow(newCount, size, &bytes)) return nullptr;
    void* block = NewSubObject(bytes);
    // On failure old has not been released and still belongs to the caller.
    if (!block) return nullptr;
    if (old) {
        // This product cannot overflow, since oldCount is at most newCount. Growing 4 elements of
        // 8 bytes to 6 asks for 48 bytes and copies 32.
        std::memcpy(block, old, oldCount * size);
        KillSubObject(old);
    }
    return block;
}

ELockedObject::ELockedObject() {
    SetMType(MEMLOCKED);
}
void* ELockedObject::NewSubObject(unsigned long size) {
    return MemAllocLocked(1, size);
}
void ELockedObject::KillSubObject(void* p) {
    if (p) MemFreePerm(p);
}
namespace {
void* Obtained(void* p) {
    // An operator new that may throw must not return null, or the constructor would run on no
    // memory.
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

void* ELockedObject::operator new(size_t size) {
    return Obtained(MemAllocLocked(1, size));
}
void* ELockedObject::operator new(size_t size, MEMTYPE) {
    return Obtained(MemAllocLocked(1, size));
}
void ELockedObject::operator delete(void* p) {
    MemFreePerm(p);
}
void ELockedObject::operator delete(void* p, MEMTYPE) {
    MemFreePerm(p);
}

EPermObject::EPermObject() {
    SetMType(MEMPERMANENT);
}
void* EPermObject::NewSubObject(unsigned long size) {
    return MemAllocPerm(1, size);
}
void EPermObject::KillSubObject(void* p) {
    if (p) MemFreePerm(p);
}
void* EPermObject::operator new(size_t size) {
    return Obtained(MemAllocPerm(1, size));
}
void* EPermObject::operator new(size_t size, MEMTYPE) {
    return Obtained(MemAllocPerm(1, size));
}
void* EPermObject::operator new[](size_t size) {
    return Obtained(MemAllocPerm(1, size));
}
void EPermObject::operator delete(void* p) {
    MemFreePerm(p);
}
void EPermObject::operator delete(void* p, MEMTYPE) {
    MemFreePerm(p);
}
void EPermObject::operator delete[](void* p) {
    MemFreePerm(p);
}

ETempObject::ETempObject() {
    SetMType(MemTempLevel());
}
void* ETempObject::NewSubObject(unsigned long size) {
    // Uses the level recorded at construction, not the current one: an object made at level 2
    // still gets level 2 memory while level 4 is current, so the block lives as long as the
    // object.
    return MemAllocTempAtLevel(1, size, memType);
}
void ETempObject::KillSubObject(void*) {}
void* ETempObject::operator new(size_t size) {
    return Obtained(MemAllocTemp(1, size));
}
void* ETempObject::operator new(size_t size, MEMTYPE) {
    return Obtained(MemAllocTemp(1, size));
}
void* ETempObject::operator new[](size_t size) {
    return Obtained(MemAllocTemp(1, size));
}
