// The commands of a player list on its chosen rows, or on the row double-clicked: check
// in and out, byes, result entry and player editing, the games of players, the members
// of a team, a change of standings, forfeits made byes, memberships and name case. Each
// that changes the tournament is one named undo operation.
#include "windows/PlayerList.h"

#include "windows/ByeRequests.h"
#include "shell/EApplication.h"
#include "windows/FixStandingDialog.h"
#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "model/GameScoring.h"
#include "windows/PlayerDialog.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerNames.h"
#include "windows/ResultEntry.h"
#include "windows/SectionSelectList.h"
#include "windows/SupplementCommands.h"
#include "reports/RatingSupplement.h"
#include "base/Services.h"
#include "base/Utf8.h"
#include "reports/USCFWeb.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* EditMatchText = "Can't edit individual game.\nEdit match instead";
constexpr const char* ListGamesText = "Can't enter result from here.\nList Players Games";
constexpr const char* OneAtATimeText = "Do One Player at a Time";

// Runs the idle notice, so that what the command changed is shown before the next one.
void LoopTask() {
    // The null test lets commands run when there is no application object; they then simply go
    // without the idle notice.
    if (theAppl) theAppl->ApplLoopTask();
}

// Refreshes each player but teams from the supplement, as one undo operation, counting
// them into updated; answers the players not updated, one a line.
std::string PullFromSupplement(Tournament& t, const std::vector<long>& players, long& updated) {
    // The operation lives until the function returns, so the caller rebuilds its rows only after
    // the whole batch has been closed as one undo step.
    UndoOperation operation(t, "Update");
    WorkingScope working("Updating Ratings");
    BeginProgress(0, static_cast<double>(players.size()));
    std::string missed;
    for (size_t i = 0; i < players.size(); ++i) {
        INDIVIDUAL p;
        // Progress moves before the tests below, so skipped entries count too and the bar reaches
        // its end.
        AlterProgress(static_cast<double>(i + 1));
        // A record that can't be read, or a team, is passed over silently: it counts neither as
        // updated nor as missed.
        if (!t.GetIndividual(players[i], &p) || p.IsTeam()) continue;
        if (theSupplement->PullInfo(&p.base, LastAnswers().ratingChoice)) {
            // Numbers are given again once ratings changed.
            p.pairingNumber = 0;
            t.PutIndividual(players[i], &p, PutsInformation);
            ++updated;
            continue;
        }
        // The line break goes in front of each name but the first, so the text has none at its
        // end. Two misses, the second with an ID, give "A", a break, then "B (17)".
        missed += std::string(missed.empty() ? "" : "\n") + p.base.name;
        if (!p.base.IDIsEmpty()) missed += std::string(" (") + p.base.memberId + ")";
    }
    EndProgress();
    return missed;
}

// The players of a list's rows as members to look up; each one read is put back whole.
class ListMembers : public MemberWalk {
  public:
    // Takes over the list of record numbers but only refers to the tournament, which must outlive
    // the walk. The numbers are fixed here, so an index means the same player in Get and Put even
    // if the window's rows change meanwhile.
    ListMembers(Tournament& t, std::vector<long> chosen) : tournament(t), players(std::move(chosen)) {}
    long Count() override { return static_cast<long>(players.size()); }
    LOGICAL Get(long index, PLAYERBASEINFO& member) override {
        if (!tournament.GetIndividual(players[index], &player)) return FALSE;
        member = player.base;
        return TRUE;
    }
    void Put(long index, const PLAYERBASEINFO& member) override {
        // The record is read again rather than taken from the last Get, so Put doesn't depend on
        // call order, and only the base part is replaced: games, status and standing stay as they
        // are stored now.
        if (!tournament.GetIndividual(players[index], &player)) return;
        player.base = member;
        tournament.PutIndividual(players[index], &player, PutsInformation);
    }

  private:
    Tournament& tournament;
    std::vector<long> players;
    INDIVIDUAL player;
};

} // namespace

std::vector<long> PlayerList::ChosenOrAllPlayers() {
    // The question is asked only when rows are chosen. Answering No means every row in the list,
    // not a cancel.
    if (Selected() > 0 && YesNoBox(SelectedPlayersQuestion, TRUE)) return SelectedPlayers();
    std::vector<long> players;
    for (long row = 0; row < Count(); ++row)
        players.push_back(RowPlayer(row));
    return players;
}

void PlayerList::UpdateFromUSCFWebSite() {
    if (!tournament) return;
    if (!*FederationWebLocation) {
        ShowAlert(NoFederationWebText);
        return;
    }
    ListMembers members(*tournament, ChosenOrAllPlayers());
    MEMBERUPDATE result;
    {
        // The inner block ends the undo operation before the rows are rebuilt and the result is
        // shown, so neither happens inside it.
        UndoOperation operation(*tournament, "Update");
        result = UpdateMembersFromWeb(members);
    }
    KeepView([this] { UpdateInfo(); });
    ShowAlert(MemberUpdateText(result).c_str());
}

