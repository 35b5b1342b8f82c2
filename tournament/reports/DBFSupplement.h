// The rating supplement in its dBase form: the federation's member file "taratsup.dbf",
// read in place record by record through an index file of our own, "zelvosup.ndx", that
// holds every record number once in ID order and once in name order.
#pragma once

#include "reports/RatingSupplement.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* SupplementFileName = "taratsup.dbf";
inline constexpr const char* SupplementIndexName = "zelvosup.ndx";
inline constexpr long SupplementRecordLength = 56;
inline constexpr const char* SupplementWorkingTitle = "Process Rating Supplement";
inline constexpr const char* SupplementMissingText = "TARATSUP.DBF file not found";
inline constexpr const char* SupplementDamagedText =
    "TARATSUP.DBF is damaged: its header does not fit the file";

struct RateSuppKey; // what the two orders sort a record by

// The supplement read through its index. Nothing of the file is trusted: the header's
// sizes and layout are checked against the file before any record is read, and an index
// that does not hold the file's records in order is built again, kept in memory when
// the folder may not be written.
class DBFSupplement final : public RatingSupplement {
  public:
    // folder names the supplement's folder; its text is read at every set-up.
    explicit DBFSupplement(const char* folder);
    ~DBFSupplement();
    DBFSupplement(const DBFSupplement&) = delete;
    DBFSupplement& operator=(const DBFSupplement&) = delete;

    LOGICAL Setup(LOGICAL report) override;
    LOGICAL PullInfo(PLAYERBASEINFO* player, const RATINGCHOICE& choice) override;
    void ClearIndexes() override;
    void Sample(long record, PLAYERBASEINFO* out, const RATINGCHOICE& choice) override;
    void BuildProximity(const char* name, const char* state, double threshold) override;
    long ReadRecord(RATESUPPSTRUCT* out, long record) override;
    const EList* ProximityList() const override { return proximity.get(); }

    LOGICAL FindID(const char* id, PLAYERBASEINFO* out, const RATINGCHOICE& choice);
    // Reads count records from first on; answers how many were read whole.
    long ReadRecords(RATESUPPSTRUCT* out, long first, long count);
    // The record passes when its ID (unless IDs are not checked) and both ratings read.
    static LOGICAL CheckID(const RATESUPPSTRUCT* record);

    // The look-up lists (record numbers), none before the first set-up.
    const EList* IDOrder() const { return idOrder.get(); }
    const EList* NameOrder() const { return nameOrder.get(); }
    // The row of a list at which key (an ID, or the start of a name in capitals) stands
    // or would stand; the last row for a key above every entry.
    long SearchID(const EList& list, const char* key);
    long SearchName(const EList& list, const char* key);
    long Records() const { return records; }
    long LiveRecords() const { return liveRecords; }

  private:
    std::string PathOf(const char* name) const;
    LOGICAL OpenFile(LOGICAL report);
    LOGICAL ReadHeader(long fileSize);
    void SetupIndexes();
    // The sort key of every record, -1 for one that fails the check; sets liveRecords.
    std::vector<RateSuppKey> ReadKeys();
    LOGICAL IndexAgrees(const std::vector<RateSuppKey>& keys);
    LOGICAL ReadIndexes(std::FILE* index);
    void RebuildIndexes(std::vector<RateSuppKey>& keys);
    void WriteIndexes();
    void CutToLive();

    const char* folder;
    std::vector<double> scores;
    std::unique_ptr<EList> idOrder, nameOrder, proximity;
    std::FILE* file = nullptr;
    long headerLength = 0;
    long records = 0;
    long liveRecords = 0;
};
