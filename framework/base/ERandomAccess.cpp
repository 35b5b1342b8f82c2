// The file and memory record stores.
#include "base/ERandomAccess.h"

#include "base/Services.h"
#include "base/Units.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

// How much of a file ReadFile reads between two reports of its progress.
constexpr size_t ReadPieceBytes = 1 << 20;

} // namespace

// A size of zero or less becomes 1, so the divisions by recordSize here stay valid. The base is
// built before staging, which can therefore take its length from recordSize.
ERandomAccessFile::ERandomAccessFile(long size, FILE* given)
    : ERandomAccess(size > 0 ? size : 1), file(given), staging(static_cast<size_t>(recordSize)) {
    if (file) return;
    temporary = new TEMPFILE;
    temporary->Create();
    file = temporary->File();
}

ERandomAccessFile::~ERandomAccessFile() {
    if (temporary) {
        temporary->Close();
        delete temporary;
    } else if (file) {
        std::fclose(file);
    }
}

LOGICAL ERandomAccessFile::Locate(long index) {
    // The division keeps index times recordSize from overflowing when the offset is computed
    // below.
    if (!file || index < 0 || index > LLONG_MAX / recordSize) return FALSE;
    return fseeko(file, static_cast<off_t>(index) * recordSize, SEEK_SET) == 0 ? TRUE : FALSE;
}

long ERandomAccessFile::RecordsInFile() {
    if (!file) return 0;
    // The length from the file's status, not by seeking to its end: a seek would drop
    // the read buffer, and reading records one after another would read every one anew.
    struct stat info {};
    long long length =
        fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : FileLength(file);
    // A partial record at the end is not counted: 250 bytes with records of 100 give 2.
    long long records = length / recordSize;
    return records > LONG_MAX ? LONG_MAX : static_cast<long>(records);
}

LOGICAL ERandomAccessFile::GetRecord(long index, void* record) {
    // Locate also does the repositioning that C streams require between a write and a read.
    if (index < 0 || index >= RecordsInFile() || !Locate(index)) return FALSE;
    if (std::fread(staging.data(), 1, staging.size(), file) != staging.size()) {
        std::clearerr(file);
        return FALSE;
    }
    std::memcpy(record, staging.data(), staging.size());
    // Reading index 4 lifts a lower count to 5, so the next OpenRecord answers 5.
    if (recordCount < index + 1) recordCount = index + 1;
    return TRUE;
}

LOGICAL ERandomAccessFile::PutRecord(long index, void* record) {
    if (!Locate(index)) return FALSE;
    bool written = std::fwrite(record, 1, staging.size(), file) == staging.size();
    // The flush comes first in the expression so that it runs even after a short write. It also
    // brings the file's status up to date, from which RecordsInFile takes the length that bounds
    // GetRecord.
    written = std::fflush(file) == 0 && written;
    if (!written) std::clearerr(file);
    return written ? TRUE : FALSE;
}

ERandomAccessMemory::ERandomAccessMemory(long size)
    : ERandomAccess(size > 0 ? size : 1), handle(new ELockedHandle(recordSize)) {}

ERandomAccessMemory::~ERandomAccessMemory() {
    delete handle;
}

LOGICAL ERandomAccessMemory::GetRecord(long index, void* record) {
    // The bound is the number of elements in the handle, not recordCount, which OpenRecord raises
    // before anything is stored.
    if (index < 0 || index >= handle->Count()) return FALSE;
    handle->GetData(index, record, recordSize);
    return TRUE;
}

LOGICAL ERandomAccessMemory::PutRecord(long index, void* record) {
    if (index < 0) return FALSE;
    long count = handle->Count();
    if (index >= count) {
        handle->Adjust(index + 1);
        // Clears the gap along with the new record. With 2 records held and index 5, the handle
        // grows to 6 and records 2 to 5 are zeroed before record 5 is filled.
        std::memset(handle->Address(count), 0, static_cast<size_t>((index + 1 - count) * recordSize));
    }
    handle->ReplaceData(index, record, recordSize);
    return TRUE;
}

LOGICAL ERandomAccessMemory::ReadFile(FILE* file) {
    // The store is emptied first, so an early return leaves no records of the former content.
    handle->Adjust(0);
    recordCount = 0;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || fseeko(file, 0, SEEK_SET) != 0) return FALSE;
    long long records = static_cast<long long>(info.st_size) / recordSize;
    // Bounds the record count so that the byte total below cannot overflow.
    if (records > LONG_MAX / recordSize) return FALSE;
    long n = static_cast<long>(records);
    handle->Adjust(n);
    auto* bytes = n > 0 ? static_cast<char*>(handle->Address(0)) : nullptr;
    size_t total = static_cast<size_t>(n) * static_cast<size_t>(recordSize);
    for (size_t done = 0; done < total;) {
        size_t piece = std::min(ReadPieceBytes, total - done);
        if (std::fread(bytes + done, 1, piece, file) != piece) {
            std::clearerr(file);
            // Drops the pieces already read, so that a failed read never leaves a half-filled
            // store.
            handle->Adjust(0);
            return FALSE;
        }
        done += piece;
        AlterProgress(static_cast<double>(done));
    }
    recordCount = n;
    return TRUE;
}
