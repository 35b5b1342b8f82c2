// Members imported into the master player file from a table file: the headings of the
// first row name the player fields, and every further row is one member.
#include "windows/MasterPlayerList.h"

#include "base/Services.h"
#include "interchange/FormatKinds.h"
#include "model/ImportTable.h"
#include "model/PlayerFields.h"

#include <string>
#include <vector>

namespace {

constexpr const char* MasterImportPrompt = "Import Data";
long masterImportKind = 122; // the kind chosen last

PLAYERFILEINFO MemberFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields) {
    PLAYERFILEINFO member{};
    InitializeMasterRecord(&member);
    for (long c = 0; c < static_cast<long>(fields.size()); ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (field < 0) continue;
        std::string text;
        double value;
        TOKENTYPES kind = file.ImportCell(row, c, text, value);
        PlayerFieldFromImport(field, &member, kind, value, text.c_str());
    }
    return member;
}

} // namespace

void MasterPlayerList::ImportData() {
    TABLEFILE file;
    if (!OpenChosenTable(file, MasterImportPrompt, DataImportFormats, masterImportKind)) return;
    std::vector<long> fields;
    if (!ReadHeadings(file, PlayerFieldLookup, fields)) return;
    // A cancelled import keeps the members read so far; the idle moment lists them.
    rebuildPending = TRUE;
    {
        UndoOperation conversion(*this, "Conversion");
        WorkingScope working("Converting Data");
        BeginProgress(0, static_cast<double>(file.rows));
        for (long row = 1; row < file.rows; ++row) {
            PLAYERFILEINFO member = MemberFromImportRow(file, row, fields);
            // A member without a name would end the file where it is written.
            if (member.base.name[0]) PutMasterRecord(-1, &member);
            AlterProgress(static_cast<double>(row));
        }
        EndProgress();
    }
    rebuildPending = FALSE;
    Rebuild();
    SetMenusChanged(TRUE);
}
