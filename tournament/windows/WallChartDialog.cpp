// The wall chart's options dialog and the wall chart command.
#include "windows/WallChartDialog.h"

#include "model/Tournament.h"
#include "windows/LastAnswers.h"

#include <string>

namespace {

// Asks for the chart options section by section, then builds at most two jobs, one of wall charts
// and one of crosstables. The dialog reads its starting values from the shared LastAnswers record
// and writes them back on acceptance, so each section's dialog opens with the previous answers.
// Verify must run before OnAcceptance, since it sets the last round that is stored.
constexpr long SortCount = 6;

} // namespace

WallChartDialogClass::WallChartDialogClass(const SECTION& s)
    : EDialog("WallChartSortDialog", 17), teamSection(s.IsTeamSection()) {
    char text[sizeof s.title];
    title = s.GetLongTitle(text);
}

void WallChartDialogClass::Initialize() {
    SetTitle(("Wall Chart: " + title).c_str());
    const WALLCHARTOPTIONS& o = LastAnswers().wallChart;
    RadioButtonSet(WallChartItem, 2, o.kind);
    RadioButtonSet(FirstSortItem, SortCount, o.sort);
    ButtonSet(TeamChartItem, o.teamChart);
    ButtonSet(BoardChartItem, o.boardChart);
    MakeVisible(TeamChartItem, teamSection);
    MakeVisible(BoardChartItem, teamSection);
    // A negative round stands for no limit and shows as a blank field.
    SetText(LastRoundItem, o.lastRound < 0 ? "" : std::to_string(o.lastRound).c_str());
}

LOGICAL WallChartDialogClass::Verify() {
    double value = 0;
    int read = FieldValue(LastRoundItem, &value, 1, MaxRounds, FALSE);
    if (read < 0) return FALSE;
    // A result of 1 means the field was left blank, stored as -1; otherwise the number typed, from
    // 1 to MaxRounds, is used.
    lastRound = read == 1 ? -1 : static_cast<long>(value);
    return TRUE;
}

void WallChartDialogClass::OnAcceptance() {
    WALLCHARTOPTIONS& o = LastAnswers().wallChart;
    o.kind = ButtonRead(WallChartItem + 1) ? 1 : 0;
    // The orders of WALLCHARTSORTS must follow the order of the buttons: item 7 is 0 and item 9 is
    // 2.
    for (long k = 0; k < SortCount; ++k)
        if (ButtonRead(FirstSortItem + k)) o.sort = static_cast<WALLCHARTSORTS>(k);
    // The boxes are hidden for other sections, so the answers from the last team section are left
    // alone.
    if (teamSection) {
        o.teamChart = ButtonRead(TeamChartItem) ? TRUE : FALSE;
        o.boardChart = ButtonRead(BoardChartItem) ? TRUE : FALSE;
    }
    o.lastRound = lastRound;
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
        // Printing starts after the last dialog, so Cancel at any section also drops the requests
        // already gathered.
        if (!dialog.Process()) return;
        const LASTANSWERS& last = LastAnswers();
        // The answers go into the request here because the next section's dialog overwrites the
        // same record.
        if (last.wallChart.kind == 0)
            charts.push_back(WALLCHARTREQUEST{id, last.wallChart});
        else
            tables.push_back(
                CHARTREQUEST{id, last.wallChart.sort, last.wallChart.lastRound, last.crossTables});
    }
    // If three sections choose wall chart, crosstable, wall chart, the first job holds sections
    // one and three and the second job holds section two.
    if (!charts.empty()) {
        WallChartDocument job(t, charts);
        ShowJob(job, charts.size());
    }
    if (!tables.empty()) {
        XTableDocument job(t, tables);
        ShowJob(job, tables.size());
    }
}
