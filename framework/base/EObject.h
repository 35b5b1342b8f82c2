// The object model: every allocatable object states at creation in which kind of
// memory it lives. EObject holds the kind and the functions with which the object
// allocates memory that belongs to it; the three kind bases bind it to a class.
#pragma once

#include "base/Memory.h"

#include <cstddef>

inline constexpr size_t ObjectLabelSize = 17; // 16 characters and a terminator

class EObject {
  public:
    using AllocFunction = void* (*)(unsigned long count, unsigned long size);
    using ReleaseFunction = void (*)(void* p);

    EObject() = default;
    virtual ~EObject() = default;
    EObject(const EObject&) = default;
    EObject& operator=(const EObject&) = default;

    // Allocates memory that belongs to the object, in its kind.
    virtual void* NewSubObject(unsigned long size);
    virtual void KillSubObject(void* p) = 0;

    void SetMType(MEMTYPE type);
    MEMTYPE MType() const { return memType; }
    LOGICAL IsTemp() const { return memType >= 0; }
    LOGICAL IsPerm() const { return memType < 0; }
    LOGICAL IsLocked() const { return memType == MEMLOCKED; }
    void SetLabel(const char* text);
    void CopyLabel(char* text) const;
    // A block of newCount elements holding the first oldCount of old, which is released.
    void* ExtendSubObject(unsigned long oldCount, unsigned long newCount, unsigned long size, void* old);

  protected:
    MEMTYPE memType = MEMPERMANENT;
    AllocFunction allocFunction = MemAllocPerm;
    ReleaseFunction releaseFunction = MemFreePerm;
    char label[ObjectLabelSize] = {};
};

// Each kind's operator new takes its memory from the memory manager. When that runs out,
// the manager shows "Out of Memory" and raises its numbered error; where it is set to
// return failures instead, the new throws std::bad_alloc (a new never answers none).

// Objects in locked permanent memory: documents, windows, units, threads.
class ELockedObject : public virtual EObject {
  public:
    ELockedObject();
    void* NewSubObject(unsigned long size) override;
    void KillSubObject(void* p) override;

    static void* operator new(size_t size);
    static void* operator new(size_t size, MEMTYPE);
    static void operator delete(void* p);
    static void operator delete(void* p, MEMTYPE);
};

// Objects in permanent memory.
class EPermObject : public virtual EObject {
  public:
    EPermObject();
    void* NewSubObject(unsigned long size) override;
    void KillSubObject(void* p) override;

    static void* operator new(size_t size);
    static void* operator new(size_t size, MEMTYPE);
    static void* operator new[](size_t size);
    static void operator delete(void* p);
    static void operator delete(void* p, MEMTYPE);
    static void operator delete[](void* p);
};

// Objects in the temporary level current at their construction. Such an object is
// never deleted singly and its destructor never runs: it dies with its level, so it
// must own no resources of its own.
class ETempObject : public virtual EObject {
  public:
    ETempObject();
    void* NewSubObject(unsigned long size) override;
    void KillSubObject(void* p) override;

    static void* operator new(size_t size);
    static void* operator new(size_t size, MEMTYPE);
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void* operator new[](size_t size);
    static void operator delete(void*) {}
    static void operator delete(void*, MEMTYPE) {}
    static void operator delete(void*, void*) {}
    static void operator delete[](void*) {}
};
