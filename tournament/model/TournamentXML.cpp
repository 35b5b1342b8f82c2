// The tournament's XML export: the header, every live section, every live player and
// team with its game slots, team rosters, and every game with the games of its matches.
#include "model/TournamentXML.h"

#include "base/CheckedSave.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/Services.h"
#include "model/Settings.h"
#include "model/XMLExport.h"

#include <cstring>

namespace {

// Writes the tournament as one XML document to a file the user picks. ExportTournamentXML asks for
// the path, opens a CheckedSave, hands an XMLExport on top of it to WriteXML, and counts the
// export as done once the save commits. WriteXML writes the header counts and tie-breaks, then
// walks the section, player and game stores by index, passing live sections and players to
// SectionToXML and IndivToXML. Games are walked differently: GameToXML answers how many store
// records it used, because match records lie among the games. Elements must be closed in the
// reverse order of their opening.
constexpr long XMLDataKind = 132;

// Indexed by the stored PairingStyle value, so the order must follow that enum: entry 4 is
// StyleRoundRobin, entry 9 StyleLadder. A new style needs a name here and a higher upper bound in
// SectionToXML.
const char* const PairingStyleNames[] = {"Standard Swiss",
                                         "Accelerated",
                                         "Accelerated (by Thirds)",
                                         "Accelerated (All Rounds)",
                                         "Round Robin",
                                         "Round Robin-Hybrid Swiss",
                                         "Scheveningen",
                                         "Decelerated",
                                         "1-2, 3-4",
                                         "Ladder"};

// An unknown type code also comes out as "Individual", so the export does not show that the stored
// value was unusual.
const char* SectionTypeName(short type) {
    switch (type) {
    case SectionIndividualTeam:
        return "Individual/Team";
    case SectionTeamVTeam:
        return "Team v Team";
    case SectionWeightedTeam:
        return "Weighted Team";
    case SectionPairs:
        return "Pairs";
    default:
        return "Individual";
    }
}

// The values are those of SECTION::colorSwitcher. 0 and unknown values give an empty string, and
// the caller passes no condition with it.
const char* ColorSwitcherName(int8_t value) {
    if (value == 1) return "higher";
    if (value == -1) return "lower";
    if (value == 99) return "random";
    return "";
}

// Byte fields are written as signed values.
long Signed(uint8_t byte) {
    // The cast turns values from 128 up negative: 200 becomes -56, while a type byte of 11 (a team
    // with a title) stays 11.
    return static_cast<int8_t>(byte);
}

// The title kept after the name's terminator when the type says there is one.
void TitleOf(const PLAYERBASEINFO& base, char* out, size_t size) {
    // Emptied first, so that both early returns leave a valid empty string for the caller to test.
    out[0] = 0;
    if (!(base.type & PlayerHasTitle)) return;
    size_t name = strnlen(base.name, sizeof base.name);
    // With a name of 29 bytes its terminator is the field's last byte and no room for a title is
    // left. With "Lee, Ann" the terminator is at 8 and the title is read from 9.
    if (name + 1 >= sizeof base.name) return;
    size_t n = strnlen(base.name + name + 1, sizeof base.name - name - 1);
    if (n >= size) n = size - 1;
    std::memcpy(out, base.name + name + 1, n);
    out[n] = 0;
}

// out needs width + 1 bytes, as a packed field may be full and carry no terminator of its own.
void Packed(const char* field, size_t width, char* out) {
    GetPackedField(out, field, width);
}

} // namespace

