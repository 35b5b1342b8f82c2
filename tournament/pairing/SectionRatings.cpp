// Rating a section. Only games against players of the same run count: a game whose
// opponent has since left the section, or whose record number lies outside the store,
// would otherwise be rated against an entry that nothing filled.
#include "pairing/SectionRatings.h"

#include "base/Memory.h"
#include "model/PlayerIdentity.h"
#include "model/RatingOrder.h"
#include "model/Tournament.h"

#include <cmath>
#include <limits>

// Two is what RateSection is built around: the first pass gives the ratings that opponents are
// seen at, and the second gives the final ones and is the one that writes master records.
long needPasses = 2;

namespace {

constexpr long SmallestKnownDeviation = 9; // at or below it (-9999 too) a deviation is unknown

// A rating into its 16-bit work field, held at the field's ends rather than wrapped.
short RatingField(long value) {
    if (value > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (value < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<short>(value);
}

using RatingComputer = int (*)(long, long&, long&, long&, const RATINGINFO*, const RATEDGAMEINFO&);

// An algorithm number without a case of its own is rated by the USCF computer.
RatingComputer ComputerFor(long algorithm) {
    switch (algorithm) {
    case RatingSystemFIDE:
        return ComputeRatingFIDE;
    case RatingSystemTwoParameter:
        return ComputeRating2P;
    default:
        return ComputeRatingUSCF;
    }
}

// The identity a player is rated from: the master file's record when it has one, with
// the ratings and deviation made usable.
PLAYERBASEINFO StartingIdentity(const INDIVIDUAL& player, MasterRatingFile* master, long& masterIndex) {
    PLAYERBASEINFO base = player.base;
    masterIndex = -1;
    if (master) {
        long index = master->LookForCloseMatch(player.base);
        PLAYERFILEINFO record;
        if (index >= 0 && master->GetRecordFromMaster(index, &record)) {
            base = record.base;
            masterIndex = index;
        }
    }
    // The order matters here: the local rating is filled from the main one first, because the
    // deviation below is worked out from the local rating.
    short local = RatingCodeOut(base.localRating);
    short main = RatingCodeOut(base.mainRating);
    if (local == Unrated && main == Unrated)
        RatingCodeIn(static_cast<short>(UnratedDeviation), base.deviation);
    else if (local == Unrated)
        RatingCodeIn(main, base.localRating);
    short deviation = RatingCodeOut(base.deviation);
    if (deviation <= SmallestKnownDeviation) {
        double precision = PrecisionFromRating(RatingCodeOut(base.localRating));
        // The deviation is one over the root of the precision, cut to a whole number: a precision
        // of 0.00003 gives 182.57, stored as 182.
        RatingCodeIn(RatingField(static_cast<long>(std::trunc(1 / std::sqrt(precision)))), base.deviation);
    }
    return base;
}

// The record is read again and only its local rating, deviation and expiry are changed, so its
// other fields go back as they were.
void WriteMasterRecord(MasterRatingFile& master, const INDIVIDUAL& player, long index, long rating,
                       long deviation) {
    PLAYERFILEINFO record;
    if (!master.GetRecordFromMaster(index, &record)) return;
    RatingCodeIn(RatingField(rating), record.base.localRating);
    RatingCodeIn(RatingField(deviation), record.base.deviation);
    UpdateExpiry(record.base.expiry, player.base.expiry);
    master.InsertRecord(index, record);
}

// One pass over the listed players; master records are written when master is given.
void RatingPass(Tournament& t, const EXTRACTINFO* list, long n, long system, long floor,
                MasterRatingFile* master, RATINGWORK& work) {
    RatingComputer compute = ComputerFor(system);
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL player;
        if (!t.GetIndividual(list[i].player, &player)) continue;
        // work.games is one buffer shared by all players, so it must be refilled for this player
        // just before compute reads it.
        PullRatedGames(t, player, work);
        long rating = 0, deviation = 0, performance = 0;
        // A zero answer means no new rating: the entry keeps the newRating it had and the master
        // record is not written.
        if (!compute(list[i].player, rating, deviation, performance, work.entries.data(), work.games))
            continue;
        // The floor is applied before the rating is stored, so the entry and the master record
        // both get the raised value.
        if (floor > rating) rating = floor;
        RATINGINFO& entry = work.entries[static_cast<size_t>(list[i].player)];
        entry.newRating = RatingField(rating);
        entry.performance = RatingField(performance);
        if (master && entry.masterIndex >= 0)
            WriteMasterRecord(*master, player, static_cast<long>(entry.masterIndex), rating, deviation);
    }
}

} // namespace

// Fills work.games with one player's games, slot k for round k + 1. It relies on work.listed, so
// ComputeSectionUnratedAverage must have run on the same work first; with an empty table no game
// would count.
void PullRatedGames(Tournament& t, const INDIVIDUAL& player, RATINGWORK& work) {
    long records = static_cast<long>(work.listed.size());
    for (int k = 0; k < RatedRounds; ++k) {
        RATEDGAME& entry = work.games.round[k];
        // Each slot is reset before the tests, so a round that is skipped does not show the
        // previous player's game.
        entry = RATEDGAME();
        short link = player.Game(k + 1);
        GAME game;
        if (link < 0 || !t.GetGame(link, &game) || !game.HasScore()) continue;
        LOGICAL side1 = game.player1 == player.recordNumber ? TRUE : FALSE;
        long opponent = side1 ? game.player2 : game.player1;
        if (opponent < 0 || opponent >= records || !work.listed[static_cast<size_t>(opponent)]) continue;
        t.GameCredit(link, side1, entry.credit);
        entry.opponent = opponent;
    }
}

// Does two jobs: it sets up the entries and the listed marks that the later steps use, indexed by
// player record number, and it answers the starting rating to propose for unrated players.
long ComputeSectionUnratedAverage(Tournament& t, const SECTION& section, const EXTRACTINFO* list, long n,
                                  MasterRatingFile* master, RATINGWORK& work) {
    const RatingFunction listRating = RatingRulesOf(section).forLists;
    work.entries.assign(static_cast<size_t>(t.PlayerCount()), RATINGINFO());
    work.listed.assign(static_cast<size_t>(t.PlayerCount()), 0);
    if (n <= 0) return Unrated;
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL player;
        if (!t.GetIndividual(list[i].player, &player)) continue;
        long masterIndex = -1;
        PLAYERBASEINFO base = StartingIdentity(player, master, masterIndex);
        // A player found in the master file starts from that record's local rating, any other from
        // the rating the section's rules use for lists.
        short start = masterIndex >= 0 ? RatingCodeOut(base.localRating) : RatingField(listRating(&player));
        RATINGINFO& entry = work.entries[static_cast<size_t>(list[i].player)];
        entry.masterIndex = masterIndex;
        entry.rating = entry.preRating = entry.seenRating = entry.newRating = start;
        entry.deviation = RatingCodeOut(base.deviation);
        entry.performance = Unrated;
        work.listed[static_cast<size_t>(list[i].player)] = 1;
    }

