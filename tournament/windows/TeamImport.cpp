// Team import: headings matched to the team window's columns, then one team a row.
#include "windows/TeamImport.h"

#include "base/CharString.h"
#include "base/CountText.h"
#include "base/Services.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"
#include "windows/ImportReport.h"
#include "windows/LastAnswers.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Only these fields of an imported row are kept.
constexpr long KeptFields[] = {TeamCode, TeamName, TeamPlace};
constexpr size_t CellTextSize = 256;
// The rows without a code, and the rows with a cut code, the closing message lists; the
// others are counted.
constexpr size_t ShownRows = 10;
constexpr const char* UnusedWhy = "only Code, Name and City/State are read";

bool Kept(long field) {
    for (long kept : KeptFields)
        if (field == kept) return true;
    return false;
}

// The line of the closing message that tells of a cut code.
std::string CutCodeLine(const CUTCODE& cut) {
    std::string text = "Row " + std::to_string(cut.line) + ": " +
                       ImportChangeText(ImportCut, TeamColumn(TeamCode).heading, cut.written.c_str());
    if (cut.fate == CUTCODE::SameAsRow)
        text += "; not added: " + QuotedValue(cut.kept.c_str()) + " is the code of another row too";
    if (cut.fate == CUTCODE::SameAsTeam)
        text += "; not added: " + QuotedValue(cut.kept.c_str()) + " is the code of a team in the file";
    return text + ".";
}

// One row as read, before it is stored.
struct READROW {
    TEAMINFO team;
    std::string code; // as written
    long cleaned;     // its fields that lost control characters
    bool cut;         // its code did not fit the field
    bool heldBefore;  // its cut code is a team's that the file held before the import
};

// A written code as codes are compared, but whole: in capitals (the cell is trimmed
// already), so that rows writing one long code in other capitals are one team.
std::string WrittenCodeKey(const std::string& code) {
    char upper[CellTextSize];
    CharStringCopyUpper(upper, sizeof upper, code.c_str());
    return upper;
}

// The written codes of the rows (by WrittenCodeKey), for each code they keep (by key).
using WRITTENCODES = std::map<std::string, std::set<std::string>>;

// What becomes of a row whose code was cut: it is added only when the code it was cut to
// is no row's that writes another code, and was no team's before the import. Rows that
// write one code are one team, the later replacing the earlier, as short codes are.
CUTCODE::FATE CutCodeFate(const READROW& read, const WRITTENCODES& writtenOfCode) {
    auto written = writtenOfCode.find(TeamCodeKey(read.team.code));
    if (written != writtenOfCode.end() && written->second.size() > 1) return CUTCODE::SameAsRow;
    return read.heldBefore ? CUTCODE::SameAsTeam : CUTCODE::Added;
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
    for (size_t i = 0; i < done.cutCodes.size() && i < ShownRows; ++i)
        text += "\n" + CutCodeLine(done.cutCodes[i]);
    if (done.cutCodes.size() > ShownRows) {
        long more = static_cast<long>(done.cutCodes.size() - ShownRows), added = 0;
        for (size_t i = ShownRows; i < done.cutCodes.size(); ++i)
            added += done.cutCodes[i].fate == CUTCODE::Added ? 1 : 0;
        text += "\n" + std::to_string(more) + " more " + (more == 1 ? "code was" : "codes were") +
                " cut to fit the field; " + std::to_string(added) + " of their rows " +
                (added == 1 ? "was" : "were") + " added, " + std::to_string(more - added) + " not.";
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

TEAMINFO TeamFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields, std::string* code) {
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
        if (code && field == TeamCode) *code = trimmed;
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
    // Read whole first: whether a cut code is also another row's is known only then, and
    // the file is asked for cut codes before a row of this import joins it.
    std::vector<READROW> rows;
    WRITTENCODES writtenOfCode;
    for (long row = 1; row < file.rows; ++row) {
        long cleanedBefore = file.cleaned;
        READROW read{};
        read.team = TeamFromImportRow(file, row, fields, &read.code);
        read.cleaned = file.cleaned - cleanedBefore;
        if (read.team.code[0]) {
            writtenOfCode[TeamCodeKey(read.team.code)].insert(WrittenCodeKey(read.code));
            read.cut = TeamFieldText(read.team, TeamCode) != read.code;
            read.heldBefore = read.cut && target.HoldsTeamOfCode(read.team.code);
        }
        rows.push_back(std::move(read));
    }
    {
        UndoOperation conversion(target.ImportHistory(), "Conversion");
        WorkingScope working("Converting Data");
        BeginProgress(0, static_cast<double>(file.rows));
        for (size_t i = 0; i < rows.size(); ++i) {
            const READROW& read = rows[i];
            long line = static_cast<long>(i) + 2;
            AlterProgress(static_cast<double>(line - 1));
            // A team without a code would end the file where it is written.
            if (!read.team.code[0]) {
                done.withoutCode.push_back(line);
                continue;
            }
            if (read.cut) {
                done.cutCodes.push_back(
                    {line, read.code, TeamFieldText(read.team, TeamCode), CutCodeFate(read, writtenOfCode)});
                if (done.cutCodes.back().fate != CUTCODE::Added) continue;
            }
            long& counted = target.InsertTeam(read.team) ? done.added : done.replaced;
            ++counted;
            done.cleaned += read.cleaned;
        }
        EndProgress();
    }
    target.EndImport();
    ShowAlert(TeamsImportedText(done).c_str());
    return TRUE;
}
