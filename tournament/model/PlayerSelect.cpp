// Pick lists of one section's players.
#include "model/PlayerSelect.h"

#include "model/NameOrder.h"
#include "model/PlayerSorters.h"
#include "model/Tournament.h"

#include <vector>

namespace {

// Two list values (player record numbers) of the tournament (data) by name; equal
// names stay in store order.
int ByName(void* a, void* b, void* data) {
    long m = *static_cast<long*>(a), n = *static_cast<long*>(b);
    const auto* t = static_cast<const Tournament*>(data);
    INDIVIDUAL x{}, y{};
    t->GetIndividual(m, &x);
    t->GetIndividual(n, &y);
    int order = NameOrderCompare(x.base.name, y.base.name);
    return order != 0 ? order : m < n ? -1 : m > n ? 1 : 0;
}

} // namespace

PlayerSelect::PlayerSelect(short id, Tournament* owner) : tournament(owner), section(id) {
    FormIndex();
}

void PlayerSelect::ResetSection(short id) {
    section = id;
    FormIndex();
}

void PlayerSelect::FormIndex() {
    ResizeList(0, FALSE);
    if (!tournament) return;
    for (long n = 0; n < tournament->PlayerCount(); ++n) {
        INDIVIDUAL player;
        if (tournament->GetIndividual(n, &player) && player.section == section) Push(n);
    }
    if (Count() > 1) Sort(ByName, tournament);
}

void SectPlayerSelect::ResetPairingNumbers() {
    std::vector<long> order;
    for (long i = 0; i < Count(); ++i)
        order.push_back(GetItemInfo(i));
    Owner()->NumberInOrder(order);
}
