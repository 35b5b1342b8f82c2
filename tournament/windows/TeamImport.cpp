// Team import: headings matched to the team window's columns, then one team a row.
#include "windows/TeamImport.h"

#include "base/CharString.h"
#include "base/DataTokens.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/Utf8.h"
#include "model/ImportTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long ImportFormats[] = {122, 123, 126, 125, 127, 0};
long ImportInit = 122; // the kind chosen last
// Only these fields of an imported row are kept.
constexpr long KeptFields[] = {TeamCode, TeamName, TeamPlace};
constexpr size_t CellTextSize = 256;

bool Kept(long field) {
    for (long kept : KeptFields)
        if (field == kept) return true;
    return false;
}

// The text a cell gives a team field: a number's integer part, a date's or a text's
// own text without the quotes around it, else nothing.
std::string CellText(TABLEFILE& file, long row, long column) {
    char text[CellTextSize];
    double value = 0;
    switch (file.Cell(row, column, text, sizeof text, value)) {
    case TokenInteger:
    case TokenReal:
        if (std::isfinite(value) && std::fabs(value) < LargestWhole)
            return std::to_string(static_cast<long long>(std::trunc(value)));
        return std::string();
    case TokenDate1:
    case TokenDate2:
    case TokenDate3:
    case TokenLiteral: {
        std::string s = text;
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
        return s;
    }
    default:
        return std::string();
    }
}

} // namespace

LOGICAL TeamImportColumns(TABLEFILE& file, std::vector<long>& fields) {
    fields.assign(static_cast<size_t>(file.columns), -1);
    for (long c = 0; c < file.columns; ++c) {
        char text[CellTextSize];
        double value;
        if (file.Cell(0, c, text, sizeof text, value) != TokenLiteral) {
            char message[64];
            std::snprintf(message, sizeof message, TeamHeaderMissingText, c + 1);
            ShowAlert(message);
            return FALSE;
        }
        fields[static_cast<size_t>(c)] = TeamFieldLookup(text);
    }
    return TRUE;
}

TEAMINFO TeamFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields) {
    TEAMINFO team{};
    for (long c = 0; c < static_cast<long>(fields.size()) && c < file.columns; ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (field < 0) continue;
        std::string text = CellText(file, row, c);
        if (!Kept(field)) continue;
        char trimmed[CellTextSize];
        CharStringTrimBoth(trimmed, sizeof trimmed, text.c_str(), static_cast<long>(text.size()));
        SetTeamField(team, field, trimmed);
    }
    return team;
}

LOGICAL ImportTeams(TeamImportTarget& target) {
    FILE* chosen = nullptr;
    if (FDialogFileName(&chosen, "", TeamImportPrompt, ImportFormats, ImportInit, 0) < 1) return FALSE;
    if (chosen) std::fclose(chosen);
    ImportInit = FDialogSelectedType();
    std::string path = LastFileName;
    TABLEFILE file;
    if (!file.Open(path.c_str(), ImportInit)) return FALSE;
    std::vector<long> fields;
    if (!TeamImportColumns(file, fields)) return FALSE;
    target.BeginImport();
    {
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
