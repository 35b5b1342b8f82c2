// Reading and rewriting a team's roster chain, ordering members by rating and the team
// rating computed from its members in board order.
#include "model/TeamRosters.h"

#include "base/Memory.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "model/Tournament.h"

#include <algorithm>
#include <vector>

namespace {

// Walks the members of a chain in order. Every link is checked by the accessor and the
// walk reads at most as many records as the memo store holds.
class RosterReader {
  public:
    RosterReader(Tournament* owner, short first) : tournament(owner), next(first) {}
    // The next member, or -1 at the end of the roster or of the chain.
    short Next() {
        // A record is loaded when the running index reaches a multiple of RosterMembers; in
        // between, members come from the copy already held, so a chain changed during the walk is
        // noticed no sooner than at the next record.
        if (at % RosterMembers == 0) {
            if (next < 0 || steps >= tournament->MemoCount() || !tournament->GetTeamRoster(next, &record))
                return NoRecord;
            ++steps;
            next = record.next;
        }
        short member = record.member[at % RosterMembers];
        // A negative entry ends the roster even in the middle of a record. RosterPut relies on
        // this: entries left behind the ending may still hold old members.
        if (member < 0) return NoRecord;
        ++at;
        return member;
    }

  private:
    Tournament* tournament;
    TEAMROSTER record{};
    short next;
    long at = 0;
    long steps = 0;
};

TEAMROSTER EmptyRosterRecord() {
    TEAMROSTER record;
    record.next = NoRecord;
    std::fill(std::begin(record.member), std::end(record.member), NoRecord);
    return record;
}

} // namespace

int TeamMembersSorter(void* a, void* b, void* data) {
    auto* x = static_cast<BOARDORDER*>(a);
    auto* y = static_cast<BOARDORDER*>(b);
    const auto& context = *static_cast<const EXTRACTSORT*>(data);
    INDIVIDUAL p{}, q{};
    // Both records start zeroed, so a member that cannot be read compares as an empty record
    // instead of stray stack contents.
    context.tournament.GetIndividual(x->member, &p);
    context.tournament.GetIndividual(y->member, &q);
    int order = CompareRatings(context.rules, p, q);
    if (order != 0) return order;
    // The original position decides between equal ratings, so the outcome does not depend on
    // whether SortArray is stable.
    return x->position < y->position ? -1 : x->position > y->position ? 1 : 0;
}

// Counts n from 0 and walks from the head on each call, so reading a whole roster this way costs
// quadratic time; RosterPull does it in one pass.
short Tournament::TeamMemberRecord(const INDIVIDUAL* team, long n) {
    if (!team || n < 0 || n / RosterMembers >= MemoCount()) return NoRecord;
    RosterReader reader(this, team->teamLink);
    short member = NoRecord;
    for (long k = 0; k <= n; ++k)
        if ((member = reader.Next()) < 0) return NoRecord;
    return member;
}

long Tournament::RosterCount(const INDIVIDUAL* team) {
    if (!team) return 0;
    RosterReader reader(this, team->teamLink);
    long members = 0;
    while (reader.Next() >= 0)
        ++members;
    return members;
}

// The caller provides the room, at least RosterCount(team) entries. Each entry's position is its
// present board index, which TeamMembersSorter later uses to settle equal ratings.
long Tournament::RosterPull(const INDIVIDUAL* team, BOARDORDER* out) {
    if (!team) return 0;
    RosterReader reader(this, team->teamLink);
    long members = 0;
    for (short member; (member = reader.Next()) >= 0; ++members)
        out[members] = BOARDORDER{member, members};
    return members;
}

LOGICAL Tournament::RosterNeedsSort(const INDIVIDUAL* team) {
    SECTION section;
    return team && GetSectionByID(team->section, &section) && section.TeamByRatingOrder();
}

