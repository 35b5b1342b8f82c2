// minizip's file functions over a string.
#include "interchange/ZipInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

ZIPMEMORY* Memory(voidpf stream) {
    return static_cast<ZIPMEMORY*>(stream);
}

// The opaque pointer is the ZIPMEMORY that OpenZipInMemory passed in. It is handed back as the
// stream, which the other functions cast again; file name and mode play no part.
voidpf ZCALLBACK Open(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
    ZIPMEMORY* m = Memory(stream);
    unsigned long long left = m->bytes->size() - std::min<unsigned long long>(m->position, m->bytes->size());
    // Near the end the read is cut short: with 10 bytes, position 8 and a size of 4, it copies 2
    // and returns 2.
    uLong n = static_cast<uLong>(std::min<unsigned long long>(size, left));
    std::memcpy(buffer, m->bytes->data() + m->position, n);
    m->position += n;
    return n;
}

// Reports no bytes written, since the string is only read.
uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) {
    return Memory(stream)->position;
}

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZIPMEMORY* m = Memory(stream);
    unsigned long long size = m->bytes->size();
    unsigned long long base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? m->position
                              : origin == ZLIB_FILEFUNC_SEEK_END ? size
                                                                 : 0;
    // The offset is tested alone first, so that a huge one cannot wrap the sum round to a small
    // position. The end itself is allowed; a refused seek leaves the position alone.
    if (offset > size || base + offset > size) return -1;
    m->position = base + offset;
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK TestError(voidpf, voidpf) {
    return 0;
}

} // namespace

unzFile OpenZipInMemory(const std::string& bytes, ZIPMEMORY& memory) {
    memory.bytes = &bytes;
    memory.position = 0;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = TestError;
    functions.opaque = &memory;
    // The name is just a label, as Open ignores it.
    return unzOpen2_64("workbook", &functions);
}