void PlayerList::UpdateStatus(short wanted) {
    if (!tournament) return;
    UndoOperation operation(*tournament, "Check In/Out");
    LOGICAL changed = FALSE;
    // SelectedPlayers gives a list of its own, made once before the loop, so redrawing rows after
    // a put can't change which players are visited.
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        // Players already in the wanted state are not written, and if that is true of all of them
        // the rows are not rebuilt either.
        if (!tournament->GetIndividual(n, &p) || p.status == wanted) continue;
        p.status = wanted;
        tournament->PutIndividual(n, &p, PutsStatus);
        changed = TRUE;
    }
    // Each put redrew its row; with a show filter rows may have to leave the list now.
    if (changed && showFilter != 0) KeepView([this] { UpdateInfo(); });
}

LOGICAL PlayerList::EnterByes(INDIVIDUAL* player) {
    if (!tournament) return FALSE;
    // The scope operator is needed because the member functions of the same name hide the global
    // one. This form changes only the caller's copy of the player; on TRUE the caller has to store
    // it.
    return ::EnterByes(*tournament, player);
}

void PlayerList::EnterByes() {
    if (!tournament) return;
    UndoOperation operation(*tournament, "Byes");
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        if (tournament->GetIndividual(n, &p) && EnterByes(&p)) tournament->PutIndividual(n, &p, PutsGames);
    }
}

// A double click in a round column edits that round's game; in any other column it edits the
// player. Each path closes its undo operation before LoopTask runs the idle notice.
void PlayerList::DoDoubleClick(long row, long col) {
    NavigatorClear();
    long n = RowPlayer(row);
    INDIVIDUAL p;
    if (!tournament || !tournament->GetIndividual(n, &p)) return;
    if (firstRoundColumn != NoRoundColumn && col >= firstRoundColumn) {
        // Rounds count from 1 while the game slots count from 0: with the first round column at 5,
        // column 7 is round 3, kept in games[2].
        long round = col - firstRoundColumn + 1;
        if (round < 1 || round > MaxRounds) return;
        if (teamMembersMode) {
            ShowAlert(EditMatchText);
            return;
        }
        {
            UndoOperation operation(*tournament, "Result change");
            short number = p.Game(round);
            SECTION s;
            // A negative number means the slot holds no game. The section is read only in that
            // case, and is filled in only inside this branch.
            if (number < 0 && tournament->GetSectionByID(p.section, &s)) {
                // A game of the player alone, for the result to be entered on; the round's
                // slot takes it in the same operation, so that the result shows there.
                GAME bye{};
                bye.round1 = static_cast<int16_t>(round);
                GenerateBye(&p, &bye, ResultLoss);
                number = static_cast<short>(
                    tournament->AddGameRecord(&bye, &s, s.IsTeamSection() || s.IsMultiGame() ? TRUE : FALSE));
                p.games[round - 1] = number;
                tournament->PutIndividual(n, &p, PutsGames);
            }
            GAME game;
            // This also ends the command when the slot was empty and its section couldn't be read,
            // as number is then still negative.
            if (!tournament->GetGame(number, &game)) return;
            // A multi-game record can't be edited through one round cell, so the user is sent to
            // the player's list of games.
            if (game.style & GameStyleMultiGame) {
                ShowAlert(ListGamesText);
                return;
            }
            EnterGameResult(*tournament, &game, number);
        }
        LoopTask();
        return;
    }
    SectionSelectList sections(tournament, FALSE);
    {
        UndoOperation operation(*tournament, "Player edit");
        // The return value says which parts of the player changed and is passed on as the put
        // code; zero leaves the stored record untouched.
        long puts = GetPlayerInfo(&p, &sections, teamMembersMode ? EditTeamMember : EditTournamentPlayer,
                                  tournament, TRUE);
        if (puts) tournament->PutIndividual(n, &p, puts);
    }
    LoopTask();
}

void PlayerList::ListGames() {
    if (tournament) ListPlayerGames(*tournament, SelectedPlayers());
}

void PlayerList::ShowMembers() {
    SECTION s;
    // Works only from a window whose only section can be found; otherwise no window is opened.
    if (!tournament || !tournament->GetSectionByID(ItsOnlySection(), &s)) return;
    auto* members = new PlayerList(tournament);
    members->AddToSectionList(s.id, 0);
    // The section and the members mode are set before FinishLayout, so that the list is completed
    // as a list of team members.
    members->SetTeamMembersMode(TRUE);
    char heading[WindowTitleSize];
    members->FinishLayout(s.GetWindowTitle("Members", heading, sizeof heading));
}

