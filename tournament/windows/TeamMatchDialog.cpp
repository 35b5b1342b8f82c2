// The team match dialog, its board games list with quick entry, and the board order
// dialog.
#include "windows/TeamMatchDialog.h"

#include "shell/InputKeys.h"
#include "windows/ResultEntry.h"
#include "base/Services.h"
#include "model/Settings.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum : long {
    LeftMembersItem = 3,
    EditLeftItem = 4,
    RightMembersItem = 5,
    EditRightItem = 6,
    RebuildItem = 7,
    LeftNameItem = 8,
    LeftPointsItem = 9,
    RightNameItem = 10,
    RightPointsItem = 11,
    GamesItem = 12,
    BoardOrderItem = 13,
};

enum : long {
    OrderLeftItem = 6,
    OrderRightItem = 8,
    LeftUpItem = 9,
    LeftDownItem = 10,
    RightUpItem = 11,
    RightDownItem = 12,
};

constexpr long BoardNameWidth = 23;
constexpr long OrderNameWidth = 30;

// A seat with no player gives an empty score and a game without a result gives "xxx". Otherwise
// GameResult counts in half points, so 1 is shown as "0.5" and whatever is neither 0 nor 1 as
// "1.0".
std::string ScoreOf(const GAME& g, LOGICAL side1) {
    if ((side1 ? g.player1 : g.player2) < 0) return "";
    if (g.result == ResultNone) return "xxx";
    LOGICAL played = FALSE;
    long half = GameResult(&g, side1, played);
    return half == 0 ? "0.0" : half == 1 ? "0.5" : "1.0";
}

// The text starts empty and is filled only when the record is found, so a vacant seat or a failed
// lookup yields an empty name and callers need no check of their own.
std::string NameOf(Tournament& t, short record, NAMEMODIFIERS modifiers, long width) {
    INDIVIDUAL p;
    char text[FormattedIndividualSize] = "";
    if (record >= 0 && t.GetIndividual(record, &p)) t.FormatIndividual(&p, text, modifiers, width);
    return text;
}

// The members that play each board, from the rows selected in a members list.
std::vector<short> MembersByBoard(TeamMembersSelectList& list, long boards) {
    EList& m = list.Members();
    std::vector<short> out(static_cast<size_t>(boards), NoRecord);
    // Example with four boards and rows 0, 1, 3 and 5 selected: boards 0, 1 and 3 keep their own
    // rows, and board 2 takes row 5, the first selected row at or after row 4. Without this
    // setting the same rows would simply fill boards 0 to 3 in list order.
    if (settings[SettingBoardsBySelection]) {
        // A board keeps the member of its own row; a row not chosen is filled from the
        // chosen rows below the boards, each once.
        long next = boards;
        for (long k = 0; k < boards; ++k) {
            if (k < m.Count() && m.IsSelected(k)) {
                out[static_cast<size_t>(k)] = static_cast<short>(m.GetItemInfo(k));
                continue;
            }
            while (next < m.Count() && !m.IsSelected(next))
                ++next;
            // Stepping past the row just used keeps one reserve from sitting on two boards. When
            // the reserves run out, the board stays at NoRecord.
            if (next < m.Count()) out[static_cast<size_t>(k)] = static_cast<short>(m.GetItemInfo(next++));
        }
        return out;
    }
    long k = 0;
    // Selected rows beyond the number of boards are ignored; with too few, the last boards stay at
    // NoRecord.
    for (long row = 0; row < m.Count() && k < boards; ++row)
        if (m.IsSelected(row)) out[static_cast<size_t>(k++)] = static_cast<short>(m.GetItemInfo(row));
    return out;
}

} // namespace

// ---------------------------------------------------------------- the board games list

TeamGamesSelectList::TeamGamesSelectList(TeamScoreDialogClass* owner, Tournament& t, long count)
    : DialogSelectList(DragSelects | DragReportsDoubleClick, &boards), dialog(owner), tournament(t) {
    // The four stops match the four tab-separated fields that GetText writes: board with mark and
    // score, name, mark with score, name. Change both together.
    AddStop('0', 6, JustifyLeft);
    AddStop('n', 24, JustifyLeft);
    AddStop('0', 4, JustifyLeft);
    AddStop('n', 24, JustifyLeft);
    // One row per board exists from the start, because the dialog later overwrites rows by index
    // and takes row k as board k + 1.
    for (long k = 0; k < count; ++k)
        boards.Push(NoRecord);
}

