// The report commands of the application: the computed reports of the selected sections
// in report windows, the printed charts, rating a section, prize distribution from the
// data window set as the prize list, and printing and closing every report window.
#pragma once

#include "BaseTypes.h"

#include <vector>

class Tournament;

// The ids of the sections selected in the tournament's sections window, in its order.
std::vector<short> SelectedSectionIDs(Tournament& t);

// The report commands; FALSE for any other code. A command on the current tournament
// does nothing without one.
LOGICAL DoReportCommand(long code);
// Whether the report command of a code is built.
LOGICAL ReportCommandBuilt(long code);
