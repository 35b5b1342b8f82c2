// Citibase folders. File names are matched without regard to case. Index records are
// 84 bytes, little-endian: the frequency code (3 monthly, 4 quarterly, 5 annual), the
// first and last dates as (year - 1900) x 100 + period, the first value's place in the
// data file (counted in values from 1) and a description; values are 4-byte floats.
// Every record number, place and count is checked against the files before it is used.
#include "interchange/DataCitibase.h"

#include "base/ByteOrder.h"
#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Services.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Finds requested series by name in a folder of data sets and delivers their values one at a time.
// Initialize reads the list of sets and sorts the requests; then, for each series, NextSeries
// picks and opens its set and looks up its index record, SeriesHeader checks that record and marks
// out the byte range of the values, and NextColumn walks the range. The calls must come in that
// order, since each uses what the one before left in CONTENT. One set at a time is held in memory,
// with its index and data files whole.
constexpr long CitibaseKind = 106;
constexpr long WarningNoSeries = 1830;
constexpr const char* DirectoryFile = "citi.dir";
constexpr const char* CannotOpen = "Couldn't Open Data Files";
constexpr size_t IndexRecordSize = 84;
constexpr size_t DescriptionAt = 12;
constexpr size_t DescriptionSize = 72;
constexpr size_t ValueSize = 4;
constexpr size_t KeyNameLength = 13; // a key table entry holds 14 bytes with its terminator
constexpr size_t DirectoryLineLength = 80;

struct KEY {
    char name[KeyNameLength + 1];
    long record;
};

