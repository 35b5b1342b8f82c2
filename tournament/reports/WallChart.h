// The printed wall chart of a section: two lines per player, the pairing of each round
// and under it the running score after each round, with the options its dialog chose.
#pragma once

#include "reports/CrossTable.h"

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

// One section's wall charts as documents on the printer, a team section's with the team
// and board charts the options ask for. The federation's chart shows the running score in
// every round and ends with the number of games played.
LOGICAL PrintSectionWallChart(BasePrinter& printer, Tournament& t, short sectionID,
                              const WALLCHARTOPTIONS& options, LOGICAL federationChart);
