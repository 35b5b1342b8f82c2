// Word arrays in any memory kind.
#include "base/ECoding.h"

#include <cstring>
#include <type_traits>

namespace {
// Appends, overwrites, and opens or closes gaps in runs of 8-byte words. Create picks the memory
// kind, and the constructor reserves at least one word while the count stays zero. Appending goes
// through TweakSize, which may move the storage, so earlier addresses last only until the next
// growth.
template <class Kind> class ECodingIn final : public Kind, public ECoding {
  public:
    explicit ECodingIn(long n) {
        CreateNew(8);
        Reallocate(n > 0 ? n : 1);
    }
    ~ECodingIn() override {
        if constexpr (!std::is_same_v<Kind, ETempObject>) ReleaseStorage();
    }
};
} // namespace

ECoding* ECoding::Create(long n, MEMTYPE type) {
    if (type == MEMPERMANENT) return new ECodingIn<EPermObject>(n);
    if (type == MEMLOCKED) return new ECodingIn<ELockedObject>(n);
    return new ECodingIn<ETempObject>(n);
}

void ECoding::InsertOne(long w) { *static_cast<long*>(TweakSize(1)) = w; }

void ECoding::Insert(long n, ...) {
    va_list args;
    va_start(args, n);
    InsertV(n, args);
    va_end(args);
}

void ECoding::InsertV(long n, va_list args) {
    // Each argument is read as a long, so callers must pass longs, not plain ints.
    for (long k = 0; k < n; ++k) InsertOne(va_arg(args, long));
}

void ECoding::InsertStruct(long n, const long* words) {
    long* at = static_cast<long*>(TweakSize(n));
    std::memcpy(at, words, static_cast<size_t>(n) * 8);
}

void* ECoding::InsertBytes(long n, const void* bytes) {
    // Rounds up: 10 bytes take 17 / 8 = 2 words, the last 6 bytes staying zero.
    long words = (n + 7) / 8;
    void* at = TweakSize(words);
    std::memset(at, 0, static_cast<size_t>(words) * 8);
    if (bytes && n) std::memcpy(at, bytes, static_cast<size_t>(n));
    return at;
}

void ECoding::Insert(ECoding* other) { InsertStruct(other->Count(), other->Address(0)); }

void ECoding::ShiftAt(long i, long n) {
    long old = Count();
    TweakSize(n);
    // With 5 words, i = 2 and n = 3, words 2 to 4 move to 5 to 7.
    std::memmove(Address(i + n), Address(i), static_cast<size_t>(old - i) * 8);
}

void ECoding::ShiftLeft(long i, long n) {
    long old = Count();
    // Drops the n words before i, so i must be at least n.
    std::memmove(Address(i - n), Address(i), static_cast<size_t>(old - i) * 8);
    TweakSize(-n);
}

long ECoding::ReplaceOne(long i, long w) {
    long old = *Address(i);
    *Address(i) = w;
    return old;
}

void ECoding::ReplaceStruct(long i, long n, const long* words) {
    std::memcpy(Address(i), words, static_cast<size_t>(n) * 8);
}