TeamGamesSelectList::~TeamGamesSelectList() {
    // The base class was given the address of boards, which is destroyed before the base
    // destructor runs, so the view is detached here while the list still exists.
    DetachView();
}

LOGICAL TeamGamesSelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (row < 0 || row >= boards.Count()) return FALSE;
    // Set before the lookup, so that a board without a game reports its selection as well.
    selected = boards.IsSelected(row);
    GAME g;
    if (!tournament.GetGame(static_cast<short>(boards.GetItemInfo(row)), &g)) {
        std::snprintf(text, ListLineSize, "%02ld Unplayed", row + 1);
        return TRUE;
    }
    char mark = g.IsForfeit() ? 'F' : g.IsBye() ? 'B' : ' ';
    // Games are stored by side 1 and side 2, while the columns are left and right. Names and
    // scores must both turn on this flag, or a score would stand beside the wrong player.
    LOGICAL leftSide1 = dialog->LeftIsTeam2() ? FALSE : TRUE;
    std::string leftName = NameOf(tournament, leftSide1 ? g.player1 : g.player2, 0, BoardNameWidth);
    std::string rightName = NameOf(tournament, leftSide1 ? g.player2 : g.player1, 0, BoardNameWidth);
    std::snprintf(text, ListLineSize, "%02ld %c%s\t%s\t%c%s\t%s", row + 1, mark,
                  ScoreOf(g, leftSide1).c_str(), leftName.c_str(), mark, ScoreOf(g, !leftSide1).c_str(),
                  rightName.c_str());
    return TRUE;
}

long TeamGamesSelectList::NavigatorKeystroke(long key, unsigned long modifiers) {
    return dialog->QuickEntry(key, modifiers);
}

// ---------------------------------------------------------------- the board order list

TeamOrderSelectList::TeamOrderSelectList(Tournament& t) : DialogSelectList(0, &members), tournament(t) {
    AddStop('0', 2, JustifyLeft);
    AddStop('n', OrderNameWidth, JustifyLeft);
}

TeamOrderSelectList::~TeamOrderSelectList() {
    DetachView();
}

// The number comes from the row and not from the member, so after a shift the players change
// places while the board numbers stay in sequence.
LOGICAL TeamOrderSelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (row < 0 || row >= members.Count()) return FALSE;
    selected = members.IsSelected(row);
    std::string name =
        NameOf(tournament, static_cast<short>(members.GetItemInfo(row)), NameRating, OrderNameWidth);
    std::snprintf(text, ListLineSize, "%02ld\t%s", row + 1, name.c_str());
    return TRUE;
}

// ---------------------------------------------------------------- the match dialog

TeamScoreDialogClass::TeamScoreDialogClass(Tournament& t, short number)
    : EDialog("TeamScoreDialog", 13), tournament(t), matchGame(number) {
    // The match is itself a game record whose two players are the team records, hence the
    // GetIndividual calls that fetch the teams.
    t.GetGame(number, &match);
    have1 = t.GetIndividual(match.player1, &team1) ? TRUE : FALSE;
    have2 = t.GetIndividual(match.player2, &team2) ? TRUE : FALSE;
    leftIsTeam2 = match.white ? FALSE : TRUE;
    if (have1) t.SetWeightTag(team1.section);
    WMATCH walker;
    walker.Setup(&t, number);
    boards = walker.MaxGames();
    games = std::make_unique<TeamGamesSelectList>(this, t, boards);
    // The list now holds its own copy of the board game numbers. Changes to these numbers stay in
    // the list until OnAcceptance writes them to the match records, whereas the game records
    // themselves are stored as soon as they are edited.
    for (long k = 0; k < boards; ++k)
        games->Boards().ResetItem(k, walker.Game(k));
    // A team that was not found is passed as null, which gives an empty members list. The lists
    // keep pointers to team1 and team2, so these members must stay in place as long as the lists
    // are used.
    left = std::make_unique<TeamMembersSelectList>(&t, leftIsTeam2 ? (have2 ? &team2 : nullptr)
                                                                   : (have1 ? &team1 : nullptr));
    right = std::make_unique<TeamMembersSelectList>(&t, leftIsTeam2 ? (have1 ? &team1 : nullptr)
                                                                    : (have2 ? &team2 : nullptr));
}

