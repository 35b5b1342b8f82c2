// The rating supplement at a million members, on a file the benchmark makes: the index
// built from the member file, look-up by ID against an indexed SQLite look-up of the same
// members in the same data, the proximity search with few hits and with 10,000 (Close
// Names for a name that every hundredth member bears), and a screenful of pick-list rows
// read and formatted at random places, as scrolling the list does.
#include "base/EThread.h"
#include "base/Memory.h"
#include "documents/EList.h"
#include "reports/DBFSupplement.h"
#include "reports/SQLSupplement.h"
#include "tournament/reports/SupplementFiles.h"

#include "support/TempFolder.h"
#include "support/TestFolders.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long Members = 1000000;
constexpr int PageRows = 30;
// Every hundredth member bears this name: a search for it finds 10,000.
constexpr const char* CommonName = "KOWALSKI, ANNA";
constexpr long CommonEvery = 100;

const char* const Surnames[] = {"SMITH",  "JOHNSON", "WILLIAMS",  "BROWN",    "JONES", "GARCIA",
                                "MILLER", "DAVIS",   "RODRIGUEZ", "MARTINEZ", "LEE",   "WALKER",
                                "HALL",   "ALLEN",   "YOUNG",     "KING"};
const char* const Given[] = {"JAMES", "MARY", "JOHN", "PATRICIA", "ROBERT", "JENNIFER", "MICHAEL", "LINDA"};

// The member file and the same members in an SQLite database, IDs in random order.
struct Data {
    TempFolder folder;
    std::vector<std::string> ids;

