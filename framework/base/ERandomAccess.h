// A store of fixed-size records addressed by index, over a file (record i at byte i
// times the record size) or in memory. The master-record files keep their records here.
#pragma once

#include "base/EMemoryHandle.h"
#include "base/Files.h"

#include <cstdio>
#include <vector>

class ERandomAccess {
  public:
    explicit ERandomAccess(long size) : recordSize(size) {}
    virtual ~ERandomAccess() = default;
    ERandomAccess(const ERandomAccess&) = delete;
    ERandomAccess& operator=(const ERandomAccess&) = delete;

    virtual LOGICAL GetRecord(long index, void* record) = 0;
    virtual LOGICAL PutRecord(long index, void* record) = 0;
    // The index for a new record: the count, which then grows by one.
    long OpenRecord() { return recordCount++; }
    long RecordSize() const { return recordSize; }
    long RecordCount() const { return recordCount; }

  protected:
    long recordSize;
    long recordCount = 0;
};

// Records in a file, or in an anonymous temporary file that the store owns. A read
// is checked against the file's length before it is made, so an index taken from a
// damaged file reads nothing; every write is checked.
class ERandomAccessFile : public ERandomAccess {
  public:
    // With no file, the store makes a temporary one. The store closes the file it is
    // given when it is deleted: callers must not close it again.
    ERandomAccessFile(long size, FILE* file);
    ~ERandomAccessFile() override;

    LOGICAL GetRecord(long index, void* record) override;
    // FALSE when the seek, the write or the flush fails (a full disk).
    LOGICAL PutRecord(long index, void* record) override;
    // How many whole records the file holds: the bound for a count read from the file.
    long RecordsInFile();
    FILE* File() const { return file; }

  private:
    LOGICAL Locate(long index);

    FILE* file;
    TEMPFILE* temporary = nullptr;
    std::vector<unsigned char> staging; // one record, so a failed read leaves the caller's intact
};

// Records in a locked memory handle whose elements are records.
class ERandomAccessMemory : public ERandomAccess {
  public:
    explicit ERandomAccessMemory(long size);
    ~ERandomAccessMemory() override;

    // FALSE beyond the highest record put; records below it never put read as zeros.
    LOGICAL GetRecord(long index, void* record) override;
    LOGICAL PutRecord(long index, void* record) override;
    // The whole records of an open file, from its start, in place of what the store held,
    // after which the store owes the file nothing. FALSE (the store empty) when the file
    // cannot be read. A file of gigabytes takes a while: it is read in pieces, and the
    // bytes read so far go to the progress after each, which also serves its Cancel.
    LOGICAL ReadFile(FILE* file);

  private:
    ELockedHandle* handle;
};
