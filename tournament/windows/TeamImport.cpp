// Team import: headings matched to the team window's columns, then one team a row.
#include "windows/TeamImport.h"

#include "base/CharString.h"
#include "base/Services.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"

#include <string>

namespace {

long ImportInit = 122; // the kind chosen last
// Only these fields of an imported row are kept.
constexpr long KeptFields[] = {TeamCode, TeamName, TeamPlace};
constexpr size_t CellTextSize = 256;

bool Kept(long field) {
    for (long kept : KeptFields)
        if (field == kept) return true;
    return false;
}

} // namespace

LOGICAL TeamImportColumns(TABLEFILE& file, std::vector<long>& fields) {
    return ReadHeadings(file, TeamFieldLookup, fields);
}

TEAMINFO TeamFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields) {
    TEAMINFO team{};
    for (long c = 0; c < static_cast<long>(fields.size()) && c < file.columns; ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (field < 0) continue;
        std::string text;
        double value;
        file.ImportCell(row, c, text, value);
        if (!Kept(field)) continue;
        char trimmed[CellTextSize];
        CharStringTrimBoth(trimmed, sizeof trimmed, text.c_str(), static_cast<long>(text.size()));
        SetTeamField(team, field, trimmed);
    }
    return team;
}

LOGICAL ImportTeams(TeamImportTarget& target) {
    TABLEFILE file;
    if (!OpenChosenTable(file, TeamImportPrompt, OfferedKinds(OfferRosterImport), ImportInit)) return FALSE;
    std::vector<long> fields;
    if (!TeamImportColumns(file, fields)) return FALSE;
    // A team without a code has no place in the file: without the column no row is one.
    if (!RequireColumn(fields, TeamCode, TeamColumn(TeamCode).heading)) return FALSE;
    {
        UndoOperation conversion(target.ImportHistory(), "Conversion");
        WorkingScope working("Converting Data");
        BeginProgress(0, static_cast<double>(file.rows));
        for (long row = 1; row < file.rows; ++row) {
            target.InsertTeam(TeamFromImportRow(file, row, fields));
            AlterProgress(static_cast<double>(row));
        }
        EndProgress();
    }
    target.EndImport();
    return TRUE;
}
