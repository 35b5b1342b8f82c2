// The selected sections of a tournament, and prize distribution into report windows.
#include "windows/ReportCommands.h"

#include "pairing/PrizeList.h"
#include "reports/PrizeReport.h"
#include "reports/ReportMaker.h"
#include "model/Tournament.h"

// Distributes the prize list over the given sections and shows one table for each, and turns the
// selected section records into the ids such commands take.
void DistributePrizes(Tournament& t, const SPREADREPORT* prizeList, const std::vector<short>& sections,
                      ReportMaker& maker) {
    std::vector<PRIZEREPORT> reports;
    if (!PrizesDistribute(t, prizeList, sections, reports)) return;
    long prizeCount = 0, columns = 0;
    prizeList->GetContentBounds(prizeCount, columns);
    // Report i belongs to section i; the double bound keeps both indexes valid if the counts
    // differ.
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
        // Records that can't be read are left out.
        if (t.GetSection(record, &section)) ids.push_back(section.id);
    }
    return ids;
}
