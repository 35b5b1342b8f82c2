// Player import (CmdImportPlayers): a table of players from a delimited file or a
// spreadsheet, its first row naming the columns; one player per further row, placed in
// the section whose import tag a chosen column gives, with the half-point byes a chosen
// column lists. A report then says what was added, which columns were not used, which
// rows were skipped and why, and which values were changed to fit.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "windows/ImportReport.h"
#include "model/TourneyRecords.h"
#include "shell/EDialog.h"

#include <string>
#include <utility>
#include <vector>

class ReportMaker;
class Tournament;
struct TABLEFILE;

inline constexpr const char* ImportReportTitle = "Player Import";
// The same report after a table of players was pasted into a player list.
inline constexpr const char* PasteReportTitle = "Pasted Players";

// "PickFieldDialog": which column holds the section tags (4) and which the byes (6).
class PickFieldDialogClass : public EDialog {
  public:
    static constexpr long SectionItem = 4;
    static constexpr long ByesItem = 6;
    static constexpr long SectionTagField = 101;
    static constexpr long ByesField = 100;

    PickFieldDialogClass(std::vector<long>& fields, const std::vector<std::string>& headers);

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    std::vector<long>& fields;
    const std::vector<std::string>& headers;
};

// The rounds a byes cell lists ("2, 5 7"); FALSE when it cannot be read (a round
// past 12, or a comma with no round before it), and then no round is given.
LOGICAL ReadByeList(const char* text, std::vector<long>& rounds);

// One row of a player table as Import Players reads it, and a pasted table too: the
// player (his section not yet set), the section his tag names and the byes listed, in
// the columns chosen for them, and what storing his cells changed, as the report says it.
struct PLAYERROW {
    INDIVIDUAL player{};
    short section = 0; // -1 when the tag names no section
    std::string tag;
    std::vector<long> byes;
    LOGICAL byesRead = FALSE;
    std::vector<std::string> changes;
    long cleaned = 0; // the row's fields that lost control characters
};
// Reads the row of the table whose columns hold the fields of their headings.
PLAYERROW ReadPlayerRow(Tournament& t, TABLEFILE& file, long row, const std::vector<long>& fields,
                        const std::vector<std::string>& headings);

// The report of a player table before its rows are read: the columns no field has.
IMPORTREPORT PlayerTableReport(const std::vector<long>& fields, const std::vector<std::string>& headings);
// Tells the row, at its line of the table, in the report: skipped (FALSE, for a tag
// that names no section or a player without a name) or with what its cells changed.
LOGICAL TellPlayerRow(IMPORTREPORT& report, long line, const PLAYERROW& read);

// The players a table added, by section: "3 players were added: 2 to Open, 1 to Reserve."
class PlayersAdded {
  public:
    void Count(short section);
    std::string Text(Tournament& t) const;

  private:
    std::vector<std::pair<short, long>> counts;
};

// The command; its report goes to maker.
void ImportPlayers(Tournament& t, ReportMaker& maker);
