// The report an import shows when it is done: what it added, which columns of the file
// it did not use, which rows it skipped and why, and which values it changed to fit. The
// player import, the master record import and the club file import write it alike.
#pragma once

#include "model/PlayerFields.h"

#include <string>
#include <utility>
#include <vector>

class ReportMaker;

// What an import did, gathered while it runs.
struct IMPORTREPORT {
    std::string added;     // the first line: what was added where
    long cleaned = 0;      // fields stored without the control characters they had
    std::string unusedWhy; // why the unused columns were not used, in brackets after them
    std::vector<std::string> unusedColumns;
    const char* rowHeading = "Row"; // the first column: a row's line in the file
    const char* skippedTitle = "Rows skipped:";
    std::vector<std::pair<long, std::string>> skipped;
    std::vector<std::pair<long, std::string>> changed;
};

// A value as the report quotes it.
std::string QuotedValue(const char* text);
// What storing a cell did to its value, as the report says it ("Exp "627" was not read:
// it is no date"); empty when it was kept.
std::string ImportChangeText(IMPORTCHANGE change, const std::string& heading, const char* text);
// "Columns not used (why): Phone, Contact." of the columns an import left unread.
std::string UnusedColumnsText(const std::string& why, const std::vector<std::string>& columns);
// "1 member was added." or "3 members were added, 1 merged into a member of the file."
std::string MembersAddedText(long added, long merged);
// The report in a window of its own titled title.
void ShowImportReport(ReportMaker& maker, const char* title, const IMPORTREPORT& report);
