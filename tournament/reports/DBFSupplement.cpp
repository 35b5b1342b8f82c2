// The dBase rating supplement: the checked header, the index read or built again, look-up
// by ID, the proximity search by name and the player record filled from a member.
#include "reports/DBFSupplement.h"
#include "base/ByteOrder.h"
#include "base/CharString.h"
#include "base/CheckedSave.h"
#include "base/Clock.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "base/Services.h"
#include "documents/EList.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerSorters.h"
#include "model/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The part of a record that the two orders sort by, with its record number (-1 for a
// record that fails the check, sorting after every other).
struct RateSuppKey {
    int32_t record;
    char id[8];
    char name[17];
};

namespace {

// Sequential passes read, and the index is read and written, this many entries at a time.
constexpr long Batch = 1000;
// A sort of the keys reports its progress after this many comparisons.
constexpr long SortStep = 1 << 16;
constexpr long HeaderBytes = 32;
constexpr long DescriptorBytes = 32;
constexpr long DescriptorWidth = 16; // the field's width, in a descriptor
constexpr unsigned char FieldsEnd = 0x0D;
constexpr long IndexEntryBytes = 8;
constexpr int32_t NoMember = -1;
// Above this threshold a proximity search leaves out lapsed members.
constexpr double LapsedThreshold = 0.8;
constexpr double EmptyStateWeight = 0.8;
constexpr double OtherStateWeight = 0.2;

bool IDBefore(const RateSuppKey& a, const RateSuppKey& b) {
    if ((a.record == NoMember) != (b.record == NoMember)) return b.record == NoMember;
    return std::memcmp(a.id, b.id, sizeof a.id) < 0;
}

bool NameBefore(const RateSuppKey& a, const RateSuppKey& b) {
    if ((a.record == NoMember) != (b.record == NoMember)) return b.record == NoMember;
    return std::memcmp(a.name, b.name, sizeof a.name) < 0;
}

// Whether the first live entries of list are records that pass the check, each once,
// in the order of before. The bar moves from step to step + 1 as the entries are checked,
// which serves Cancel: at millions of members the check takes seconds.
bool InOrder(const EList& list, long live, const std::vector<RateSuppKey>& keys,
             bool (*before)(const RateSuppKey&, const RateSuppKey&), double step) {
    std::vector<bool> seen(keys.size());
    for (long i = 0; i < live; ++i) {
        if (i % Batch == 0) AlterProgress(step + static_cast<double>(i) / static_cast<double>(live));
        auto record = static_cast<size_t>(list.GetItemInfo(i));
        if (keys[record].record == NoMember || seen[record]) return false;
        seen[record] = true;
        if (i > 0 && before(keys[record], keys[static_cast<size_t>(list.GetItemInfo(i - 1))])) return false;
    }
    return true;
}

bool RatingCharsRead(const char* field) {
    for (int i = 0; i < 4; ++i) {
        char c = field[i];
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '*' && c != '/') return false;
    }
    return true;
}

long FileSizeOf(std::FILE* f) {
    struct stat info;
    if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long>(info.st_size);
}

// Whether the field descriptors of a header of length bytes end, with their 0x0D, where
// the header ends (one byte of padding allowed) and their widths fill a record beside
// its deletion flag.
bool FieldsFill(const unsigned char* header, long length) {
    long at = HeaderBytes, width = 1;
    for (; at + DescriptorBytes <= length - 1 && header[at] != FieldsEnd; at += DescriptorBytes)
        width += header[at + DescriptorWidth];
    bool ended = at < length && header[at] == FieldsEnd && length - at - 1 <= 1;
    return ended && at > HeaderBytes && width == SupplementRecordLength;
}

