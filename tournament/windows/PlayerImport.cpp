// Player import: the file read through the import table, the two columns asked for,
// then one player per row in one undo operation.
#include "windows/PlayerImport.h"

#include "interchange/FormatKinds.h"
#include "windows/ImportReport.h"
#include "windows/LastAnswers.h"
#include "model/GameScoring.h"
#include "model/ImportTable.h"
#include "model/PlayerFields.h"
#include "reports/ReportMaker.h"
#include "base/Services.h"
#include "model/Tournament.h"
#include "base/Utf8.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns a table of players into tournament records: headings are matched to player fields, the
// dialog overrides two entries of that match, and then the rows are read, judged and stored one at
// a time. The vectors fields and headers run parallel by column index, and the dialog, the report
// and the row reader all rely on that. ReadPlayerRow only fills a PLAYERROW, TellPlayerRow decides
// whether it is kept, and ImportPlayers stores the player and his byes. The dialog has to finish
// before the report is started or a row is read, because it changes fields in place.
constexpr long FeeField = 10;
constexpr long PickFieldHelp = 2270;
constexpr const char* PickFieldAnchor = "dialogboxselectimportfields";

struct HEADERS {
    const std::vector<std::string>* names;
};

// "(None)", then the headers in column order.
LOGICAL HeaderEntry(long i, void* context, char* buffer) {
    auto* h = static_cast<HEADERS*>(context);
    if (i == 0) {
        CopyBounded(buffer, PopupEntrySize, "(None)");
        return TRUE;
    }
    // Entry i stands for column i - 1, so three headers give entries 0 to 3 and FALSE at 4.
    if (i > static_cast<long>(h->names->size())) return FALSE;
    CopyBounded(buffer, PopupEntrySize, (*h->names)[static_cast<size_t>(i - 1)].c_str());
    return TRUE;
}

} // namespace

// Both vectors are held by reference: they must outlive the dialog, and OnAcceptance writes
// straight into the caller's fields.
PickFieldDialogClass::PickFieldDialogClass(std::vector<long>& f, const std::vector<std::string>& h)
    : EDialog("PickFieldDialog", 6), fields(f), headers(h) {}

void PickFieldDialogClass::Initialize() {
    HEADERS context{&headers};
    for (long item : {SectionItem, ByesItem}) {
        PopupBoxFill(item, HeaderEntry, &context);
        // Entry 0 is "(None)"; a popup left there changes nothing in OnAcceptance.
        PopupBoxSet(item, 0);
    }
    SetFocus(SectionItem);
}

void PickFieldDialogClass::OnAcceptance() {
    // Both naming one column: it is the byes column.
    long section = PopupBoxRead(SectionItem), byes = PopupBoxRead(ByesItem);
    // Entry 3 sets fields[2], replacing whatever field the heading had matched. The upper bound
    // guards the index.
    if (section > 0 && section <= static_cast<long>(fields.size()))
        fields[static_cast<size_t>(section - 1)] = SectionTagField;
    if (byes > 0 && byes <= static_cast<long>(fields.size()))
        fields[static_cast<size_t>(byes - 1)] = ByesField;
}

long PickFieldDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = PickFieldHelp;
    anchor = PickFieldAnchor;
    return 1;
}

// Digits build up current, and a blank or comma closes it through flag. A current above MaxRounds
// doubles as the mark of failure, which is tested once after the loop.
LOGICAL ReadByeList(const char* text, std::vector<long>& rounds) {
    rounds.clear();
    long current = 0;
    auto flag = [&]() {
        // On failure current is left as it is, so that the test after the loop still sees it.
        if (current > MaxRounds) return FALSE;
        rounds.push_back(current);
        current = 0;
        return TRUE;
    };
    for (; *text; ++text) {
        char c = *text;
        if (c >= '0' && c <= '9') {
            // A number that long is past the rounds anyway; it stays there.
            current = current > MaxRounds ? current : current * 10 + (c - '0');
        } else if (c == ' ' || c == ',') {
            // In "2, 5" the comma stores the 2 and resets current, so the blank after it finds 0
            // and is passed over. In "2,,5" the second comma finds 0 and fails the list.
            if (current > 0) {
                if (!flag()) break;
            } else if (c == ',') {
                current = MaxRounds + 1; // a comma with no round before it
                break;
            }
        }
    }
    // The last number has no separator behind it, so it is judged and stored here. An empty cell
    // gives TRUE with no rounds.
    LOGICAL well = current <= MaxRounds ? TRUE : FALSE;
    if (well && current > 0) rounds.push_back(current);
    // Earlier rounds may already be stored: "2, 15" has pushed the 2 before 15 fails.
    if (!well) rounds.clear();
    return well;
}

// Sections keep the order in which their first player was added, and Text lists them in that
// order.
void PlayersAdded::Count(short section) {
    for (auto& [id, count] : counts)
        if (id == section) {
            ++count;
            return;
        }
    counts.emplace_back(section, 1);
}

std::string PlayersAdded::Text(Tournament& t) const {
    long total = 0;
    std::string sections;
    for (const auto& [id, count] : counts) {
        total += count;
        SECTION s{};
        char title[sizeof s.title + 1] = "";
        // When the section cannot be found the title stays empty, but its players still count in
        // the total.
        if (t.GetSectionByID(id, &s)) s.GetLongTitle(title);
        sections += (sections.empty() ? ": " : ", ") + std::to_string(count) + " to " + title;
    }
    return std::to_string(total) + (total == 1 ? " player was added" : " players were added") + sections +
           ".";
}