    Data() {
        std::mt19937 random(29);
        std::vector<RATESUPPSTRUCT> records;
        records.reserve(Members);
        std::vector<long> numbers(Members);
        for (long i = 0; i < Members; ++i)
            numbers[i] = 10000000 + i * 7;
        std::shuffle(numbers.begin(), numbers.end(), random);
        sqlite3* db = nullptr;
        sqlite3_open(folder.File(SQLSupplementFileName).c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                     "CREATE TABLE MEMBERS (USCFID TEXT, NAME TEXT, EXPIRY TEXT, STATE TEXT, LASTUPD TEXT);"
                     "CREATE TABLE REGRATE (USCFID TEXT, RATING INTEGER);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *member = nullptr, *rating = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO MEMBERS VALUES (?1, ?2, '20991231', 'NY', '20260101')", -1,
                           &member, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO REGRATE VALUES (?1, ?2)", -1, &rating, nullptr);
        for (long i = 0; i < Members; ++i) {
            MEMBERROW row;
            row.id = std::to_string(numbers[i]);
            row.name = std::string(Surnames[random() % 16]) + std::to_string(random() % 1000) + ", " +
                       Given[random() % 8];
            if (i % CommonEvery == 0) row.name = CommonName;
            row.regular = std::to_string(100 + random() % 2600);
            records.push_back(MemberRecord(row));
            ids.push_back(row.id);
            sqlite3_bind_text(member, 1, row.id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(member, 2, row.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(member);
            sqlite3_reset(member);
            sqlite3_bind_text(rating, 1, row.id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(rating, 2, std::stoi(row.regular));
            sqlite3_step(rating);
            sqlite3_reset(rating);
        }
        sqlite3_finalize(member);
        sqlite3_finalize(rating);
        sqlite3_exec(
            db,
            "CREATE INDEX MEMBERID ON MEMBERS (USCFID); CREATE INDEX RATINGID ON REGRATE (USCFID); COMMIT;",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        folder.Write(SupplementFileName, SupplementBytes(records));
    }
};

// Made on first use, removed when the run ends.
std::unique_ptr<Data> data;
std::unique_ptr<DBFSupplement> supplement;

Data& TheData() {
    if (!data) data = std::make_unique<Data>();
    return *data;
}

DBFSupplement& Supplement() {
    if (supplement) return *supplement;
    supplement = std::make_unique<DBFSupplement>(TheData().folder.Path().c_str());
    supplement->Setup(TRUE);
    return *supplement;
}

void IndexBuild(benchmark::State& state) {
    Data& members = TheData();
    for (auto _ : state) {
        std::remove(members.folder.File(SupplementIndexName).c_str());
        DBFSupplement built(members.folder.Path().c_str());
        if (!built.Setup(TRUE)) state.SkipWithError("set-up failed");
    }
}

void IndexRead(benchmark::State& state) {
    Supplement();
    for (auto _ : state) {
        DBFSupplement read(TheData().folder.Path().c_str());
        if (!read.Setup(TRUE)) state.SkipWithError("set-up failed");
    }
}

void FindIDSupplement(benchmark::State& state) {
    DBFSupplement& dbf = Supplement();
    std::mt19937 random(3);
    PLAYERBASEINFO out;
    for (auto _ : state) {
        const std::string& id = TheData().ids[random() % Members];
        if (!dbf.FindID(id.c_str(), &out, RegularRatings)) state.SkipWithError("member not found");
    }
}

// The SQL form of the supplement as it looks members up: one query prepared per look-up.
void FindIDSQLSupplement(benchmark::State& state) {
    SQLSupplement sql(TheData().folder.Path().c_str());
    sql.Setup(TRUE);
    std::mt19937 random(3);
    PLAYERBASEINFO out;
    for (auto _ : state) {
        const std::string& id = TheData().ids[random() % Members];
        if (!sql.FindID(id.c_str(), &out, RegularRatings)) state.SkipWithError("member not found");
    }
}

// The fastest SQLite look-up of the same member: the statement prepared once, reset and
// bound again for each ID, the row read.
void FindIDSQLitePrepared(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(TheData().folder.File(SQLSupplementFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT MEMBERS.USCFID, NAME, EXPIRY, STATE, LASTUPD, RATING FROM MEMBERS LEFT JOIN REGRATE "
        "ON MEMBERS.USCFID = REGRATE.USCFID WHERE MEMBERS.USCFID = ?1",
        -1, &statement, nullptr);
    std::mt19937 random(3);
    for (auto _ : state) {
        const std::string& id = TheData().ids[random() % Members];
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_ROW) state.SkipWithError("member not found");
        benchmark::DoNotOptimize(sqlite3_column_int(statement, 5));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void Proximity(benchmark::State& state) {
    DBFSupplement& dbf = Supplement();
    for (auto _ : state)
        dbf.BuildProximity("SMITH500, JAMES", "NY", 0.85);
}

// FNV-1a over the records of a list in its order, so that two builds can be shown to
// find the same hits in the same order.
uint64_t ListChecksum(const EList& list) {
    uint64_t value = 14695981039346656037ULL;
    for (long i = 0; i < list.Count(); ++i)
        for (int b = 0; b < 8; b++) {
            value ^= static_cast<uint64_t>(list.GetItemInfo(i) >> (8 * b)) & 0xFF;
            value *= 1099511628211ULL;
        }
    return value;
}

// Close Names for a name with 10,000 hits, each kept in the list in score order; the label
// is a checksum of the hits in their order.
void ProximityManyHits(benchmark::State& state) {
    DBFSupplement& dbf = Supplement();
    for (auto _ : state) {
        dbf.BuildProximity(CommonName, nullptr, 0.6);
        state.counters["hits"] = static_cast<double>(dbf.ProximityList()->Count());
    }
    char label[40];
    std::snprintf(label, sizeof label, "hits %016llx",
                  static_cast<unsigned long long>(ListChecksum(*dbf.ProximityList())));
    state.SetLabel(label);
}

// A page of rows at a random place of the name order, each row read from the file and
// formatted at the pick list's stops.
void PickListPage(benchmark::State& state) {
    DBFSupplement& dbf = Supplement();
    const EList& names = *dbf.NameOrder();
    std::mt19937 random(5);
    char text[128];
    for (auto _ : state) {
        long top = static_cast<long>(random() % (names.Count() - PageRows));
        for (long row = top; row < top + PageRows; ++row) {
            RATESUPPSTRUCT r;
            dbf.ReadRecord(&r, names.GetItemInfo(row));
            std::snprintf(text, sizeof text, "%.17s\t%.2s\t%.8s\t%.8s\t%.4s\t%.2s\t%.4s\t%.2s", r.memberName,
                          r.state, r.memberId, r.expired, r.regularRating, r.regularCount, r.quickRating,
                          r.quickCount);
            benchmark::DoNotOptimize(text);
        }
    }
}

} // namespace

BENCHMARK(IndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IndexRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FindIDSupplement)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindIDSQLSupplement)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindIDSQLitePrepared)->Unit(benchmark::kMicrosecond);
BENCHMARK(Proximity)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProximityManyHits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PickListPage)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    MemInitialize(32768);
    EThread thread(nullptr);
    static EThread* arena = &thread;
    SetTempMemProvider([] { return &arena->Arena(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    supplement.reset();
    data.reset();
    return 0;
}
