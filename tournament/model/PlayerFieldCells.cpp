// The cells of the player columns: what the player lists, the master file and the
// exports show of one field of one record, with its justification and export kind.
#include "model/PlayerFields.h"

#include "base/CharString.h"
#include "model/PlayerNames.h"
#include "model/Tournament.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstring>

namespace {

// What a cell is made of before it is written out.
struct CELL {
    // The members refer to the caller's output arguments, so whatever a method stores here is at
    // once the caller's result. The text buffer must hold PlayerCellSize bytes.
    char* text;
    double& number;
    JSTATE& justify;
    TEXPORTFIELD& kind;

    // Leaves number and kind alone: the cell exports as text because both PlayerFieldSpecifics set
    // ExportText before they build the CELL.
    void Text(const char* value, JSTATE j = JustifyRight) {
        CopyBounded(text, PlayerCellSize, value);
        justify = j;
    }
    // A whole number; an unrated value shows nothing and exports as text.
    void Integer(long value, LOGICAL rating = FALSE) {
        // Leaving before number and kind are set keeps the cell at ExportText, so the number
        // Unrated stands for never reaches an export.
        if (rating && value == Unrated) {
            text[0] = 0;
            return;
        }
        std::snprintf(text, PlayerCellSize, "%ld", value);
        number = static_cast<double>(value);
        kind = ExportInteger;
    }
    // A value kept in half units, shown with one decimal.
    void Halves(long halves) {
        // Converted to double before the division, so the odd half survives: 7 gives 3.5, where
        // whole-number division would give 3.
        number = static_cast<double>(halves) / 2;
        std::snprintf(text, PlayerCellSize, "%.1lf", number);
        kind = ExportNumber;
    }
    // A rating of the report block: "nnnn" without a value (the block starts zeroed,
    // so a rating never computed is 0), still exported as a number.
    void ReportRating(long value) {
        if (value == 0) value = Unrated;
        FormatRating(value, text);
        number = static_cast<double>(value);
        kind = ExportInteger;
    }
};

const char* KindLetter(uint8_t type) {
    // The type byte holds other bits besides the kind, which an import preserves; without the mask
    // they would keep a record from matching its case.
    switch (type & PlayerKindMask) {
    case KindMale:
        return "M";
    case KindFemale:
        return "F";
    case KindTeam:
        return "T";
    case KindComputer:
        return "C";
    default:
        return "";
    }
}

// The identity fields every record has; FALSE for any other field.
LOGICAL BaseField(long field, const PLAYERBASEINFO& base, CELL& cell) {
    // The getters below are not told the size of this buffer, so PlayerCellSize must cover the
    // longest of their texts.
    char value[PlayerCellSize];
    switch (field) {
    case 1:
        base.GetID(value);
        cell.Text(value);
        return TRUE;
    case 2:
        // The last byte of expiry is left out, whereas state below is read to its full size, since
        // it has no room for a terminator.
        GetPackedField(value, base.expiry, sizeof base.expiry - 1);
        cell.Text(value);
        return TRUE;
    case 3:
        GetPackedField(value, base.state, sizeof base.state);
        cell.Text(value, JustifyLeft);
        return TRUE;
    case 4: {
        // The group fills its field without a terminator, so it is unpacked into a buffer one byte
        // longer and then trimmed from there.
        char group[sizeof base.prizeGroup + 1];
        GetPackedField(group, base.prizeGroup, sizeof base.prizeGroup);
        CharStringTrim(value, sizeof value, group, sizeof base.prizeGroup);
        cell.Text(value);
        return TRUE;
    }
    case 5:
        base.GetTeam(value);
        cell.Text(value, JustifyLeft);
        return TRUE;
    case 6:
        // Ratings are stored as codes that RatingCodeIn wrote; they must be decoded before the
        // test for Unrated can work.
        cell.Integer(RatingCodeOut(base.mainRating), TRUE);
        return TRUE;
    case 7:
        cell.Integer(RatingCodeOut(base.localRating), TRUE);
        return TRUE;
    case 14:
        cell.Integer(RatingCodeOut(base.deviation), TRUE);
        return TRUE;
    case 15:
        base.GetClub(value);
        cell.Text(value, JustifyLeft);
        return TRUE;
    case 16:
        cell.Text(KindLetter(base.type));
        return TRUE;
    case 17: {
        char code[2] = {base.userCode, 0};
        cell.Text(code);
        return TRUE;
    }
    default:
        // Tells the caller to go on to its own switch. The name is absent above because the two
        // kinds of record build it differently.
        return FALSE;
    }
}

} // namespace

