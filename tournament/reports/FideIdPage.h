// The federation's page that pairs national member IDs with FIDE IDs, read into a table.
// Nothing else in the program reads the table yet; it is kept for the run.
#pragma once

#include "shell/EInternet.h"

#include <vector>

inline constexpr const char* FideIdPagePath = "/datapage/FIDE-players.php";
// The largest FIDE ID page read.
inline constexpr long FideIdPageSizeLimit = 32L * 1024 * 1024;

// One row of the page: the member ID (8 characters), the FIDE ID (10), and two fields of
// 3 characters from the sixth and the fifth cell; each terminated.
struct FIDEIDRECORD {
    char memberId[9];
    char fideId[11];
    char sixth[4];
    char fifth[4];
};

// One table row of the page (a line beginning with the row tag); FALSE for another line.
LOGICAL ReadFideIdRow(const char* line, FIDEIDRECORD& record);
// Reads the rows after the "USCF" heading; FALSE when the page failed part way (the page
// reader has said why), and rows is then left as it was.
LOGICAL ReadFideIdPage(EInternet& page, std::vector<FIDEIDRECORD>& rows);

// The table of the last reading that succeeded.
std::vector<FIDEIDRECORD>& FideIdTable();
// Command 10701: reads the page under the federation's web location into the table.
// When no location is set or the page cannot be read, says why and keeps the table.
void ReadUSCFFIDEConversion();
