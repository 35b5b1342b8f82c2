// The working set of a section: its players in store order with their scores, colour
// needs and colour table, the rounds done, and pairing numbers in rating order.
#include "model/Tournament.h"

#include "model/GameScoring.h"
#include "base/Memory.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "base/Services.h"
#include "model/Settings.h"
#include "base/Sorting.h"

#include <algorithm>
#include <cstdio>

namespace {

// Copies one section's players from the store into extractInfo, then scores, numbers and checks
// them by walking that array. Extraction comes first; passing WorkingSectionID afterwards works on
// the set already built. UpdateScoresAndColors calls ScorePlayer for each entry, which has
// ComputeScoresAndColors read the games round by round, and files the result in colorTable under
// the workPosition that extraction wrote into the player. The numbering methods sort the same
// array in place, so its order holds only until the next check or sort. The Rescore methods go
// around the set: they update stored players and leave colorTable as it was.
constexpr const char* MixedSectionText = "Mix of teams and individuals. Please correct";
constexpr const char* DuplicateNameText = "Duplicate name: %s\nShould I continue?";
constexpr const char* ScheduleFixedText = "Schedule is Already Fixed";

// Working-set entries by record number: the order in which extraction hands out positions.
int StoreOrder(void* a, void* b, void*) {
    long x = static_cast<EXTRACTINFO*>(a)->player, y = static_cast<EXTRACTINFO*>(b)->player;
    // Compared rather than subtracted, so no pair of record numbers can overflow the result.
    return x < y ? -1 : x > y ? 1 : 0;
}

// The hybrid style counts as fixed here, although SectionPairCategory gives it a value of its own.
LOGICAL HasFixedSchedule(const SECTION& section) {
    return section.pairingStyle == StyleRoundRobin || section.pairingStyle == StyleRoundRobinHybrid ||
           section.pairingStyle == StyleScheveningen;
}

} // namespace

// Returns the highest round found among played games, or 0 if there are none. Each extraction
// refills workingStore, which extractInfo points into, so pointers to earlier entries must not be
// kept across a call.
long Tournament::ExtractSection(short id, LOGICAL playedOnly, LOGICAL numberMissing) {
    // The set stays as it is and the result is 0, not its highest round. This exit also lets the
    // numbering step below call AssignPairingNumbers, which extracts again, without rebuilding the
    // set or recursing.
    if (id == WorkingSectionID) return 0;
    SetWorkingSection(id);
    // Sized from the store itself, so no section can hold more players than it has room for.
    long stored = PlayerCount();
    workingStore.assign(static_cast<size_t>(std::max(stored, 1L)), EXTRACTINFO{});
    extractInfo = workingStore.data();
    extractCount = 0;
    long highest = 0;
    LOGICAL missingNumber = FALSE;
    for (long n = 0; n < stored; ++n) {
        INDIVIDUAL player;
        if (!GetIndividual(n, &player) || player.section != id) continue;
        LOGICAL anyPlayed = FALSE;
        for (long round = 1; round <= MaxRounds; ++round) {
            GAME game;
            if (!GetGame(player.Game(round), &game) || !game.IsPlayed()) continue;
            anyPlayed = TRUE;
            // The two sides may count a game in different rounds. For rounds 3 and 5, playedOnly
            // takes 5 and the other mode takes 3.
            long r = playedOnly ? std::max(game.round1, game.round2) : std::min(game.round1, game.round2);
            highest = std::max(highest, r);
        }
        if (player.pairingNumber == 0) missingNumber = TRUE;
        if (playedOnly && !anyPlayed) continue;
        player.workPosition = static_cast<int16_t>(extractCount);
        PutIndividual(n, &player, PutsQuiet);
        extractInfo[extractCount++] = EXTRACTINFO{n, 0};
    }
    if (numberMissing && missingNumber) {
        AssignPairingNumbers(WorkingSectionID);
        // Numbering sorts the set; tie-breaks and the colour table find each player's row
        // through the position written above, so the set goes back to store order.
        SortArray(extractInfo, extractCount, sizeof(EXTRACTINFO), StoreOrder, nullptr);
    }
    return highest;
}

// Both bounds are needed: the table keeps one row even for an empty set, and a later extraction
// can change extractCount without resizing the table. The pointer lasts until
// UpdateScoresAndColors rebuilds the table.
const COLORINFO* Tournament::ColorRow(long position) const {
    if (position < 0 || position >= extractCount || static_cast<size_t>(position) >= colorTable.size())
        return nullptr;
    return &colorTable[static_cast<size_t>(position)];
}

