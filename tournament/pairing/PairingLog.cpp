// The pairing log: the options of a Swiss round and its natural and final pairings,
// pair by pair with their faults, written to whatever text sink is attached.
#include "pairing/PairingEngine.h"

#include "base/Clock.h"
#include "model/PlayerNames.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

// Turns a Swiss round's options and its pairing list into plain text and hands it piece by piece
// to the attached sink. All output leaves through LogText, and without a sink both reports return
// before formatting anything. The header reads the engine's rules and options, so the rules must
// be set before it is called. The progress report walks the list by position, takes each opponent
// field as a position in that same list, and prints the failures, gaps and penalties already
// stored on the entries; nothing here computes or changes them.
void PairingEngine::LogText(const char* text) {
    if (log) log->Write(text);
}

static std::string Stars(int count) {
    return std::string(static_cast<size_t>(count), '*');
}

void PairingEngine::ReportHeader(const char* title) {
    if (!log) return;
    char text[256];
    std::string head = Stars(50) + "\n" + Stars(50) + "\n\n";
    LogText(head.c_str());
    std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    char date[64];
    // The format ends in a newline, so the heading line below needs none of its own.
    std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y\n", &local);
    std::snprintf(text, sizeof text, "Pairing %s, on %s", title, date);
    LogText(text);
    LogText("\nOptions Used:\n");
    switch (rules.activeStyle) {
    case 1:
    case 3:
        LogText("Accelerated\n");
        break;
    case 2:
        LogText("Accelerated by Sixths\n");
        break;
    case 5:
        LogText("Round Robin Hybrid\n");
        break;
    case 7:
        LogText("Decelerated\n");
        break;
    default:
        break;
    }
    // Style 5 logs neither the limits nor the teammate rule; the club and state lines further down
    // apply to every style.
    if (rules.activeStyle != 5) {
        std::snprintf(text, sizeof text, "High (Equalize) Limit=%d\n", static_cast<int>(rules.equalizeLimit));
        LogText(text);
        std::snprintf(text, sizeof text, "Low (Alternate) Limit=%d\n",
                      static_cast<int>(rules.alternateLimit));
        LogText(text);
        // Half points, with 9999 meaning no limit: 7 prints as 3.500000 in either sentence below,
        // and at 9999 the sentence stops after its first words.
        long L = options.teamLimit;
        // "%.lf" in the program's formatter has no precision digits: it prints as "%lf".
        if (rules.teammateRule == -1) {
            LogText("Teammate Pairings Avoided");
            if (L < 9999) {
                std::snprintf(text, sizeof text, " Below %lf Points. Teams Ignored At or Above", L * 0.5);
                LogText(text);
            }
            LogText("\n");
        } else if (rules.teammateRule == 0) {
            LogText("Teammates Not Paired");
            if (L < 9999) {
                std::snprintf(text, sizeof text, " Below %lf Points, Avoided At or Above", L * 0.5);
                LogText(text);
            }
            LogText("\n");
        } else {
            LogText("\n");
        }
    }
    if (rules.avoidClubmates) LogText("Clubmate Pairings Avoided\n");
    if (rules.avoidState) LogText("Same State Pairings Avoided\n");
    LogText("\n\n");
}

// Builds the bracketed part of a player's line: rating, colour need, then whichever of team, club
// and state the current rules consider. A need of 2 gives W, 3 or more WW, and -3 or less BB.
// Without a player the text ends after the need.
std::string PairingEngine::PairingReportModifiers(const PAIRINGPLAYER* player, const PAIRWORK* p) const {
    char text[32];
    FormatRating(p->rating, text);
    std::string out = text;
    long need = p->colorNeed;
    out += need >= 3    ? ",WW"
           : need == 2  ? ",W"
           : need == 1  ? ",w"
           : need == 0  ? ",x"
           : need == -1 ? ",b"
           : need == -2 ? ",B"
                        : ",BB";
    if (!player) return out;
    // strnlen stops at the end of the array, so a field filled without a terminating zero is not
    // read past.
    if (rules.teammateRule != 1)
        out += "," + std::string(player->team, ::strnlen(player->team, sizeof player->team));
    if (rules.avoidClubmates)
        out += "," + std::string(player->club, ::strnlen(player->club, sizeof player->club));
    if (rules.avoidState) out += "," + std::string(player->state, ::strnlen(player->state, 3));
    return out;
}

// The column holds one code, so the first match wins: three in a row hides a wrong equalization,
// which in turn hides a wrong alternation.
static const char* ColorCode(uint32_t bits) {
    if (bits & FailThreeInRow) return "33";
    if (bits & FailWrongEqual) return "EQ";
    if (bits & FailWrongAlternate) return "AL";
    return "OK";
}

