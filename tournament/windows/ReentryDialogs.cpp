// The re-entry, cross-section and choose-entry dialogs and the player list's three
// commands over them.
#include "windows/ReentryDialogs.h"

#include "windows/PlayerList.h"
#include "model/PlayerNames.h"
#include "base/Services.h"
#include "model/Tournament.h"

#include <map>
#include <set>

namespace {

// Runs the dialogs that give a player a second entry and that pick which linked entry stays
// active. A new entry points through its reentry field at the one it was made from, so a player's
// entries form a chain, which ChooseEntry relinks. The player list's commands create the pick list
// once, open one undo operation and run a dialog for the selected players in turn. Both dialogs
// work on record numbers and write to the tournament only on acceptance.
enum : long { CaptionText = 3, NameText = 4, SectionText = 6, SectionPicks = 8 };
enum : long { EntryName = 4, EntryPicks = 6 };

constexpr const char* SameSectionText = "Re-enter to same section?";
constexpr const char* SameEntryText = "That's the same entry you're killing";

// The name starts as an empty string, so a record that can't be read shows a blank item.
void ShowName(EDialog& dialog, long tag, Tournament* t, short player) {
    INDIVIDUAL p;
    char name[PlayerNameSize] = "";
    if (t->GetIndividual(player, &p)) FormatName(&p, name, 0, t);
    dialog.SetText(tag, name);
}

} // namespace

// ---------------------------------------------------------------- re-entry and cross-section

ReentryDialogClass::ReentryDialogClass(Tournament* t, SectionSelectList* list, short p, LOGICAL cross)
    : EDialog("ReenterPlayerDialog", 8), tournament(t), sections(list), player(p), crossSection(cross) {}

// The list rows carry section record numbers, while players refer to sections by id, so the record
// is read to translate one into the other. DeletedSection stands for no usable choice.
short ReentryDialogClass::ChosenSection() {
    SECTION s;
    EList* rows = sections->List();
    if (rows->Selected() == 0 || !tournament->GetSection(rows->ReadChoiceInfo(), &s)) return DeletedSection;
    return s.id;
}

void ReentryDialogClass::InitializeSectionList() {
    sections->ChooseSection(playerSection);
}

void ReentryDialogClass::Initialize() {
    INDIVIDUAL p;
    // Set before InitializeSectionList, which selects this section, and before Verify, which
    // compares the choice with it.
    playerSection = tournament->GetIndividual(player, &p) ? p.section : DeletedSection;
    if (crossSection) {
        SetText(CaptionText, "Cross Section Player");
        SetTitle("Cross Section Pairing");
    } else {
        SetText(CaptionText, "Re-enter Player");
    }
    ShowName(*this, NameText, tournament, player);
    SECTION s;
    char abbrev[sizeof s.abbrev];
    SetText(SectionText, tournament->GetSectionByID(playerSection, &s) ? s.GetAbbrev(abbrev) : "");
    ListBoxSetup(SectionPicks, sections);
    ListBoxInit(SectionPicks);
    InitializeSectionList();
    SetFocus(SectionPicks);
}

LOGICAL ReentryDialogClass::Verify() {
    if (ChosenSection() != playerSection) return TRUE;
    // Entering the same section again is allowed, but only after the question is answered.
    return YesNoBox(SameSectionText, TRUE);
}

void ReentryDialogClass::OnAcceptance() {
    INDIVIDUAL old;
    if (!tournament->GetIndividual(player, &old)) return;
    if (!crossSection) {
        // A re-entry retires the old entry, while a cross-section player goes on playing in the
        // old section, so that record is left alone.
        old.status = 1;
        tournament->PutIndividual(player, &old, PutsStatus);
    }
    // Remembered from the old entry before the copy's fields are reset, since the roster copy
    // below needs it.
    short roster = old.teamLink;
    INDIVIDUAL entry = old;
    InitializeExtraFields(&entry);
    // Links the new entry to the old one; ChooseEntry follows these links.
    entry.reentry = player;
    entry.section = ChosenSection();
    entry.feeNotPaid = 0;
    if (crossSection) entry.status = 1;
    // The entry is added first because the later store needs its record number. Only a team with a
    // roster goes on to the roster copy and that second store.
    long n = tournament->AddAPlayer(&entry, FALSE);
    if (!entry.IsTeam() || roster == NoRecord) return;
    tournament->RosterCopy(&entry, roster);
    tournament->PutIndividual(n, &entry, PutsInformation);
}

long ReentryDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2420;
    anchor = "dialogboxreenterplayer";
    return 1;
}

// ---------------------------------------------------------------- choosing the entry

