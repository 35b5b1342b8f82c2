// The master window's updates of many members at once: from the rating supplement, from
// the federation's member pages, member IDs by close match, school grades and the case of
// names. Each is one undo operation of the master file, and each changed record is written
// back whole.
#include "windows/MasterPlayerList.h"

#include "base/CountText.h"
#include "base/Services.h"
#include "model/PlayerNames.h"
#include "model/Tournament.h"
#include "reports/RatingSupplement.h"
#include "reports/USCFWeb.h"
#include "shell/EApplication.h"
#include "windows/SupplementCommands.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the updates that go over many master records in one command. Each takes a list of master
// entries from the rows, opens an undo operation, then reads, changes and writes the records one
// by one through MasterRecord and PutMasterRecord. A record that cannot be read is passed over and
// the run goes on. The web update hands its entries to a shared routine through MasterMembers
// instead of looping itself. All but the case change then rebuild the window and report the
// result.
constexpr const char* ScanAllQuestion = "No records selected. Scan all?";

// The master entries of the rows, all of them or only the selected ones.
std::vector<long> RowMasters(MasterPlayerList& window, bool selectedOnly) {
    // Entry numbers are gathered before any record is written, so the walk does not depend on the
    // rows staying in place.
    std::vector<long> masters;
    for (long row = 0; row < window.Count(); ++row)
        if (!selectedOnly || window.IsSelected(row)) masters.push_back(window.GetItemInfo(row));
    return masters;
}

// The chosen master entries as members to look up on the web.
class MasterMembers : public MemberWalk {
  public:
    MasterMembers(MasterPlayerList& w, std::vector<long> chosen) : window(w), masters(std::move(chosen)) {}
    long Count() override { return static_cast<long>(masters.size()); }
    LOGICAL Get(long index, PLAYERBASEINFO& member) override {
        if (!window.MasterRecord(masters[index], &record)) return FALSE;
        member = record.base;
        return TRUE;
    }
    void Put(long index, const PLAYERBASEINFO& member) override {
        // The whole record is read again before its base part is replaced, so the fields outside
        // the base keep their stored values.
        if (!window.MasterRecord(masters[index], &record)) return;
        record.base = member;
        window.PutMasterRecord(masters[index], &record);
    }

  private:
    MasterPlayerList& window;
    std::vector<long> masters;
    PLAYERFILEINFO record{};
};

// The grade after a school year: K becomes 1, a number goes up by one (a third digit is
// dropped, as the field holds two); FALSE for any other grade, which stays.
LOGICAL NextGrade(char grade[2]) {
    // Only the first character is tested, and whatever followed the K is cleared.
    if (grade[0] == 'K') {
        grade[0] = '1';
        grade[1] = 0;
        return TRUE;
    }
    if (!std::isdigit(static_cast<unsigned char>(grade[0]))) return FALSE;
    long value = grade[0] - '0';
    // Both "9" and "09" give 9 and become "10"; "12" becomes "13".
    if (std::isdigit(static_cast<unsigned char>(grade[1]))) value = value * 10 + (grade[1] - '0');
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value + 1);
    grade[0] = text[0];
    // For a one-digit result this is the ending zero of text, so "8" becomes "9" with nothing
    // after it.
    grade[1] = text[1];
    return TRUE;
}

} // namespace

LOGICAL MasterPlayerList::MasterRecord(long master, PLAYERFILEINFO* record) {
    RECORDIMAGE image[MasterRecordSize];
    // A negative result means no record was read, and the caller's record is left untouched.
    if (GetRecordFromMaster(master, image) < 0) return FALSE;
    CnvPlayerFileRecord(image, record);
    return TRUE;
}

long MasterPlayerList::PutMasterRecord(long master, const PLAYERFILEINFO* record) {
    RECORDIMAGE image[MasterRecordSize];
    CnvPlayerFileRecord(record, image);
    long stored = InsertRecord(image, master);
    // A failed store passes its negative result back, and no notice goes out.
    if (stored < 0) return stored;
    TOURNEYNOTICE notice{nullptr, static_cast<short>(stored), 0};
    if (theAppl) theAppl->SendSpecialMessage(NoticePlayer, &notice);
    return stored;
}