// A pair with both bits shows HI.
static const char* LimitCode(uint32_t bits) {
    if (bits & FailOverHigh) return "HI";
    if (bits & FailOverLow) return "LO";
    return "OK";
}

void PairingEngine::ReportProgress(PAIRWORK** l, long count, const char* label) {
    if (!log) return;
    long counts[FailureCount] = {}; // pairs with each failure, by the table's order
    char text[256];
    std::string line = "\n\n" + Stars(10) + label + " Pairings" + Stars(10) + "\n\n";
    LogText(line.c_str());
    // Starts high so that the first entry opens a group. A heading is written only when the score
    // falls, which relies on the list running from high scores to low.
    long lastGroup = 32767;
    double total = 0, dropped = 0;
    long drops = 0;
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        // Writes each pair once, at its earlier entry: with 0 and 5 paired, 0 is written and 5 is
        // skipped. A bye has a negative opponent and passes. As the test precedes the heading, a
        // group whose players were all paired upwards gets no heading.
        if (p->opponent >= 0 && p->opponent < i) continue;
        if (p->pairScore < lastGroup) {
            lastGroup = p->pairScore;
            std::snprintf(text, sizeof text, "****Score Group %.1lf****\n", p->pairScore * 0.5);
            LogText(text);
        }
        const PAIRINGPLAYER* pl = Player(p->playerRecord);
        const char* name = pl ? pl->name : "";
        char interchange = (p->failures & FailInterchange) ? 'I' : ' ';
        if (p->opponent >= 0) {
            PAIRWORK* o = l[p->opponent];
            const PAIRINGPLAYER* ol = Player(o->playerRecord);
            std::snprintf(text, sizeof text, "%4d%c %s %s ", p->ratingGap, interchange,
                          ColorCode(p->failures), LimitCode(p->failures));
            line = text;
            std::snprintf(text, sizeof text, "%.30s(%ld:%s)", name, i + 1,
                          PairingReportModifiers(pl, p).c_str());
            line += text;
            // The opponent's number comes from his stored index, so it agrees with the list only
            // if NumberList has run since the last sort.
            std::snprintf(text, sizeof text, " vs %.30s(%d:%s)\n", ol ? ol->name : "", o->index + 1,
                          PairingReportModifiers(ol, o).c_str());
            line += text;
        } else {
            // Seven spaces stand where a pair has its two codes, which keeps the names in one
            // column.
            std::snprintf(text, sizeof text, "%4d%c       ", p->ratingGap, interchange);
            line = text;
            std::snprintf(text, sizeof text, "%.30s(%ld:%s) Bye\n", name, i + 1,
                          PairingReportModifiers(pl, p).c_str());
            line += text;
        }
        LogText(line.c_str());
        line.clear();
        // The score gap is in half points: 3 prints as a drop of 1.5.
        if (p->scoreGap > 0) {
            std::snprintf(text, sizeof text, "    Drop %.1lf Points", p->scoreGap * 0.5);
            line += text;
        }
        // Colour, limit and interchange faults already show as codes in the line above. Bits left
        // out of this list still enter the counts at the end.
        static const uint32_t named[] = {FailDuplicate, FailTeammate,    FailClubmate,
                                         FailSameState, FailUnratedMove, FailOtherForced};
        for (uint32_t bit : named)
            if (p->failures & bit)
                for (const FAILUREINFO& f : Failures)
                    if (f.bit == bit) line += std::string("    ") + f.name;
        if (!line.empty()) {
            line += "\n";
            LogText(line.c_str());
        }
        // Faults, drop and penalty are taken from the written entry alone, so a pair is counted
        // once and not once per player.
        for (int f = 0; f < FailureCount; f++)
            if (p->failures & Failures[f].bit) counts[f]++;
        if (p->scoreGap > 0) {
            drops++;
            dropped += p->scoreGap * 0.5;
        }
        total += p->penalty;
    }
    std::snprintf(text, sizeof text, "\n\nTotal value %lf\n", total);
    LogText(text);
    // Faults that no pair has are left out, while the drops line below is written even at zero.
    // Counts are padded to four digits, 3 printing as 0003.
    for (int f = 0; f < FailureCount; f++)
        if (counts[f]) {
            std::snprintf(text, sizeof text, "%04ld %s\n", counts[f], Failures[f].name);
            LogText(text);
        }
    std::snprintf(text, sizeof text, "%04ld Drops for %lf\n", drops, dropped);
    LogText(text);
}
