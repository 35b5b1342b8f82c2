// The common-info dialog and the player list's common edit.
#include "windows/CommonInfoDialog.h"

#include "base/CharString.h"
#include "model/PlayerIdentity.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"
#include "model/PlayerNames.h"
#include "shell/Progress.h"
#include "base/Services.h"
#include "model/Tournament.h"
#include "windows/TeamList.h"
#include "base/Utf8.h"

#include <climits>
#include <cstring>
#include <functional>

namespace {

// Collects one set of changes to player fields and applies it to many records, either the chosen
// players of a tournament or the chosen rows of the master file. The dialog works on its controls
// until OnAcceptance copies them into fixes; FixPlayer then reads fixes alone, so it can run once
// per record after the dialog has ended. The tournament pointer separates the two uses: null means
// the master file, where the fee flag plays no part. Both DoCommonEdit methods run the dialog,
// gather the selection, change each record within one undo operation and then bring their list up
// to date.
enum : long {
    IDField = 4,
    ClearIDBox = 5,
    ExpiryField = 7,
    TeamField = 9,
    ClearTeamBox = 10,
    TeamPickButton = 11,
    StateField = 13,
    ClearStateBox = 14,
    ClubField = 16,
    ClearClubBox = 17,
    GroupField = 19,
    ClearGroupBox = 20,
    SpecialField = 22,
    ClearSpecialBox = 23,
    RatingField = 25,
    ClearRatingBox = 26,
    LocalField = 28,
    ClearLocalBox = 29,
    DeviationField = 31,
    ClearDeviationBox = 32,
    TitleField = 34,
    ClearTitleBox = 35,
    PaidLabel = 36,
    PaidBox = 37,
    NotPaidBox = 38,
};

constexpr long Boxes[] = {ClearIDBox,        ClearTeamBox,    ClearStateBox,  ClearClubBox,
                          ClearGroupBox,     ClearSpecialBox, ClearRatingBox, ClearLocalBox,
                          ClearDeviationBox, ClearTitleBox,   PaidBox,        NotPaidBox};

constexpr const char* ExpiryText = "Expiration Date must be MMYY. Use 9999 for Life";
// From this many rows on the edit shows its progress.
constexpr long ProgressFrom = 51;

// The limits are -32767 and 32767, so a value that Verify accepts fits the casts to short in
// FixPlayer.
constexpr double LowestValue = SHRT_MIN + 1;
constexpr double HighestValue = SHRT_MAX;

} // namespace

PlayerFixDialogClass::PlayerFixDialogClass(Tournament* t) : EDialog("FixInfoDialog", 38), tournament(t) {}

void PlayerFixDialogClass::Initialize() {
    for (long box : Boxes)
        ButtonSet(box, FALSE);
    // Without a tournament there is no fee to mark. OnAcceptance also ignores these boxes in that
    // case, so hiding them is not what keeps the flag unchanged.
    if (!tournament)
        for (long tag : {PaidLabel, PaidBox, NotPaidBox})
            MakeVisible(tag, FALSE);
    // Teams are picked from the team file's window when one is open.
    MakeVisible(TeamPickButton, CurrentTeamWindow() ? TRUE : FALSE);
    SetFocus(IDField);
}

long PlayerFixDialogClass::Command(long tag, long, long) {
    if (tag == TeamPickButton) {
        // The buffer has the size of the record's team field, and one byte is held back from
        // GetText for the terminator. The text already typed is passed to QuickSelect, and the
        // field is rewritten only when that call reports a choice.
        char team[sizeof PLAYERBASEINFO::team] = "";
        GetText(TeamField, team, sizeof team - 1, TRUE);
        if (TeamList::QuickSelect(team, sizeof team)) SetText(TeamField, team);
        return 1;
    }
    // The two boxes exclude each other, but both may be off, which leaves each record's fee flag
    // as it was. That is why a box is cleared only when its partner reads as checked.
    if (tag == PaidBox && ButtonRead(PaidBox)) ButtonSet(NotPaidBox, FALSE);
    if (tag == NotPaidBox && ButtonRead(NotPaidBox)) ButtonSet(PaidBox, FALSE);
    return 1;
}

// Checks the expiry first, then the three numbers. A negative result from FieldValue refuses the
// dialog; a positive one passes here, and OnAcceptance then treats that field as not given.
LOGICAL PlayerFixDialogClass::Verify() {
    char expiry[FieldValueChars + 1];
    GetText(ExpiryField, expiry, FieldValueChars, TRUE);
    char trimmed[FieldValueChars + 1];
    // The check sees the text without outer blanks, which is also how ReadText stores it, so
    // blanks around a good date do no harm.
    CharStringTrimBoth(trimmed, sizeof trimmed, expiry, static_cast<long>(std::strlen(expiry)));
    if (!CheckExpiry(trimmed)) {
        ShowAlert(ExpiryText);
        SetFocus(ExpiryField);
        SelectItemText(ExpiryField, 0, 32767);
        return FALSE;
    }
    double value = 0;
    if (FieldValue(RatingField, &value, LowestValue, HighestValue, FALSE) < 0) return FALSE;
    if (FieldValue(LocalField, &value, LowestValue, HighestValue, FALSE) < 0) return FALSE;
    return FieldValue(DeviationField, &value, 0, HighestValue, FALSE) < 0 ? FALSE : TRUE;
}