// Writes one section from its record, except for the interchange and drop choices, which come from
// the program-wide settings and so are the same for each section of an export. Callers filter out
// deleted sections first; no test is made here.
void SectionToXML(XMLExport& x, const SECTION* s) {
    char text[64];
    x.ElementOpen("section");
    x.Element("title", s->title);
    x.Element("abbrev", s->GetAbbrev(text));
    x.Element("id", static_cast<long>(s->id));
    x.Element("listposition", static_cast<long>(s->listPosition));
    x.Element("roundspaired", static_cast<long>(s->roundsPaired));
    x.Element("colorswitcher", ColorSwitcherName(s->colorSwitcher));
    // Plain char may be signed or unsigned depending on the platform; going through int8_t gives
    // the same number on each.
    x.Element("importtag", static_cast<long>(static_cast<int8_t>(s->importTag)), s->importTag != 0);
    x.Element("firstBoard", static_cast<long>(s->firstBoard));
    x.Element("sectionType", SectionTypeName(s->sectionType));
    // The range test keeps a stored value outside 0 to 9 from indexing past the name table; such a
    // value is written as its number instead.
    if (s->pairingStyle >= 0 && s->pairingStyle <= StyleLadder)
        x.Element("pairingStyle", PairingStyleNames[s->pairingStyle]);
    else
        x.Element("pairingStyle", static_cast<long>(s->pairingStyle));
    x.Element("gamesPerMatch", static_cast<long>(s->gamesPerMatch));
    x.Element("ratingFlags", static_cast<long>(s->ratingFlags));
    x.Element("teammatePrefs", static_cast<long>(s->teammatePrefs));
    x.Element("teamMinimum", static_cast<long>(s->minBoards));
    x.Element("teamMaximum", static_cast<long>(s->maxBoards));
    x.ElementOpen("Pairing Controls");
    x.Element("finalRound", static_cast<long>(s->finalRound));
    x.Element("equalizeLimit", static_cast<long>(s->equalizeLimit));
    x.Element("alternateLimit", static_cast<long>(s->alternateLimit));
    // Avoid wins when both settings are on, since it is tested first.
    x.Element("interchanges", settings[SettingAvoidInterchanges]   ? "Avoid"
                              : settings[SettingLimitInterchanges] ? "Limit"
                                                                   : "Unrestricted");
    x.Element("drop", settings[SettingMiddleDrop] ? "Middle(Harkness)" : "Bottom(Standard)");
    x.ElementOpen("MinorPreferences");
    x.ElementClose("MinorPreferences");
    x.ElementOpen("MajorPreferences");
    x.ElementClose("MajorPreferences");
    x.Element("RRtablesize", static_cast<long>(s->rrTableSize));
    x.ElementClose("Pairing Controls");
    x.Element("ratingPriority", Signed(s->ratingPriority));
    x.Element("boardSkips", Signed(s->boardSkips));
    x.Element("sectionFlags", Signed(s->sectionFlags));
    x.Element("pairingPrefs", Signed(s->pairingPrefs));
    x.Element("pairingFlags", Signed(s->pairingFlags));
    x.ElementClose("section");
}

