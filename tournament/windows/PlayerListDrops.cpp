// A player list as a drop target and a drag source, and its clipboard commands: players
// and teams move between sections, tournaments and windows by dragging, cutting and
// pasting; teams travel with their members; a pairs section takes individuals two by
// two; and a table of players pasted from a spreadsheet adds them.
#include "windows/PlayerList.h"

#include "windows/LastAnswers.h"
#include "shell/EApplication.h"
#include "base/EMemoryHandle.h"
#include "model/ImportTable.h"
#include "model/PlayerCutList.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerImport.h"
#include "windows/ZelvoReport.h"
#include "model/PlayerFields.h"
#include "model/PlayerNames.h"
#include "model/SectionOperations.h"
#include "base/Services.h"
#include "tables/SpreadReport.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr long DropPair = 520;
constexpr long HandshakeSameTournament = 517;
constexpr const char* CrossDragText = "You're dragging between tournaments. Is that correct?";
constexpr const char* IndividualOnTeamText = "Can't drop individuals onto team section";

// The text the last copy from a player list put on the clipboard: a paste of it is a
// paste of the cut list, any other text a table of new players.
std::string& OwnCopyText() {
    static std::string text;
    return text;
}

std::string ClipboardText() {
    std::string text;
    if (!theAppl || !theAppl->ClipboardCheckTypes(ClipText)) return text;
    ETempHandle data(1);
    if (theAppl->ClipboardOpen(0)) {
        if (theAppl->ClipboardGetText(&data) && data.Data())
            text.assign(static_cast<const char*>(data.Data()), static_cast<size_t>(data.Count()));
        theAppl->ClipboardClose();
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------- as a drop target

LOGICAL PlayerList::CanAcceptDropFrom(long kind, void* sourceView) {
    if (!tournament || ItsOnlySection() < 0) return FALSE;
    if (sourceView == ScrollView() || teamMembersMode) return FALSE;
    if (kind == DropMasterRecord) return TRUE;
    if (kind != DropPlayer) return FALSE;
    EDocument* source = DocumentOfView(sourceView);
    if (!source) return FALSE;
    dropSameTournament = source->DragDropHandshake(HandshakeSameTournament, this);
    return !dropSameTournament || source->DragDropHandshake(HandshakeSameTournament, nullptr) ? TRUE : FALSE;
}

LOGICAL PlayerList::IsValidDrop(long, void*, EPOINT) {
    return TRUE;
}

long PlayerList::RowAt(EPOINT windowPoint) {
    if (!ScrollView()) return -1;
    CGPoint inView = ScrollView()->FromContainer(CGPoint{windowPoint.h, windowPoint.v});
    long row = 0, col = 0;
    if (!PtToCell(UnmapPoint(inView), row, col, FALSE)) return -1;
    return row >= 0 && row < Count() ? row : -1;
}

void PlayerList::ShowDragTarget(EPOINT* point, EPOINT* oldPoint) {
    long now = point ? RowAt(*point) : -1;
    long before = oldPoint ? RowAt(*oldPoint) : -1;
    if (point && oldPoint && now == before) return;
    auto box = [this](EPOINT p, LOGICAL show) {
        if (!ScrollView()) return;
        CGPoint inView = ScrollView()->FromContainer(CGPoint{p.h, p.v});
        ShowDragBox(UnmapPoint(inView), show, TRUE);
    };
    if (oldPoint && before >= 0) box(*oldPoint, FALSE);
    if (point && now >= 0) box(*point, TRUE);
}

LOGICAL PlayerList::TakeDropMessageInit(long kind) {
    LOGICAL within = kind == DropPlayer && dropSameTournament;
    if (kind == DropPlayer && !within && !LastAnswers().warnedOnCross) {
        if (!OKCancelBox(CrossDragText)) return FALSE;
        LastAnswers().warnedOnCross = TRUE;
    }
    if (kind == DropMasterRecord && !LastAnswers().dragDontAsk) DragShowNotPaid();
    warnedOnSwitch = FALSE;
    dropOperation.emplace(*tournament, within ? "Player shift" : "Player add");
    dropRoster.clear();
    collectingRoster = FALSE;
    dropTeam = -1;
    SECTION s;
    dropPairs = tournament->GetSectionByID(ItsOnlySection(), &s) && s.IsPairsSection() ? TRUE : FALSE;
    dropWithinTournament = within;
    return TRUE;
}

LOGICAL PlayerList::TakeDropMessage(long kind, EPOINT point, void* payload) {
    short section = ItsOnlySection();
    if (!tournament || section < 0) return TRUE;
    if (kind == DropPlayer && dropSameTournament) {
        // One of ours: only its section changes. The store has the record.
        INDIVIDUAL sent, player;
        std::memcpy(&sent, payload, sizeof sent);
        if (!tournament->GetIndividual(sent.recordNumber, &player) || player.section == section) return TRUE;
        if (!PlayerCanReassign(*tournament, &player, section, warnedOnSwitch)) return TRUE;
        player.section = section;
        player.pairingNumber = 0;
        tournament->PutIndividual(sent.recordNumber, &player, PutsSection);
        return TRUE;
    }
    LOGICAL fresh = kind == DropMasterRecord || kind == DropPair || kind == DropPlayer ||
                    (kind == DropTeamMember && !dropSameTournament);
    if (fresh) TakeNewPlayer(kind, payload, point, section);
    return TRUE;
}

void PlayerList::TakeNewPlayer(long kind, const void* payload, EPOINT point, short section) {
    PLAYERBASEINFO base;
    if (!ReadDroppedBase(payload, &base)) return;
    INDIVIDUAL record{};
    InitializeExtraFields(&record);
    record.base = base;
    record.feeNotPaid = kind == DropMasterRecord && LastAnswers().dragPaid == 0 ? 1 : 0;
    SECTION s;
    LOGICAL teamSection = tournament->GetSectionByID(section, &s) && s.IsTeamSection();
    if (!record.IsTeam() && teamSection) {
        if (kind != DropTeamMember) {
            long row = RowAt(point);
            if (row < 0) {
                ShowAlert(IndividualOnTeamText);
                return;
            }
            if (!collectingRoster) {
                INDIVIDUAL team;
                dropTeam = RowPlayer(row);
                if (!tournament->GetIndividual(dropTeam, &team)) return;
                dropRoster.assign(static_cast<size_t>(tournament->RosterCount(&team)), BOARDORDER{});
                dropRoster.resize(static_cast<size_t>(tournament->RosterPull(&team, dropRoster.data())));
                collectingRoster = TRUE;
            }
        } else {
            collectingRoster = TRUE;
        }
        record.section = RosterOnlyMember;
        long n = tournament->AddAPlayer(&record, FALSE);
        dropRoster.push_back(BOARDORDER{static_cast<short>(n), static_cast<long>(dropRoster.size())});
        return;
    }
    record.section = section;
    if (!PlayerCanReassign(*tournament, &record, section, warnedOnSwitch)) return;
    // The members of a dragged team arrived first: they become its roster. Members
    // dropped onto a team row belong to that team instead.
    if (collectingRoster && dropTeam < 0) {
        if (tournament->RosterNeedsSort(&record))
            tournament->RosterSort(dropRoster.data(), static_cast<long>(dropRoster.size()),
                                   tournament->SectionRatingRules(record.section));
        tournament->RosterPut(&record, dropRoster.data(), static_cast<long>(dropRoster.size()));
        dropRoster.clear();
        collectingRoster = FALSE;
    }
    tournament->AddAPlayer(&record, FALSE);
}

LOGICAL PlayerList::TakeDropMessageDone(long, void*) {
    if (!tournament) return TRUE;
    INDIVIDUAL team;
    if (collectingRoster && dropTeam >= 0 && tournament->GetIndividual(dropTeam, &team)) {
        if (tournament->RosterNeedsSort(&team))
            tournament->RosterSort(dropRoster.data(), static_cast<long>(dropRoster.size()),
                                   tournament->SectionRatingRules(team.section));
        tournament->RosterPut(&team, dropRoster.data(), static_cast<long>(dropRoster.size()));
        tournament->PutIndividual(dropTeam, &team, PutsInformation);
    }
    dropRoster.clear();
    collectingRoster = FALSE;
    dropTeam = -1;
    dropOperation.reset();
    return TRUE;
}

// ---------------------------------------------------------------- as a drag source

LOGICAL PlayerList::GetDropMessageInit(long& kind, void*& data) {
    dragCursor = DRAGCURSOR{};
    kind = DropPlayer;
    data = &dragCursor;
    return tournament ? TRUE : FALSE;
}

LOGICAL PlayerList::GetDropMessage(long& kind, void*& data, void*& item) {
    data = &dragCursor;
    item = &dropBuffer;
    if (!tournament) return FALSE;
    for (;;) {
        if (dragCursor.member >= 0) {
            INDIVIDUAL team;
            if (!tournament->GetIndividual(RowPlayer(dragCursor.row), &team)) return FALSE;
            short next = tournament->TeamMemberRecord(&team, dragCursor.member);
            if (next < 0 || !tournament->GetIndividual(next, &dropBuffer)) {
                // The members have gone; the team itself comes last.
                dropBuffer = team;
                dragCursor = DRAGCURSOR{dragCursor.row + 1, -1};
                kind = DropPlayer;
                return TRUE;
            }
            ++dragCursor.member;
            char code[sizeof team.base.team];
            if (!dropBuffer.base.GetTeam(code)) {
                team.base.GetTeam(code);
                dropBuffer.base.SetTeam(code);
            }
            kind = DropTeamMember;
            return TRUE;
        }
        long row = dragCursor.row;
        while (row < Count() && !IsSelected(row))
            ++row;
        INDIVIDUAL first;
        if (row >= Count() || !tournament->GetIndividual(RowPlayer(row), &first)) return FALSE;
        if (first.IsTeam()) {
            dragCursor = DRAGCURSOR{row, 0};
            continue;
        }
        if (!dropPairs || (first.base.type & PlayerKindMask) == PairKind) {
            dropBuffer = first;
            dragCursor.row = row + 1;
            kind = DropPlayer;
            return TRUE;
        }
        // Individuals go two by two into a pairs section; one left over is not sent.
        long next = row + 1;
        while (next < Count() && !IsSelected(next))
            ++next;
        INDIVIDUAL second;
        if (next >= Count() || !tournament->GetIndividual(RowPlayer(next), &second)) return FALSE;
        if (second.IsTeam() || (second.base.type & PlayerKindMask) == PairKind) {
            dragCursor.row = next;
            continue;
        }
        dropBuffer = first;
        IndivsCombine(&dropBuffer, &second);
        dropBuffer.base.type = static_cast<uint8_t>((dropBuffer.base.type & ~PlayerKindMask) | PairKind);
        if (dropWithinTournament) {
            // Within one tournament the two play as the pair from now on.
            for (const INDIVIDUAL* one : {&first, &second}) {
                INDIVIDUAL p = *one;
                p.status = 1;
                tournament->PutIndividual(p.recordNumber, &p, PutsStatus);
            }
        }
        dragCursor.row = next + 1;
        kind = DropPair;
        return TRUE;
    }
}

LOGICAL PlayerList::DragDropHandshake(long code, void* argument) {
    switch (code) {
    case HandshakeTournament:
        if (argument) return argument == static_cast<void*>(tournament) ? TRUE : FALSE;
        return teamMembersMode ? FALSE : TRUE;
    case HandshakeSameTournament:
        if (argument) return static_cast<PlayerList*>(argument)->tournament == tournament ? TRUE : FALSE;
        return teamMembersMode ? FALSE : TRUE;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------- the clipboard

void PlayerList::MakeEditList() {
    if (!tournament) return;
    tournament->PlayersCutInitialize();
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        if (tournament->GetIndividual(n, &p)) tournament->PlayersCutAdd(static_cast<short>(n), p.section);
    }
}

void PlayerList::DoCopy() {
    MakeEditList();
    DoCopyToClip();
    OwnCopyText() = ClipboardText();
}

void PlayerList::DoCut() {
    if (!tournament) return;
    DoCopy();
    UndoOperation operation(*tournament, "Cut");
    PlayersCutReassign(*tournament, DeletedSection, FALSE);
}

void PlayerList::DoClear() {
    if (!tournament) return;
    MakeEditList();
    UndoOperation operation(*tournament, "Clear");
    PlayersCutReassign(*tournament, DeletedSection, FALSE);
}

void PlayerList::DoPaste() {
    short section = ItsOnlySection();
    if (!tournament || section < 0) return;
    std::string text = ClipboardText();
    if (!text.empty() && text != OwnCopyText() && PastePlayerTable(section)) return;
    UndoOperation operation(*tournament, "Paste");
    PlayersCutReassign(*tournament, section, FALSE);
}

LOGICAL PlayerList::CanPaste() {
    if (!tournament || ItsOnlySection() < 0) return FALSE;
    if (tournament->HavePlayersToPaste()) return TRUE;
    return theAppl && theAppl->ClipboardCheckTypes(ClipText) ? TRUE : FALSE;
}

// A table of players: its first row names the columns as the player import does; each
// further row with a name is a player of the window's section. Its rows are read as the
// import reads a file's, so that a number in a text field (an ID "01234567") comes as
// written while a number field (the rating) reads its number, and what the import would
// tell of them (a name or a club cut to fit, a rating read as unrated, a row without a
// name, a column no field has) is told in the import's report after the paste.
LOGICAL PlayerList::PastePlayerTable(short section) {
    TABLEFILE table;
    if (!theAppl || !table.OpenClipboard(*theAppl)) return FALSE;
    if (table.rows < 1 || table.columns < 1) return FALSE;
    std::vector<long> fields;
    std::vector<std::string> headings;
    if (!ReadHeadings(table, PlayerFieldLookup, fields, &headings)) return TRUE;
    IMPORTREPORT report = PlayerTableReport(fields, headings);
    PlayersAdded added;
    {
        UndoOperation operation(*tournament, "Paste");
        LOGICAL warned = FALSE;
        for (long r = 1; r < table.rows; ++r) {
            PLAYERROW read = ReadPlayerRow(*tournament, table, r, fields, headings);
            if (!TellPlayerRow(report, r + 1, read)) continue;
            read.player.section = section;
            if (!PlayerCanReassign(*tournament, &read.player, section, warned)) continue;
            tournament->AddAPlayer(&read.player, TRUE);
            added.Count(section);
        }
    }
    // A paste that kept every value as it was says nothing.
    if (report.cleaned == 0 && report.unusedColumns.empty() && report.skipped.empty() &&
        report.changed.empty())
        return TRUE;
    report.added = added.Text(*tournament);
    WindowReportMaker windows;
    ShowImportReport(windows, PasteReportTitle, report);
    return TRUE;
}