    long unrated = 0, games = 0, points = 0, ratings = 0; // Nu, Gu, Ru
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL player;
        if (!t.GetIndividual(list[i].player, &player)) continue;
        const RATINGINFO& entry = work.entries[static_cast<size_t>(list[i].player)];
        if (entry.rating == Unrated) {
            ++unrated;
            continue;
        }
        PullRatedGames(t, player, work);
        for (const RATEDGAME& game : work.games.round) {
            // Only games between a rated player and an unrated opponent count, seen from the rated
            // side. Unrated players were passed over above, so no game is taken twice.
            if (game.opponent < 0 || work.entries[static_cast<size_t>(game.opponent)].seenRating != Unrated)
                continue;
            games += game.credit.played;
            points += game.credit.otherPoints;
            // The rating is weighted by games played: one game against 1600 and two against 1900
            // sum to 5400, an average of 1800.
            ratings += game.credit.played * entry.rating;
        }
    }
    if (unrated == 0) return Unrated;
    // Unrated players without a game against a rated one get a fixed proposal, which also keeps
    // the divisions below from dividing by zero.
    if (games == 0) return UnratedPriorWithoutGames;
    return ratings / games + (points - games) * -400 / games;
}

// Runs the setup, the director's choices and the passes in that order. When ask answers FALSE, no
// pass has run and no master record has been written. The results are left in work.entries for the
// caller.
LOGICAL RateSection(Tournament& t, const SECTION& section, const EXTRACTINFO* list, long n,
                    MasterRatingFile* master, RATINGWORK& work, RatingSetupProc ask) {
    double prior = static_cast<double>(ComputeSectionUnratedAverage(t, section, list, n, master, work));
    double floor = Unrated;
    long system = RatingSystemUSCF;
    char title[sizeof section.title];
    // The values passed are proposals: ask may change the prior, the floor and the system through
    // the pointers.
    if (!ask(section.GetLongTitle(title), &prior, &floor, &system)) return FALSE;
    for (long i = 0; i < n; ++i) {
        RATINGINFO& entry = work.entries[static_cast<size_t>(list[i].player)];
        if (entry.rating != Unrated) continue;
        // preRating is left out on purpose of the report: it still says Unrated after the player
        // has been given the prior to be rated from.
        entry.rating = entry.seenRating = entry.newRating = RatingField(static_cast<long>(std::trunc(prior)));
        entry.deviation = static_cast<short>(UnratedDeviation);
    }
    // Both passes start from the same entry.rating, so the second replaces the first's result and
    // does not add to it.
    for (long pass = 0; pass < needPasses; ++pass) {
        RatingPass(t, list, n, system, static_cast<long>(floor), pass == 1 ? master : nullptr, work);
        if (pass != 0) continue;
        // The next pass rates everyone against the opponents' results of this one.
        for (long i = 0; i < n; ++i) {
            // seenRating moves only after the whole pass is done, so no player in a pass meets a
            // mix of old and new values.
            RATINGINFO& entry = work.entries[static_cast<size_t>(list[i].player)];
            entry.seenRating = entry.newRating;
        }
    }
    return TRUE;
}