std::string Upper(const std::string& text) {
    std::string upper = text;
    // The cast matters: toupper is undefined for the negative values a plain char can have.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The key form of a name: up to the first blank, at most 13 characters, upper case.
std::string KeyForm(const char* name) {
    std::string key;
    for (const char* c = name; *c && *c != ' ' && key.size() < KeyNameLength; ++c)
        key += *c;
    return Upper(key);
}

// The path of a file of the folder whose name equals name without regard to case.
std::string FindFile(const std::string& folder, const std::string& name) {
    DIR* directory = opendir(folder.c_str());
    if (!directory) return "";
    std::string found;
    // Takes the first match in directory order; with no match the path stays empty, which
    // ReadWhole treats as a file it cannot open.
    while (dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        found = folder + "/" + entry->d_name;
        break;
    }
    closedir(directory);
    return found;
}

// The whole of a file, FALSE when it cannot be read or is past the input limit.
bool ReadWhole(const std::string& path, std::string& bytes) {
    FILE* file = path.empty() ? nullptr : FileOpen(path.c_str(), FileModeBinary);
    if (!file) return false;
    long long length = FileLength(file);
    // Checked before the resize, so an oversized file never causes a large allocation. An empty
    // file passes and gives empty bytes.
    bool fits = length >= 0 && length <= static_cast<long long>(InputByteLimit);
    if (fits) {
        bytes.resize(static_cast<size_t>(length));
        fits = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return fits;
}

// The number of periods in a year for a frequency code; 0 marks a code that SeriesHeader refuses.
long PeriodsOfCode(int code) {
    switch (code) {
    case 3:
        return 12;
    case 4:
        return 4;
    case 5:
        return 1;
    default:
        return 0;
    }
}

} // namespace

struct DataCitibase::CONTENT {
    std::string folder;
    // In file order, which must be ascending for NextSeries to find the right set.
    std::vector<std::string> sets; // the last name of each set, upper case
    long openSet = 0;              // 0: none open
    std::vector<KEY> keys;
    std::string index;
    std::string data;
    long next = 0;   // the next request
    long record = 0; // the current series' index record, 0 for none
    size_t at = 0;   // the next value's byte in the data file
    size_t end = 0;
    // Holds until citi.dir has been read; Initialize replaces it when the list turns out empty.
    const char* reason = "the folder holds no citi.dir";

    bool OpenSet(long set) {
        // A lone set has no number in its file names (CITI.KEY); with several, the second is
        // CITI2.KEY, CITI2.IND and CITI2.DB.
        std::string base = sets.size() == 1 ? "CITI" : "CITI" + std::to_string(set);
        std::string keyText;
        if (!ReadWhole(FindFile(folder, base + ".KEY"), keyText) ||
            !ReadWhole(FindFile(folder, base + ".IND"), index) ||
            !ReadWhole(FindFile(folder, base + ".DB"), data)) {
            // The buffers may already be partly overwritten, so no set counts as open. Set numbers
            // start at 1, so the next request tries to open its set again.
            openSet = 0;
            ShowAlert(CannotOpen);
            return false;
        }
        openSet = set;
        keys.clear();
        size_t from = 0;
        while (from < keyText.size()) {
            size_t lineEnd = keyText.find('\n', from);
            std::string line =
                keyText.substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
            from = lineEnd == std::string::npos ? keyText.size() : lineEnd + 1;
            // The record number follows the last blank, and KeyForm cuts the name at its first:
            // "GDP   12" gives GDP and 12. A line without a blank is skipped.
            size_t blank = line.find_last_of(' ');
            if (blank == std::string::npos) continue;
            KEY key{};
            std::string name = KeyForm(line.substr(0, blank).c_str());
            // KeyForm gives at most 13 characters, so the name and its terminator fit the 14
            // bytes.
            std::memcpy(key.name, name.c_str(), name.size() + 1);
            // strtol stops at a trailing carriage return, and gives 0 where there are no digits,
            // which later reads as not found.
            key.record = std::strtol(line.c_str() + blank + 1, nullptr, 10);
            keys.push_back(key);
        }
        return true;
    }
    // The name is brought to the same key form as the table's, so case and anything past 13
    // characters do not count. The first of duplicate names wins, and 0 means none.
    long Lookup(const char* name) const {
        std::string wanted = KeyForm(name);
        for (const KEY& key : keys)
            if (wanted == key.name) return key.record;
        return 0;
    }
};

DataCitibase::DataCitibase() : content(std::make_unique<CONTENT>()) {}

DataCitibase::~DataCitibase() = default;

const char* DataCitibase::OptionName() {
    return ReaderNamesOf(CitibaseKind)->optionName;
}

const char* DataCitibase::LongName() {
    return ReaderNamesOf(CitibaseKind)->longName;
}

const char* DataCitibase::RejectReason() {
    return content->reason;
}

LOGICAL DataCitibase::Initialize() {
    // Starting from fresh content drops the open set and the request position of an earlier run.
    content = std::make_unique<CONTENT>();
    CONTENT& c = *content;
    std::string named = input ? input->FileName() : "";
    size_t slash = named.rfind('/');
    // The folder is that of the input file, else the default path, else the current directory.
    c.folder = slash != std::string::npos ? named.substr(0, slash) : DefaultPath[0] ? DefaultPath : ".";
    std::string listing;
    if (!ReadWhole(FindFile(c.folder, DirectoryFile), listing)) return FALSE;
    size_t from = 0;
    while (from < listing.size()) {
        size_t lineEnd = listing.find('\n', from);
        std::string line = listing.substr(from, std::min(lineEnd, listing.size()) - from);
        from = lineEnd == std::string::npos ? listing.size() : lineEnd + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // Blank lines are left out, so they do not shift the set numbers, which are places in this
        // list.
        if (!line.empty()) c.sets.push_back(Upper(line.substr(0, DirectoryLineLength)));
    }
    if (c.sets.empty()) {
        c.reason = "its citi.dir lists no data sets";
        return FALSE;
    }
    // Sorted requests keep names of the same set together, so a set need not be loaded again and
    // again.
    dataTarget->SortRequestList();
    seriesCount = dataTarget->NumberRequested();
    return TRUE;
}

LOGICAL DataCitibase::NextSeries(DATAVARIABLE* series) {
    CONTENT& c = *content;
    const char* name = dataTarget->RequestLabel(c.next++);
    if (!name) return FALSE;
    std::string wanted = Upper(name);
    // Each entry is the last name of its set, so the first entry not below the wanted name is the
    // set that would hold it. With sets ending in F and M, a request for GDP goes to set 2.
    auto set =
        std::find_if(c.sets.begin(), c.sets.end(), [&](const std::string& last) { return last >= wanted; });
    if (set == c.sets.end()) return FALSE;
    long number = static_cast<long>(set - c.sets.begin()) + 1;
    if (number != c.openSet && !c.OpenSet(number)) return FALSE;
    CopyBounded(series->name, sizeof series->name, name);
    // A name missing from the keys still returns TRUE with record 0; SeriesHeader then warns and
    // refuses it.
    c.record = c.Lookup(name);
    return TRUE;
}

LOGICAL DataCitibase::SeriesHeader(DATAVARIABLE* series) {
    CONTENT& c = *content;
    // Records count from 1: record 3 starts at byte 168 and needs an index of at least 252 bytes.
    size_t at = c.record > 0 ? static_cast<size_t>(c.record - 1) * IndexRecordSize : 0;
    if (c.record <= 0 || at + IndexRecordSize > c.index.size()) {
        warn(WarningNoSeries, series->name);
        return FALSE;
    }
    const char* record = c.index.data() + at;
    long periods = PeriodsOfCode(static_cast<unsigned char>(record[0]));
    long first = static_cast<uint16_t>(UnpackStruct2(record + 2, UnpackLittle));
    long last = static_cast<uint16_t>(UnpackStruct2(record + 4, UnpackLittle));
    long place = UnpackStruct4(record + 8, UnpackLittle);
    // Both end periods count. Quarterly 8003 to 8102 gives (81 - 80) x 4 + 2 - 3 + 1 = 4 values.
    long count = (last / 100 - first / 100) * periods + last % 100 - first % 100 + 1;
    // Place 11 is byte 40. A place of 0 or less becomes an offset past the end, which the next
    // test refuses.
    size_t from = place > 0 ? static_cast<size_t>(place - 1) * ValueSize : c.data.size() + 1;
    // The offset is compared with the size before the subtraction, which is unsigned and would
    // wrap. A count of 0 or less passes as a series without values.
    if (periods == 0 || first % 100 < 1 || first % 100 > periods || from > c.data.size() ||
        (count > 0 && static_cast<size_t>(count) > (c.data.size() - from) / ValueSize)) {
        warn(WarningNoSeries, series->name);
        return FALSE;
    }
    series->dates.Clear();
    series->dates.frequency = CalPeriodsPerYear;
    series->dates.periods = static_cast<int32_t>(periods);
    series->dates.baseYear = static_cast<int16_t>(1900 + first / 100);
    series->dates.basePeriod = static_cast<int16_t>(first % 100);
    ResetDateInfo(&series->dates, 1);
    series->range = RANGEINFO{1, std::max(count, 0L)};
    std::string description(record + DescriptionAt, DescriptionSize);
    // Cuts the text at its first zero byte; a description that fills all 72 bytes has none, and
    // the string's own terminator stops strlen.
    description.resize(std::strlen(description.c_str()));
    while (!description.empty() && description.back() == ' ')
        description.pop_back();
    TextToUtf8(series->comment[0], SeriesCommentSize, description.data(), description.size());
    series->commentCount = 1;
    c.at = from;
    // With no values the end equals the start, so NextColumn returns FALSE at once.
    c.end = from + static_cast<size_t>(std::max(count, 0L)) * ValueSize;
    return TRUE;
}

// Valid only after SeriesHeader returned TRUE, as only that sets the range for the current series.
LOGICAL DataCitibase::NextColumn() {
    CONTENT& c = *content;
    if (c.at + ValueSize > c.end) return FALSE;
    currentNumber = UnpackStruct4F(c.data.data() + c.at, UnpackLittle);
    c.at += ValueSize;
    return TRUE;
}