// Lowers round to the last one before any player's first game without a result. A slot with no
// game does not hold a round back, and with no open game round comes back unchanged.
long Tournament::HighestRoundDone(short id, long round) {
    ExtractSection(id, FALSE, FALSE);
    long limit = round;
    for (long i = 0; i < extractCount; ++i) {
        INDIVIDUAL player;
        if (!GetIndividual(extractInfo[i].player, &player)) continue;
        for (long slot = 1; slot <= std::min(limit, static_cast<long>(MaxRounds)); ++slot) {
            GAME game;
            if (GetGame(player.Game(slot), &game) && game.result == ResultNone) {
                // Later players are searched only up to the new limit. Asked for 5 with an open
                // game in round 3, the limit becomes 2, and an open game in round 1 would then
                // make it 0.
                limit = slot - 1;
                break;
            }
        }
    }
    return limit;
}

// Turns the player's plain games through round into multi-game matches. Both players
// of a game share the one new match: the opponent's slot is pointed at it at once, so
// a result entered on either side reaches the other.
void Tournament::ConvertToMatches(long n, INDIVIDUAL* player, long round, const SECTION& section) {
    LOGICAL changed = FALSE;
    for (long r = 1; r <= std::min(round, static_cast<long>(MaxRounds)); ++r) {
        short old = player->Game(r);
        GAME game;
        if (!GetGame(old, &game) || game.style == GameStyleMultiGame) continue;
        short match = static_cast<short>(AddGameRecord(&game, &section, TRUE));
        player->games[r - 1] = match;
        changed = TRUE;
        short other = game.player1 == player->recordNumber ? game.player2 : game.player1;
        INDIVIDUAL opponent;
        // When both sides name this player there is no second record to change; the caller's copy
        // already holds the match and is stored after the loop.
        if (other == player->recordNumber || !GetIndividual(other, &opponent)) continue;
        LOGICAL moved = FALSE;
        for (auto& slot : opponent.games)
            if (slot == old) slot = match, moved = TRUE;
        if (moved) PutIndividual(other, &opponent, PutsGames);
    }
    if (!changed) return;
    PutIndividual(n, player, PutsGames);
    // Appends made while nothing is recorded would leave the history able to cut the
    // store below records that now point at them.
    if (IsIdle()) DeleteUndo();
}

// Returns FALSE if some player still has no pairing number, which happens when the numbering was
// refused by an alert or cancelled at a question. Scores and colours are worked out either way.
LOGICAL Tournament::UpdateScoresAndColors(short id, long round) {
    ExtractSection(id, FALSE, TRUE);
    SECTION section{};
    GetSectionByID(id == WorkingSectionID ? WorkingSection() : id, &section);
    // A team section's members get their board games first.
    if (section.IsTeamSection()) ExtractIndividualResults(-1);
    colorTable.assign(static_cast<size_t>(std::max(extractCount, 1L)), COLORINFO{});
    COLORINFO* colorInfo = colorTable.data();
    LOGICAL allNumbered = TRUE;
    for (long i = 0; i < extractCount; ++i) {
        INDIVIDUAL player;
        if (!GetIndividual(extractInfo[i].player, &player)) continue;
        if (player.pairingNumber == 0) allNumbered = FALSE;
        if (section.IsMultiGame() && round > 0)
            ConvertToMatches(extractInfo[i].player, &player, round, section);
        // The position decides the row, since a working set passed in as it stands may have been
        // sorted; the loop index serves only when the position is out of range.
        COLORINFO& row =
            colorInfo[player.workPosition >= 0 && player.workPosition < extractCount ? player.workPosition
                                                                                     : i];
        row = ScorePlayer(&player, round, section);
        PutIndividual(extractInfo[i].player, &player, PutsQuiet);
    }
    return allNumbered;
}

// Sets score and colour need in the caller's copy only, so the caller must store the player. The
// section serves just for the multi-game test; the returned row keeps the need both before and
// after adjustment.
COLORINFO Tournament::ScorePlayer(INDIVIDUAL* player, long round, const SECTION& section) {
    COLORNEEDS need = 0;
    long streak = 0;
    double balance = 0;
    ComputeScoresAndColors(player, round, need, streak, balance, -1);
    COLORNEEDS adjusted = need;
    if (settings[SettingThreeInRow]) {
        // Positive values lean to white, negative to black. White, white, black, black gives need
        // 1 and streak 2, so the need becomes 3; a player with two whites more than blacks would
        // keep a need of -3 despite the streak.
        if (streak >= 2 && adjusted >= -1) adjusted = 3;
        if (streak <= -2 && adjusted <= 1) adjusted = -3;
    }
    if (section.IsMultiGame()) adjusted = 0;
    player->colorNeed = static_cast<int8_t>(adjusted);
    return COLORINFO{static_cast<int32_t>(adjusted), static_cast<int32_t>(need), static_cast<int16_t>(streak),
                     balance};
}

