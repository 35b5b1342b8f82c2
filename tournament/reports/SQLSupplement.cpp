// The SQLite rating supplement: a read-only connection, one prepared query per look-up
// with the member ID bound to it, and the player record filled from the row found.
#include "reports/SQLSupplement.h"
#include "base/CharString.h"
#include "base/FilePaths.h"
#include "base/Services.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// Looks up rating supplement members in an SQLite database and turns the row found into a player
// record. Setup must have opened the connection before FindID can answer. FindID prepares the
// query, binds the ID, steps once and lets FillRecord read the columns by their position in this
// select list, so the order here and the indexes there must change together. The LEFT JOIN keeps
// members without a rating row; their rating comes back NULL.
constexpr const char* MemberQuery =
    "SELECT MEMBERS.USCFID, NAME, EXPIRY, STATE, LASTUPD, RATING FROM MEMBERS "
    "LEFT JOIN REGRATE ON MEMBERS.USCFID = REGRATE.USCFID";
constexpr const char* OneMember = " WHERE MEMBERS.USCFID = ?1";

// A column's text; empty for NULL.
const char* ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The date column "YYYYMMDD" when it holds eight digits, else blanks (no expiry).
void ExpiryDate(const char* text, char* out) {
    // Starting from the length test keeps the loop from reading past the end of a shorter text.
    // Only digits are tested, not the calendar: "20259999" passes, "2025123" gives blanks.
    bool digits = std::strlen(text) == 8;
    for (int i = 0; digits && i < 8; ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    // Exactly eight characters are written with no terminator, matching the caller's eight-byte
    // buffer.
    std::memcpy(out, digits ? text : "        ", 8);
}

} // namespace

SQLSupplement::SQLSupplement(const char* folderText) : folder(folderText) {}

SQLSupplement::~SQLSupplement() {
    if (database) sqlite3_close(database);
}

LOGICAL SQLSupplement::Setup(LOGICAL) {
    if (database) return TRUE;
    char path[FilePathSize];
    if (FileBuildName(SQLSupplementFileName, folder, path, FBNLastComponent) &&
        sqlite3_open_v2(path, &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        return TRUE;
    // SQLite usually hands back a handle even when the open fails, so it has to be closed; closing
    // null does nothing. The null pointer then lets a later Setup try again and makes FindID
    // answer FALSE.
    sqlite3_close(database);
    database = nullptr;
    char text[FilePathSize + 64];
    std::snprintf(text, sizeof text, SQLCantOpenText, path);
    ShowAlert(text);
    return FALSE;
}

LOGICAL SQLSupplement::FindID(const char* id, PLAYERBASEINFO* out, const RATINGCHOICE&) {
    if (!database) return FALSE;
    std::string query = std::string(MemberQuery) + OneMember;
    if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
        ShowAlert(SQLIllFormattedText);
        return FALSE;
    }
    sqlite3_bind_text(statement, 1, id, -1, SQLITE_TRANSIENT);
    LOGICAL found = sqlite3_step(statement) == SQLITE_ROW;
    // The column texts belong to the statement's current row, so the record must be filled before
    // the statement is finalized.
    if (found) FillRecord(out);
    sqlite3_finalize(statement);
    statement = nullptr;
    return found;
}

void SQLSupplement::FillRecord(PLAYERBASEINFO* out) {
    char expired[8];
    ExpiryDate(ColumnText(statement, 2), expired);
    const char* name = ColumnText(statement, 1);
    const char* id = ColumnText(statement, 0);
    const char* state = ColumnText(statement, 3);
    FillMemberIdentity(out, name, sizeof out->name - 1, id, state, expired);
    // The table holds regular ratings only: the record is read as one with a rating of
    // its own kind, whatever the quick flag says.
    RATESUPPSTRUCT record;
    // Blanks everywhere leave each field but the regular rating empty for FillMemberRatings.
    std::memset(&record, ' ', sizeof record);
    int value = sqlite3_column_int(statement, 5);
    char rating[8];
    // Four characters, right-aligned: 950 becomes " 950". A NULL rating reads as 0, and a value
    // outside 0 to 9999 is also written as "   0", so the text never outgrows the field.
    std::snprintf(rating, sizeof rating, "%4d", value < 0 || value > 9999 ? 0 : value);
    std::memcpy(record.regularRating, rating, 4);
    FillMemberRatings(out, record, RegularRatings);
}

LOGICAL SQLSupplement::PullInfo(PLAYERBASEINFO* player, const RATINGCHOICE& choice) {
    // The look-up fills a local record, so a member who is not found leaves the player untouched.
    PLAYERBASEINFO found;
    if (!FindID(player->memberId, &found, choice)) return FALSE;
    return TakeFound(player, found, sizeof found.name - 1);
}

LOGICAL SearchUSCFDatabase(const char* path) {
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    LOGICAL read = sqlite3_open_v2(path, &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(database, MemberQuery, -1, &statement, nullptr) == SQLITE_OK;
    if (read) {
        WorkingScope working("Reading");
        char line[256];
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::snprintf(line, sizeof line, "%s %s %d", ColumnText(statement, 0), ColumnText(statement, 1),
                          sqlite3_column_int(statement, 5));
            AlterWorking(line);
        }
    }
    // Both calls accept null, so this one exit also serves a failed open or prepare. The statement
    // goes first because SQLite refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return read;
}