ChooseEntryDialogClass::ChooseEntryDialogClass(Tournament* t, PlayerSelectList* list, short e)
    : EDialog("ChooseEntryDialog", 6), tournament(t), players(list), entry(e) {}

short ChooseEntryDialogClass::Chosen() {
    EList* rows = players->List();
    return rows->Selected() > 0 ? static_cast<short>(rows->ReadChoiceInfo()) : NoRecord;
}

void ChooseEntryDialogClass::Initialize() {
    ShowName(*this, EntryName, tournament, entry);
    ListBoxSetup(EntryPicks, players);
    ListBoxInit(EntryPicks);
    // The entry itself starts out selected, so accepting without picking another row ends in
    // Verify's alert.
    players->SelectPlayer(entry);
    SetFocus(EntryPicks);
}

LOGICAL ChooseEntryDialogClass::Verify() {
    if (Chosen() != entry) return TRUE;
    ShowAlert(SameEntryText);
    return FALSE;
}

void ChooseEntryDialogClass::OnAcceptance() {
    short kept = Chosen();
    // With no row selected Verify lets the dialog close, and nothing is changed here.
    if (kept != NoRecord) ChooseEntry(*tournament, entry, kept);
}

long ChooseEntryDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 9999;
    anchor = nullptr;
    return 0;
}

// Moves kept in front of givenUp and closes the gap it leaves. Take the chain 9, 5, 2 with 9 given
// up and 5 kept: 5 now points to 9, the walk finds 9 pointing to 5 and redirects it to 2, and the
// chain becomes 5, 9, 2 with only 5 active. The two must differ, which Verify ensures, or the
// record would link to itself.
void ChooseEntry(Tournament& t, short givenUp, short kept) {
    // The new records are worked out on copies first: each is then stored once, with
    // its undo record holding the record as it was.
    std::map<short, INDIVIDUAL> changed;
    INDIVIDUAL c;
    if (!t.GetIndividual(kept, &c)) return;
    short earlier = c.reentry;
    c.reentry = givenUp;
    c.status = 0;
    changed[kept] = c;
    std::set<short> walked;
    // Ends at the end of the chain, at kept, or at a record already visited, so a loop in the
    // links can't hold it.
    for (short at = givenUp; at != NoRecord && at != kept && walked.insert(at).second;) {
        INDIVIDUAL p;
        if (!t.GetIndividual(at, &p)) break;
        p.status = 1;
        // Redirected before the walk moves on, so it steps over kept and doesn't set it inactive.
        if (p.reentry == kept) p.reentry = earlier;
        changed[at] = p;
        at = p.reentry;
    }
    for (auto& [n, p] : changed)
        t.PutIndividual(n, &p, PutsStatus | PutsInformation);
}

// ---------------------------------------------------------------- the commands

LOGICAL ProcessReentry(Tournament& t, short player, SectionSelectList& sections) {
    ReentryDialogClass dialog(&t, &sections, player, FALSE);
    return dialog.Process() ? TRUE : FALSE;
}

LOGICAL ProcessHousePlayer(Tournament& t, short player, SectionSelectList& sections) {
    ReentryDialogClass dialog(&t, &sections, player, TRUE);
    return dialog.Process() ? TRUE : FALSE;
}

LOGICAL ProcessChooseEntry(Tournament& t, short player, PlayerSelectList& players) {
    ChooseEntryDialogClass dialog(&t, &players, player);
    return dialog.Process() ? TRUE : FALSE;
}

void PlayerList::ProcessReentries() {
    if (!tournament) return;
    SectionSelectList sections(tournament, FALSE);
    // Spans the whole selection. A cancel ends the loop, but the players already accepted keep
    // their new entries.
    UndoOperation operation(*tournament, "Player Reenter");
    for (long n : SelectedPlayers())
        if (!ProcessReentry(*tournament, static_cast<short>(n), sections)) break;
}

void PlayerList::ProcessHousePlayers() {
    if (!tournament) return;
    SectionSelectList sections(tournament, FALSE);
    UndoOperation operation(*tournament, "Player Cross Section");
    for (long n : SelectedPlayers())
        if (!ProcessHousePlayer(*tournament, static_cast<short>(n), sections)) break;
}

void PlayerList::ChooseReentry() {
    if (!tournament) return;
    PlayerSelectList players(tournament, DeletedSection);
    short section = DeletedSection;
    UndoOperation operation(*tournament, "Player Choose Entry");
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p)) continue;
        // The pick list is refilled only when the section changes: players from sections 3, 3 and
        // 5 cause two refills.
        if (p.section != section) {
            section = p.section;
            players.ResetSection(section);
        }
        if (ProcessChooseEntry(*tournament, static_cast<short>(n), players)) break;
    }
}
