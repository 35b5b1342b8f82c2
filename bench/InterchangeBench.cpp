// The report table and comma-delimited text at the size of a large federation list:
// 100,000 rows by 10 columns filled, sorted on two keys and formatted to text; the
// same table written and read as CSV, and Python's csv module reading and writing the
// same file in the same run for comparison (its own timing, without the interpreter's
// start). The CSV figures are medians of repeated runs: reading the file into a table
// and writing the table out should each take at most a third of Python's time. Writing
// is measured with the checked save's sync and without it, and so is Python's. The
// table's first 10,000 rows and all of it are also written once as XLSX and read back,
// beside openpyxl's read-only mode on the same files, all in CPU time: reading should
// take at most a fifth of openpyxl's.
#include "interchange/DataPRN.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "base/EThread.h"
#include "base/Memory.h"
#include "tables/SpreadReport.h"
#include "support/TestFolders.h"
#include "interchange/TableExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kRows = 100000;
constexpr long kColumns = 10;

struct TableDeleter {
    void operator()(SPREADREPORT* table) const { delete table; }
};
using Table = std::unique_ptr<SPREADREPORT, TableDeleter>;

// Names, ratings, scores, clubs, IDs, a performance, flags, games, a rating change and
// a state, as a standings or supplement list holds them.
// The names and clubs, made once so that the fill measures the table alone.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (long r = 0; r < kRows; ++r)
            made.push_back("Player " + std::to_string(r) + ", Jr.");
        for (long club = 0; club < 97; ++club)
            made.push_back("Club " + std::to_string(club));
        return made;
    }();
    return names;
}

Table FilledTable(long rows = kRows) {
    const std::vector<std::string>& names = Names();
    Table table(SPREADREPORT::Create(MEMPERMANENT));
    std::mt19937 random(42);
    const char* labels[kColumns] = {"Name", "Rating", "Score", "Club",   "ID",
                                    "Perf", "Flag",   "Games", "Change", "State"};
    for (long c = 0; c < kColumns; ++c)
        table->SetBorder(c, 8, 'N', labels[c], SprdCentred);
    for (long r = 0; r < rows; ++r) {
        table->ReplaceCell(r, 0, SprdLeft, names[static_cast<size_t>(r)].c_str());
        table->ReplaceCell(r, 1, SprdRight, static_cast<long>(100 + random() % 2700));
        table->ReplaceCell(r, 2, SprdDecimal, static_cast<double>(random() % 19) / 2.0);
        table->ReplaceCell(r, 3, SprdLeft, names[static_cast<size_t>(kRows + r % 97)].c_str());
        table->ReplaceCell(r, 4, SprdRight, 12000000 + r);
        table->ReplaceCell(r, 5, SprdRight, static_cast<double>(random() % 300000) / 100.0);
        table->ReplaceCell(r, 6, SprdCentred, r % 3 ? "" : "x");
        table->ReplaceCell(r, 7, SprdRight, static_cast<long>(random() % 10));
        table->ReplaceCell(r, 8, SprdRight,
                           static_cast<double>(static_cast<long>(random() % 8001) - 4000) / 100.0);
        table->ReplaceCell(r, 9, SprdLeft, r % 2 ? "NY" : "CA");
    }
    table->FloatingFormatColsSet(2, 2, "%.1lf");
    table->FloatingFormatColsSet(5, 5, "%.2lf");
    table->FloatingFormatColsSet(8, 8, "%.2lf");
    return table;
}

std::string TempPath(const char* name) {
    return std::string("/tmp/zelvo-bench-") + std::to_string(getpid()) + "-" + name;
}

