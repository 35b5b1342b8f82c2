// The report commands of the application: the computed reports of the selected sections
// in report windows, the printed charts, rating a section, prize distribution from the
// data window set as the prize list, and printing and closing every report window.
#pragma once

#include "BaseTypes.h"

#include <vector>

class ReportMaker;
class SPREADREPORT;
class Tournament;

// The prize list distributed in each of the sections (ids, in order), each section's
// "Prize List" handed to the maker; nothing after the alert when there is no usable
// prize list.
void DistributePrizes(Tournament& t, const SPREADREPORT* prizeList, const std::vector<short>& sections,
                      ReportMaker& maker);

// The ids of the sections selected in the tournament's sections window, in its order.
std::vector<short> SelectedSectionIDs(Tournament& t);

// The report commands; FALSE for any other code. A command on the current tournament
// does nothing without one.
LOGICAL DoReportCommand(long code);
// Whether the report command of a code is built.
LOGICAL ReportCommandBuilt(long code);