TeamScoreDialogClass::~TeamScoreDialogClass() = default;

// The lists are attached first, then filled and redrawn. The scores come after SetListsFromRosters
// because that call may create the board games which UpdateScores adds up.
void TeamScoreDialogClass::Initialize() {
    ListBoxSetup(GamesItem, games.get());
    ListBoxSetup(LeftMembersItem, left.get());
    ListBoxSetup(RightMembersItem, right.get());
    ListBoxInit(GamesItem);
    ListBoxInit(LeftMembersItem);
    ListBoxInit(RightMembersItem);
    SetListsFromRosters();
    const INDIVIDUAL* leftTeam = leftIsTeam2 ? (have2 ? &team2 : nullptr) : (have1 ? &team1 : nullptr);
    const INDIVIDUAL* rightTeam = leftIsTeam2 ? (have1 ? &team1 : nullptr) : (have2 ? &team2 : nullptr);
    SetText(LeftNameItem, leftTeam ? leftTeam->Name() : "");
    SetText(RightNameItem, rightTeam ? rightTeam->Name() : "");
    UpdateScores();
    SetFocus(GamesItem);
}

void TeamScoreDialogClass::SetListsFromRosters() {
    EList& b = games->Boards();
    GAME first;
    // The first board decides for the whole match. If it has no game, the top active members of
    // both teams are selected and games are built from them at once; otherwise the existing games
    // are kept and only the selections are derived from them.
    if (b.Count() == 0 || !tournament.GetGame(static_cast<short>(b.GetItemInfo(0)), &first)) {
        left->SelectTopBoards(boards);
        right->SelectTopBoards(boards);
        SetRostersFromLists();
    } else {
        for (LOGICAL team1Side : {TRUE, FALSE}) {
            EList& m = MembersOf(team1Side).Members();
            m.SelectAll(FALSE);
            for (long k = 0; k < b.Count(); ++k) {
                GAME g;
                if (!tournament.GetGame(static_cast<short>(b.GetItemInfo(k)), &g)) continue;
                long row = m.FindOne(team1Side ? g.player1 : g.player2);
                // A player who is not in the team's list has no row and is passed over, so the
                // selection may hold fewer members than there are boards.
                if (row >= 0) m.SelectItem(row, TRUE);
            }
        }
    }
    left->Reinitialize();
    right->Reinitialize();
    games->Reinitialize();
}

// Turns the two selections into board games. A board that already has a game keeps its record and
// gets new players; a board without one gets a new record as soon as either team supplies a
// member.
void TeamScoreDialogClass::SetRostersFromLists() {
    std::vector<short> members1 = MembersByBoard(MembersOf(TRUE), boards);
    std::vector<short> members2 = MembersByBoard(MembersOf(FALSE), boards);
    // Each board keeps its row and the row its choice: the selection and its count stay
    // as the list shows them, for quick entry and the result dialog.
    EList& b = games->Boards();
    LOGICAL playedMatch = match.IsPlayed();
    for (long k = 0; k < boards; ++k) {
        short m1 = members1[static_cast<size_t>(k)], m2 = members2[static_cast<size_t>(k)];
        // With nobody on either side the board loses its link to a game, and no record is created
        // for it.
        if (m1 < 0 && m2 < 0) {
            b.SetItemInfo(k, NoRecord);
            continue;
        }
        short number = static_cast<short>(b.GetItemInfo(k));
        GAME g{};
        LOGICAL exists = tournament.GetGame(number, &g) ? TRUE : FALSE;
        // This must be read before the players are overwritten below: it tells whether the old
        // game had a vacant seat, in which case its old result is not kept.
        LOGICAL sideMissing = exists && (g.player1 < 0 || g.player2 < 0);
        if (!exists) InitializeGameFields(&g, nullptr, FALSE);
        g.player1 = m1;
        g.player2 = m2;
        g.round1 = match.round1;
        g.round2 = match.round2;
        g.board = static_cast<int16_t>(k + 1);
        g.white = match.white;
        g.style = 0;
        // Results are seen from player 1. Boards of an unplayed match take over the match's own
        // result. In a played match, a new game or one with a seat vacant before or now is set
        // afresh: both seats filled gives ResultNone, a missing player 1 a loss, a missing player
        // 2 a win. So member 57 alone on side 2 gives ResultLoss. A game with both seats filled
        // before and after keeps its result, even if the players differ.
        if (!playedMatch)
            g.result = match.result;
        else if (!exists || sideMissing || m1 < 0 || m2 < 0)
            g.result = m1 >= 0 && m2 >= 0 ? ResultNone : m1 < 0 ? ResultLoss : ResultWin;
        // A record number is allocated only for a board that had no game, and the put mode has to
        // agree with that choice.
        if (!exists) number = static_cast<short>(tournament.NewGameRecord());
        tournament.PutGame(number, &g, exists ? GamePutGeneral : GamePutNew);
        b.SetItemInfo(k, number);
    }
    games->Reinitialize();
}