// Moves one player to another place and shifts the listed players of the same section between the
// old and the new place by one, as one undo operation.
void PlayerList::ChangeStandings() {
    if (!tournament) return;
    std::vector<long> chosen = SelectedPlayers();
    if (chosen.size() != 1) {
        ShowAlert(OneAtATimeText);
        return;
    }
    INDIVIDUAL player;
    if (!tournament->GetIndividual(chosen[0], &player)) return;
    long old = player.standing;
    FixStandingDialogClass dialog(old);
    // Leaving here on a cancel or an unchanged place comes before the undo operation is opened, so
    // neither leaves an entry.
    if (!dialog.Process() || dialog.Place() == old) return;
    long place = dialog.Place();
    UndoOperation operation(*tournament, "Change Standings");
    for (long row = 0; row < Count(); ++row) {
        long n = GetItemLookup(row);
        INDIVIDUAL other;
        if (n == chosen[0] || !tournament->GetIndividual(n, &other) || other.section != player.section)
            continue;
        // Moving up, from 5 to 2: those standing at 2, 3 and 4 go to 3, 4 and 5. Moving down, from
        // 2 to 5: those at 3, 4 and 5 go to 2, 3 and 4. Others, including anyone tied at the old
        // place, keep their standing and are not written.
        if (place < old && other.standing >= place && other.standing <= old - 1)
            ++other.standing;
        else if (place > old && other.standing >= old + 1 && other.standing <= place)
            --other.standing;
        else
            continue;
        tournament->PutIndividual(n, &other, PutsStandings);
    }
    // The moved player was skipped in the loop, so the copy read at the start is still good to
    // store here.
    player.standing = static_cast<int16_t>(place);
    tournament->PutIndividual(chosen[0], &player, PutsStandings);
}

// Gives each chosen player a bye record of their own in place of every forfeited game. Only the
// chosen player's slot is pointed at the new record; the opponent's slot is not touched here
// unless the opponent is chosen too.
void PlayerList::CleanUpForfeits() {
    if (!tournament) return;
    UndoOperation operation(*tournament, "Clean Forfeits");
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        SECTION s;
        if (!tournament->GetIndividual(n, &p) || !tournament->GetSectionByID(p.section, &s)) continue;
        for (long slot = 0; slot < MaxRounds; ++slot) {
            GAME game;
            if (!tournament->GetGame(p.games[slot], &game) || !game.IsForfeit()) continue;
            LOGICAL first = game.player1 == n ? TRUE : FALSE;
            LOGICAL played = FALSE;
            // Points are in halves, seen from this player's side: 2 becomes a forfeit win, 1 a
            // half, and anything else a forfeit loss.
            long points = GameResult(&game, first, played);
            GAME bye{};
            // A game keeps a round for each side, so the bye takes the one belonging to this
            // player's side.
            bye.round1 = first ? game.round1 : game.round2;
            GenerateBye(&p, &bye,
                        points == 2   ? ResultForfeitWin
                        : points == 1 ? ResultHalfEach
                                      : ResultForfeitLoss);
            p.games[slot] = static_cast<int16_t>(
                tournament->AddGameRecord(&bye, &s, s.IsTeamSection() || s.IsMultiGame() ? TRUE : FALSE));
            // Stored after each replaced slot; p carries the earlier replacements along, so a
            // player with two forfeits ends with both slots changed.
            tournament->PutIndividual(n, &p, PutsGames);
        }
    }
}

void PlayerList::UpdateUSCFExpiration() {
    if (!tournament) return;
    UndoOperation operation(*tournament, "Memberships");
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p)) continue;
        UpdateMembership(&p.base);
        tournament->PutIndividual(n, &p, PutsInformation);
    }
}

void PlayerList::UpdateFromUSCFDatabase() {
    if (!tournament || !theSupplement || !theSupplement->Setup(TRUE)) return;
    // The players are settled before the dialog opens, and a cancelled dialog returns before any
    // undo operation exists.
    std::vector<long> players = ChosenOrAllPlayers();
    PlayerUpdateDialogClass dialog;
    if (!dialog.Process()) return;
    long updated = 0;
    std::string missed = PullFromSupplement(*tournament, players, updated);
    KeepView([this] { UpdateInfo(); });
    std::string done = SupplementUpdatedText(updated) + ".";
    if (!missed.empty()) done += std::string("\n") + NotUpdatedText + missed;
    ShowAlert(done.c_str());
}

void PlayerList::DoChangeCase() {
    if (!tournament) return;
    UndoOperation operation(*tournament, "Case Change");
    for (long n : SelectedPlayers()) {
        INDIVIDUAL p;
        if (!tournament->GetIndividual(n, &p)) continue;
        // Only the copy's name is changed here; the put below stores it, as with the other
        // commands that edit the base part.
        SetNameCase(&p.base);
        tournament->PutIndividual(n, &p, PutsInformation);
    }
}
