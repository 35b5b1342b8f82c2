// The general container of the system: a growable array of fixed-size elements whose
// storage lives in the memory kind of the handle, so that a temporary handle's
// storage dies with its level.
#pragma once

#include "base/EObject.h"

class EMemoryHandle : public virtual EObject {
  public:
    EMemoryHandle() = default;
    ~EMemoryHandle() override = default;
    EMemoryHandle(const EMemoryHandle&) = delete;
    EMemoryHandle& operator=(const EMemoryHandle&) = delete;

    static EMemoryHandle* Create(long elementSize, MEMTYPE type);
    static EMemoryHandle* Create(EMemoryHandle* from, MEMTYPE type);

    void CreateNew(long elementSize);
    void CreateFromExisting(EMemoryHandle* from);
    // Wraps a byte array the handle does not own: it is never released, and is copied
    // into owned storage when the handle grows.
    void CreateFromData(void* bytes, unsigned long n);
    void CopyElementsIn(const void* src, unsigned long n);
    void Setup(long n);
    void Destroy();
    void Lock();

    void* Adjust(long n);
    void Reallocate(long n);
    void* TweakSize(long n);
    void SetTransferSize(long n) { transferSize = n; }
    void* Address(long i) const { return static_cast<char*>(data) + i * elementSize; }
    void CopyFromHandle(EMemoryHandle* from);

    // Appends one element given by value: its low byte for 1-byte elements, else its
    // first transfer-size bytes (at most 8).
    void* AddOne(EMemoryHandle* unused, long value);
    void* AddOne(long value) { return AddOne(nullptr, value); }
    void* AddOneStruct(const void* record);
    void* AddData(const void* p, long n);
    void* SetData(const void* p, long n);
    void* ReplaceOneStruct(long i, const void* record);
    void* ReplaceData(long i, const void* p, long n);
    void GetData(long i, void* p, long n) const;
    void* Shift(long i, long n);

    void Rewind() { readPosition = 0; }
    int GetNextChar();
    LOGICAL GetNextData(void* p, long n);
    void Reposition(unsigned long n, int how);

    void* Data() const { return data; }
    long Count() const { return count; }
    long Capacity() const { return capacity; }
    long ElementSize() const { return elementSize; }
    long TransferSize() const { return transferSize; }
    long Increment() const { return increment; }
    void SetIncrement(long n) { increment = n > 0 ? n : 1; }
    long ReadPosition() const { return readPosition; }

  protected:
    void ReleaseStorage();

    void* data = nullptr;
    long capacity = 0;
    long elementSize = 1;
    long transferSize = 1;
    long count = 0;
    long increment = 100;
    long readPosition = 0;
    bool borrowed = false; // storage wrapped by CreateFromData
};

class ELockedHandle : public ELockedObject, public EMemoryHandle {
  public:
    explicit ELockedHandle(long elementSize);
    explicit ELockedHandle(EMemoryHandle* from);
    ~ELockedHandle() override;
};

class EPermHandle : public EPermObject, public EMemoryHandle {
  public:
    explicit EPermHandle(long elementSize);
    explicit EPermHandle(EMemoryHandle* from);
    ~EPermHandle() override;
};

class ETempHandle : public ETempObject, public EMemoryHandle {
  public:
    explicit ETempHandle(long elementSize);
    explicit ETempHandle(EMemoryHandle* from);
};
