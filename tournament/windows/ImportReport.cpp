// The import report: its lines and its table.
#include "windows/ImportReport.h"

#include "model/ImportTable.h"
#include "reports/ReportMaker.h"

// Turns what an import gathered into sentences and lays them out as a table of two columns in a
// report window. The text helpers only build strings, so an import can call them while it fills
// its IMPORTREPORT, and ShowImportReport then writes the finished report from top to bottom.
std::string QuotedValue(const char* text) {
    return std::string("\"") + text + "\"";
}

std::string ImportChangeText(IMPORTCHANGE change, const std::string& heading, const char* text) {
    switch (change) {
    case ImportCut:
        return heading + " " + QuotedValue(text) + " was cut to fit its field";
    case ImportUnrated:
        return heading + " " + QuotedValue(text) + " was read as unrated";
    case ImportUnread:
        return heading + " " + QuotedValue(text) + " was not read: it is no date";
    // A value that was kept gives an empty text, which a caller can test before adding a line to
    // the changed list.
    default:
        return std::string();
    }
}

std::string UnusedColumnsText(const std::string& why, const std::vector<std::string>& columns) {
    std::string names;
    for (const std::string& name : columns)
        names += (names.empty() ? "" : ", ") + name;
    return "Columns not used (" + why + "): " + names + ".";
}

std::string MembersAddedText(long added, long merged) {
    std::string text = std::to_string(added) + (added == 1 ? " member was added" : " members were added");
    if (merged > 0)
        text += ", " + std::to_string(merged) + " merged into " + (merged == 1 ? "a member" : "members") +
                " of the file";
    return text + ".";
}

void ShowImportReport(ReportMaker& maker, const char* title, const IMPORTREPORT& report) {
    SPREADREPORT& out = maker.Begin(title, std::string("\t") + title + ", ");
    out.SetBorder(0, 5, '0', report.rowHeading, SprdCentred);
    out.SetBorder(1, 72, 'o', "", SprdLeft);
    long row = 0;
    // Writes one sentence across the columns and moves row on, so the order of the calls below is
    // the order on the page.
    auto line = [&](const std::string& text) {
        out.ReplaceCell(row++, 0, SprdLeft | SprdSpans, text.c_str());
    };
    line(report.added);
    if (report.cleaned > 0) line(CleanedText(report.cleaned));
    if (!report.unusedColumns.empty()) line(UnusedColumnsText(report.unusedWhy, report.unusedColumns));
    for (const auto& [heading, rows] :
         {std::pair{report.skippedTitle, &report.skipped}, std::pair{"Values changed:", &report.changed}}) {
        // An empty list leaves out its heading too.
        if (rows->empty()) continue;
        line(heading);
        for (const auto& [at, text] : *rows) {
            // Both cells belong to one row: row moves on only with the second write, after the row
            // number has gone into the first column.
            out.ReplaceCell(row, 0, SprdRight, at);
            out.ReplaceCell(row++, 1, SprdLeft, (text + ".").c_str());
        }
    }
    // The column takes its longest line, which no width given beforehand could promise.
    out.ColumnAutowidth(1);
    maker.Show();
}