// Writes a player or a team, which share one record layout. The one text buffer is refilled for
// title, group and state, so each must be written before the next is fetched.
void IndivToXML(XMLExport& x, const INDIVIDUAL* p) {
    const PLAYERBASEINFO& b = p->base;
    char text[32];
    x.ElementOpen("player");
    x.Element("name", b.name);
    TitleOf(b, text, sizeof text);
    x.Element("title", text, text[0] != 0);
    x.Element("team", b.team, b.team[0] != 0);
    x.Element("club", b.club, b.club[0] != 0);
    x.Element("id", b.memberId);
    x.Element("expiry", b.expiry);
    x.Element("type", Signed(b.type));
    Packed(b.prizeGroup, sizeof b.prizeGroup, text);
    x.Element("gradeOrGroup", text, text[0] != 0);
    // userCode is a single character without a terminator, so it is made into a string here. Zero
    // and blank both count as no code.
    char code[2] = {b.userCode, 0};
    x.Element("userCode", code, b.userCode != 0 && b.userCode != ' ');
    Packed(b.state, sizeof b.state, text);
    x.Element("stateOrCountry", text, text[0] != 0);
    const struct {
        const char* name;
        const unsigned char* bytes;
    } ratings[] = {
        {"mainRating", b.mainRating}, {"secondaryRating", b.localRating}, {"stdDeviation", b.deviation}};
    // The ratings are stored as unaligned byte pairs and must be decoded before use. Unrated
    // (-9999) marks a missing value; a rating of 0 is still a value.
    for (const auto& rating : ratings) {
        long value = RatingCodeOut(rating.bytes);
        x.Element(rating.name, value, value != Unrated);
    }
    x.Element("pairingFlags", Signed(b.pairingFlags));
    x.Element("recordNumber", static_cast<long>(p->recordNumber));
    x.Element("sectionID", static_cast<long>(p->section));
    x.Element("pairingNumber", static_cast<long>(p->pairingNumber), p->pairingNumber > 0);
    // Scores are held in half points: a stored 7 is written as 3.5.
    x.Element("points", p->score / 2.0);
    x.Element("standing", static_cast<long>(p->standing));
    x.Element("status", static_cast<long>(p->status));
    x.Element("feeNotPaid", Signed(p->feeNotPaid));
    x.Element("assignToBoard", static_cast<long>(p->board), p->board > 0);
    x.Element("reentryFor", static_cast<long>(p->reentry), p->reentry != NoRecord);
    x.ElementOpen("gameRecords");
    // Rounds count from 1, and Game shifts them to the slot index. Empty slots are skipped, so the
    // round number is written with each game.
    for (long round = 1; round <= MaxRounds; ++round) {
        if (p->Game(round) == NoRecord) continue;
        x.ElementOpen("game");
        x.Element("round", round);
        x.Element("record", static_cast<long>(p->Game(round)));
        x.ElementClose("game");
    }
    x.ElementClose("gameRecords");
    x.ElementClose("player");
}

// n is the game's own index in the store. For a match, the records behind it hold the list of its
// individual games, and the answer covers them too.
long GameToXML(Tournament& t, XMLExport& x, const GAME* game, short n) {
    x.ElementOpen("Game", n);
    x.Element("Player1", static_cast<long>(game->player1), game->player1 != NoRecord);
    // The round belongs to the player, so it depends on the player being present, not on its own
    // value.
    x.Element("RoundFor1", static_cast<long>(game->round1), game->player1 != NoRecord);
    x.Element("Player2", static_cast<long>(game->player2), game->player2 != NoRecord);
    x.Element("RoundFor2", static_cast<long>(game->round2), game->player2 != NoRecord);
    x.Element("BoardNumber", static_cast<long>(game->board));
    x.Element("PlayerWithWhite", game->white == 1 ? 1L : 2L);
    x.Element("flags", Signed(game->flags));
    x.Element("result", static_cast<long>(game->result));
    x.Element("splitresult", 1L, game->split != 0);
    x.Element("style", Signed(game->style), game->style != 0);
    long occupied = 1;
    if (game->IsMatch()) {
        MATCH first;
        // The board count stands in the first match record, directly behind the game. If that
        // record cannot be read, the match is treated as having no boards.
        long boards = t.GetMatchRecord(static_cast<short>(n + 1), &first) ? first.games : 0;
        // Only entries inside the store are read, and the walk always moves on.
        long room = (t.GameCount() - n - 1) * MatchEntries;
        // With game 7 in a store of 10 records, two records follow, so at most 10 boards are
        // listed whatever the stored count says.
        if (boards > room) boards = room;
        x.ElementOpen("IndivGames");
        for (long k = 0; k < boards; ++k) {
            long record;
            int entry;
            MatchEntryPosition(n, k, &record, &entry);
            MATCH m;
            // Ends the list early, but boards is unchanged, so the count of occupied records below
            // still follows the stored match size.
            if (!t.GetMatchRecord(static_cast<short>(record), &m)) break;
            x.Element("game", static_cast<long>(m.game[entry]));
        }
        x.ElementClose("IndivGames");
        // One record for the game, plus its match records at five entries each: 7 boards give 2 +
        // 6 / 5 = 3. A negative count could bring this below 1, and WriteXML would then stop
        // advancing.
        occupied = 2 + (boards - 1) / MatchEntries;
        if (occupied < 1) occupied = 1;
    }
    x.ElementClose("Game");
    return occupied;
}