// Trims before cutting, so that leading blanks do not use up the width: two blanks and "ABCD" with
// width 4 give "ABCD", not two blanks and "AB". The width must not exceed FieldValueChars, the
// room in the cut buffer.
void PlayerFixDialogClass::ReadText(long tag, std::string& out, size_t width) {
    char text[FieldValueChars + 1];
    GetText(tag, text, FieldValueChars, TRUE);
    char trimmed[FieldValueChars + 1];
    CharStringTrimBoth(trimmed, sizeof trimmed, text, static_cast<long>(std::strlen(text)));
    char cut[FieldValueChars + 1];
    CopyBounded(cut, width + 1, trimmed);
    out = cut;
}

// Turns the controls into fixes. An empty string or Unrated stands for "leave this field alone",
// while the clear flags are kept apart from the values, since an empty field must not erase
// anything by itself.
void PlayerFixDialogClass::OnAcceptance() {
    ReadText(IDField, fixes.id, 8);
    ReadText(ExpiryField, fixes.expiry, 4);
    ReadText(StateField, fixes.state, 3);
    ReadText(TeamField, fixes.team, 6);
    ReadText(GroupField, fixes.group, 2);
    ReadText(ClubField, fixes.club, 5);
    // One character and its terminator fill the buffer. This field does not pass through ReadText,
    // so no trimming is done here.
    char code[2];
    GetText(SpecialField, code, 1, TRUE);
    fixes.special = code;
    ReadText(TitleField, fixes.title, 3);
    double value = 0;
    // The number is taken only on a result of 0. Any other result stores Unrated, which FixPlayer
    // skips. A fraction is dropped by the conversion to long.
    fixes.rating =
        FieldValue(RatingField, &value, LowestValue, HighestValue, FALSE) == 0 ? long(value) : Unrated;
    fixes.local =
        FieldValue(LocalField, &value, LowestValue, HighestValue, FALSE) == 0 ? long(value) : Unrated;
    fixes.deviation = FieldValue(DeviationField, &value, 0, HighestValue, FALSE) == 0 ? long(value) : Unrated;
    fixes.clearID = ButtonRead(ClearIDBox) ? TRUE : FALSE;
    fixes.clearTeam = ButtonRead(ClearTeamBox) ? TRUE : FALSE;
    fixes.clearState = ButtonRead(ClearStateBox) ? TRUE : FALSE;
    fixes.clearClub = ButtonRead(ClearClubBox) ? TRUE : FALSE;
    fixes.clearGroup = ButtonRead(ClearGroupBox) ? TRUE : FALSE;
    fixes.clearSpecial = ButtonRead(ClearSpecialBox) ? TRUE : FALSE;
    fixes.clearRating = ButtonRead(ClearRatingBox) ? TRUE : FALSE;
    fixes.clearLocal = ButtonRead(ClearLocalBox) ? TRUE : FALSE;
    fixes.clearDeviation = ButtonRead(ClearDeviationBox) ? TRUE : FALSE;
    fixes.clearTitle = ButtonRead(ClearTitleBox) ? TRUE : FALSE;
    fixes.setPaid = tournament && ButtonRead(PaidBox) ? TRUE : FALSE;
    fixes.setNotPaid = tournament && ButtonRead(NotPaidBox) ? TRUE : FALSE;
}