// Only a negative field counts as unused. The section and byes columns hold 101 and 100 once the
// dialog is accepted, so they are not listed.
IMPORTREPORT PlayerTableReport(const std::vector<long>& fields, const std::vector<std::string>& headings) {
    IMPORTREPORT report;
    report.unusedWhy = "no player field has their heading";
    for (size_t c = 0; c < fields.size() && c < headings.size(); ++c)
        if (fields[c] < 0) report.unusedColumns.push_back(headings[c]);
    return report;
}

PLAYERROW ReadPlayerRow(Tournament& t, TABLEFILE& file, long row, const std::vector<long>& fields,
                        const std::vector<std::string>& headings) {
    PLAYERROW read;
    // file.cleaned runs on over the whole table; the difference at the end is this row's share.
    long cleanedBefore = file.cleaned;
    PLAYERFILEINFO master;
    // Ordinary cells are stored in a master record, whose base is copied to the player after the
    // last column. The fee, section and byes go directly into the result.
    InitializeMasterRecord(&master);
    InitializeExtraFields(&read.player);
    for (long c = 0; c < file.columns && c < static_cast<long>(fields.size()); ++c) {
        long field = fields[static_cast<size_t>(c)];
        if (field < 0) continue;
        char text[256];
        double value;
        TOKENTYPES kind = file.Cell(row, c, text, sizeof text, value);
        LOGICAL number = kind == TokenInteger || kind == TokenReal;
        if (!number) value = 0;
        const std::string& heading = headings[static_cast<size_t>(c)];
        if (field == FeeField) {
            // A number means unpaid only when it is 0. As text, an empty cell or one starting with
            // N or n means unpaid, so "Yes" is paid.
            read.player.feeNotPaid = number ? value == 0 : (!text[0] || text[0] == 'N' || text[0] == 'n');
        } else if (field == PickFieldDialogClass::SectionTagField) {
            // Only the first character is looked up; the whole text is kept for the message about
            // a skipped row. Without a section column, section stays 0.
            read.section = t.FindSectionTag(text[0]);
            read.tag = text;
        } else if (field == PickFieldDialogClass::ByesField) {
            read.byesRead = ReadByeList(text, read.byes);
            if (!read.byesRead)
                read.changes.push_back(heading + " " + QuotedValue(text) +
                                       " was not read: no byes were given");
        } else {
            IMPORTCHANGE change = PlayerFieldFromImport(field, &master, kind, value, text);
            if (change != ImportKept) read.changes.push_back(ImportChangeText(change, heading, text));
        }
    }
    read.player.base = master.base;
    read.cleaned = file.cleaned - cleanedBefore;
    return read;
}

// A skipped row returns before its changes and cleaned count are added, so the report gives those
// for kept rows only. A row failing both tests is listed for its tag alone.
LOGICAL TellPlayerRow(IMPORTREPORT& report, long line, const PLAYERROW& read) {
    if (read.section < 0) {
        report.skipped.emplace_back(line,
                                    "its section tag " + QuotedValue(read.tag.c_str()) + " names no section");
        return FALSE;
    }
    if (!read.player.base.name[0]) {
        report.skipped.emplace_back(line, "it has no name");
        return FALSE;
    }
    for (const std::string& change : read.changes)
        report.changed.emplace_back(line, change);
    report.cleaned += read.cleaned;
    return TRUE;
}

void ImportPlayers(Tournament& t, ReportMaker& maker) {
    TABLEFILE file;
    // Each return before the loop leaves the tournament untouched.
    if (!OpenChosenTable(file, "Import Data", OfferedKinds(OfferRosterImport),
                         LastAnswers().playerImportKind))
        return;
    std::vector<long> fields;
    std::vector<std::string> headers;
    if (!ReadHeadings(file, PlayerFieldLookup, fields, &headers)) return;
    PickFieldDialogClass dialog(fields, headers);
    if (!dialog.Process()) return;

    IMPORTREPORT report = PlayerTableReport(fields, headers);
    PlayersAdded added;
    // The players are one operation; the report that follows is not part of it.
    std::optional<UndoOperation> operation(std::in_place, t, "Conversion");
    BeginWorking("Converting Data");
    BeginProgress(0, static_cast<double>(file.rows));
    for (long row = 1; row < file.rows; ++row) {
        PLAYERROW read = ReadPlayerRow(t, file, row, fields, headers);
        AlterProgress(static_cast<double>(row));
        // The row's line as the director sees it in the file, the headings being line 1.
        if (!TellPlayerRow(report, row + 1, read)) continue;
        INDIVIDUAL player = read.player;
        player.section = read.section;
        short record = static_cast<short>(t.AddAPlayer(&player, TRUE));
        added.Count(read.section);
        // The stored record is read back first, so that PutIndividual returns it with only the
        // games changed.
        if (read.byesRead && !read.byes.empty() && t.GetIndividual(record, &player)) {
            SECTION s{};
            t.GetSectionByID(read.section, &s);
            for (long r : read.byes) {
                GAME bye{};
                bye.round1 = static_cast<int16_t>(r);
                GenerateBye(&player, &bye, ResultDraw); // a half-point bye
                // Rounds count from 1 and games from 0: a bye in round 5 goes to games[4].
                // ReadByeList has already kept r between 1 and MaxRounds.
                player.games[r - 1] = static_cast<int16_t>(t.AddGameRecord(&bye, &s, FALSE));
            }
            t.PutIndividual(record, &player, PutsGames);
        }
    }
    EndProgress();
    EndWorking();
    operation.reset();
    report.added = added.Text(t);
    ShowImportReport(maker, ImportReportTitle, report);
}
