// Members imported into the master player file: from a table file, whose headings in the
// first row name the player fields and whose further rows are one member each, and from
// a SwisSys club file of "KEY=value" entries. Each import is one operation and ends with
// its report.
#include "windows/MasterPlayerList.h"

#include "base/FilePanels.h"
#include "base/Services.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"
#include "model/PlayerFields.h"
#include "model/SwisSysImport.h"
#include "windows/ImportReport.h"
#include "windows/LastAnswers.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* MasterImportPrompt = "Import Data";
constexpr const char* MasterImportTitle = "Master Record Import";
constexpr const char* ClubImportTitle = "Club File Import";
constexpr const char* NoNameText = "it has no name";

// The members an import stored: new ones, and ones merged into a member of the file.
struct MEMBERTALLY {
    long added = 0;
    long merged = 0;
};

// Stores the member with merging; FALSE when it can be no member (it has no name).
bool StoreMember(MasterPlayerList& window, const PLAYERFILEINFO& member, MEMBERTALLY& tally) {
    long before = window.NumberOfMasters();
    if (window.PutMasterRecord(-1, &member) < 0) return false;
    if (window.NumberOfMasters() > before)
        ++tally.added;
    else
        ++tally.merged;
    return true;
}

// The member of one row, and what storing its cells changed, as the report says it.
PLAYERFILEINFO MemberFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields,
                                   const std::vector<std::string>& headings,
                                   std::vector<std::string>& changes) {
    PLAYERFILEINFO member{};
    InitializeMasterRecord(&member);
    for (long c = 0; c < static_cast<long>(fields.size()); ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (!PlayerFieldImported(field)) continue;
        std::string text;
        double value;
        TOKENTYPES kind = file.ImportCell(row, c, text, value);
        IMPORTCHANGE change = PlayerFieldFromImport(field, &member, kind, value, text.c_str());
        if (change != ImportKept)
            changes.push_back(ImportChangeText(change, headings[static_cast<size_t>(c)], text.c_str()));
    }
    return member;
}

} // namespace

void MasterPlayerList::ImportData(ReportMaker& maker) {
    TABLEFILE file;
    if (!OpenChosenTable(file, MasterImportPrompt, OfferedKinds(OfferTableImport),
                         LastAnswers().masterImportKind))
        return;
    std::vector<long> fields;
    std::vector<std::string> headings;
    if (!ReadHeadings(file, PlayerFieldLookup, fields, &headings)) return;
    // A member without a name has no place in the file: without the column no row is one.
    if (!RequireColumn(fields, 0, PlayerHeaders[0].header)) return;
    IMPORTREPORT report;
    report.unusedWhy = "no member field has their heading";
    for (size_t c = 0; c < fields.size(); ++c)
        if (!PlayerFieldImported(fields[c])) report.unusedColumns.push_back(headings[c]);
    MEMBERTALLY tally;
    // A cancelled import keeps the members read so far; the idle moment lists them.
    rebuildPending = TRUE;
    {
        UndoOperation conversion(*this, "Conversion");
        WorkingScope working("Converting Data");
        BeginProgress(0, static_cast<double>(file.rows));
        for (long row = 1; row < file.rows; ++row) {
            // The row's line as the director sees it in the file, the headings being line 1.
            long line = row + 1;
            std::vector<std::string> changes;
            long cleanedBefore = file.cleaned;
            PLAYERFILEINFO member = MemberFromImportRow(file, row, fields, headings, changes);
            if (StoreMember(*this, member, tally)) {
                for (const std::string& change : changes)
                    report.changed.emplace_back(line, change);
                report.cleaned += file.cleaned - cleanedBefore;
            } else {
                report.skipped.emplace_back(line, NoNameText);
            }
            AlterProgress(static_cast<double>(row));
        }
        EndProgress();
    }
    rebuildPending = FALSE;
    Rebuild();
    SetMenusChanged(TRUE);
    report.added = MembersAddedText(tally.added, tally.merged);
    ShowImportReport(maker, MasterImportTitle, report);
}

void MasterPlayerList::ImportSwisSys(ReportMaker& maker) {
    const long kinds[] = {SwisSysClubKind, 0};
    FILE* chosen = nullptr;
    if (FDialogFileName(&chosen, "", "Club File To Convert", kinds, SwisSysClubKind, 0) < 1 || !chosen)
        return;
    std::unique_ptr<FILE, int (*)(FILE*)> file(chosen, std::fclose);
    IMPORTREPORT report;
    report.rowHeading = "Entry";
    report.skippedTitle = "Entries skipped:";
    MEMBERTALLY tally;
    {
        UndoOperation conversion(*this, "Conversion");
        PLAYERFILEINFO record;
        long cleaned = 0;
        for (long entry = 1; ImportSwisSysPlayer(file.get(), &record, &cleaned); ++entry) {
            if (StoreMember(*this, record, tally))
                report.cleaned += cleaned;
            else
                report.skipped.emplace_back(entry, NoNameText);
            cleaned = 0;
        }
    }
    Rebuild();
    SetMenusChanged(TRUE);
    report.added = MembersAddedText(tally.added, tally.merged);
    ShowImportReport(maker, ClubImportTitle, report);
}
