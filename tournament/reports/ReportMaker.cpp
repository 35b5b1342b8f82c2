// Report titles, the collecting report maker and the quiet operation of a report.
#include "reports/ReportMaker.h"

#include "model/Tournament.h"

// Composes a section report's two titles and passes them to a maker, which answers an empty table
// to be filled. ReportCollector appends each report to a vector and treats the last as the current
// one, so Show marks whichever report was begun last and does nothing before the first Begin.
std::string ReportWindowTitle(Tournament& t, short sectionID, const char* name) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return name;
    char title[120];
    return section.GetWindowTitle(name, title, sizeof title);
}

std::string PrintReportTitle(Tournament& t, short sectionID, const char* name) {
    char header[200];
    t.GetSectionReportHeader(header, sizeof header, sectionID);
    return std::string(header) + "\t" + name + ", ";
}

SPREADREPORT& BeginSectionReport(ReportMaker& maker, Tournament& t, short sectionID, const char* name) {
    return maker.Begin(ReportWindowTitle(t, sectionID, name), PrintReportTitle(t, sectionID, name));
}

SPREADREPORT& ReportCollector::Begin(const std::string& windowTitle, const std::string& printTitle) {
    Report report;
    report.windowTitle = windowTitle;
    report.printTitle = printTitle;
    report.table.reset(SPREADREPORT::Create(MEMPERMANENT));
    reports.push_back(std::move(report));
    // The reference is to the table behind the unique_ptr, so it stays valid when later reports
    // make the vector move its elements.
    return *reports.back().table;
}

void ReportCollector::Show() {
    if (!reports.empty()) reports.back().shown = TRUE;
}