// The answer is a copy, so it does not depend on the tournament's own sets staying as this
// extraction left them.
std::vector<EXTRACTINFO> RatingList(Tournament& t, short sectionID) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return {};
    {
        // The extraction's record changes are no operation of their own to undo.
        UndoOperation quiet(t, QuietSection);
        t.ExtractSection(sectionID, FALSE, FALSE);
        if (section.IsTeamSection()) t.ExtractIndividualResults(MaxRounds);
    }
    // A team section is rated by its individual members, whose set is used in place of the working
    // set.
    if (section.IsTeamSection())
        return std::vector<EXTRACTINFO>(t.MemberSet(), t.MemberSet() + t.MemberSetCount());
    return std::vector<EXTRACTINFO>(t.WorkingSet(), t.WorkingSet() + t.WorkingSetCount());
}

LOGICAL ApproximateRatings(Tournament& t, short sectionID, RatingSetupProc ask) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return FALSE;
    std::vector<EXTRACTINFO> list = RatingList(t, sectionID);
    t.AdjustReportBlock();
    RATINGWORK work;
    // Without a master file, players start from their own records and the results go only to the
    // report.
    if (!RateSection(t, section, list.data(), static_cast<long>(list.size()), nullptr, work, ask))
        return FALSE;
    for (const EXTRACTINFO& entry : list) {
        const RATINGINFO& rated = work.entries[static_cast<size_t>(entry.player)];
        t.ReportAddRatings(static_cast<short>(entry.player),
                           REPORTRATINGS{rated.preRating, rated.newRating, rated.performance});
    }
    t.RatingsChanged(sectionID);
    return TRUE;
}

void ApproximateRatings(Tournament& t, const std::vector<short>& sections, RatingSetupProc ask) {
    for (short id : sections) {
        TempLevel level;
        // The answer is not looked at, so a section that is cancelled does not stop the ones after
        // it.
        ApproximateRatings(t, id, ask);
    }
}

LOGICAL UpdateMasterRatings(Tournament& t, MasterRatingFile& master, RatingSetupProc ask) {
    master.BeginUpdate();
    std::vector<long> records = t.SectionList();
    for (long record : records) {
        SECTION section;
        if (!t.GetSection(record, &section)) continue;
        TempLevel level;
        std::vector<EXTRACTINFO> list = RatingList(t, section.id);
        RATINGWORK work;
        // A cancel in one section ends the run for all of them, and the update is closed with
        // FALSE although earlier sections may already have put in their records.
        if (!RateSection(t, section, list.data(), static_cast<long>(list.size()), &master, work, ask)) {
            master.EndUpdate(FALSE);
            return FALSE;
        }
    }
    master.EndUpdate(TRUE);
    return TRUE;
}
