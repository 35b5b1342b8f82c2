// The page's rows are lines of table cells: a cell's text lies between the last '>'
// before its "</td>" and the "</td>"; a cell that begins with '&' is an empty one.
#include "reports/FideIdPage.h"

#include "reports/USCFWeb.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* RowTag = "<tr valign=\"top\">";
constexpr const char* TableHeading = "<th align=\"center\">USCF</th>";
constexpr int LineSize = 4095;
constexpr size_t TableGrowth = 2000;

// The text of the cell that starts after at (the next "<td "), copied bounded into
// text; answers where the next cell's search begins, none when the line has no more.
const char* NextCell(const char* at, char* text, size_t size) {
    text[0] = 0;
    const char* cell = std::strstr(at, "<td ");
    if (!cell) return nullptr;
    const char* end = std::strstr(cell, "</td>");
    if (!end) return nullptr;
    const char* start = end;
    while (start > cell && start[-1] != '>')
        --start;
    if (start == cell) return end + 5;
    std::string value(start, static_cast<size_t>(end - start));
    if (value[0] != '&') CopyBounded(text, size, value.c_str());
    return end + 5;
}

} // namespace

LOGICAL ReadFideIdRow(const char* line, FIDEIDRECORD& record) {
    while (*line == ' ' || *line == '\t')
        ++line;
    if (std::strncmp(line, RowTag, std::strlen(RowTag)) != 0) return FALSE;
    record = {};
    char cell[LineSize + 1];
    const char* at = line;
    for (int n = 1; n <= 6 && at; ++n) {
        at = NextCell(at, cell, sizeof cell);
        if (n == 1) CopyBounded(record.memberId, sizeof record.memberId, cell);
        if (n == 3) CopyBounded(record.fideId, sizeof record.fideId, cell);
        if (n == 5) CopyBounded(record.fifth, sizeof record.fifth, cell);
        if (n == 6) CopyBounded(record.sixth, sizeof record.sixth, cell);
    }
    return TRUE;
}

LOGICAL ReadFideIdPage(EInternet& page, std::vector<FIDEIDRECORD>& rows) {
    std::vector<FIDEIDRECORD> read;
    char line[LineSize + 1];
    LOGICAL heading = FALSE;
    while (!heading && page.GetLine(line, LineSize))
        heading = std::strstr(line, TableHeading) ? TRUE : FALSE;
    while (page.GetLine(line, LineSize)) {
        FIDEIDRECORD record;
        if (!ReadFideIdRow(line, record)) continue;
        if (read.size() == read.capacity()) read.reserve(read.size() + TableGrowth);
        read.push_back(record);
    }
    if (!page.Failure().empty()) return FALSE;
    rows.swap(read);
    return TRUE;
}

std::vector<FIDEIDRECORD>& FideIdTable() {
    static std::vector<FIDEIDRECORD> table;
    return table;
}

void ReadUSCFFIDEConversion() {
    std::string address = WebAddress(FederationWebLocation, FideIdPagePath);
    if (address.empty()) {
        ShowAlert(NoFederationWebText);
        return;
    }
    EInternet page;
    page.SetSizeLimit(FideIdPageSizeLimit);
    if (!page.Connect() || !page.OpenPage(address.c_str(), FALSE)) return;
    ReadFideIdPage(page, FideIdTable());
}