// With no player, or with a field that has no case, text and number keep what the caller had in
// them; only justify and kind are always set.
void PlayerFieldSpecifics(long field, long row, char* text, double& number, JSTATE& justify,
                          TEXPORTFIELD& kind, const INDIVIDUAL* player, Tournament* t) {
    justify = JustifyRight;
    kind = ExportText;
    CELL cell{text, number, justify, kind};
    // The row number needs no record, so it comes before the null test. Rows count from 0: row 0
    // shows 1.
    if (field == 8) {
        cell.Integer(row + 1);
        return;
    }
    if (!player) return;
    if (BaseField(field, player->base, cell)) return;
    char value[PlayerCellSize];
    switch (field) {
    case 0:
        FormatName(player, value, 0, t);
        cell.Text(value, JustifyLeft);
        break;
    case 9:
        cell.Text(player->status != 0 ? "Out" : "In");
        break;
    case 10:
        // The column tells whether the player has paid, hence the reversed answer.
        cell.Text(player->OwesMoney() ? "No" : "Yes");
        break;
    case 11:
        cell.Halves(player->score);
        break;
    case 12: {
        SECTION s;
        // The section is filled in by the look-up, so its abbreviation is read only after that
        // succeeds; otherwise the cell is empty.
        cell.Text(t && t->GetSectionByID(player->section, &s) ? s.GetAbbrev(value) : "", JustifyLeft);
        break;
    }
    case 18:
        cell.Text(ClassifyColorNeeds(player->colorNeed), JustifyLeft);
        break;
    case 19:
        cell.Integer(player->standing);
        break;
    case 25:
    case 26:
    case 36: {
        REPORTRATINGS ratings;
        // Preset so that without a tournament all three columns show as unrated.
        ratings.pre = ratings.post = ratings.performance = Unrated;
        if (t) t->ReportGetRatings(player->recordNumber, ratings);
        cell.ReportRating(field == 25 ? ratings.post : field == 26 ? ratings.performance : ratings.pre);
        break;
    }
    case 27:
    case 28:
    case 29:
    case 30: {
        REPORTBREAKS breaks;
        if (t) t->ReportGetTieBreaks(player->recordNumber, breaks);
        // Fields 27 to 30 map to elements 0 to 3, so these four numbers must stay consecutive.
        cell.Halves(breaks.value[field - 27]);
        break;
    }
    case 31:
        player->Title(value);
        cell.Text(value);
        break;
    case 32: {
        // Counted in half units like the score; without a tournament the cell reads 0.0.
        long points = 0;
        if (t) t->ReportGetBoardPoints(player->recordNumber, points);
        cell.Halves(points);
        break;
    }
    case 33:
        cell.Integer(player->pairingNumber);
        break;
    case 37:
        // Emptied first, since the buffer is otherwise unset when there is no tournament to fill
        // it.
        value[0] = 0;
        if (t) t->GetBoardAssignment(player->recordNumber, value);
        cell.Text(value, JustifyLeft);
        break;
    case 38:
        value[0] = 0;
        if (t) t->GetFormattedOpponent(player->recordNumber, value);
        cell.Text(value, JustifyLeft);
        break;
    // Shares the header "Team" with field 5, which shows the record's own team text;
    // PlayerFieldLookup answers 5 for that header.
    case PlayerFieldTeamName:
        value[0] = 0;
        if (t) t->PlayersTeamName(player, value);
        cell.Text(value, JustifyLeft);
        break;
    default:
        break;
    }
}

void PlayerFieldSpecifics(long field, long row, char* text, double& number, JSTATE& justify,
                          TEXPORTFIELD& kind, const PLAYERFILEINFO* record) {
    justify = JustifyRight;
    kind = ExportText;
    CELL cell{text, number, justify, kind};
    if (field == 8) {
        cell.Integer(row + 1);
        return;
    }
    // The null test must stand first, as BaseField takes the record's base by reference.
    if (!record || BaseField(field, record->base, cell)) return;
    char value[PlayerCellSize];
    // A text field of the record, trimmed, left-aligned.
    auto trimmedText = [&](const char* stored, size_t size) {
        // The size is passed in because stored is only a pointer here; one less leaves out the
        // terminator's byte.
        CharStringTrim(value, sizeof value, stored, size - 1);
        cell.Text(value, JustifyLeft);
    };
    switch (field) {
    case 0:
        record->base.GetName(value);
        cell.Text(value, JustifyLeft);
        break;
    case 20:
        trimmedText(record->address1, sizeof record->address1);
        break;
    case 21:
        trimmedText(record->address2, sizeof record->address2);
        break;
    case 22:
        // BuildCityState bounds its text at 48 bytes by itself, so PlayerCellSize must not fall
        // below that. City Troy, state NY and postal code 12180 give "Troy, NY 12180".
        BuildCityState(value, record);
        cell.Text(value, JustifyLeft);
        break;
    case 23:
        trimmedText(record->phone, sizeof record->phone);
        break;
    case 24:
        trimmedText(record->birth, sizeof record->birth);
        break;
    case 34:
        trimmedText(record->city, sizeof record->city);
        break;
    case 35:
        trimmedText(record->postal, sizeof record->postal);
        break;
    default:
        break;
    }
}
