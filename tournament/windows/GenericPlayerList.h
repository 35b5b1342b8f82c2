// The common base of the windows that show player records in rows, a tournament's
// player list and the master player file: a read-only grid of whole-row selection whose
// rows can be dragged, with type-ahead, and the four rating updates that the rating
// supplement's menu sends to whichever of the two is active. Each update does nothing
// unless the window kind fills it. Both print in the application's printer font.
#pragma once

#include "documents/ETwoDDisplayDocument.h"
#include "model/Settings.h"

// The display and drag options of a player window: not editable, Return acts as a double
// click, rows drag, several rows can be chosen.
inline constexpr unsigned short PlayerWindowOptions = 15;
inline constexpr unsigned short PlayerWindowDragOptions = 7;

class GenericPlayerList : public EHybridDocument, public EKeyBufferNavigator {
  public:
    GenericPlayerList() : EHybridDocument(FALSE, PlayerWindowOptions, PlayerWindowDragOptions) {}

    // Ratings and expiry from the rating supplement; from the federation's look-up;
    // memberships moved on; member IDs found in the supplement.
    virtual void UpdateFromUSCFDatabase() {}
    virtual void UpdateFromUSCFWebSite() {}
    virtual void UpdateUSCFExpiration() {}
    virtual void ScanForUSCFID() {}

    // Printed in the printer font and size, as the reports are.
    const char* GetPrinterFont() override { return PrinterFont; }
    long GetPrinterSize() override { return PrinterSize; }
};
