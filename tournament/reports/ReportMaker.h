// Where a computed report goes. A report routine asks for a new report table titled
// for its section and report, fills it cell by cell and hands it over to be shown; the
// application shows it in a report window, tests and benchmarks keep the tables.
#pragma once

#include "tables/SpreadReport.h"

#include <memory>
#include <string>
#include <vector>

class Tournament;

class ReportMaker {
  public:
    virtual ~ReportMaker() = default;
    // A new empty report: windowTitle names its window, printTitle is the page header's
    // text ("left\tright, "). Answers its table, which stays the maker's.
    virtual SPREADREPORT& Begin(const std::string& windowTitle, const std::string& printTitle) = 0;
    // The report begun last is filled: it is shown.
    virtual void Show() = 0;
};

// The window title of a section's report: the report name, ":" and the section's short
// title.
std::string ReportWindowTitle(Tournament& t, short sectionID, const char* name);
// The print title of a section's report: the section's report header, a tab, the
// report name, a comma and a blank.
std::string PrintReportTitle(Tournament& t, short sectionID, const char* name);
// Begins the section's report with both titles.
SPREADREPORT& BeginSectionReport(ReportMaker& maker, Tournament& t, short sectionID, const char* name);

// A maker that keeps every report it was given, in order.
class ReportCollector : public ReportMaker {
  public:
    struct Report {
        std::string windowTitle;
        std::string printTitle;
        std::unique_ptr<SPREADREPORT> table;
        LOGICAL shown = FALSE;
    };
    SPREADREPORT& Begin(const std::string& windowTitle, const std::string& printTitle) override;
    void Show() override;
    std::vector<Report> reports;
};