// Totals are kept in half points times the board weight and halved only for display. Totals of 5
// and 3 show as 2.5 and 1.5, and the answer is ResultWin, since results are seen from team 1 even
// when it stands on the right.
short TeamScoreDialogClass::UpdateScores() {
    EList& b = games->Boards();
    long total1 = 0, total2 = 0;
    LOGICAL anyResult = FALSE, unfinished = FALSE;
    for (long k = 0; k < b.Count(); ++k) {
        GAME g;
        if (!tournament.GetGame(static_cast<short>(b.GetItemInfo(k)), &g)) continue;
        LOGICAL played = FALSE;
        total1 += tournament.BoardWeight(k) * GameResult(&g, TRUE, played);
        total2 += tournament.BoardWeight(k) * GameResult(&g, FALSE, played);
        if (g.result == ResultNone)
            unfinished = TRUE;
        else
            anyResult = TRUE;
    }
    // As long as no board has a result the fields stay blank instead of showing 0.0, and the
    // points are cleared so that OnAcceptance does not store old ones.
    if (!anyResult) {
        SetText(LeftPointsItem, "");
        SetText(RightPointsItem, "");
        points1 = points2 = 0;
        return ResultNone;
    }
    points1 = static_cast<int16_t>(total1);
    points2 = static_cast<int16_t>(total2);
    SetTextFormatted(LeftPointsItem, "%4.1lf", (leftIsTeam2 ? total2 : total1) * 0.5);
    SetTextFormatted(RightPointsItem, "%4.1lf", (leftIsTeam2 ? total1 : total2) * 0.5);
    // The points of the finished boards are already shown and kept, but the match has no result
    // until every board game has one.
    if (unfinished) return ResultNone;
    return total1 > total2 ? ResultWin : total1 == total2 ? ResultDraw : ResultLoss;
}

void TeamScoreDialogClass::RefreshMembers(LOGICAL leftSide) {
    TeamMembersSelectList& list = leftSide ? *left : *right;
    // The left side is team 1 unless the teams are swapped. The comparison needs leftSide to be
    // exactly TRUE or FALSE, because the negation yields only these values.
    INDIVIDUAL* team = leftSide == !leftIsTeam2 ? (have1 ? &team1 : nullptr) : (have2 ? &team2 : nullptr);
    if (!team) return;
    // Remembered before the dialog runs, since the team's link can come back changed; only then
    // does the team record itself need storing.
    short link = team->teamLink;
    if (!EditTeamMembers(tournament, team)) return;
    if (team->teamLink != link) tournament.PutIndividual(team->recordNumber, team, PutsInformation);
    list.Refresh();
    // Refresh rebuilds the rows, so the selection is made anew from the top active members. The
    // board games are left as they are until the rebuild command is given.
    list.SelectTopBoards(boards);
    list.Reinitialize();
}

long TeamScoreDialogClass::Command(long tag, long, long) {
    switch (tag) {
    case EditLeftItem:
    case EditRightItem:
        RefreshMembers(tag == EditLeftItem);
        break;
    case RebuildItem:
        // Rebuilding can add games and change results, so the points are worked out again
        // afterwards.
        SetRostersFromLists();
        UpdateScores();
        break;
    case GamesItem:
        if (games->DoubleClicked()) EnterResult();
        break;
    case BoardOrderItem:
        FixBoardOrder();
        break;
    default:
        break;
    }
    return 1;
}

