// An array of 64-bit words with word-level insertion operations.
#pragma once

#include "base/EMemoryHandle.h"

#include <cstdarg>

class ECoding : public virtual EMemoryHandle {
  public:
    static ECoding* Create(long n, MEMTYPE type);

    long* Address(long i) const { return static_cast<long*>(EMemoryHandle::Address(i)); }
    void InsertOne(long w);
    void Insert(long n, ...);
    void InsertV(long n, va_list args);
    void InsertStruct(long n, const long* words);
    // Appends n bytes rounded up to whole words, copying them when given.
    void* InsertBytes(long n, const void* bytes);
    void* AddBytes(long n) { return InsertBytes(n, nullptr); }
    void Insert(ECoding* other);
    void ShiftAt(long i, long n);
    void ShiftLeft(long i, long n);
    long ReplaceOne(long i, long w);
    void ReplaceStruct(long i, long n, const long* words);
};
