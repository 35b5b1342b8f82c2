// The printed wall chart of a section: two lines per player, the pairing of each round
// and under it the running score after each round. Its options dialog
// ("WallChartSortDialog") may turn the command into a crosstable in another order.
#pragma once

#include "reports/CrossTable.h"
#include "shell/EDialog.h"

struct SECTION;

inline constexpr const char* WallChartTitle = "Wall Chart";
inline constexpr const char* IndividualWallChartTitle = "Individual Wall Chart";
inline constexpr const char* FederationWallChartTitle = "USCF Wall Chart";

struct WALLCHARTOPTIONS {
    long kind = 0; // 0 wall chart, 1 crosstable
    WALLCHARTSORTS sort = SortPairingOrder;
    long lastRound = -1; // -1: the section's last paired round
    LOGICAL teamChart = FALSE;
    LOGICAL boardChart = FALSE;
};

extern WALLCHARTOPTIONS WallChartOptions;

inline constexpr long WallChartDialogHelp = 1490;
inline constexpr const char* WallChartDialogAnchor = "dialogboxwallchart";

class WallChartDialogClass : public EDialog {
  public:
    static constexpr long WallChartItem = 4; // and 5, crosstable
    static constexpr long FirstSortItem = 7; // to 12, one per order
    static constexpr long TeamChartItem = 13;
    static constexpr long BoardChartItem = 14;
    static constexpr long LastRoundItem = 16;

    explicit WallChartDialogClass(const SECTION& s);
    ~WallChartDialogClass() override = default;

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    std::string title;
    LOGICAL teamSection;
    long lastRound = -1;
};

LOGICAL WallChartHeader(long page, char* buffer, void* data, PRINTDATE* date, long line);

// One section's wall chart with the answers its dialog gave.
struct WALLCHARTREQUEST {
    short section = 0;
    WALLCHARTOPTIONS options;
};

// The wall charts of sections, in the order asked, each with its own answers.
class WallChartDocument : public EPrinterJob {
  public:
    WallChartDocument(Tournament& owner, std::vector<WALLCHARTREQUEST> asked)
        : t(owner), requests(std::move(asked)) {}
    LOGICAL Print() override;

  private:
    Tournament& t;
    std::vector<WALLCHARTREQUEST> requests;
};

// One section's wall charts as documents on the printer. The federation's chart shows the
// running score in every round and ends with the number of games played.
LOGICAL PrintSectionWallChart(BasePrinter& printer, Tournament& t, short sectionID, WALLCHARTSORTS sort,
                              long lastRound, LOGICAL federationChart);

// The command: the options dialog for each section (Cancel ends it), then each section's
// wall chart, or its crosstable in the order and through the round chosen for it; wall
// charts and crosstables go as a job each.
void PrintWallCharts(Tournament& t, const std::vector<short>& sections);