// Rescores both players over all rounds, not just this game's, because streak and balance depend
// on the order of rounds. A side below zero has no player and is passed over.
void Tournament::RescoreGame(short game) {
    GAME g;
    if (!GetGame(game, &g)) return;
    for (short record : {g.player1, g.player2}) {
        INDIVIDUAL player;
        SECTION section{};
        if (record < 0 || !GetIndividual(record, &player)) continue;
        GetSectionByID(player.section, &section);
        ScorePlayer(&player, MaxRounds, section);
        PutIndividual(record, &player, PutsQuiet);
        Notice(NoticeScores, player.section);
    }
    if (!(g.style & GameStyleTeamMatch)) return;
    WMATCH walker;
    walker.Setup(this, game);
    for (long k = 0; k < walker.MaxGames(); ++k)
        RescoreBoardGame(walker.Game(k));
}

// Going from 3 paired rounds to 5, or back, touches rounds 4 and 5; equal counts touch none. The
// section must already hold the new count, since scoring reads it from there.
void Tournament::RescoreByes(short sectionID, long pairedBefore, long pairedNow) {
    long first = std::max(1L, std::min(pairedBefore, pairedNow) + 1);
    long last = std::min(static_cast<long>(MaxRounds), std::max(pairedBefore, pairedNow));
    for (long n = 0; n < PlayerCount(); ++n) {
        INDIVIDUAL player;
        if (!GetIndividual(n, &player) || player.section != sectionID) continue;
        for (long r = first; r <= last; ++r) {
            GAME game;
            if (!GetGame(player.Game(r), &game) || (game.player1 >= 0 && game.player2 >= 0)) continue;
            RescoreGame(player.Game(r));
            // One bye is enough, as RescoreGame recomputes the player's whole score.
            break;
        }
    }
}

// Puts the board into each member's slot for that side's own round before scoring, so the score
// includes it. The round check guards the index into games.
void Tournament::RescoreBoardGame(short board) {
    GAME g;
    if (!GetGame(board, &g)) return;
    for (LOGICAL side1 : {TRUE, FALSE}) {
        short record = side1 ? g.player1 : g.player2;
        long round = side1 ? g.round1 : g.round2;
        INDIVIDUAL member;
        if (record < 0 || round < 1 || round > MaxRounds || !GetIndividual(record, &member)) continue;
        // Linking the board is a change that undo takes back; the score is a working value.
        long puts = member.games[round - 1] == board ? PutsQuiet : PutsGames;
        member.games[round - 1] = board;
        ScorePlayer(&member, MaxRounds, SECTION{});
        PutIndividual(record, &member, puts);
    }
}

// An unknown section counts as fully paired, so CountedGame then leaves out no bye.
long Tournament::RoundsPaired(short sectionID) {
    SECTION section;
    return GetSectionByID(sectionID, &section) ? section.roundsPaired : MaxRounds;
}

// A game lacking a player counts only once its round is paired; a later one yields NoRecord and so
// adds no points yet. Games with two players count in any round.
short Tournament::CountedGame(const INDIVIDUAL& player, long round, long paired) const {
    short n = player.Game(round);
    GAME game;
    if (round <= paired || !GetGame(n, &game)) return n;
    return game.player1 < 0 || game.player2 < 0 ? NoRecord : n;
}

// Stores the score in the caller's copy and returns it. A skipRound of -1 skips nothing, as rounds
// start at 1.
long Tournament::ComputeScoresAndColors(INDIVIDUAL* player, long round, COLORNEEDS& need, long& streak,
                                        double& balance, long skipRound) {
    long score = 0, whites = 0, blacks = 0;
    streak = 0;
    balance = 0;
    long paired = RoundsPaired(player->section);
    for (long r = 1; r <= std::min(round, static_cast<long>(MaxRounds)); ++r) {
        GAME game;
        short n = CountedGame(*player, r, paired);
        if (r == skipRound || !GetGame(n, &game)) continue;
        LOGICAL side1 = game.player1 == player->recordNumber;
        GAMECREDIT credit;
        GameCredit(n, side1, credit);
        score += credit.points;
        // Older colours weigh half as much with each further game. White, black, black runs -1,
        // 0.5, 1.25. A credited but unplayed game still halves the balance, while an empty round
        // does not.
        balance *= 0.5;
        if (!credit.played) continue;
        // True when this player had white: side 1 with white equal to 1, or side 2 with any other
        // value.
        if (side1 == (game.white == 1)) {
            ++whites;
            // A change of colour restarts the count: after two blacks the streak is 2, and a white
            // makes it -1.
            streak = std::min(streak, 0L) - 1;
            balance -= 1;
        } else {
            ++blacks;
            streak = std::max(streak, 0L) + 1;
            balance += 1;
        }
    }
    // One white and three blacks give 3, the reverse gives -3. With equal counts the latest colour
    // decides, and with no played game the need is 0.
    if (whites < blacks)
        need = blacks - whites + 1;
    else if (whites > blacks)
        need = -(whites - blacks) - 1;
    else
        need = streak > 0 ? 1 : streak < 0 ? -1 : 0;
    player->score = static_cast<int16_t>(score);
    return score;
}