void Fill(benchmark::State& state) {
    for (auto _ : state) {
        Table table = FilledTable();
        benchmark::DoNotOptimize(table.get());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

// The score first, the performance among equal scores: the sort is single-key and not
// stable, so the table is sorted on the second key and then on the first.
void SortTwoKeys(benchmark::State& state) {
    Table filled = FilledTable();
    for (auto _ : state) {
        state.PauseTiming();
        Table table(SPREADREPORT::Create(filled.get()));
        state.ResumeTiming();
        table->SortOn(5, -1, -999);
        table->SortOn(2, -1, -999);
        benchmark::DoNotOptimize(table.get());
    }
}

// Text goes into memory, as a copy to the clipboard does, so that the figures are the
// formatting's and not the disk's.
void FormatToText(benchmark::State& state) {
    Table table = FilledTable();
    ELockedHandle text(1);
    for (auto _ : state) {
        text.Adjust(0);
        MEMORYUNIT unit;
        unit.SetData(&text);
        table->TextToUnit(&unit);
    }
    state.counters["bytes"] = static_cast<double>(text.Count());
}

void WriteCSV(benchmark::State& state) {
    Table table = FilledTable();
    ELockedHandle text(1);
    for (auto _ : state) {
        text.Adjust(0);
        MEMORYUNIT unit;
        unit.SetData(&text);
        ExportTable(*table, 122, &unit);
    }
}

// The export as the Export command makes it: a file written through the checked save,
// synced to the disk before it replaces the old one. It leaves the file ReadCSV reads.
void WriteCSVFile(benchmark::State& state) {
    Table table = FilledTable();
    std::string path = TempPath("table.csv");
    for (auto _ : state) {
        UNIT unit("EXPORT");
        unit.SetFileName(path.c_str());
        unit.OpenFile(UnitWrite | UnitCreate, 122);
        ExportTable(*table, 122, &unit);
    }
}

// The same export to a plain file, without the checked save and its sync: set beside
// WriteCSVFile it gives the sync's share, and beside Python's unsynced write the
// comparison of the formatting and writing alone.
void WriteCSVFileUnsynced(benchmark::State& state) {
    Table table = FilledTable();
    std::string path = TempPath("unsynced.csv");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w");
        UNIT unit("EXPORT");
        unit.SetIOProc(IOTextOutput, StandardFileOutput, file);
        ExportTable(*table, 122, &unit);
        std::fclose(file);
    }
    std::remove(path.c_str());
}

void ReadCSV(benchmark::State& state) {
    std::string path = TempPath("table.csv");
    for (auto _ : state) {
        UNIT unit("Data Import");
        unit.SetFileName(path.c_str());
        unit.OpenFile(0, 122);
        DataPRN reader(122);
        reader.SetUnit(&unit);
        reader.InputInit();
        unit.Close();
    }
}

// A Python script written under name, and the command that runs it with its arguments.
std::string PythonScript(const char* name, const std::string& script, const std::string& arguments) {
    std::string path = TempPath(name);
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(script.c_str(), file);
    std::fclose(file);
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    return std::string(python) + " " + path + " " + arguments;
}

std::string XLSXPath(long rows) {
    return TempPath(("table-" + std::to_string(rows) + ".xlsx").c_str());
}

// The workbook an export of the table's first rows writes, made once for the readers.
bool MadeXLSX(long rows) {
    std::string path = XLSXPath(rows);
    if (access(path.c_str(), R_OK) == 0) return true;
    Table table = FilledTable(rows);
    UNIT unit("EXPORT");
    unit.SetFileName(path.c_str());
    return ExportTable(*table, 126, &unit) && access(path.c_str(), R_OK) == 0;
}

// The workbook read into a table as Import reads it, in the CPU time of this thread.
void ReadXLSX(benchmark::State& state) {
    long rows = state.range(0);
    if (!MadeXLSX(rows)) state.SkipWithError("the workbook was not written");
    std::string path = XLSXPath(rows);
    long cells = 0;
    for (auto _ : state) {
        UNIT unit("Data Import");
        unit.SetFileName(path.c_str());
        unit.OpenFile(UnitBinary, 126);
        std::unique_ptr<ETableRead> reader(dynamic_cast<ETableRead*>(GetReader(126)));
        reader->SetUnit(&unit);
        if (!reader->InputInit()) state.SkipWithError("the workbook was refused");
        long bounds[2] = {};
        reader->GetContentBounds(bounds[0], bounds[1]);
        cells = bounds[0] * bounds[1];
        unit.Close();
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// openpyxl in read-only mode on the same workbook, every cell's value taken: the CPU
// seconds of its own process, without the interpreter's start.
void PythonXLSX(benchmark::State& state) {
    long rows = state.range(0);
    if (!MadeXLSX(rows)) state.SkipWithError("the workbook was not written");
    std::string script = "import sys, time, openpyxl\n"
                         "t = time.process_time()\n"
                         "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                         "cells = [c.value for row in book.active.iter_rows() for c in row]\n"
                         "print(time.process_time() - t, len(cells))\n";
    std::string command = PythonScript("xlsx.py", script, XLSXPath(rows));
    long cells = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf %ld", &seconds, &cells) != 2)
            state.SkipWithError("python3 with openpyxl did not run");
        if (pipe) pclose(pipe);
        state.SetIterationTime(seconds);
    }
    state.counters["cells"] = static_cast<double>(cells);
    std::remove(TempPath("xlsx.py").c_str());
}

// Python's csv module on the file WriteCSVFile wrote: the seconds it takes to read it
// into rows, to write those rows to another file, and to write them as the checked save
// does: to a new file, synced to the disk, then renamed over the old one.
enum class PythonStep { Read, Write, WriteSynced };

void PythonCSV(benchmark::State& state, PythonStep step) {
    std::string path = TempPath("table.csv");
    std::string script =
        "import csv, os, sys, time\n"
        "t = time.perf_counter()\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f: rows = list(csv.reader(f))\n"
        "r = time.perf_counter() - t\n"
        "t = time.perf_counter()\n"
        "with open(sys.argv[1] + '.py', 'w', newline='', encoding='utf-8') as f: "
        "csv.writer(f, lineterminator='\\n').writerows(rows)\n"
        "w = time.perf_counter() - t\n"
        "t = time.perf_counter()\n"
        "with open(sys.argv[1] + '.py.new', 'w', newline='', encoding='utf-8') as f:\n"
        "    csv.writer(f, lineterminator='\\n').writerows(rows)\n"
        "    f.flush()\n"
        "    os.fsync(f.fileno())\n"
        "os.replace(sys.argv[1] + '.py.new', sys.argv[1] + '.py')\n"
        "print(r, w, time.perf_counter() - t)\n";
    std::string command = PythonScript("csv.py", script, path);
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds[3] = {};
        if (!pipe || std::fscanf(pipe, "%lf %lf %lf", &seconds[0], &seconds[1], &seconds[2]) != 3)
            state.SkipWithError("python3 did not run");
        if (pipe) pclose(pipe);
        state.SetIterationTime(seconds[static_cast<int>(step)]);
    }
    std::remove(TempPath("csv.py").c_str());
    std::remove((path + ".py").c_str());
}

// Medians of single runs, ours and Python's alike.
void Medians(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly();
}

} // namespace

BENCHMARK(Fill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SortTwoKeys)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FormatToText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WriteCSV)->Apply(Medians);
BENCHMARK(WriteCSVFile)->Apply(Medians);
BENCHMARK(WriteCSVFileUnsynced)->Apply(Medians);
BENCHMARK(ReadCSV)->Apply(Medians);
BENCHMARK_CAPTURE(PythonCSV, Read, PythonStep::Read)->Apply(Medians)->UseManualTime();
BENCHMARK_CAPTURE(PythonCSV, Write, PythonStep::Write)->Apply(Medians)->UseManualTime();
BENCHMARK_CAPTURE(PythonCSV, WriteSynced, PythonStep::WriteSynced)->Apply(Medians)->UseManualTime();
BENCHMARK(ReadXLSX)->Arg(10000)->Arg(kRows)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PythonXLSX)
    ->Arg(10000)
    ->Arg(kRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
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
    std::remove(TempPath("table.csv").c_str());
    for (long rows : {10000L, kRows})
        std::remove(XLSXPath(rows).c_str());
    return 0;
}
