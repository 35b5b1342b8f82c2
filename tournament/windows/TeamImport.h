// Teams read from a table file (comma- or tab-delimited, XLSX, Excel, Lotus): the
// headings name the columns, each further row gives one team.
#pragma once

#include "shell/EUndo.h"
#include "windows/TeamRecords.h"

#include <string>
#include <vector>

struct TABLEFILE;

inline constexpr const char* TeamImportPrompt = "Import Team Data";

// Where imported teams go: one operation of its undo history holds them all.
class TeamImportTarget {
  public:
    virtual ~TeamImportTarget() = default;
    virtual EUndo& ImportHistory() = 0;
    // Stores the team over the one with its code (FALSE), or as a new team (TRUE).
    virtual LOGICAL InsertTeam(const TEAMINFO& team) = 0;
    // TRUE when a team of this code is listed.
    virtual LOGICAL HoldsTeamOfCode(const char* code) = 0;
    // After the last team, once the operation is closed.
    virtual void EndImport() = 0;
};

// The field of each column, from the headings in row 0 (-1 for a column no field has
// the heading of), and the headings of the columns not read when asked for. FALSE, after
// the message naming the column, when a heading is not a text.
LOGICAL TeamImportColumns(TABLEFILE& file, std::vector<long>& fields,
                          std::vector<std::string>* unused = nullptr);
// The team of one row: code, name and city/state from their columns, blanks trimmed,
// cut to their fields; the other fields stay zero. code, when given, receives the code as
// the row writes it, before it was cut.
TEAMINFO TeamFromImportRow(TABLEFILE& file, long row, const std::vector<long>& fields,
                           std::string* code = nullptr);
// A row whose code was cut to fit its field, and what became of it. A cut code that is
// also the code of a row of the import that writes another code, or of a team the file
// held before the import, would make two teams one without a word: such a row is not
// added. Rows that write one code (as codes are compared) are one team, as with short
// codes: the later replaces the earlier.
struct CUTCODE {
    enum FATE { Added, SameAsRow, SameAsTeam };
    long line;           // the headings being line 1
    std::string written; // the code as the row writes it
    std::string kept;    // what fits the field
    FATE fate;
};
// What an import of teams did, as its closing message says it.
struct TEAMSIMPORTED {
    long added = 0;
    long replaced = 0;
    std::vector<std::string> unusedColumns; // the headings of the columns not read
    std::vector<long> withoutCode;          // the lines of the rows skipped, the headings being line 1
    std::vector<CUTCODE> cutCodes;          // in the order of the rows
    long cleaned = 0;                       // fields stored without their control characters
};
// "2 teams were added, 1 replaced the team of its code.", then the columns not read, the
// rows skipped, the codes cut ("Row 4: Code "ABCDEFGH" was cut to fit its field", and
// for a row not added why) and the fields cleaned, each on a line of its own.
std::string TeamsImportedText(const TEAMSIMPORTED& done);

// The whole import: the open panel over the import kinds, the file read, the headings
// checked (a Code column among them), every row with a code given to the target (but a
// row whose cut code is another's, as CUTCODE says), and a message saying what was done.
// FALSE when nothing was imported.
LOGICAL ImportTeams(TeamImportTarget& target);
