// The report commands routed from the application's dispatcher.
#include "ReportCommands.h"

#include "CrossTable.h"
#include "FideReports.h"
#include "EApplication.h"
#include "GameList.h"
#include "PairingsAppl.h"
#include "PrizeList.h"
#include "PrizeReport.h"
#include "SectionRatings.h"
#include "TeamStandings.h"
#include "Tournament.h"
#include "UpsetReport.h"
#include "WallChart.h"
#include "WebPosting.h"
#include "ZelvoData.h"
#include "ZelvoReport.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr long CmdWallCharts = 10208;
constexpr long CmdCrossTables = 10209;
constexpr long CmdStandingsAndPrizes = 10210;
constexpr long CmdTeamStandings = 10211;
constexpr long CmdUpsetPrizes = 10212;
constexpr long CmdDistributePrizes = 10213;
constexpr long CmdApproximateRatings = 10304;
constexpr long CmdFideReport = 10702;
constexpr long CmdFideNorms = 10703;

constexpr long ReportCommands[] = {
    CmdPrintAllReports, CmdPrintAllGameLists, CmdWallCharts,         CmdCrossTables,  CmdStandingsAndPrizes,
    CmdUpsetPrizes,     CmdTeamStandings,     CmdApproximateRatings, CmdCloseReports, CmdDistributePrizes,
    CmdWebPosting,      CmdFideReport,        CmdFideNorms};

LOGICAL TournamentCommand(long code, Tournament& t) {
    WindowReportMaker windows;
    switch (code) {
    case CmdStandingsAndPrizes:
        PrintPrizes(t, SelectedSectionIDs(t), windows);
        return TRUE;
    case CmdTeamStandings:
        PrintTeamStandings(t, SelectedSectionIDs(t), windows);
        return TRUE;
    case CmdUpsetPrizes:
        ShowUpsets(t, SelectedSectionIDs(t), windows);
        return TRUE;
    case CmdDistributePrizes:
        DistributePrizes(t, CurrentPrize, SelectedSectionIDs(t), windows);
        return TRUE;
    case CmdCrossTables:
        PrintXTables(t, SelectedSectionIDs(t));
        return TRUE;
    case CmdWallCharts:
        PrintWallCharts(t, SelectedSectionIDs(t));
        return TRUE;
    case CmdApproximateRatings:
        ApproximateRatings(t, SelectedSectionIDs(t));
        return TRUE;
    case CmdWebPosting:
        WebReport(t);
        return TRUE;
    case CmdFideReport:
        ShowFIDEReport(t, windows);
        return TRUE;
    case CmdFideNorms:
        ShowFIDENorms(t, windows);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void DistributePrizes(Tournament& t, const SPREADREPORT* prizeList, const std::vector<short>& sections,
                      ReportMaker& maker) {
    std::vector<PRIZEREPORT> reports;
    if (!PrizesDistribute(t, prizeList, sections, reports)) return;
    long prizeCount = 0, columns = 0;
    prizeList->GetContentBounds(prizeCount, columns);
    for (size_t i = 0; i < reports.size() && i < sections.size(); ++i) {
        SPREADREPORT& table = BeginSectionReport(maker, t, sections[i], PrizeListTitle);
        WritePrizeTable(reports[i], prizeCount, table);
        maker.Show();
    }
}

std::vector<short> SelectedSectionIDs(Tournament& t) {
    std::vector<short> ids;
    for (long record : t.SelectedSectionRecords()) {
        SECTION section;
        if (t.GetSection(record, &section)) ids.push_back(section.id);
    }
    return ids;
}

LOGICAL ReportCommandBuilt(long code) {
    return std::find(std::begin(ReportCommands), std::end(ReportCommands), code) != std::end(ReportCommands);
}

LOGICAL DoReportCommand(long code) {
    if (!ReportCommandBuilt(code)) return FALSE;
    switch (code) {
    case CmdPrintAllReports:
        ZelvoReport::PrintAll();
        return TRUE;
    case CmdPrintAllGameLists:
        GameList::PrintAll();
        return TRUE;
    case CmdCloseReports:
        if (theAppl) theAppl->SendSpecialMessage(NoticeCloseReports, nullptr);
        return TRUE;
    default:
        break;
    }
    if (CurrentTourney) TournamentCommand(code, *CurrentTourney);
    return TRUE;
}