void MasterPlayerList::UpdateFromUSCFDatabase() {
    if (!theSupplement || !theSupplement->Setup(TRUE)) return;
    std::vector<long> chosen = RowMasters(*this, false);
    long updated = 0;
    {
        // The inner block ends the undo operation and the working display before the window is
        // rebuilt and the message shown.
        UndoOperation update(*this, "Update");
        WorkingScope working("Updating Master File");
        BeginProgress(0, static_cast<double>(chosen.size()));
        for (size_t i = 0; i < chosen.size(); ++i) {
            PLAYERFILEINFO record;
            // A record is written only when it was read and the supplement supplied its data, so
            // unmatched players keep what they had.
            if (MasterRecord(chosen[i], &record) && theSupplement->PullInfo(&record.base, RegularRatings)) {
                PutMasterRecord(chosen[i], &record);
                ++updated;
            }
            // Progress moves for skipped records too, so it ends at the full count.
            AlterProgress(static_cast<double>(i + 1));
        }
        EndProgress();
    }
    Rebuild();
    // With 40 rows and 37 updated, 3 are reported as not found.
    long missed = static_cast<long>(chosen.size()) - updated;
    std::string done = SupplementUpdatedText(updated) +
                       (missed > 0 ? ", " + std::to_string(missed) + " not found in it." : std::string("."));
    ShowAlert(done.c_str());
}

void MasterPlayerList::UpdateFromUSCFWebSite() {
    if (!*FederationWebLocation) {
        ShowAlert(NoFederationWebText);
        return;
    }
    // The question comes up only when rows are selected; answering no, or having no selection,
    // takes every row.
    bool selectedOnly = Selected() > 0 && YesNoBox(SelectedPlayersQuestion, TRUE);
    MasterMembers chosenMembers(*this, RowMasters(*this, selectedOnly));
    // Declared outside the block because the message needs it after the undo operation has ended.
    MEMBERUPDATE result;
    {
        UndoOperation update(*this, "Update");
        result = UpdateMembersFromWeb(chosenMembers, "Updating Master File");
    }
    Rebuild();
    ShowAlert(MemberUpdateText(result).c_str());
}

void MasterPlayerList::ScanForUSCFID() {
    if (!theSupplement || !theSupplement->Setup(TRUE)) return;
    bool selectedOnly = Selected() > 0;
    // Here the question comes only when nothing is selected, and cancelling it ends the command
    // before any undo operation opens.
    if (!selectedOnly && !OKCancelBox(ScanAllQuestion)) return;
    std::vector<long> chosen = RowMasters(*this, selectedOnly);
    long scanned = 0, found = 0;
    {
        UndoOperation lookup(*this, "ID Lookup");
        WorkingScope working("Looking Up ID's");
        BeginProgress(0, static_cast<double>(chosen.size()));
        for (size_t i = 0; i < chosen.size(); ++i) {
            PLAYERFILEINFO record;
            // Players who already hold a permanent ID are neither looked up nor counted.
            if (MasterRecord(chosen[i], &record) && record.base.IDIsTemporary()) {
                char name[sizeof record.base.name];
                record.base.GetName(name);
                AlterWorking(name);
                // Counted before the lookup, so the total includes players for whom no ID is
                // found.
                ++scanned;
                if (ScanRecordForID(*theSupplement, &record.base)) {
                    PutMasterRecord(chosen[i], &record);
                    ++found;
                }
            }
            AlterProgress(static_cast<double>(i + 1));
        }
        EndProgress();
    }
    Rebuild();
    std::string done = CountText(scanned, "player") +
                       " without a member ID looked up in the supplement: " + std::to_string(found) +
                       " found and given one.";
    ShowAlert(done.c_str());
}

void MasterPlayerList::UpdateGrades() {
    // Only selected rows are taken; with none selected nothing is written and the message reports
    // zero grades.
    std::vector<long> chosen = RowMasters(*this, true);
    long moved = 0;
    {
        UndoOperation grades(*this, "Update Grades");
        for (long master : chosen) {
            PLAYERFILEINFO record;
            // NextGrade changes the local copy, and a grade it turns down skips the write, leaving
            // the stored record alone.
            if (!MasterRecord(master, &record) || !NextGrade(record.base.prizeGroup)) continue;
            PutMasterRecord(master, &record);
            ++moved;
        }
    }
    Rebuild();
    // Ten chosen with eight moved leaves two, reported as "they were"; a single one reads "it
    // was".
    long left = static_cast<long>(chosen.size()) - moved;
    std::string done = CountText(moved, "grade") + " moved up one year";
    if (left > 0)
        done += ", " + std::to_string(left) + " left as " + (left == 1 ? "it was" : "they were") +
                " (no school year)";
    done += ".";
    ShowAlert(done.c_str());
}

void MasterPlayerList::DoChangeCase() {
    // Lives to the end of the function, so all the renamed players are undone together.
    UndoOperation change(*this, "Case Change");
    for (long master : RowMasters(*this, true)) {
        PLAYERFILEINFO record;
        if (!MasterRecord(master, &record)) continue;
        SetNameCase(&record.base);
        PutMasterRecord(master, &record);
    }
}
