// The wall chart's options dialog and the wall chart command.
#include "windows/WallChartDialog.h"

#include "model/Tournament.h"

#include <string>

namespace {

constexpr long SortCount = 6;

} // namespace

WallChartDialogClass::WallChartDialogClass(const SECTION& s)
    : EDialog("WallChartSortDialog", 17), teamSection(s.IsTeamSection()) {
    char text[sizeof s.title];
    title = s.GetLongTitle(text);
}

void WallChartDialogClass::Initialize() {
    SetTitle(("Wall Chart: " + title).c_str());
    RadioButtonSet(WallChartItem, 2, WallChartOptions.kind);
    RadioButtonSet(FirstSortItem, SortCount, WallChartOptions.sort);
    ButtonSet(TeamChartItem, WallChartOptions.teamChart);
    ButtonSet(BoardChartItem, WallChartOptions.boardChart);
    MakeVisible(TeamChartItem, teamSection);
    MakeVisible(BoardChartItem, teamSection);
    SetText(LastRoundItem,
            WallChartOptions.lastRound < 0 ? "" : std::to_string(WallChartOptions.lastRound).c_str());
}

LOGICAL WallChartDialogClass::Verify() {
    double value = 0;
    int read = FieldValue(LastRoundItem, &value, 1, MaxRounds, FALSE);
    if (read < 0) return FALSE;
    lastRound = read == 1 ? -1 : static_cast<long>(value);
    return TRUE;
}

void WallChartDialogClass::OnAcceptance() {
    WallChartOptions.kind = ButtonRead(WallChartItem + 1) ? 1 : 0;
    for (long k = 0; k < SortCount; ++k)
        if (ButtonRead(FirstSortItem + k)) WallChartOptions.sort = static_cast<WALLCHARTSORTS>(k);
    if (teamSection) {
        WallChartOptions.teamChart = ButtonRead(TeamChartItem) ? TRUE : FALSE;
        WallChartOptions.boardChart = ButtonRead(BoardChartItem) ? TRUE : FALSE;
    }
    WallChartOptions.lastRound = lastRound;
}

long WallChartDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = WallChartDialogHelp;
    anchor = WallChartDialogAnchor;
    return 1;
}

namespace {

template <typename Job> void ShowJob(Job& job, size_t sections) {
    job.SetPrinter(thePrinter);
    job.Setup(sections == 1 ? 2 : 6);
    job.Show();
}

} // namespace

void PrintWallCharts(Tournament& t, const std::vector<short>& sections) {
    std::vector<WALLCHARTREQUEST> charts;
    std::vector<CHARTREQUEST> tables;
    for (short id : sections) {
        SECTION section;
        if (!t.GetSectionByID(id, &section)) continue;
        WallChartDialogClass dialog(section);
        if (!dialog.Process()) return;
        if (WallChartOptions.kind == 0)
            charts.push_back(WALLCHARTREQUEST{id, WallChartOptions});
        else
            tables.push_back(CHARTREQUEST{id, WallChartOptions.sort, WallChartOptions.lastRound});
    }
    WALLCHARTOPTIONS last = WallChartOptions;
    if (!charts.empty()) {
        WallChartDocument job(t, charts);
        ShowJob(job, charts.size());
    }
    if (!tables.empty()) {
        XTableDocument job(t, tables);
        ShowJob(job, tables.size());
    }
    // The dialog offers the last answers next time.
    WallChartOptions = last;
}
