// The grid over 100,000 rows and 20 columns on the Qt bridge, offscreen: opening it,
// scrolling a page, drawing a full view, and a keystroke in a cell being edited. Cells
// are formatted when drawn, as the program's windows format their records, so opening
// costs nothing per row; the open is also timed at ten times the rows to show it.
#include "platform/ENSScrollView.h"
#include "documents/ETableEdit.h"
#include "documents/ETableSelect.h"
#include "platform/PlatformApplication.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr long Columns = 20;

// A table of players: number, name, rating, federation, score and round results.
class PlayerGrid : public ETableEdit, public ETableRectSelect {
  public:
    PlayerGrid(long rows, std::unique_ptr<SpecificView> view) : rowCount(rows) {
        SetEditBehavior(EditInCell);
        InitializeSettings(DragSelects);
        InitializeControls(std::move(view));
        FinalPrep();
        OnLayoutChange();
    }
    ~PlayerGrid() override { DetachView(); }

    void GetDimensions(long& rows, long& cols) override {
        rows = rowCount;
        cols = Columns;
    }
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override {
        f.spanEnd = SpanOwnColumn;
        f.justification = col == 1 ? JustifyLeft : JustifyRight;
        switch (col) {
        case 0:
            std::snprintf(text, TableTextSize, "%ld", row + 1);
            break;
        case 1:
            std::snprintf(text, TableTextSize, "Player %06ld, Firstname", row);
            break;
        case 2:
            std::snprintf(text, TableTextSize, "%ld", 1000 + row % 1800);
            break;
        case 3:
            std::snprintf(text, TableTextSize, "%s", row % 3 ? "NOR" : "USA");
            break;
        default:
            std::snprintf(text, TableTextSize, "%c%ld", "WBD"[(row + col) % 3], (row * 7 + col) % 400 + 1);
            break;
        }
        SPREADPOSITION cell{row, col};
        f.selected = IsItemSelected(&cell);
        return CellData;
    }
    double HColumnWidth(long col) override { return col == 1 ? 190 : 52; }
    double VBorderWidth(long) override { return 0; }
    LOGICAL CheckFieldEdit(char*) override { return TRUE; }
    void OnLayoutChange() override {
        ERECT r;
        UsableRect(&r);
        SetTableRect(r);
    }

  private:
    long rowCount;
};

// A window of 800 by 600 points holding the grid, as the list benchmark has.
struct GridWindow {
    explicit GridWindow(long rows) {
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        std::unique_ptr<SpecificView> view = MakeZoneView(&window);
        widget = static_cast<ENSScrollView*>(view->Handle());
        layout->addWidget(widget);
        window.show();
        grid = std::make_unique<PlayerGrid>(rows, std::move(view));
        window.activateWindow();
        widget->setFocus();
        QApplication::processEvents();
        widget->RedrawNow();
    }
    ~GridWindow() { grid.reset(); }

    QWidget window;
    ENSScrollView* widget = nullptr;
    std::unique_ptr<PlayerGrid> grid;
};

// Opening: the window, the grid's layout and its first drawing.
void BM_OpenGrid(benchmark::State& state) {
    for (auto _ : state) {
        GridWindow opened(state.range(0));
        benchmark::DoNotOptimize(opened.grid->VAxis().PageSize());
    }
}
BENCHMARK(BM_OpenGrid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One page down and its drawing, turning back at the end.
void BM_PageScroll(benchmark::State& state) {
    GridWindow opened(100000);
    PlayerGrid& grid = *opened.grid;
    for (auto _ : state) {
        if (grid.TopRow() >= grid.VAxis().LastTop()) grid.VAxis().ScrollToTop();
        grid.VAxis().ScrollPageDown();
        opened.widget->RedrawNow();
    }
    state.counters["rows per page"] = static_cast<double>(grid.VAxis().PageSize());
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMicrosecond);

// One column right and its drawing: the rest is copied, the new column drawn.
void BM_ColumnScroll(benchmark::State& state) {
    GridWindow opened(100000);
    PlayerGrid& grid = *opened.grid;
    grid.VAxis().ScrollTo(50000);
    for (auto _ : state) {
        if (grid.LeftColumn() >= grid.HAxis().LastTop()) grid.HAxis().ScrollToTop();
        grid.HAxis().ScrollDown();
        opened.widget->RedrawNow();
    }
}
BENCHMARK(BM_ColumnScroll)->Unit(benchmark::kMicrosecond);

// The whole view drawn again in the middle of the table, a rectangle selected.
void BM_FullDraw(benchmark::State& state) {
    GridWindow opened(100000);
    PlayerGrid& grid = *opened.grid;
    grid.VAxis().ScrollTo(50000);
    SPREADPOSITION a{50005, 2}, b{50015, 8};
    grid.SelectRange(&a, &b, TRUE);
    for (auto _ : state) {
        grid.InvalidateAll();
        opened.widget->RedrawNow();
    }
    long columns = grid.RightToPinLeft(grid.LeftColumn()) + 1 - grid.LeftColumn();
    state.counters["cells"] = static_cast<double>(grid.VAxis().PageSize() * columns);
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMicrosecond);

// A key typed into the cell being edited, and the field shown again.
void BM_KeystrokeInEditedCell(benchmark::State& state) {
    GridWindow opened(100000);
    PlayerGrid& grid = *opened.grid;
    grid.ChangeFocus(50000, 1, TRUE);
    opened.widget->RedrawNow();
    QWidget* field = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(field)) {
        state.SkipWithError("the edited cell's field does not have the keys");
        return;
    }
    long typed = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &press);
        if (++typed % 200 == 0) static_cast<QLineEdit*>(field)->clear();
        opened.widget->RedrawNow();
    }
}
BENCHMARK(BM_KeystrokeInEditedCell)->Unit(benchmark::kMicrosecond);

// A movement key in an edited cell: the text is committed, the focus moves and the next
// cell's edit starts.
void BM_MoveFromEditedCell(benchmark::State& state) {
    GridWindow opened(100000);
    PlayerGrid& grid = *opened.grid;
    grid.ChangeFocus(50000, 2, TRUE);
    opened.widget->RedrawNow();
    QWidget* field = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(field)) {
        state.SkipWithError("the edited cell's field does not have the keys");
        return;
    }
    bool down = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        down = !down;
        opened.widget->RedrawNow();
    }
}
BENCHMARK(BM_MoveFromEditedCell)->Unit(benchmark::kMicrosecond);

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
