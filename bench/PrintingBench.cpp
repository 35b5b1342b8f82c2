// Printing and text windows at the sizes a large event reaches: a standings table of
// 1,000 lines printed to PDF through the printer on paper (recording, then drawing every
// page), and 100,000 lines of output appended to a text window.
#include "documents/ApplPrinter.h"
#include "documents/EPrinterJob.h"
#include "documents/ETextDocument.h"
#include "base/EThread.h"
#include "base/Memory.h"
#include "platform/PlatformApplication.h"
#include "platform/PlatformPrinter.h"
#include "support/TestFolders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The thread whose arena MainArena hands out as temporary memory. main creates it before
// registering that provider and deletes it after the last benchmark; MainArena dereferences it
// without a test, so a request outside that span would fail.
EThread* mainThread = nullptr;
ETempManager* MainArena() {
    return &mainThread->Arena();
}

LOGICAL StandingsHeader(long, char*, void* data, PRINTDATE*, long line) {
    auto* printer = static_cast<BasePrinter*>(data);
    if (line == 0) {
        printer->PrintCell(0, '0', JustifyLeft, 0, "County Open: standings after round 9");
        printer->EndLine();
        return TRUE;
    }
    if (line > 1) return FALSE;
    for (const char* heading : {"Place", "Name", "Rating", "Score", "Tie-break", "Prize"})
        printer->PrintCell(0, '0', JustifyLeft, 0, heading);
    printer->EndLine();
    return TRUE;
}

// Standings of n players: place, name, rating, score, a tie-break and a prize.
class StandingsJob : public EPrinterJob {
  public:
    explicit StandingsJob(long players) : rows(players) {}
    LOGICAL Print() override {
        BasePrinter& p = *Printer();
        p.ClearStops();
        // These widths match, in order, the ones each row passes to PrintCell below; change both
        // together.
        for (long width : {5L, 24L, 6L, 5L, 6L, 8L})
            p.AddStop('0', width, JustifyLeft);
        p.SetHeaderProc(StandingsHeader, &p);
        p.SetFooterProc(ChartFooter, nullptr);
        PRTMODES mode = 3;
        long size = p.FindFontSize("Helvetica", mode, 12);
        p.StartDocument("Standings", 0, mode);
        p.SetFont("Helvetica", size);
        p.SetMargins(0, 3);
        p.StartPrintPage();
        char text[64];
        // Values fall steadily with i: row 0 prints 1, 2400, 9.0 and 60.00, row 999 prints 1000,
        // 1401, 0.0 and 10.05. Past 1,000 rows the score would turn negative.
        for (long i = 0; i < rows; ++i) {
            std::snprintf(text, sizeof text, "%ld", i + 1);
            p.PrintCell(5, '0', JustifyRight, 0, text);
            std::snprintf(text, sizeof text, "Player %04ld, Firstname", i);
            p.PrintCell(24, '0', JustifyDotLeaders, 0, text);
            std::snprintf(text, sizeof text, "%ld", 2400 - i);
            p.PrintCell(6, '0', JustifyRight, 0, text);
            std::snprintf(text, sizeof text, "%.1f", 9 - i * 0.009);
            p.PrintCell(5, '0', JustifyDecimal, 1, text);
            std::snprintf(text, sizeof text, "%.2f", 60 - i * 0.05);
            p.PrintCell(6, '0', JustifyDecimal, 2, text);
            // Rows after the tenth print an empty prize, so each row still fills all six columns.
            p.PrintCell(8, '0', JustifyRight, 0, i < 10 ? "$100.00" : "");
            p.EndLine();
        }
        p.EndPrintPage();
        p.EndDocument();
        return TRUE;
    }
    long rows;
};

void BM_PrintStandingsToPdf(benchmark::State& state) {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/zelvo-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    std::string pdf = std::string(folder) + "/standings.pdf";
    PrintToPdf(pdf.c_str());
    ApplPrinter printer;
    long pages = 0;
    for (auto _ : state) {
        StandingsJob job(state.range(0));
        job.SetPrinter(&printer);
        job.Setup(0);
        benchmark::DoNotOptimize(job.Show());
        // Overwritten on each pass, so the counter shows the pages of the last run, not a sum.
        pages = printer.View().PageCount();
    }
    state.counters["pages"] = static_cast<double>(pages);
    PrintToPdf(nullptr);
    // The file goes first because rmdir removes only an empty directory.
    std::remove(pdf.c_str());
    rmdir(folder);
}
BENCHMARK(BM_PrintStandingsToPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AppendToTextWindow(benchmark::State& state) {
    std::string line = "Board 0000: Player 0000, Firstname (2400) - Player 0001, Firstname (2399)\n";
    for (auto _ : state) {
        // Creating and deleting the document stay untimed; the inserts, ShowOutput and SelectEOF
        // are measured.
        state.PauseTiming();
        auto* document = new ETextDocument;
        document->DoNew();
        state.ResumeTiming();
        for (long i = 0; i < state.range(0); ++i) {
            // Overwrites the four digits after "Board " in place, so the line keeps its length.
            // The modulo holds the number to four digits: 12345 becomes 2345.
            std::snprintf(line.data() + 6, 5, "%04ld", i % 10000);
            // snprintf's terminating zero landed on the colon at index 10; without this, the C
            // string would end there.
            line[10] = ':';
            document->InsertText(line.c_str());
        }
        document->ShowOutput(TRUE);
        benchmark::DoNotOptimize(document->SelectEOF());
        state.PauseTiming();
        delete document;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendToTextWindow)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    // The final 0 keeps a platform already set in the environment. Qt reads the variable when its
    // application object is created, hence the place before InstallPlatform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InstallPlatform(argc, argv);
    MemInitialize(32768);
    mainThread = new EThread(nullptr);
    SetTempMemProvider(MainArena);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete mainThread;
    RemovePlatform();
    return 0;
}
