// The printed pairings of a game list window: pairing lists by name or team, team and
// club pages, and board-order pairing sheets with result boxes.
#include "windows/ApplPreferences.h"
#include "shell/EApplication.h"
#include "windows/GameList.h"
#include "model/NameOrder.h"
#include "model/PlayerNames.h"
#include "model/Settings.h"
#include "windows/SheetsDialog.h"
#include "base/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Added to the name bits on sheets and for a list's opponents; the list's own player column goes
// without them.
constexpr NAMEMODIFIERS StyleBits = 64 | 128;
// The least widths of the name cells, in characters of 'o', and the tab stops of a
// list's heading, whose first and last grow with the cells below them.
constexpr long ListNameWidth = 30;
constexpr long ListOpponentWidth = 43;
constexpr long SheetNameWidth = 31;
// This stop belongs to a name column of the least width and moves right by the characters the
// column gains: with 36 instead of 30 it becomes 23 + 36 - 30 = 29. The opponent stop follows the
// same rule.
constexpr long ListPlayerStop = 23;
constexpr long ListColourStop = 19;
constexpr long ListOpponentStop = 38;
constexpr VERTPOSITION SheetRulePosition = 3;
constexpr const char* PairingListTitle = "Pairing List";
constexpr const char* PairingSheetTitle = "Pairing Sheet";

// Joins the bits of those settings that are switched on; a setting that is off adds nothing.
NAMEMODIFIERS Bits(std::initializer_list<std::pair<int, NAMEMODIFIERS>> switches) {
    NAMEMODIFIERS bits = 0;
    for (auto [setting, bit] : switches)
        if (settings[setting]) bits |= bit;
    return bits;
}

// The player of a game line: the game's first player, or the second for a complement.
short LinePlayer(Tournament& t, long entry, GAME& game) {
    short number = static_cast<short>(entry < 0 ? ~entry : entry);
    if (!t.GetGame(number, &game)) return NoRecord;
    return entry < 0 ? game.player2 : game.player1;
}

struct LineKey {
    long entry;
    std::string name, team, club;
    long round;
};

// A line whose player can't be read gets empty keys but keeps its entry, so sorting loses no line;
// ListTexts drops it later.
LineKey KeyOf(Tournament& t, long entry) {
    LineKey key{entry, "", "", "", 0};
    GAME game{};
    short who = LinePlayer(t, entry, game);
    INDIVIDUAL player{};
    if (who < 0 || !t.GetIndividual(who, &player)) return key;
    char text[32];
    player.base.GetName(text);
    key.name = text;
    player.base.GetTeam(text);
    key.team = text;
    player.base.GetClub(text);
    key.club = text;
    // The two players' rounds are stored separately, so the line takes the round of its own
    // player.
    key.round = entry < 0 ? game.round2 : game.round1;
    return key;
}

