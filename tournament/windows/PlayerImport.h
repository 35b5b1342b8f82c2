// Player import (CmdImportPlayers): a table of players from a delimited file or a
// spreadsheet, its first row naming the columns; one player per further row, placed in
// the section whose import tag a chosen column gives, with the half-point byes a chosen
// column lists. A report then says what was added, which columns were not used, which
// rows were skipped and why, and which values were changed to fit.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "shell/EDialog.h"

#include <string>
#include <vector>

class ReportMaker;
class Tournament;

inline constexpr const char* ImportReportTitle = "Player Import";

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

// The command; its report goes to maker.
void ImportPlayers(Tournament& t, ReportMaker& maker);