// The result has to be stored before the rescore, which is given only the game's number.
void TeamScoreDialogClass::StoreBoardResult(long row, short boardResult) {
    short number = static_cast<short>(games->Boards().GetItemInfo(row));
    tournament.ResetResult(number, boardResult);
    tournament.RescoreBoardGame(number);
}

LOGICAL TeamScoreDialogClass::EnterBoardResult(short number, GAME* g) {
    if (!EnterGameResult(tournament, g, number)) return FALSE;
    tournament.RescoreBoardGame(number);
    return TRUE;
}

// Works on the focused row, not on the selection. A board without a game, or a cancelled result
// dialog, leaves list and points untouched.
void TeamScoreDialogClass::EnterResult() {
    long row = games->FocusItem();
    EList& b = games->Boards();
    if (row < 0 || row >= b.Count()) return;
    GAME g;
    short number = static_cast<short>(b.GetItemInfo(row));
    if (!tournament.GetGame(number, &g)) return;
    if (!EnterBoardResult(number, &g)) return;
    games->Reinitialize();
    UpdateScores();
}

// Takes a typed key through four steps: translate it to a result, find the board, store the result
// or ask, then move on to the next board. An answer of 2 passes the key back, while 0 means it was
// handled here, even if nothing was stored.
long TeamScoreDialogClass::QuickEntry(long key, unsigned long modifiers) {
    if (!IsASCIIKey(key, modifiers)) return 2;
    short code = ResultNone;
    if (!TypedResult(key, code)) return 0;
    EList& b = games->Boards();
    long row = games->FocusItem();
    // The result goes to the focused row, so that row must also be the only selected one.
    // Otherwise a typed key could score a board other than the one highlighted.
    if (b.Selected() != 1 || !b.IsSelected(row)) {
        ShowAlert(SelectOneGameText);
        return 0;
    }
    GAME g;
    short number = static_cast<short>(b.GetItemInfo(row));
    if (!tournament.GetGame(number, &g)) return 0;
    // Typed from the left player's side.
    if (leftIsTeam2 && (code == ResultWin || code == ResultLoss)) code = static_cast<short>(-code);
    // The result dialog opens instead of storing at once when a different result would be
    // replaced, or when a double forfeit is typed for a game that is not yet a forfeit. Typing the
    // same result again is stored without a question.
    LOGICAL ask =
        (code == ResultDoubleForfeit && !g.IsForfeit()) || (g.result != ResultNone && g.result != code);
    if (ask) {
        Beep();
        if (!EnterBoardResult(number, &g)) return 0;
    } else {
        StoreBoardResult(row, code);
    }
    if (row + 1 < b.Count()) {
        // Choice and focus move together, because the next key is accepted only if both are on the
        // same row.
        b.SetChoice(row + 1);
        games->SetFocusItem(row + 1, NoScrolling);
        games->PutInView(row + 1);
    } else {
        // After the last board nothing stays selected, so a further key in the list brings the
        // alert instead of overwriting that board.
        b.SelectAll(FALSE);
        DoneWithScores();
    }
    games->Reinitialize();
    UpdateScores();
    return 0;
}

void TeamScoreDialogClass::DoneWithScores() {
    SetFocus(OKID());
}

void TeamScoreDialogClass::FixBoardOrder() {
    TeamOrderSelectList leftOrder(tournament), rightOrder(tournament);
    EList& b = games->Boards();
    // Both lists get one row for each board, with NoRecord where there is no game, so that row k
    // still means the same board when the order is read back.
    for (long k = 0; k < b.Count(); ++k) {
        GAME g;
        LOGICAL exists = tournament.GetGame(static_cast<short>(b.GetItemInfo(k)), &g) ? TRUE : FALSE;
        leftOrder.Members().Push(exists ? (leftIsTeam2 ? g.player2 : g.player1) : NoRecord);
        rightOrder.Members().Push(exists ? (leftIsTeam2 ? g.player1 : g.player2) : NoRecord);
    }
    TeamBoardFixDialogClass order(&leftOrder, &rightOrder);
    // The order dialog shifts only these two local lists; on cancel no game has been touched.
    if (!order.Process()) return;
    for (long k = 0; k < b.Count(); ++k) {
        short number = static_cast<short>(b.GetItemInfo(k));
        GAME g;
        if (!tournament.GetGame(number, &g)) continue;
        // Only the players are replaced. Result and colour stay with the board, so a player moved
        // from board 2 to board 1 comes under the result of board 1.
        short leftPlayer = static_cast<short>(leftOrder.Members().GetItemInfo(k));
        short rightPlayer = static_cast<short>(rightOrder.Members().GetItemInfo(k));
        short& side1 = g.player1;
        short& side2 = g.player2;
        if (side1 >= 0) side1 = leftIsTeam2 ? rightPlayer : leftPlayer;
        if (side2 >= 0) side2 = leftIsTeam2 ? leftPlayer : rightPlayer;
        tournament.PutGame(number, &g, GamePutGeneral);
    }
    games->Reinitialize();
}

