// The record stores: reads bounded by the file, the count raised by reads, checked
// writes, the temporary-file store and the memory store.
#include "base/ERandomAccess.h"
#include "base/Services.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Records(int n, size_t size) {
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += std::string(size, static_cast<char>('A' + i));
    return bytes;
}

} // namespace

TEST(RecordStore, FileReadsAreBoundedByTheFile) {
    TempFolder folder;
    std::string path = folder.Write("players.ppl", Records(10, 256) + "partial");
    ERandomAccessFile store(256, std::fopen(path.c_str(), "r+b"));
    EXPECT_EQ(store.RecordCount(), 0);
    EXPECT_EQ(store.RecordsInFile(), 10);
    struct Case {
        long index;
        LOGICAL found;
        long countAfter;
    } cases[] = {{9, TRUE, 10}, {10, FALSE, 10}, {3, TRUE, 10}, {-1, FALSE, 10}, {LONG_MAX, FALSE, 10}};
    for (const Case& c : cases) {
        char record[256];
        std::memset(record, '?', sizeof record);
        EXPECT_EQ(store.GetRecord(c.index, record), c.found) << c.index;
        EXPECT_EQ(store.RecordCount(), c.countAfter) << c.index;
        char expected = c.found ? static_cast<char>('A' + c.index) : '?';
        EXPECT_EQ(record[0], expected) << c.index;
        EXPECT_EQ(record[255], expected) << c.index;
    }
}

TEST(RecordStore, OpenRecordHandsOutIndicesAndPutKeepsTheCount) {
    ERandomAccessFile store(16, nullptr);
    EXPECT_EQ(store.OpenRecord(), 0);
    EXPECT_EQ(store.OpenRecord(), 1);
    char record[16] = "second record";
    EXPECT_TRUE(store.PutRecord(1, record));
    EXPECT_EQ(store.RecordCount(), 2);
    char back[16] = {};
    EXPECT_TRUE(store.GetRecord(1, back));
    EXPECT_STREQ(back, "second record");
    EXPECT_TRUE(store.GetRecord(0, back)); // the gap before a written record reads as zeros
    EXPECT_EQ(back[0], 0);
    EXPECT_FALSE(store.GetRecord(2, back));
}

TEST(RecordStore, WriteToAFullDiskAnswersFalse) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ERandomAccessFile store(64, std::fopen("/dev/full", "wb"));
    char record[64] = "lost";
    EXPECT_FALSE(store.PutRecord(0, record));
}

TEST(RecordStore, MemoryStore) {
    ERandomAccessMemory store(24);
    char record[24] = "fifth";
    char back[24] = "unchanged";
    EXPECT_FALSE(store.GetRecord(0, back));
    EXPECT_TRUE(store.PutRecord(5, record));
    EXPECT_TRUE(store.GetRecord(5, back));
    EXPECT_STREQ(back, "fifth");
    EXPECT_TRUE(store.GetRecord(2, back));
    EXPECT_EQ(back[0], 0);
    EXPECT_FALSE(store.GetRecord(6, back));
    EXPECT_FALSE(store.GetRecord(-1, back));
    EXPECT_EQ(store.OpenRecord(), 0);
}

namespace {

std::vector<double> readReports;
void RecordReadProgress(double value) {
    readReports.push_back(value);
}

} // namespace

// A file of megabytes is read into the memory store in pieces, the bytes read so far told
// to the progress after each, so that a large file shows its progress and serves Cancel
// from its first piece; the part of a record at the end is left out.
TEST(RecordStore, AMemoryStoreReadsAFileInPiecesAndReportsEach) {
    TempFolder folder;
    const size_t mebibyte = 1 << 20;
    std::string bytes(2 * mebibyte + 512, 'x');
    bytes += "partial";
    std::string path = folder.Write("large.ppl", bytes);
    readReports.clear();
    Services().alterProgress = RecordReadProgress;
    ERandomAccessMemory store(256);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    LOGICAL read = store.ReadFile(file);
    std::fclose(file);
    ResetServices();
    ASSERT_TRUE(read);
    EXPECT_EQ(store.RecordCount(), static_cast<long>((2 * mebibyte + 512) / 256));
    EXPECT_EQ(readReports, std::vector<double>({1.0 * mebibyte, 2.0 * mebibyte, 2.0 * mebibyte + 512}));
    char record[256];
    ASSERT_TRUE(store.GetRecord(store.RecordCount() - 1, record));
    EXPECT_EQ(std::string(record, 256), std::string(256, 'x'));
}
