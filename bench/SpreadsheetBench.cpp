// The spreadsheet formats at the size of a large player list: a table of 10,000 rows
// by 10 columns written as XLSX and as Excel (BIFF3), and read back from XLSX and from
// an Excel 97 (BIFF8) file of the same table, which gnumeric's ssconvert makes from
// our XLSX once. openpyxl and xlrd read the same files in the same run for comparison
// (their own timing, without the interpreter's start).
#include "base/EThread.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "base/Memory.h"
#include "tables/SpreadReport.h"
#include "support/TestFolders.h"
#include "interchange/TableExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr long kRows = 10000;
constexpr long kColumns = 10;

struct TableDeleter {
    void operator()(SPREADREPORT* table) const { delete table; }
};
using Table = std::unique_ptr<SPREADREPORT, TableDeleter>;

// Names, ratings, scores, clubs, IDs, a performance, flags, games, a rating change and
// a state, as a player list holds them.
Table FilledTable() {
    Table table(SPREADREPORT::Create(MEMPERMANENT));
    std::mt19937 random(42);
    const char* labels[kColumns] = {"Name", "Rating", "Score", "Club",   "ID",
                                    "Perf", "Flag",   "Games", "Change", "State"};
    for (long c = 0; c < kColumns; ++c)
        table->SetBorder(c, 12, 'N', labels[c], SprdCentred);
    for (long r = 0; r < kRows; ++r) {
        table->ReplaceCell(r, 0, SprdLeft, ("Player " + std::to_string(r) + ", Jr.").c_str());
        table->ReplaceCell(r, 1, SprdRight, static_cast<long>(100 + random() % 2700));
        table->ReplaceCell(r, 2, SprdDecimal, static_cast<double>(random() % 19) / 2.0);
        table->ReplaceCell(r, 3, SprdLeft, ("Club " + std::to_string(r % 97)).c_str());
        table->ReplaceCell(r, 4, SprdRight, 12000000 + r);
        table->ReplaceCell(r, 5, SprdRight, static_cast<double>(random() % 300000) / 100.0);
        table->ReplaceCell(r, 6, SprdCentred, r % 3 ? "" : "x");
        table->ReplaceCell(r, 7, SprdRight, static_cast<long>(random() % 10));
        table->ReplaceCell(r, 8, SprdRight,
                           static_cast<double>(static_cast<long>(random() % 8001) - 4000) / 100.0);
        table->ReplaceCell(r, 9, SprdLeft, r % 2 ? "NY" : "CA");
    }
    return table;
}

std::string TempPath(const char* name) {
    return std::string("/tmp/zelvo-bench-") + std::to_string(getpid()) + "-" + name;
}

// The export as the Export command makes it, into a file. WriteXLSX leaves the file the
// readers read, and the BIFF8 twin made from it.
void Write(benchmark::State& state, long kind, const char* name) {
    Table table = FilledTable();
    std::string path = TempPath(name);
    for (auto _ : state) {
        UNIT unit("EXPORT");
        unit.SetFileName(path.c_str());
        if (kind != 126) unit.OpenFile(UnitWrite | UnitCreate | UnitBinary, kind);
        ExportTable(*table, kind, &unit);
    }
    if (kind == 126) {
        std::string command = "ssconvert -T Gnumeric_Excel:excel_biff8 " + path + " " +
                              TempPath("table.xls") + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) state.SkipWithError("gnumeric's ssconvert did not run");
    }
}

void Read(benchmark::State& state, long kind, const char* name) {
    std::string path = TempPath(name);
    long cells = 0;
    for (auto _ : state) {
        UNIT unit("Data Import");
        unit.SetFileName(path.c_str());
        unit.OpenFile(UnitBinary, kind);
        std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
        reader->SetUnit(&unit);
        if (!reader->InputInit()) state.SkipWithError("the file was refused");
        long rows = 0, columns = 0;
        reader->GetContentBounds(rows, columns);
        cells = rows * columns;
        unit.Close();
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// A reference reader in Python on the same file: the seconds it takes to read every
// cell's value.
void Python(benchmark::State& state, const char* name, const char* reading) {
    std::string path = TempPath(name);
    std::string script = std::string("import sys, time\nt = time.perf_counter()\n") + reading +
                         "print(time.perf_counter() - t)\n";
    std::string scriptPath = TempPath("read.py");
    FILE* file = std::fopen(scriptPath.c_str(), "w");
    std::fputs(script.c_str(), file);
    std::fclose(file);
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    for (auto _ : state) {
        FILE* pipe = popen((std::string(python) + " " + scriptPath + " " + path).c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) state.SkipWithError("python3 did not run");
        if (pipe) pclose(pipe);
        state.SetIterationTime(seconds);
    }
    std::remove(scriptPath.c_str());
}

const char* OpenpyxlRead = "import openpyxl\n"
                           "book = openpyxl.load_workbook(sys.argv[1])\n"
                           "cells = [c.value for row in book.active.iter_rows() for c in row]\n";
const char* OpenpyxlReadOnly =
    "import openpyxl\n"
    "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
    "cells = [c for row in book.active.iter_rows(values_only=True) for c in row]\n";
const char* XlrdRead = "import xlrd\n"
                       "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                       "cells = [sheet.row_values(r) for r in range(sheet.nrows)]\n";

} // namespace

BENCHMARK_CAPTURE(Write, XLSX, 126L, "table.xlsx")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Write, BIFF3, 125L, "table-biff3.xls")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Read, XLSX, 126L, "table.xlsx")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Read, BIFF8, 125L, "table.xls")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Python, OpenpyxlXLSX, "table.xlsx", OpenpyxlRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(Python, OpenpyxlReadOnlyXLSX, "table.xlsx", OpenpyxlReadOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(Python, XlrdBIFF8, "table.xls", XlrdRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    MemInitialize(32768);
    EThread thread(nullptr);
    static EThread* arena = &thread;
    SetTempMemProvider([] { return &arena->Arena(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"table.xlsx", "table.xls", "table-biff3.xls"})
        std::remove(TempPath(name).c_str());
    return 0;
}