// Writes members 0 to n - 1 and the ending -1 into the chain, reusing its records first
// and appending records when it runs out. A record that the chain names a second time
// (a cycle) or that cannot be read ends the old chain.
void Tournament::RosterPut(INDIVIDUAL* team, const BOARDORDER* order, long n) {
    n = std::max(n, 0L);
    std::vector<short> visited;
    TEAMROSTER record = EmptyRosterRecord();
    short here = NoRecord;
    short next = team->teamLink;
    LOGICAL appended = FALSE;
    // The extra pass at k == n writes the ending -1. With n equal to RosterMembers that pass opens
    // a second record just to hold the ending; with n of 0 it still leaves one record with an
    // immediate end.
    for (long k = 0; k <= n; ++k) {
        if (k % RosterMembers == 0) {
            TEAMROSTER following;
            LOGICAL reuse = next >= 0 && std::find(visited.begin(), visited.end(), next) == visited.end() &&
                            GetTeamRoster(next, &following);
            // The filled record is written before its buffer is taken over by the following one.
            // Its link is still the one read from the store, so it needs no change here.
            if (here >= 0 && reuse) PutTeamRoster(here, &record);
            if (reuse) {
                // Taking over the old contents keeps the link to the rest of the chain. A shorter
                // roster therefore leaves its surplus records attached behind the ending, ready
                // for reuse when it grows again.
                record = following;
                here = next;
                next = record.next;
            } else {
                short fresh = static_cast<short>(NewMemoRecord());
                appended = TRUE;
                if (here < 0) {
                    // Only the caller's copy of the team gets the new link; storing the team
                    // record remains the caller's task.
                    team->teamLink = fresh;
                } else {
                    record.next = fresh;
                    PutTeamRoster(here, &record);
                }
                record = EmptyRosterRecord();
                here = fresh;
                // Once one record has been appended, the rest are appended too, and the old chain
                // is not joined again.
                next = NoRecord;
            }
            visited.push_back(here);
        }
        record.member[k % RosterMembers] = k < n ? order[k].member : NoRecord;
    }
    PutTeamRoster(here, &record);
    // Appends made while nothing is recorded: an earlier operation's undo could cut
    // the store below this chain.
    if (appended && IsIdle()) DeleteUndo();
}

void Tournament::RosterSort(BOARDORDER* order, long n, const RATINGRULES& rules) {
    EXTRACTSORT context{*this, rules};
    SortArray(order, n, sizeof(BOARDORDER), TeamMembersSorter, &context);
}

// Adds a new player for each readable member of the given roster and gives the team a chain of its
// own made of those copies. The new link is set in the caller's team only.
void Tournament::RosterCopy(INDIVIDUAL* team, short roster) {
    TempLevel level;
    // Room for each slot of the memo store, which is the most the reader can return, so the roster
    // need not be counted first.
    auto* order = static_cast<BOARDORDER*>(MemAllocTemp(
        static_cast<unsigned long>(std::max(MemoCount(), 1L) * RosterMembers), sizeof(BOARDORDER)));
    RosterReader reader(this, roster);
    long copied = 0;
    for (short member; (member = reader.Next()) >= 0;) {
        INDIVIDUAL copy;
        // An unreadable member is skipped without advancing copied, so the new board order has no
        // gap.
        if (!GetIndividual(member, &copy)) continue;
        // The copied member must point back to the new team; PlayerRatingRules follows this link
        // to find the section of a roster-only member.
        copy.teamLink = team->recordNumber;
        order[copied] = BOARDORDER{static_cast<short>(AddAPlayer(&copy, FALSE)), copied};
        ++copied;
    }
    // The link is cleared first so that RosterPut appends a new chain instead of overwriting
    // records of the one the team named before.
    team->teamLink = NoRecord;
    RosterPut(team, order, copied);
}

