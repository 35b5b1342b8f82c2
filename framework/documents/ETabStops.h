// The column positions on which scrolling lists and line printers lay out their lines.
// A stop is declared as n copies of a width character with a justification; the owner
// turns that into a width in its own units (screen points, printer units) and Resolve
// places the stops side by side from the left edge.
#pragma once

#include "views/CellFormat.h"
#include "base/EMemoryHandle.h"
#include "shell/Geometry.h"

#include <memory>

// One stop; start and width are written by Resolve.
struct TABSTOP {
    double start;
    double width;
    long count;
    JSTATE justification;
    char widthChar;
};

class ETabStops {
  public:
    ETabStops();
    virtual ~ETabStops();
    ETabStops(const ETabStops&) = delete;
    ETabStops& operator=(const ETabStops&) = delete;

    // The width of a field holding n copies of c, in the owner's units.
    virtual double TabFieldWidth(char /*c*/, long /*n*/) { return 0.0; }

    void ClearStops();
    // A copy of another array of stop records, positions included.
    void SetStops(EMemoryHandle* from);
    void AddStop(char c, long n, JSTATE j);
    // Places every stop after the one before it; answers the total width.
    double Resolve();
    // Sets r's left and right to stop i's field and answers its justification;
    // JustifyPastLastStop, r untouched, past the last stop.
    JSTATE NextTabField(ERECT* r, long i) const;

    long StopCount() const { return stops->Count(); }
    EMemoryHandle* Stops() const { return stops.get(); }

  private:
    std::unique_ptr<ELockedHandle> stops;
};
