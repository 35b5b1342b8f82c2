// The scrolling text list over 100,000 rows on the Qt bridge, offscreen: opening it,
// scrolling a page and drawing a full view. Rows are formatted when drawn, as the
// program's lists format their records, so opening costs nothing per row beyond the
// index list.
#include "documents/EList.h"
#include "platform/ENSScrollView.h"
#include "documents/EScrollList.h"
#include "platform/PlatformApplication.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A list of players over an index list: number, name, rating, federation and score.
class PlayerList : public EScrollList {
  public:
    PlayerList(EList* rows, std::unique_ptr<SpecificView> view) : EScrollList(DragSelects), index(rows) {
        AddStop('0', 6, JustifyRight);
        AddStop('N', 24, JustifyLeft);
        AddStop('0', 4, JustifyRight);
        AddStop('M', 3, JustifyCentre);
        AddStop('0', 4, JustifyDecimal);
        InitializeControls(std::move(view));
        FinalPrep();
        OnLayoutChange();
    }
    ~PlayerList() override { DetachView(); }

    long Rows() override { return index->Count(); }
    double HeaderSpace() override { return LineHeight(); }
    void GetHeader(char* text) override {
        std::snprintf(text, ListLineSize, "No.\tName\tRating\tFed\tScore");
    }
    LOGICAL GetText(long row, char* text, LOGICAL& selected) override {
        if (row < 0 || row >= index->Count()) return FALSE;
        long n = index->GetItemInfo(row);
        std::snprintf(text, ListLineSize, "%ld\tPlayer %06ld, Firstname\t%ld\t%s\t%ld.5", n + 1, n,
                      1000 + n % 1800, n % 3 ? "NOR" : "USA", n % 9);
        selected = index->IsSelected(row);
        return TRUE;
    }
    CHANGEDAPPEARANCE ChangedAppearance(long row) override { return index->ChangedAppearance(row); }
    void OnLayoutChange() override {
        ERECT r;
        UsableRect(&r);
        SetListRect(r);
    }

  private:
    EList* index;
};

// A window of 800 by 600 points holding a list of the index.
struct ListWindow {
    explicit ListWindow(EList* index) {
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        std::unique_ptr<SpecificView> view = MakeZoneView(&window);
        widget = static_cast<ENSScrollView*>(view->Handle());
        layout->addWidget(widget);
        window.show();
        list = std::make_unique<PlayerList>(index, std::move(view));
        widget->RedrawNow();
    }
    ~ListWindow() { list.reset(); }

    QWidget window;
    ENSScrollView* widget = nullptr;
    std::unique_ptr<PlayerList> list;
};

void BM_BuildIndexList(benchmark::State& state) {
    for (auto _ : state) {
        EList index(state.range(0));
        benchmark::DoNotOptimize(index.Count());
    }
}
BENCHMARK(BM_BuildIndexList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening: the list's window, its placement and its first drawing, over an index list
// that exists already.
void BM_OpenList(benchmark::State& state) {
    EList index(state.range(0));
    for (auto _ : state) {
        ListWindow opened(&index);
        benchmark::DoNotOptimize(opened.list->PageSize());
    }
}
BENCHMARK(BM_OpenList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One page down and its drawing, turning back at the end.
void BM_PageScroll(benchmark::State& state) {
    EList index(100000);
    ListWindow opened(&index);
    PlayerList& list = *opened.list;
    for (auto _ : state) {
        if (list.Top() >= list.LastTop()) list.ScrollToTop();
        list.ScrollPageDown();
        opened.widget->RedrawNow();
    }
    state.counters["rows per page"] = static_cast<double>(list.PageSize());
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMicrosecond);

// One row down: the rest of the page is copied and one row drawn.
void BM_RowScroll(benchmark::State& state) {
    EList index(100000);
    ListWindow opened(&index);
    PlayerList& list = *opened.list;
    for (auto _ : state) {
        if (list.Top() >= list.LastTop()) list.ScrollToTop();
        list.ScrollDown();
        opened.widget->RedrawNow();
    }
}
BENCHMARK(BM_RowScroll)->Unit(benchmark::kMicrosecond);

// The whole view drawn again, in the middle of the list, a tenth of the rows selected.
void BM_FullDraw(benchmark::State& state) {
    EList index(100000);
    for (long i = 0; i < 100000; i += 10)
        index.SelectItem(i, TRUE);
    ListWindow opened(&index);
    opened.list->ScrollTo(50000);
    for (auto _ : state) {
        opened.list->InvalidateAll(TRUE);
        opened.widget->RedrawNow();
    }
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InstallPlatform(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    QApplication::setFont(font);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemovePlatform();
    return 0;
}
