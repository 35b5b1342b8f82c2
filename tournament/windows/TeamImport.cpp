// Team import: headings matched to the team window's columns, then one team a row.
#include "windows/TeamImport.h"

#include "base/CharString.h"
#include "base/CountText.h"
#include "base/Services.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"
#include "windows/ImportReport.h"
#include "windows/LastAnswers.h"

#include <string>

namespace {

// Only these fields of an imported row are kept.
constexpr long KeptFields[] = {TeamCode, TeamName, TeamPlace};
constexpr size_t CellTextSize = 256;
// The rows without a code the closing message lists; the others are counted.
constexpr size_t ShownRows = 10;
constexpr const char* UnusedWhy = "only Code, Name and City/State are read";

bool Kept(long field) {
    for (long kept : KeptFields)
        if (field == kept) return true;
    return false;
}

} // namespace

std::string TeamsImportedText(const TEAMSIMPORTED& done) {
    std::string text = CountText(done.added, "team") + (done.added == 1 ? " was" : " were") + " added";
    if (done.replaced > 0)
        text += ", " + std::to_string(done.replaced) + " replaced the team" +
                (done.replaced == 1 ? "" : "s") + " of " + (done.replaced == 1 ? "its" : "their") + " code";
    text += ".";
    if (!done.unusedColumns.empty()) text += "\n" + UnusedColumnsText(UnusedWhy, done.unusedColumns);
    if (!done.withoutCode.empty()) {
        text += "\nRows skipped for want of a code: ";
        for (size_t i = 0; i < done.withoutCode.size() && i < ShownRows; ++i)
            text += (i ? ", " : "") + std::to_string(done.withoutCode[i]);
        if (done.withoutCode.size() > ShownRows)
            text += " and " + std::to_string(done.withoutCode.size() - ShownRows) + " more";
        text += ".";
    }
    if (done.cleaned > 0) text += "\n" + CleanedText(done.cleaned);
    return text;
}

LOGICAL TeamImportColumns(TABLEFILE& file, std::vector<long>& fields, std::vector<std::string>* unused) {
    std::vector<std::string> headings;
    if (!ReadHeadings(file, TeamFieldLookup, fields, &headings)) return FALSE;
    for (size_t c = 0; unused && c < fields.size(); ++c)
        if (!Kept(fields[c])) unused->push_back(headings[c]);
    return TRUE;
}

TEAMINFO TeamFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields) {
    TEAMINFO team{};
    for (long c = 0; c < static_cast<long>(fields.size()) && c < file.columns; ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (!Kept(field)) continue;
        std::string text;
        double value;
        file.ImportCell(row, c, text, value);
        char trimmed[CellTextSize];
        CharStringTrimBoth(trimmed, sizeof trimmed, text.c_str(), static_cast<long>(text.size()));
        SetTeamField(team, field, trimmed);
    }
    return team;
}

LOGICAL ImportTeams(TeamImportTarget& target) {
    TABLEFILE file;
    if (!OpenChosenTable(file, TeamImportPrompt, OfferedKinds(OfferRosterImport),
                         LastAnswers().teamImportKind))
        return FALSE;
    std::vector<long> fields;
    TEAMSIMPORTED done;
    if (!TeamImportColumns(file, fields, &done.unusedColumns)) return FALSE;
    // A team without a code has no place in the file: without the column no row is one.
    if (!RequireColumn(fields, TeamCode, TeamColumn(TeamCode).heading)) return FALSE;
    {
        UndoOperation conversion(target.ImportHistory(), "Conversion");
        WorkingScope working("Converting Data");
        BeginProgress(0, static_cast<double>(file.rows));
        for (long row = 1; row < file.rows; ++row) {
            long cleanedBefore = file.cleaned;
            TEAMINFO team = TeamFromImportRow(file, row, fields);
            // A team without a code would end the file where it is written.
            if (!team.code[0]) {
                done.withoutCode.push_back(row + 1);
            } else {
                long& counted = target.InsertTeam(team) ? done.added : done.replaced;
                ++counted;
                done.cleaned += file.cleaned - cleanedBefore;
            }
            AlterProgress(static_cast<double>(row));
        }
        EndProgress();
    }
    target.EndImport();
    ShowAlert(TeamsImportedText(done).c_str());
    return TRUE;
}
