// The wall chart's options dialog ("WallChartSortDialog") and the command that asks it,
// which may turn into a crosstable in another order.
#pragma once

#include "shell/EDialog.h"
#include "reports/WallChart.h"

#include <string>
#include <vector>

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

// The command: the options dialog for each section (Cancel ends it), then each section's
// wall chart, or its crosstable in the order and through the round chosen for it; wall
// charts and crosstables go as a job each.
void PrintWallCharts(Tournament& t, const std::vector<short>& sections);
