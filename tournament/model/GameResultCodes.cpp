// Result letters, result texts, wall-chart cells and their reading back.
#include "model/GameResultCodes.h"

#include "base/CharString.h"
#include "base/Utf8.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace {

// The player's side's game points of a match, halved.
double SidePoints(const MATCH* match, LOGICAL isPlayer1) {
    // A missing match record reads as 0.0, so the text of a match still carries a score part.
    if (!match) return 0.0;
    return (isPlayer1 ? match->points1 : match->points2) / 2.0;
}

} // namespace

// Result codes are stored from player 1's side, so the win, loss and forfeit letters swap for any
// other player number; player is not compared with player2.
char GameResultLetter(const GAME* game, short player) {
    if (!game) return 'U';
    LOGICAL first = game->player1 == player;
    switch (game->result) {
    case ResultWin:
        return first ? 'W' : 'L';
    case ResultLoss:
        return first ? 'L' : 'W';
    case ResultDraw:
        return 'D';
    case ResultNone:
        return 'A';
    case ResultForfeitWin:
        return first ? 'X' : 'F';
    case ResultForfeitLoss:
        return first ? 'F' : 'X';
    case ResultDoubleForfeit:
        return 'F';
    case ResultHalfEach:
        return 'Z';
    case ResultFullBye:
        return 'B';
    default:
        return 'L';
    }
}

LOGICAL FormatGameResult(const GAME* game, short player, const INDIVIDUAL* opponent, const MATCH* match,
                         GAMERESULTCODES form, char* out, size_t size) {
    char letter = GameResultLetter(game, player);
    LOGICAL forfeit = letter == 'X' || letter == 'F' || letter == 'Z';
    LOGICAL hasOpponent = FALSE;
    if (game) {
        short other = game->player1 == player ? game->player2 : game->player1;
        hasOpponent = other >= 0;
        // With nobody on the other side a win, draw or loss is a bye, so W, D and L become B, H
        // and N. Forfeit letters stay as they are.
        if (!hasOpponent && !forfeit) {
            if (letter == 'W') letter = 'B';
            if (letter == 'D') letter = 'H';
            if (letter == 'L') letter = 'N';
        }
    }
    LOGICAL number = hasOpponent && opponent && !forfeit && form != ResultLetterOnly;
    char text[GameResultTextSize];
    if (form == ResultLetterOnly)
        std::snprintf(text, sizeof text, "%c", letter);
    else if (!number)
        std::snprintf(text, sizeof text, "-%c-", letter);
    else
        std::snprintf(text, sizeof text, "%c%d", letter,
                      form == ResultWithLine ? opponent->lineNumber : opponent->crossLine);
    // A match adds its game points after a comma: 5 half points behind "W12" give "W12,2.5".
    if (game && game->IsMatch())
        std::snprintf(out, size, "%s,%.1lf", text, SidePoints(match, game->player1 == player));
    else
        std::snprintf(out, size, "%s", text);
    CutAtCharacter(out, size);
    return number;
}

void FormatWallChartEntry(const GAME* game, short player, const INDIVIDUAL* opponent, const MATCH* match,
                          CHARTSTYLES style, char* out, size_t size) {
    if (size == 0) return;
    out[0] = 0;
    if (!game) return;
    LOGICAL first = game->player1 == player;
    LOGICAL played = game->player1 >= 0 && game->player2 >= 0 && !IsForfeitResult(game->result);
    if (played && opponent) {
        // white is 1 when player 1 has White and 0 when player 2 has, so each side tests for its
        // own value.
        const char* colour = (first ? game->white == 1 : game->white == 0) ? "W" : "B";
        LOGICAL multi = (game->style & GameStyleMultiGame) != 0;
        if (game->IsMatch())
            std::snprintf(out, size, "%s%d,%.1lf", multi ? "P" : colour, opponent->workPosition,
                          SidePoints(match, first));
        else
            std::snprintf(out, size, "%s %d", style == ChartTeamBoards ? "P" : colour,
                          opponent->workPosition);
        return;
    }
    short result = game->result;
    // The codes are still player 1's view here, so a loss code is a full bye for a player standing
    // on side 2.
    if ((first && (result == ResultWin || result == ResultFullBye)) || (!first && result == ResultLoss))
        std::snprintf(out, size, "BYE");
    else if (result == ResultDraw)
        std::snprintf(out, size, "HALF");
    else if (IsForfeitResult(result))
        out[0] = 0;
    else
        std::snprintf(out, size, "ZERO");
}

// Scans left to right, and the first run of digits ends the reading: "W12" gives 1 and 12, "-H-"
// gives 0 and -1.
void GameFieldDecompose(const char* text, short& result, long& opponent) {
    result = -99;
    opponent = -1;
    for (; *text; ++text) {
        // The unsigned value keeps isdigit and toupper defined for bytes above 127.
        unsigned char c = static_cast<unsigned char>(*text);
        if (IsBlank(static_cast<signed char>(c)) || c == '-') continue;
        if (std::isdigit(c)) {
            // A run of digits too long for a long is clamped: the caller checks the row.
            long value = 0;
            for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
                int digit = *text - '0';
                // Testing against the divided limit keeps the multiplication from overflowing.
                // Once value is LONG_MAX it exceeds that limit for any further digit and stays
                // there.
                value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
            }
            opponent = value;
            return;
        }
        switch (std::toupper(c)) {
        case 'A':
            result = 99;
            break;
        case 'B':
            result = 3;
            break;
        case 'D':
        case 'H':
            result = 0;
            break;
        // GameResultLetter writes F for a forfeit loss and for a double forfeit alike, so the text
        // cannot tell them apart and both come back as -2.
        case 'F':
            result = -2;
            break;
        case 'L':
        case 'N':
            result = -1;
            break;
        case 'W':
            result = 1;
            break;
        case 'X':
            result = 2;
            break;
        case 'Z':
            result = 98;
            break;
        default:
            // An unknown letter also wipes out a known one before it.
            result = -99;
            break;
        }
    }
}