// Sorts the game lines: kind 1 by name, then round; 4 by club (players without one by
// team), then name; otherwise by team, then name.
void SortLines(Tournament& t, std::vector<long>& lines, long kind) {
    // The keys are read once, before sorting, rather than from the tournament at each comparison.
    // The stable sort leaves lines with equal keys in the order they had before.
    std::vector<LineKey> keys;
    for (long entry : lines)
        keys.push_back(KeyOf(t, entry));
    auto byName = [](const LineKey& a, const LineKey& b) {
        return NameOrderCompare(a.name.c_str(), b.name.c_str());
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const LineKey& a, const LineKey& b) {
        int order = 0;
        if (kind == 1) {
            order = byName(a, b);
            if (order == 0) order = a.round < b.round ? -1 : a.round > b.round ? 1 : 0;
            return order < 0;
        }
        if (kind == 4) {
            order = LabelCompareFnc(a.club.c_str(), b.club.c_str());
            // Equal clubs with a empty means both are empty, so players without a club fall into
            // team order and PageLabel finds each team's lines side by side.
            if (order == 0 && a.club.empty()) order = LabelCompareFnc(a.team.c_str(), b.team.c_str());
        } else {
            order = LabelCompareFnc(a.team.c_str(), b.team.c_str());
        }
        if (order == 0) order = byName(a, b);
        return order < 0;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        lines[i] = keys[i].entry;
}

// The label of a team or club page: the team code, or for club pages the club (empty
// clubs under their team with grouping 1, left out with grouping 2); its page title.
std::string PageLabel(Tournament& t, long entry, long kind, std::string* title) {
    LineKey key = KeyOf(t, entry);
    if (kind == 4 && !key.club.empty()) {
        *title = "Club " + key.club;
        return "C" + key.club;
    }
    if (kind == 4 && LastAnswers().sheets.grouping == 2) return "";
    if (key.team.empty()) return "";
    char longName[LongTeamNameSize];
    GetLongTeamName(key.team.c_str(), longName);
    *title = longName;
    return "T" + key.team;
}

// The points of a bye's result as shown on lists and sheets.
const char* ByePoints(short result) {
    switch (result) {
    case ResultWin:
    case ResultFullBye:
        return "1.0";
    case ResultDraw:
        return "0.5";
    default:
        return "0.0";
    }
}

// One side's result on a sheet: the forfeit letter or a blank, then the points; a game
// without a result shows blanks, "___" on plain sheets.
std::string SheetResult(short result, LOGICAL first) {
    if (result == ResultNone) return settings[SettingPlainSheets] ? "___" : "   ";
    // The stored result is player one's, so the other side sees it negated: a win prints 1.0 for
    // the first player and 0.0 for the second. Half each and double forfeit mean the same to both
    // sides and must keep their sign.
    short own = first ? result
                      : static_cast<short>(
                            result == ResultHalfEach || result == ResultDoubleForfeit ? result : -result);
    switch (own) {
    case ResultWin:
        return " 1.0";
    case ResultDraw:
        return " 0.5";
    case ResultLoss:
        return " 0.0";
    case ResultForfeitWin:
        return "F1.0";
    case ResultForfeitLoss:
    case ResultDoubleForfeit:
        return "F0.0";
    case ResultHalfEach:
        return "F0.5";
    default:
        return "[ ]";
    }
}

// Names are printed whole: formatted without a width to fit, their columns grow to the
// widest and the font shrinks to keep the page.
constexpr long WholeName = FormattedIndividualSize - 1;

// A negative or unreadable record gives an empty string. ListTexts relies on this to drop a line,
// and a sheet leaves the cell of a missing player blank.
std::string Formatted(Tournament& t, short record, NAMEMODIFIERS bits) {
    INDIVIDUAL someone{};
    char text[FormattedIndividualSize] = "";
    if (record >= 0 && t.GetIndividual(record, &someone)) t.FormatIndividual(&someone, text, bits, WholeName);
    return text;
}

// The characters of c a cell needs to show the text whole, at least least.
long CellChars(BasePrinter* p, const std::string& text, char c, long least) {
    double width = p->StringWidth(text.c_str());
    const char one[2] = {c, 0};
    double each = p->StringWidth(one);
    // The quotient gives a first estimate: a text 250 wide with an 'o' of 8 needs 32 characters,
    // or 43 if that is the least. The loop then widens the cell until the printer's own measure of
    // the field holds the text.
    long n = each > 0 ? std::max(least, static_cast<long>(std::ceil(width / each))) : least;
    while (p->FieldWidth(n, c) < width)
        ++n;
    return n;
}

// A player as the sheets name him.
std::string SheetName(Tournament& t, short record) {
    NAMEMODIFIERS bits = StyleBits | Bits({{SettingSheetPairingNumber, NamePairingNumber},
                                           {SettingSheetScore, NameScore},
                                           {SettingSheetRating, NameRating},
                                           {SettingSheetTeam, NameTeamCode},
                                           {SettingSheetHitList, NameHitListStar}});
    return Formatted(t, record, bits);
}

// What a list line of a game line entry shows of people: its player, and in the
// opponent's place the opponent, the bye message or the bye requested. FALSE when the
// line's player cannot be read.
LOGICAL ListTexts(Tournament& t, long entry, std::string& player, std::string& opponent) {
    GAME game{};
    short who = LinePlayer(t, entry, game);
    if (who < 0) return FALSE;
    player = Formatted(t, who, Bits({{SettingListTeam, NameTeamCode}}));
    if (player.empty()) return FALSE;
    // A missing player makes this a bye. A full bye shows the bye message if that setting is on;
    // otherwise the points are shown, as in REQUESTED(0.5) for a half-point bye.
    if (game.player1 < 0 || game.player2 < 0) {
        char requested[32];
        std::snprintf(requested, sizeof requested, "REQUESTED(%s)", ByePoints(game.result));
        opponent = game.result == ResultFullBye && settings[SettingListByeMessage] ? ByeMessage : requested;
        return TRUE;
    }
    NAMEMODIFIERS bits = StyleBits | Bits({{SettingListPairingNumber, NamePairingNumber},
                                           {SettingListScore, NameScore},
                                           {SettingListRating, NameRating},
                                           {SettingListTeam, NameTeamCode}});
    // The opponent is the player the entry does not stand for: player one on a complement line,
    // player two otherwise.
    opponent = Formatted(t, entry < 0 ? game.player1 : game.player2, bits);
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------- the job

LOGICAL GameListPrintController::Initialize() {
    if (!PrePrintSheetsDialog(window ? window->SeveralSections() : FALSE)) return FALSE;
    const SHEETOPTIONS& o = LastAnswers().sheets;
    // Counts how many kinds of printout were asked for, not how many copies. Setup gets 0 only for
    // a single window with at most one kind; a job without a window gets 4.
    int kinds = (o.sheets > 0) + (o.byName > 0) + (o.byTeam > 0) + (o.teamPages >= 1);
    SetPrinter(thePrinter);
    Setup(window && kinds <= 1 ? 0 : 4);
    return TRUE;
}

LOGICAL GameListPrintController::Print() {
    if (window) window->PrintWindow();
    return TRUE;
}

void GameList::DoPrint() {
    GameListPrintController job(this);
    if (job.Initialize()) job.Show();
}

// The job has no window of its own, so its Print does nothing. The printing is asked for by a
// notice to the application, sent between the start and the end of the batch.
void GameList::PrintAll() {
    GameListPrintController job(nullptr);
    if (!job.Initialize() || !job.StartBatch()) return;
    if (theAppl) theAppl->SendSpecialMessage(NoticePrintGameLists, nullptr);
    job.EndBatch();
}

// Prints what the dialog asked for, in the order of sheetOrder. The first printout that returns
// FALSE ends the run, so the remaining copies and kinds are not started.
LOGICAL GameList::PrintWindow() {
    const SHEETOPTIONS o = LastAnswers().sheets;
    if (o.byName > 0 || o.byTeam > 0 || o.teamPages >= 1) {
        // The lists need a line per player, so a game gives two entries and a game without a
        // second player one: 8 games with one such bye make 15 lines. Every list of this run sorts
        // and prints this same vector.
        gameLines.clear();
        for (long row = 0; row < Count(); ++row) {
            GAME game{};
            short number = RowGame(row);
            if (number < 0 || !tournament->GetGame(number, &game)) continue;
            gameLines.push_back(number);
            if (game.player2 >= 0) gameLines.push_back(~static_cast<long>(number));
        }
    }
    for (short kind : LastAnswers().sheetOrder) {
        switch (kind) {
        case SheetAlphaLists:
            for (long n = 0; n < o.byName; ++n)
                if (!PrintGameList(1, 0)) return FALSE;
            for (long n = 0; n < o.byTeam; ++n)
                if (!PrintGameList(2, 0)) return FALSE;
            break;
        case SheetTeamPages:
            // Grouping 0 makes pages by team, other values pages by club. The answer teamPages is
            // also the least number of lines a group needs to get a page.
            if (o.teamPages >= 1 && !PrintGameList(o.grouping == 0 ? 3 : 4, o.teamPages)) return FALSE;
            break;
        case SheetBoardOrder:
            for (long n = 0; n < o.sheets; ++n)
                if (!PrintPairingSheet()) return FALSE;
            break;
        default:
            break;
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- lists

LOGICAL GameListHeader(long page, char*, void* data, PRINTDATE*, long line) {
    auto* list = static_cast<GameList*>(data);
    BasePrinter* p = thePrinter;
    if (!p || !list || line > 1) return FALSE;
    if (line == 0) {
        p->PrintCell(0, 'M', JustifyLeft, 0, list->GetTitleForPrinting(FALSE).c_str());
        p->fmtCell(0, 'M', JustifyRightMargin, "%s, Page %ld", list->pageTitle.c_str(), page);
        p->EndLine();
        p->EndLine();
        return TRUE;
    }
    // These widths must match the tab stops set in PrintGameList, or the headings no longer stand
    // over their columns.
    p->PrintCell(ListPlayerStop + list->listNameChars - ListNameWidth, 'o', JustifyLeft, 0, "    Player");
    p->PrintCell(ListColourStop, 'o', JustifyCentre, 0, "Color/Board");
    p->PrintCell(ListOpponentStop + list->listOpponentChars - ListOpponentWidth, 'o', JustifyLeft, 0,
                 "Opponent");
    p->EndLine();
    p->EndLine();
    return TRUE;
}

// Prints one list in steps that depend on each other: sort, measure the texts in the test font,
// set the stops from the widths, find a font size for them, and only then open the document. Kinds
// 1 and 2 run on as one list; the others start a page per group.
LOGICAL GameList::PrintGameList(long kind, long minimum) {
    BasePrinter* p = thePrinter;
    if (!p) return FALSE;
    SortLines(*tournament, gameLines, kind);
    p->TestFont(PrinterFont, PrinterSize);
    listNameChars = ListNameWidth;
    listOpponentChars = ListOpponentWidth;
    for (long entry : gameLines) {
        std::string player, opponent;
        if (!ListTexts(*tournament, entry, player, opponent)) continue;
        // The width so far is passed as the least, so it can only grow and ends as that of the
        // widest name.
        listNameChars = CellChars(p, player, 'o', listNameChars);
        listOpponentChars = CellChars(p, opponent, 'o', listOpponentChars);
    }
    p->ClearStops();
    p->AddStop('o', ListPlayerStop + listNameChars - ListNameWidth, JustifyLeft);
    p->AddStop('o', ListColourStop, JustifyCentre);
    p->AddStop('o', ListOpponentStop + listOpponentChars - ListOpponentWidth, JustifyLeft);
    PRTMODES mode = settings[SettingListsKeepMode] || kind == 4 ? 1 : 3;
    long size = p->FindFontSize(PrinterFont, mode, PrinterSize);
    // Keeps the size at 1 or more when no fitting size was found, so that SetFont gets a usable
    // number.
    if (size < 1) size = 1;
    if (!p->StartDocument(PairingListTitle, 2, mode)) return FALSE;
    p->SetFont(PrinterFont, size);
    p->SetMargins(0, 3);
    p->SetHeaderProc(GameListHeader, this);
    p->SetFooterProc(ChartFooter, nullptr);
    pageTitle = PairingListTitle;
    if (kind <= 2) {
        p->StartPrintPage();
        for (long entry : gameLines) {
            FormatGameReport(entry, FALSE);
            if (settings[SettingListBlankLine]) p->EndLine();
        }
        p->EndPrintPage();
        return p->EndDocument();
    }
    // Takes one run of equal labels at a time, which works because SortLines has put the lines of
    // a group together. Each pass starts where the last group ended.
    for (size_t first = 0; first < gameLines.size();) {
        std::string heading;
        std::string group = PageLabel(*tournament, gameLines[first], kind, &heading);
        size_t end = first + 1;
        // The scan also reads the first line of the next group, whose title would overwrite this
        // group's if both used the same string.
        std::string otherHeading;
        while (end < gameLines.size() && PageLabel(*tournament, gameLines[end], kind, &otherHeading) == group)
            ++end;
        // The minimum counts lines, that is players, not games: with 3 asked for, a team with two
        // lines gets no page. Lines without a label are passed over whatever their number.
        if (!group.empty() && static_cast<long>(end - first) >= minimum) {
            // Set before the page starts, because the header reads pageTitle as it prints.
            pageTitle = heading;
            p->StartPrintPage();
            for (size_t i = first; i < end; ++i) {
                FormatGameReport(gameLines[i], FALSE);
                if (settings[SettingListBlankLine]) p->EndLine();
            }
            p->EndPrintPage();
        }
        first = end;
    }
    return p->EndDocument();
}

// ---------------------------------------------------------------- sheets

LOGICAL PairingSheetHeader(long page, char*, void* data, PRINTDATE*, long line) {
    auto* list = static_cast<GameList*>(data);
    BasePrinter* p = thePrinter;
    if (!p || !list || line > 1) return FALSE;
    if (line == 0) {
        p->PrintCell(0, 'M', JustifyLeft, 0, list->GetTitleForPrinting(FALSE).c_str());
        p->fmtCell(0, 'M', JustifyRightMargin, "%s, Page %ld", PairingSheetTitle, page);
        p->EndLine();
        p->EndLine();
        return TRUE;
    }
    p->StartLine(); // the line opened: its position is the left edge of the rules
    list->ruleFrom = p->HorzPosition(0);
    // The widths 7, 4, name + 2, 4 and name + 1 repeat the tab stops of PrintPairingSheet; a
    // change to one set needs the same change in the other. The empty cells stand over the result
    // boxes.
    p->PrintCell(7, '0', JustifyCentre, 0, "Board");
    p->PrintCell(4, '0', JustifyRight, 0, "");
    p->PrintCell(list->sheetNameChars + 2, 'o', JustifyCentre, 0, "White");
    p->PrintCell(4, '0', JustifyRight, 0, "");
    p->PrintCell(list->sheetNameChars + 1, 'o', JustifyCentre, 0, "Black");
    list->ruleTo = p->HorzPosition(0);
    p->EndLine();
    if (!settings[SettingPlainSheets]) p->PrintHorzLine(list->ruleFrom, list->ruleTo);
    p->EndLine();
    return TRUE;
}

// Prints the games in row order, one line per game. White and Black share one name width, measured
// over both players of each game, so the two halves of the sheet stay equal.
LOGICAL GameList::PrintPairingSheet() {
    BasePrinter* p = thePrinter;
    if (!p) return FALSE;
    p->TestFont(PrinterFont, PrinterSize);
    sheetNameChars = SheetNameWidth;
    // The bye message stands in a name cell, so it takes part in the measuring when it can appear.
    if (settings[SettingSheetByeMessage]) sheetNameChars = CellChars(p, ByeMessage, 'o', sheetNameChars);
    for (long row = 0; row < Count(); ++row) {
        GAME game{};
        if (!tournament->GetGame(RowGame(row), &game)) continue;
        for (short player : {game.player1, game.player2})
            sheetNameChars = CellChars(p, SheetName(*tournament, player), 'o', sheetNameChars);
    }
    p->ClearStops();
    p->AddStop('0', 7, JustifyCentre);
    p->AddStop('0', 4, JustifyRight);
    p->AddStop('o', sheetNameChars + 2, JustifyCentre);
    p->AddStop('0', 4, JustifyRight);
    p->AddStop('o', sheetNameChars + 1, JustifyCentre);
    PRTMODES mode = 1;
    long size = p->FindFontSize(PrinterFont, mode, PrinterSize);
    if (size < 1) size = 1;
    if (!p->StartDocument(PairingSheetTitle, 2, mode)) return FALSE;
    p->SetFont(PrinterFont, size);
    p->SetMargins(0, 3);
    p->SetHeaderProc(PairingSheetHeader, this);
    p->SetFooterProc(ChartFooter, nullptr);
    p->StartPrintPage();
    const LOGICAL plain = settings[SettingPlainSheets];
    for (long row = 0; row < Count(); ++row) {
        short game = RowGame(row);
        if (game < 0) continue;
        // Keeps a game on the same page as the rule or blank line that follows it.
        if (settings[SettingSheetBlankLine] || !plain) p->KeepTogetherNext(2);
        // A line that was left out, such as a requested bye that is switched off, must not leave a
        // rule or blank line behind.
        if (!FormatGameReport(game, TRUE)) continue;
        if (!plain) {
            p->PrintHorzLine(ruleFrom, ruleTo);
            p->EndLine();
        } else if (settings[SettingSheetBlankLine]) {
            p->EndLine();
        }
    }
    p->EndPrintPage();
    return p->EndDocument();
}

// Prints one line, for a list or for a sheet. Lists pass complements for second players; sheets
// pass plain game numbers, as one line shows both players. FALSE means that nothing was printed.
LOGICAL GameList::FormatGameReport(long entry, LOGICAL sheet) {
    BasePrinter* p = thePrinter;
    if (!p) return FALSE;
    GAME game{};
    LinePlayer(*tournament, entry, game);
    const LOGICAL bye = game.player1 < 0 || game.player2 < 0 ? TRUE : FALSE;
    if (!sheet) {
        std::string player, opponent;
        if (!ListTexts(*tournament, entry, player, opponent)) return FALSE;
        p->PrintCell(listNameChars, 'o', JustifyDotLeaders, 0, player.c_str());
        // The bye message already fills the opponent's place, so the colour cell stays blank
        // instead of saying BYE as well.
        const LOGICAL waiting = bye && game.result == ResultFullBye && settings[SettingListByeMessage];
        // g.white set means player one has White. On a second player's line both sides of the
        // comparison turn around: with g.white at 0 it reads false == false, and that player has
        // White.
        const LOGICAL isWhite = (entry >= 0) == (game.white != 0);
        if (bye) {
            p->PrintCell(7, 'o', JustifyLeft, 0, waiting ? "" : "BYE");
        } else if (game.result != ResultNone || IsForfeitResult(game.result)) {
            p->PrintCell(7, 'o', JustifyLeft, 0, "DONE");
        } else if (game.board >= 0) {
            p->PrintCell(1, 'o', JustifyLeft, 0, isWhite ? "W" : "B");
            p->fmtCell(5, 'o', JustifyRight, "%d", game.board);
        } else {
            p->PrintCell(7, 'o', JustifyLeft, 0, isWhite ? "White" : "Black");
        }
        p->PrintCell(listOpponentChars, 'o', JustifyLeft, 0, opponent.c_str());
        p->EndLine();
        return TRUE;
    }
    // A sheet line: white first; a bye's player stands on the white side.
    const LOGICAL waiting = bye && game.result == ResultFullBye && settings[SettingSheetByeMessage];
    if (bye && game.result != ResultFullBye && !settings[SettingSheetRequestedByes]) return FALSE;
    // In a bye the player who is there goes to the left, whichever of the two places he holds in
    // the record; the stored colour is not used.
    LOGICAL oneWhite = bye ? game.player1 >= 0 : game.white != 0;
    short white = oneWhite ? game.player1 : game.player2;
    short black = oneWhite ? game.player2 : game.player1;
    // Plain sheets print a blank in place of the bar, through the same calls, so both styles share
    // one column layout.
    const char rule = settings[SettingPlainSheets] ? ' ' : '|';
    // The results as the white side and the black side see them; a bye shows "BYE" as
    // its result, or the bye message in the opponent's place.
    std::string whiteResult, blackResult;
    if (bye) {
        whiteResult = waiting ? "" : "BYE";
    } else {
        // Each side asks for its result by whether it is player one, not by its colour: with
        // player two as White, the left box gets the negated result.
        whiteResult = SheetResult(game.result, oneWhite);
        blackResult = SheetResult(game.result, !oneWhite);
    }
    p->PrintVertLine('0', SheetRulePosition, rule);
    // A game without a board number still gets a cell of the same width, which keeps the columns
    // after it in line.
    if (game.board >= 0)
        p->fmtCell(5, '0', JustifyRight, "%4d.", game.board);
    else
        p->PrintCell(5, '0', JustifyRight, 0, "");
    p->PrintVertLine('0', SheetRulePosition, rule);
    p->PrintCell(4, '0', JustifyRight, 0, whiteResult.c_str());
    p->PrintVertLine('o', SheetRulePosition, rule);
    p->PrintCell(sheetNameChars, 'o', JustifyLeft, 0, SheetName(*tournament, white).c_str());
    p->PrintVertLine('o', SheetRulePosition, rule);
    p->PrintCell(4, '0', JustifyRight, 0, blackResult.c_str());
    p->PrintVertLine('o', SheetRulePosition, rule);
    // The right side of a bye holds the bye message or stays empty; looking up a name there would
    // find no player.
    std::string blackName = bye ? (waiting ? ByeMessage : "") : SheetName(*tournament, black);
    p->PrintCell(sheetNameChars, 'o', JustifyLeft, 0, blackName.c_str());
    p->PrintVertLine('o', SheetRulePosition, rule);
    p->EndLine();
    return TRUE;
}