// Because the clears follow the values, a clear box wins over a value in the same row: rating 1500
// with its clear box checked is first written and then replaced by Unrated.
void PlayerFixDialogClass::FixPlayer(INDIVIDUAL* p) const {
    PLAYERBASEINFO& base = p->base;
    const FIXES& f = fixes;
    if (!f.id.empty()) base.SetID(f.id.c_str());
    if (!f.expiry.empty()) SetTextField(base.expiry, sizeof base.expiry, f.expiry.c_str());
    if (!f.team.empty()) base.SetTeam(f.team.c_str());
    if (!f.state.empty()) base.SetState(f.state.c_str());
    if (!f.club.empty()) base.SetClub(f.club.c_str());
    if (!f.group.empty()) SetPackedField(base.prizeGroup, sizeof base.prizeGroup, f.group.c_str());
    if (!f.special.empty()) base.userCode = f.special[0];
    if (!f.title.empty()) {
        // The flag and the title text go together. TitleAddField takes the whole INDIVIDUAL, which
        // is why the overload for a bare PLAYERBASEINFO has to build one.
        base.type |= PlayerHasTitle;
        TitleAddField(p, f.title.c_str());
    }
    // The casts rely on the limits in Verify. A caller that fills the dialog through SetFixes must
    // keep to the range of a short itself.
    if (f.rating != Unrated) RatingCodeIn(static_cast<short>(f.rating), base.mainRating);
    if (f.local != Unrated) RatingCodeIn(static_cast<short>(f.local), base.localRating);
    if (f.deviation != Unrated) RatingCodeIn(static_cast<short>(f.deviation), base.deviation);
    // One box serves the ID and the expiry, so it also removes an expiry written a few lines
    // above.
    if (f.clearID) {
        base.SetID("");
        SetTextField(base.expiry, sizeof base.expiry, "");
    }
    if (f.clearTeam) base.SetTeam("");
    if (f.clearState) base.SetState("");
    if (f.clearClub) base.SetClub("");
    if (f.clearGroup) SetPackedField(base.prizeGroup, sizeof base.prizeGroup, "");
    if (f.clearSpecial) base.userCode = 0;
    // Clearing drops the flag bit and leaves the title text alone.
    if (f.clearTitle) base.type &= static_cast<uint8_t>(~PlayerHasTitle);
    if (f.clearRating) RatingCodeIn(Unrated, base.mainRating);
    // Clearing the local rating takes its deviation along, even one entered in the same dialog.
    if (f.clearLocal) {
        RatingCodeIn(Unrated, base.localRating);
        RatingCodeIn(Unrated, base.deviation);
    }
    if (f.clearDeviation) RatingCodeIn(Unrated, base.deviation);
    if (!tournament) return;
    // Paid is applied last, so it prevails if SetFixes supplies both flags.
    if (f.setNotPaid) p->feeNotPaid = 1;
    if (f.setPaid) p->feeNotPaid = 0;
}

// Wraps the base in a zeroed INDIVIDUAL so that the other overload does the work. Just the base is
// copied back; whatever else changes in the temporary record is dropped.
void PlayerFixDialogClass::FixPlayer(PLAYERBASEINFO* base) const {
    INDIVIDUAL record{};
    record.base = *base;
    FixPlayer(&record);
    *base = record.base;
}

long PlayerFixDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1360;
    anchor = "dialogboxchangecommoninfoplayersmaster";
    return 1;
}

namespace {

// Each chosen record changed in turn; many rows show the "Updating" progress.
void ForEachWithProgress(const std::vector<long>& chosen, const std::function<void(long)>& change) {
    // 50 rows run without a progress display, 51 show one.
    LOGICAL progress = static_cast<long>(chosen.size()) >= ProgressFrom ? TRUE : FALSE;
    if (progress) {
        ProgressBeginWorking("Updating");
        ProgressBeginProgress(0, static_cast<double>(chosen.size()));
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        change(chosen[i]);
        // Counted after the change, so the bar reaches its end value with the last record.
        if (progress) ProgressAlterProgress(static_cast<double>(i + 1));
    }
    if (!progress) return;
    ProgressEndProgress();
    ProgressEndWorking();
}

} // namespace

void PlayerList::DoCommonEdit() {
    if (!tournament) return;
    PlayerFixDialogClass dialog(tournament);
    if (!dialog.Process()) return;
    std::vector<long> chosen = SelectedPlayers();
    {
        // The inner block ends the operation before the list is updated, and all the changed
        // players share this one undo entry.
        UndoOperation operation(*tournament, "Change Common Info");
        ForEachWithProgress(chosen, [&](long player) {
            INDIVIDUAL p;
            // Leaves the lambda, not the loop: a player that cannot be read is passed over and the
            // rest are still changed.
            if (!tournament->GetIndividual(player, &p)) return;
            dialog.FixPlayer(&p);
            tournament->PutIndividual(player, &p, PutsInformation);
        });
    }
    KeepView([this] { UpdateInfo(); });
}

void MasterPlayerList::DoCommonEdit() {
    PlayerFixDialogClass dialog(nullptr);
    if (!dialog.Process()) return;
    std::vector<long> chosen;
    // The master numbers are collected before any record is written, so the loop below works from
    // numbers and not from row positions.
    for (long row = 0; row < Count(); ++row)
        if (IsSelected(row)) chosen.push_back(GetItemInfo(row));
    {
        UndoOperation operation(*this, "Change Common Info");
        ForEachWithProgress(chosen, [&](long master) {
            PLAYERFILEINFO record;
            if (!MasterRecord(master, &record)) return;
            dialog.FixPlayer(&record.base);
            PutMasterRecord(master, &record);
        });
    }
    Rebuild();
}