// Averages the first boards members, filling in unrated and absent ones. With interpolation on, 4
// boards and ratings 2000, 1800, unrated, 1600, the gap counts (1800 + 1600) / 2 = 1700 and the
// result is 7100 / 4 = 1775.
long Tournament::ComputeRosterRating(const BOARDORDER* order, long n, long boards, const RATINGRULES& rules) {
    if (n < 1) return Unrated;
    LOGICAL interpolate = settings[SettingInterpolateUnrated];
    long last = Unrated, sum = 0, counted = 0, run = 0, runIn = 0;
    long i = 0;
    for (; i < n; ++i) {
        // The loop runs past the last board while an unrated run is open, because the next rated
        // member is needed to value it. Members beyond the boards add nothing themselves: run
        // grows but runIn does not.
        if (i >= boards && run == 0) break;
        INDIVIDUAL member;
        long rating = GetIndividual(order[i].member, &member) ? rules.forLists(&member) : Unrated;
        // A drop of more than 1000 from the member before is limited: after 2200, a 900 counts as
        // 1200, and 1200 is then the base for the next comparison.
        if (rating != Unrated && last != Unrated && rating < last - 1000) rating = last - 1000;
        if (rating == Unrated) {
            ++run;
            if (i < boards) ++runIn;
            continue;
        }
        if (i < boards) sum += rating, ++counted;
        if (run > 0 && interpolate) {
            // The unrated run counts at the mean of its neighbours, or at the rating
            // after it when it opened the roster.
            sum += last != Unrated ? ((last + rating) * runIn) / 2 : rating * runIn;
            counted += runIn;
        }
        last = rating;
        run = runIn = 0;
    }
    if (last == Unrated) return Unrated;
    if (run > 0 && interpolate) {
        // An unrated run at the end steps down 50 points a board. After 1800, two such boards
        // count 1750 and 1700, together 3450, which the formula gives as (1800 - 50 - 25) * 2.
        sum += (last - 25 * runIn - 25) * runIn;
        counted += runIn;
    }
    if (i < boards) {
        // Boards without a member count 1000 below the last rating: with 4 boards and only 2000
        // and 1800, the two empty ones add 800 each, giving 5400 / 4 = 1350.
        long missing = boards - i;
        sum += (last - 1000) * missing;
        counted += missing;
    }
    // counted can be 0 although a rating was found, as with one board, an unrated first member, a
    // rated second and interpolation off.
    return counted > 0 ? sum / counted : Unrated;
}

// Sets the rating in the caller's team without storing that record, while a re-sorted roster goes
// straight to the store.
void Tournament::SetTeamRating(INDIVIDUAL* team, long boards) {
    TempLevel level;
    long room = RosterCount(team);
    auto* order = static_cast<BOARDORDER*>(
        MemAllocTemp(static_cast<unsigned long>(std::max(room, 1L)), sizeof(BOARDORDER)));
    long members = RosterPull(team, order);
    RATINGRULES rules = SectionRatingRules(team->section);
    // The sort comes before the computation, since the result depends on who sits on the first
    // boards and on the neighbours of unrated members.
    if (RosterNeedsSort(team)) {
        RosterSort(order, members, rules);
        RosterPut(team, order, members);
    }
    RatingCodeIn(static_cast<short>(ComputeRosterRating(order, members, boards, rules)),
                 team->base.mainRating);
    RatingCodeIn(Unrated, team->base.deviation);
}

// ---------------------------------------------------------------- sequential access

ROSTERMANAGER::ROSTERMANAGER(Tournament* owner, short start) : tournament(owner), first(start) {
    if (first != NoRecord) count = Count();
}

// Walks with a reader of its own, so counting does not move the position that Member and
// NextRecord keep.
long ROSTERMANAGER::Count() {
    RosterReader reader(tournament, first);
    long n = 0;
    while (reader.Next() >= 0)
        ++n;
    return n;
}

LOGICAL ROSTERMANAGER::NextRecord() {
    short link = current < 0 ? first : record.next;
    if (link < 0 || steps >= tournament->MemoCount() || !tournament->GetTeamRoster(link, &record))
        return FALSE;
    ++steps;
    current = link;
    return TRUE;
}

// The index merely selects a slot of the record held, and a new record is loaded at multiples of
// RosterMembers. Skipping such an index stays on the old record, and going back to 0 does not
// rewind.
short ROSTERMANAGER::Member(long i) {
    if (i < 0 || i >= count) return NoRecord;
    if (i % RosterMembers == 0 && !NextRecord()) return NoRecord;
    return record.member[i % RosterMembers];
}

void ROSTERMANAGER::AddMember(short member) {
    if (count % RosterMembers == 0) {
        short fresh = static_cast<short>(tournament->NewMemoRecord());
        if (count == 0) {
            first = fresh;
        } else {
            // The full record is stored together with its link to the new one before the buffer is
            // reused.
            record.next = fresh;
            tournament->PutTeamRoster(current, &record);
        }
        record = EmptyRosterRecord();
        current = fresh;
        tournament->PutTeamRoster(current, &record);
        if (tournament->IsIdle()) tournament->DeleteUndo();
    }
    record.member[count % RosterMembers] = member;
    ++count;
}

// Must follow the last AddMember: members added since the last new record exist only in the buffer
// until this writes them.
void ROSTERMANAGER::CloseRecord() {
    if (current >= 0) tournament->PutTeamRoster(current, &record);
}
