// Colour allocation of a final pairing: the stronger need first, then colour history,
// then the round's tie rule or the alternating selector; and how each colour met its need.
#include "pairing/PairingEngine.h"

#include "base/Random.h"

// Walks the pairing list once, gives the players of a pair opposite colours and grades each colour
// against the need. AssignColor compares key by key, and at the first difference the larger value
// takes White. The selector is shared state, so its answers depend on the order in which pairs are
// visited.
static void GiveWhite(PAIRWORK* a, PAIRWORK* b, LOGICAL white) {
    a->color = white ? 1 : -1;
    b->color = -a->color;
}

// The sign tells whether the need was met, the size how strong it was, up to 3: need 2 gives 2
// with White and -2 with Black.
void ClassifyColorStatus(PAIRWORK* p) {
    long need = p->colorNeed;
    long c = p->color;
    if (need == 0)
        p->colorStatus = 0;
    else if (need == 1 || need == -1)
        p->colorStatus = c == need ? 1 : -1;
    else if ((need >= 3 && c == 1) || (need <= -3 && c == -1))
        p->colorStatus = 3;
    else if ((need > 0 && c == 1) || (need < 0 && c == -1))
        p->colorStatus = 2;
    else
        p->colorStatus = (need == 2 || need == -2) ? -2 : -3;
}

long AlternatingColor(long* colorSwitch) {
    if (*colorSwitch == 0) {
        randomSetSeed(0);
        *colorSwitch = uniform() >= 0.5 ? 1 : -1;
    } else {
        *colorSwitch = -*colorSwitch;
    }
    return *colorSwitch;
}

long PairingEngine::ColorSelector() {
    return AlternatingColor(colorSwitch);
}

// Stores the opposite because AlternatingColor flips before it answers: 1 is stored as -1, and the
// next call returns 1.
void PairingEngine::SetColorSwitcher(long s) {
    // The section stores "lower" as the byte 255: it is -1.
    if (s == 255) s = -1;
    *colorSwitch = s == 0 ? 0 : -s;
}

void PairingEngine::AssignColor(PAIRWORK* a, PAIRWORK* b) {
    if (a->rawColorNeed != b->rawColorNeed) {
        GiveWhite(a, b, a->rawColorNeed > b->rawColorNeed);
    } else if (Switch(SettingColorBalance) && a->colorBalance != b->colorBalance) {
        GiveWhite(a, b, a->colorBalance > b->colorBalance);
    } else if (a->colorStreak != b->colorStreak) {
        GiveWhite(a, b, a->colorStreak > b->colorStreak);
    } else {
        long d = a->rawColorNeed;
        if (d == 0 || (!Switch(SettingColorTie) && rules.finalRound)) {
            GiveWhite(a, b, ColorSelector() == 1);
        } else {
            LOGICAL due = d > 0;
            // Both have the same nonzero need here; below colorRounds b gets the due colour
            // instead of a.
            if (a->pairScore < rules.colorRounds && !Switch(SettingColorTie)) due = !due;
            GiveWhite(a, b, due);
        }
    }
    ClassifyColorStatus(a);
    ClassifyColorStatus(b);
}

void PairingEngine::SetColors(PAIRWORK** l, long count) {
    for (long i = 0; i < count; i++) {
        long j = l[i]->opponent;
        // Takes a pair once, from its lower position, and passes over byes.
        if (j <= i) continue;
        l[i]->colorGain = l[j]->colorGain = 0;
        AssignColor(l[i], l[j]);
    }
    for (long i = 0; i < count; i++)
        if (l[i]->opponent < 0) {
            l[i]->color = 0;
            l[i]->colorStatus = 0;
        }
}