void TeamScoreDialogClass::OnAcceptance() {
    EList& b = games->Boards();
    for (long k = 0; k < boards; ++k) {
        // The match records follow the match game directly, each holding MatchEntries boards. For
        // match game 40, board index MatchEntries + 2 lies in record 42, slot 2.
        long recordAt = matchGame + 1 + k / MatchEntries;
        MATCH record;
        if (!tournament.GetMatchRecord(static_cast<short>(recordAt), &record)) break;
        short number = k < b.Count() ? static_cast<short>(b.GetItemInfo(k)) : NoRecord;
        if (record.game[k % MatchEntries] == number) continue;
        record.game[k % MatchEntries] = number;
        tournament.PutMatchRecord(static_cast<short>(recordAt), &record);
    }
    result = UpdateScores();
    MATCH head;
    // Read again here because the loop above may just have rewritten this first record; putting
    // back an older copy would lose the new game numbers. The points are kept in the first record
    // only.
    if (!tournament.GetMatchRecord(static_cast<short>(matchGame + 1), &head)) return;
    if (head.points1 == points1 && head.points2 == points2) return;
    head.points1 = points1;
    head.points2 = points2;
    tournament.PutMatchRecord(static_cast<short>(matchGame + 1), &head);
}

long TeamScoreDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1350;
    anchor = "dialogboxboardresults";
    return 1;
}

// ---------------------------------------------------------------- the board order dialog

TeamBoardFixDialogClass::TeamBoardFixDialogClass(TeamOrderSelectList* leftList,
                                                 TeamOrderSelectList* rightList)
    : EDialog("TeamBoardFixDialog", 12), left(leftList), right(rightList) {}

// The lists belong to FixBoardOrder, which declares them before this dialog so that they outlive
// it.
void TeamBoardFixDialogClass::Initialize() {
    ListBoxSetup(OrderLeftItem, left);
    ListBoxSetup(OrderRightItem, right);
    ListBoxInit(OrderLeftItem);
    ListBoxInit(OrderRightItem);
    SetFocus(OrderLeftItem);
}

long TeamBoardFixDialogClass::Command(long tag, long, long) {
    TeamOrderSelectList* list = tag == LeftUpItem || tag == LeftDownItem     ? left
                                : tag == RightUpItem || tag == RightDownItem ? right
                                                                             : nullptr;
    if (!list) return 1;
    LOGICAL up = tag == LeftUpItem || tag == RightUpItem;
    // The list is redrawn only if the shift reports a change. Left and right move independently,
    // which is how the pairings on the boards change.
    if (up ? list->ShiftUp() : list->ShiftDown()) list->Reinitialize();
    return 1;
}

long TeamBoardFixDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1460;
    anchor = "dialogboxteamsetup";
    return 1;
}

// The result is written only on acceptance; on each FALSE return the caller's value is unchanged.
LOGICAL EnterTeamGames(Tournament& t, short matchGame, short& result) {
    GAME match;
    if (!t.GetGame(matchGame, &match) || !(match.style & GameStyleTeamMatch)) return FALSE;
    // Example for the range check below: match game 40 with two match records uses records 41 and
    // 42, so the store must hold more than 42 records.
    MATCH head;
    // The board count comes from a file: its match records must lie in the store.
    if (!t.GetMatchRecord(static_cast<short>(matchGame + 1), &head) || head.games < 0 ||
        matchGame + MatchRecordsFor(head.games) >= t.GameCount()) {
        ShowAlert("The boards of this match are damaged.");
        return FALSE;
    }
    TeamScoreDialogClass dialog(t, matchGame);
    if (!dialog.Process()) return FALSE;
    result = dialog.MatchResult();
    return TRUE;
}