int32_t EntryAt(const unsigned char* bytes) {
    uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                     static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

void PutEntry(unsigned char* bytes, int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A search key as the file's fields hold it: zero bytes after the text, so that a key
// shorter than the field sorts before every field it begins.
template <size_t N> void KeyOf(const char* text, char (&key)[N]) {
    std::memset(key, 0, N);
    std::strncpy(key, text, N);
}

struct SearchContext {
    DBFSupplement* supplement;
    bool byID;
};

int RecordTest(void* key, void* item, void* data) {
    auto& context = *static_cast<SearchContext*>(data);
    RATESUPPSTRUCT record;
    // An unreadable record sorts after the key; the look-up then finds no equal ID.
    if (!context.supplement->ReadRecord(&record, *static_cast<long*>(item))) return -1;
    const char* field = context.byID ? record.memberId : record.memberName;
    size_t n = context.byID ? sizeof record.memberId : sizeof record.memberName;
    return std::memcmp(key, field, n);
}

int CurrentYear() {
    std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// Record numbers by descending proximity score.
int ProximityBefore(void* a, void* b, void* context) {
    const auto& scores = *static_cast<const std::vector<double>*>(context);
    double first = scores[static_cast<size_t>(*static_cast<long*>(a))];
    double second = scores[static_cast<size_t>(*static_cast<long*>(b))];
    return first > second ? -1 : first < second ? 1 : 0;
}

// The hits of a proximity search, written into the proximity list. The list takes a
// place for every record before the search and is cut to the hits after it, so that no
// hit costs it a resize; a search that ends early (Cancel) leaves it empty.
class HitList {
  public:
    HitList(EList& hits, long records) : list(hits) { list.ResizeList(records, FALSE); }
    ~HitList() {
        if (!done) list.ResizeList(0, TRUE);
    }
    HitList(const HitList&) = delete;
    HitList& operator=(const HitList&) = delete;

    void Add(long record) { list.SetItemInfo(count++, record); }
    // The list cut to the hits, in the order given.
    void Done(SortCompare order, void* context) {
        list.ResizeList(count, TRUE);
        list.Sort(order, context);
        done = true;
    }

  private:
    EList& list;
    long count = 0;
    bool done = false;
};

// Drops the look-up lists of a rebuild that ends early (Cancel), so that nothing half
// built answers the next set-up; the index file is only ever replaced whole.
class UnfinishedLists {
  public:
    explicit UnfinishedLists(DBFSupplement& owner) : supplement(owner) {}
    ~UnfinishedLists() {
        if (!done) supplement.ClearIndexes();
    }
    UnfinishedLists(const UnfinishedLists&) = delete;
    UnfinishedLists& operator=(const UnfinishedLists&) = delete;

    void Done() { done = true; }

  private:
    DBFSupplement& supplement;
    bool done = false;
};

double NameScore(const RATESUPPSTRUCT& record, const char* name) {
    char mine[18], theirs[18];
    CharStringTrim(mine, sizeof mine, record.memberName, sizeof record.memberName);
    CharStringTrim(theirs, sizeof theirs, name, 17);
    return PackedNameDiff(mine, theirs, TRUE);
}

} // namespace

DBFSupplement::DBFSupplement(const char* folderText) : folder(folderText) {}

DBFSupplement::~DBFSupplement() {
    if (file) std::fclose(file);
}

std::string DBFSupplement::PathOf(const char* name) const {
    char path[FilePathSize];
    if (!FileBuildName(name, folder, path, FBNLastComponent)) return {};
    return path;
}

LOGICAL DBFSupplement::OpenFile(LOGICAL report) {
    if (file) std::fclose(file);
    file = nullptr;
    std::string path = PathOf(SupplementFileName);
    if (!path.empty()) file = FileOpen(path.c_str(), FileModeBinary);
    if (!file) {
        // A file that is there but cannot be read is not called missing.
        if (report)
            ShowAlert(path.empty() || FileErrorFault == FILEFAULT::Missing ? SupplementMissingText
                                                                           : FileErrorMsg);
        return FALSE;
    }
    if (ReadHeader(FileSizeOf(file))) return TRUE;
    std::fclose(file);
    file = nullptr;
    if (report) ShowAlert(SupplementDamagedText);
    return FALSE;
}

// The count (bytes 4-7), the header length (8-9) and the record length (10-11) must
// describe records that lie inside the file; the field descriptors must end where the
// header length says, their widths fill the record length, and a record must start
// there (a deletion flag, blank or "*"), or every record would be read misaligned.
LOGICAL DBFSupplement::ReadHeader(long fileSize) {
    records = 0;
    unsigned char header[HeaderBytes];
    if (fileSize < HeaderBytes || pread(fileno(file), header, HeaderBytes, 0) != HeaderBytes) return FALSE;
    uint32_t count = static_cast<uint32_t>(EntryAt(header + 4));
    long length = header[8] | header[9] << 8;
    long recordLength = header[10] | header[11] << 8;
    if (recordLength != SupplementRecordLength || length < HeaderBytes || length > fileSize) return FALSE;
    if (count > static_cast<uint64_t>(fileSize - length) / SupplementRecordLength) return FALSE;
    std::vector<unsigned char> bytes(static_cast<size_t>(length) + 1);
    size_t wanted = count > 0 ? bytes.size() : bytes.size() - 1;
    if (pread(fileno(file), bytes.data(), wanted, 0) != static_cast<ssize_t>(wanted)) return FALSE;
    if (!FieldsFill(bytes.data(), length)) return FALSE;
    if (count > 0 && bytes[static_cast<size_t>(length)] != ' ' && bytes[static_cast<size_t>(length)] != '*')
        return FALSE;
    headerLength = length;
    records = static_cast<long>(count);
    return TRUE;
}

long DBFSupplement::ReadRecords(RATESUPPSTRUCT* out, long first, long count) {
    if (!file || first < 0 || first >= records) return 0;
    count = std::min(count, records - first);
    ssize_t got = pread(fileno(file), out, static_cast<size_t>(count) * SupplementRecordLength,
                        headerLength + first * SupplementRecordLength);
    return got < 0 ? 0 : static_cast<long>(got / SupplementRecordLength);
}

long DBFSupplement::ReadRecord(RATESUPPSTRUCT* out, long record) {
    return ReadRecords(out, record, 1);
}

LOGICAL DBFSupplement::CheckID(const RATESUPPSTRUCT* record) {
    if (!settings[SettingMemberIDsUnchecked]) {
        for (char c : record->memberId)
            if (c < '0' || c > '9') return FALSE;
    }
    return RatingCharsRead(record->regularRating) && RatingCharsRead(record->quickRating);
}

void DBFSupplement::SetupIndexes() {
    if (!idOrder) {
        idOrder = std::make_unique<EList>();
        nameOrder = std::make_unique<EList>();
        proximity = std::make_unique<EList>();
    }
    idOrder->ResizeList(records, FALSE);
    nameOrder->ResizeList(records, FALSE);
    proximity->ResizeList(records, FALSE);
    scores.clear();
    scores.shrink_to_fit();
}

void DBFSupplement::CutToLive() {
    idOrder->ResizeList(liveRecords, TRUE);
    nameOrder->ResizeList(liveRecords, TRUE);
}

// Every record is read once: its key serves to check an index beside the file, and to
// build the index again when that one is missing, of another file or out of order.
LOGICAL DBFSupplement::Setup(LOGICAL report) {
    if (idOrder && idOrder->Count() > 0) return TRUE;
    if (!OpenFile(report)) return FALSE;
    // A cancel while the lists are read or built leaves none half made.
    UnfinishedLists unfinished(*this);
    WorkingScope working(SupplementWorkingTitle);
    std::vector<RateSuppKey> keys = ReadKeys();
    if (!IndexAgrees(keys)) RebuildIndexes(keys);
    CutToLive();
    unfinished.Done();
    return TRUE;
}

// The bar is shown and Cancel looked at before the keys take their memory, and that
// memory is only reserved: each key is written whole as its record is read, so the pages
// of millions of keys are touched while the bar moves, not all at once before it shows.
std::vector<RateSuppKey> DBFSupplement::ReadKeys() {
    AlterWorking("Reading File");
    BeginProgress(0, static_cast<double>(records));
    std::vector<RateSuppKey> keys;
    keys.reserve(static_cast<size_t>(records));
    std::vector<RATESUPPSTRUCT> batch(Batch);
    liveRecords = 0;
    for (long first = 0; first < records; first += Batch) {
        long n = ReadRecords(batch.data(), first, Batch);
        for (long i = 0; i < std::min(Batch, records - first); ++i) {
            RateSuppKey key{};
            key.record = i < n && CheckID(&batch[i]) ? static_cast<int32_t>(first + i) : NoMember;
            if (key.record != NoMember) {
                std::memcpy(key.id, batch[i].memberId, sizeof key.id);
                std::memcpy(key.name, batch[i].memberName, sizeof key.name);
                ++liveRecords;
            }
            keys.push_back(key);
        }
        AlterProgress(static_cast<double>(first + n));
    }
    EndProgress();
    return keys;
}

// The index beside the file is used when it holds, in each column, every record that
// passes the check exactly once and in its order, then only -1 entries. Reading it and
// checking its two columns take the range 0 to 3 of the bar; a Cancel leaves the file
// as it is, closed.
LOGICAL DBFSupplement::IndexAgrees(const std::vector<RateSuppKey>& keys) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> index(
        FileOpen(PathOf(SupplementIndexName).c_str(), FileModeBinary), std::fclose);
    if (!index) return FALSE;
    long size = FileSizeOf(index.get());
    if (size < 0 || size / IndexEntryBytes != records) return FALSE;
    AlterWorking("Reading Indexes");
    BeginProgress(0, 3);
    LOGICAL agrees = ReadIndexes(index.get()) && InOrder(*idOrder, liveRecords, keys, IDBefore, 1) &&
                     InOrder(*nameOrder, liveRecords, keys, NameBefore, 2);
    EndProgress();
    return agrees;
}

// An index that names a record outside the file, or has a live entry after a -1 in
// either column, is not used.
LOGICAL DBFSupplement::ReadIndexes(std::FILE* index) {
    SetupIndexes();
    std::vector<unsigned char> bytes(Batch * IndexEntryBytes);
    long live = records;
    bool ended = false;
    for (long first = 0; first < records; first += Batch) {
        AlterProgress(static_cast<double>(first) / static_cast<double>(records));
        long n = std::min(Batch, records - first);
        if (std::fread(bytes.data(), IndexEntryBytes, n, index) != static_cast<size_t>(n)) return FALSE;
        for (long i = 0; i < n; ++i) {
            int32_t byID = EntryAt(&bytes[i * IndexEntryBytes]),
                    byName = EntryAt(&bytes[i * IndexEntryBytes + 4]);
            if ((byID == NoMember) != (byName == NoMember)) return FALSE;
            if (byID == NoMember) {
                if (!ended) live = first + i;
                ended = true;
                continue;
            }
            if (ended || byID < 0 || byID >= records || byName < 0 || byName >= records) return FALSE;
            idOrder->SetItemInfo(first + i, byID);
            nameOrder->SetItemInfo(first + i, byName);
        }
    }
    return live == liveRecords;
}

// The lists built from the keys, and written beside the file where the folder takes
// them; in a folder that may not be written they serve this run from memory.
void DBFSupplement::RebuildIndexes(std::vector<RateSuppKey>& keys) {
    AlterWorking("Rebuilding Indexes--Be Patient");
    SetupIndexes();
    // The two sorts take the range 0 to 2, each moved on as it compares, which also
    // serves Cancel while millions of members are sorted.
    const double expected =
        static_cast<double>(records) * std::log2(std::max(2.0, static_cast<double>(records)));
    double sorted = 0;
    long compared = 0;
    auto counted = [&](bool (*before)(const RateSuppKey&, const RateSuppKey&)) {
        return [&, before](const RateSuppKey& a, const RateSuppKey& b) {
            if (++compared % SortStep == 0)
                AlterProgress(sorted + std::min(0.99, static_cast<double>(compared) / expected));
            return before(a, b);
        };
    };
    BeginProgress(0, 2);
    // The keys themselves are sorted, not record numbers pointing into them: a million
    // members sort in a fraction of a second when the compared bytes lie side by side.
    std::sort(keys.begin(), keys.end(), counted(IDBefore));
    for (long i = 0; i < records; ++i)
        idOrder->SetItemInfo(i, keys[i].record);
    sorted = 1;
    compared = 0;
    AlterProgress(sorted);
    std::sort(keys.begin(), keys.end(), counted(NameBefore));
    for (long i = 0; i < records; ++i)
        nameOrder->SetItemInfo(i, keys[i].record);
    AlterProgress(2);
    WriteIndexes();
}

// A write that fails leaves no index behind: the old one, if any, stays as it was.
void DBFSupplement::WriteIndexes() {
    AlterWorking("Writing Indexes");
    CheckedSave save;
    if (!save.Open(PathOf(SupplementIndexName).c_str())) return;
    std::vector<unsigned char> bytes(Batch * IndexEntryBytes);
    BeginProgress(0, static_cast<double>(records));
    for (long first = 0; first < records; first += Batch) {
        long n = std::min(Batch, records - first);
        for (long i = 0; i < n; ++i) {
            PutEntry(&bytes[i * IndexEntryBytes], static_cast<int32_t>(idOrder->GetItemInfo(first + i)));
            PutEntry(&bytes[i * IndexEntryBytes + 4],
                     static_cast<int32_t>(nameOrder->GetItemInfo(first + i)));
        }
        save.Write(bytes.data(), static_cast<size_t>(n * IndexEntryBytes));
        AlterProgress(static_cast<double>(first + n));
    }
    EndProgress();
    save.Commit();
}

void DBFSupplement::ClearIndexes() {
    idOrder.reset();
    nameOrder.reset();
    proximity.reset();
    scores.clear();
    scores.shrink_to_fit();
}

long DBFSupplement::SearchID(const EList& list, const char* key) {
    char field[8];
    KeyOf(key, field);
    SearchContext context{this, true};
    return const_cast<EList&>(list).Search(RecordTest, field, &context);
}

long DBFSupplement::SearchName(const EList& list, const char* key) {
    char field[17];
    KeyOf(key, field);
    SearchContext context{this, false};
    return const_cast<EList&>(list).Search(RecordTest, field, &context);
}

LOGICAL DBFSupplement::FindID(const char* id, PLAYERBASEINFO* out, const RATINGCHOICE& choice) {
    if (!idOrder || idOrder->Count() == 0) return FALSE;
    char key[8];
    KeyOf(id, key);
    long record = idOrder->GetItemInfo(SearchID(*idOrder, id));
    RATESUPPSTRUCT found;
    if (!ReadRecord(&found, record) || std::memcmp(found.memberId, key, sizeof key) != 0) return FALSE;
    Sample(record, out, choice);
    return TRUE;
}

void DBFSupplement::Sample(long record, PLAYERBASEINFO* out, const RATINGCHOICE& choice) {
    if (record == 0) Setup(TRUE);
    RATESUPPSTRUCT found;
    if (!ReadRecord(&found, record)) return;
    FillMemberIdentity(out, found.memberName, sizeof found.memberName, found.memberId, found.state,
                       found.expired);
    FillMemberRatings(out, found, choice);
}

LOGICAL DBFSupplement::PullInfo(PLAYERBASEINFO* player, const RATINGCHOICE& choice) {
    PLAYERBASEINFO found;
    if (!FindID(player->memberId, &found, choice)) return FALSE;
    return TakeFound(player, found, sizeof(RATESUPPSTRUCT::memberName));
}

void DBFSupplement::BuildProximity(const char* name, const char* state, double threshold) {
    if (!proximity) proximity = std::make_unique<EList>();
    scores.assign(static_cast<size_t>(records), 0);
    HitList hits(*proximity, records);
    WorkingScope working("Scanning Records");
    BeginProgress(0, static_cast<double>(records));
    int year = CurrentYear();
    std::vector<RATESUPPSTRUCT> batch(Batch);
    for (long first = 0; first < records; first += Batch) {
        long n = ReadRecords(batch.data(), first, Batch);
        AlterProgress(static_cast<double>(first));
        for (long i = 0; i < n; ++i) {
            const RATESUPPSTRUCT& record = batch[i];
            if (threshold > LapsedThreshold && CodedValue(record.expired, 4) < year) continue;
            double score = NameScore(record, name);
            if (state && state[0] == 0)
                score *= EmptyStateWeight;
            else if (state && std::strncmp(state, record.state, 2) != 0)
                score *= OtherStateWeight;
            if (score <= threshold) continue;
            scores[first + i] = score;
            hits.Add(first + i);
        }
    }
    EndProgress();
    hits.Done(ProximityBefore, &scores);
}