// Sections come before players and players before games; players refer to both by number only.
void WriteXML(Tournament& t, XMLExport& x) {
    x.ElementOpen("ZelvoTournament");
    x.Element("title", t.BaseInfo().title);
    x.Element("dates", t.BaseInfo().dates);
    x.Element("sectionRecords", static_cast<long>(t.SectionList().size()));
    x.Element("playerRecords", t.PlayerCount());
    x.Element("gameRecords", t.GameCount());
    x.Element("uscftb", "1", t.BaseInfo().flags == 1);
    x.ElementOpen("tiebreaks");
    for (int16_t code : t.BaseInfo().tieBreaks)
        x.Element("tbproc", TieBreakShortName(code));
    x.ElementClose("tiebreaks");
    x.ElementOpen("Sections");
    SECTION s;
    for (long n = 0; n < t.SectionCount(); ++n)
        if (t.GetSection(n, &s) && s.id != DeletedSection) SectionToXML(x, &s);
    x.ElementClose("Sections");
    x.ElementOpen("Players");
    for (long n = 0; n < t.PlayerCount(); ++n) {
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        // This leaves out deleted players (-1) and members held only by a team's roster (-2). The
        // latter still show up as numbers in their team's member list.
        if (p.section >= 0) IndivToXML(x, &p);
        if ((p.base.type & PlayerKindMask) != KindTeam) continue;
        // IndivToXML has already closed the player element, so Members stands beside it and not
        // inside it.
        x.ElementOpen("Members");
        // The chain is walked with a bound: a loop in a damaged file cannot hold the export.
        TEAMROSTER roster;
        short link = p.teamLink;
        for (long steps = 0; steps < t.MemoCount() && t.GetTeamRoster(link, &roster); ++steps) {
            long k = 0;
            for (; k < RosterMembers && roster.member[k] != NoRecord; ++k)
                x.Element("member", static_cast<long>(roster.member[k]));
            // A free entry ends the roster, so the next link is followed only from a full record.
            // A team of 70 gives 63 members from the first record and 7 from the second.
            if (k < RosterMembers) break;
            link = roster.next;
        }
        x.ElementClose("Members");
    }
    x.ElementClose("Players");
    x.ElementOpen("Games");
    // There is no step in the loop header: the answer of GameToXML moves n on. Stepping by one
    // would read the match records behind a game as games of their own.
    for (long n = 0; n < t.GameCount();) {
        GAME g;
        t.GetGame(static_cast<short>(n), &g);
        n += GameToXML(t, x, &g, static_cast<short>(n));
    }
    x.ElementClose("Games");
    x.ElementClose("ZelvoTournament");
}

LOGICAL ExportTournamentXML(Tournament& t) {
    const long kinds[] = {XMLDataKind, 0};
    FileTypeHandler types;
    types.SetupHandlerFor(kinds, XMLDataKind);
    EFileDialog dialog(FileModeCreate, "", "Export Tournament as XML", &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return FALSE;
    CheckedSave save;
    // Starting at FALSE lets a failed Open and a failed Commit reach the same alert below.
    LOGICAL written = FALSE;
    if (save.Open(dialog.Path(), FALSE)) {
        XMLExport x(save);
        WriteXML(t, x);
        // WriteXML returns nothing, so the answer of Commit alone decides whether the export
        // succeeded.
        written = save.Commit();
    }
    if (!written) {
        Tournament::ShowSaveFailure(dialog.Path(), save.Reason());
        return FALSE;
    }
    return TRUE;
}

LOGICAL Tournament::DoExport() {
    return ExportTournamentXML(*this);
}