// Checks come before any number is written, so a refusal leaves the old numbers standing, though
// the set may already be reordered. Team ratings are refreshed before the sort that may use them.
void Tournament::AssignPairingNumbers(short id) {
    ExtractSection(id, FALSE, FALSE);
    if (!VerifyPlayerList()) return;
    VerifyRatings(id);
    RATINGRULES rules = SectionRatingRules(id);
    SECTION section;
    if (GetSectionByID(id, &section) && HasFixedSchedule(section)) {
        if (section.roundsPaired > 0) {
            ShowAlert(ScheduleFixedText);
            return;
        }
        rules.order = DrawnOrder; // a fixed schedule's numbering is drawn
    }
    SortPlayerList(rules);
    for (long i = 0; i < extractCount; ++i) {
        INDIVIDUAL player;
        if (!GetIndividual(extractInfo[i].player, &player)) continue;
        // Numbers start at 1 because 0 marks a player without one.
        player.pairingNumber = static_cast<int16_t>(i + 1);
        PutIndividual(extractInfo[i].player, &player, PutsPairingNumber);
    }
}

// Sorts the set by the duplicate order, then compares neighbours only. An empty set passes; mixed
// kinds or a cancelled question fail.
LOGICAL Tournament::VerifyPlayerList() {
    if (extractCount == 0) return TRUE;
    INDIVIDUAL first;
    GetIndividual(extractInfo[0].player, &first);
    for (long i = 1; i < extractCount; ++i) {
        INDIVIDUAL player;
        if (GetIndividual(extractInfo[i].player, &player) && player.IsTeam() != first.IsTeam()) {
            ShowAlert(MixedSectionText);
            return FALSE;
        }
    }
    EXTRACTSORT context{*this};
    SortArray(extractInfo, extractCount, sizeof(EXTRACTINFO), ExtractDupsSorter, &context);
    for (long i = 1; i < extractCount; ++i) {
        INDIVIDUAL a, b;
        if (!GetIndividual(extractInfo[i - 1].player, &a) || !GetIndividual(extractInfo[i].player, &b))
            continue;
        if (NameSorter(&a, &b, nullptr) != 0 || !a.IsActive() || !b.IsActive()) continue;
        // The 64 extra bytes hold the 35 fixed characters of the question around the name.
        char question[sizeof a.base.name + 64];
        std::snprintf(question, sizeof question, DuplicateNameText, a.base.name);
        if (!OKCancelBox(question)) return FALSE;
    }
    return TRUE;
}

// Recomputes ratings only for team entries in a team section, and not at all when the setting
// keeps them.
void Tournament::VerifyRatings(short id) {
    SECTION section;
    if (settings[SettingKeepTeamRatings] || !GetSectionByID(id, &section) || !section.IsTeamSection()) return;
    for (long i = 0; i < extractCount; ++i) {
        INDIVIDUAL team;
        if (!GetIndividual(extractInfo[i].player, &team) || !team.IsTeam()) continue;
        SetTeamRating(&team, section.maxBoards);
        PutIndividual(extractInfo[i].player, &team, PutsQuiet);
    }
}

void Tournament::SortPlayerList(const RATINGRULES& rules) {
    // The rating order is the caller's choice (a round robin's numbering draws it).
    EXTRACTSORT context{*this, rules};
    SortArray(extractInfo, extractCount, sizeof(EXTRACTINFO), ExtractPairingSorter, &context);
}

// An unknown section gets 0, the same as a style without a fixed schedule.
long Tournament::SectionPairCategory(short id) {
    SECTION section;
    if (!GetSectionByID(id, &section)) return 0;
    if (section.pairingStyle == StyleRoundRobin || section.pairingStyle == StyleScheveningen) return 3;
    return section.pairingStyle == StyleRoundRobinHybrid ? 1 : 0;
}
