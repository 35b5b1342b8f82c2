// What the report commands share: the sections selected in the tournament's window, and
// prize distribution from the data window set as the prize list into report windows.
#pragma once

#include "base/BaseTypes.h"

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
