// What printing on paper needs of the platform: the printer with its page layout and
// panels, fonts measured in points with the printer's own metrics, and pages drawn by
// the program through a small canvas. Declared here, implemented by the platform layer,
// which installs its host at start-up. Coordinates are points, y down from the top of
// the paper.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <memory>
#include <string>

// The paper, its margins and the part of it the printer can mark, in points.
struct PAGEGEOMETRY {
    double paperWidth = 612;
    double paperHeight = 792;
    double left = 36, top = 36, right = 36, bottom = 36; // margins
    // The printable area, in paper coordinates.
    double printableLeft = 0, printableTop = 0, printableRight = 612, printableBottom = 792;
};

// Where a page is drawn.
class PageCanvas {
  public:
    virtual ~PageCanvas() = default;
    virtual void SetFont(const char* family, double size) = 0;
    // Text whose line box starts at top (its baseline one ascent below).
    virtual void DrawText(double x, double top, const char* text, size_t length) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
};

// What has pages to print.
class PageSource {
  public:
    virtual ~PageSource() = default;
    virtual long PageCount() const = 0;
    // Draws page n (from 1).
    virtual void DrawPage(long page, PageCanvas& canvas) = 0;
};

// How a print ended.
enum class PrintOutcome { Printed, Cancelled, Failed };

// The platform half of the application's printer.
class SpecificPrinter {
  public:
    virtual ~SpecificPrinter() = default;
    // The page layout panel; FALSE when it was cancelled (the layout stays as it was).
    virtual LOGICAL PageLayout() = 0;
    // Equal margins on every side; horizontally centred pages are the same here.
    virtual void SetMargins(double points) = 0;
    virtual PAGEGEOMETRY Geometry() const = 0;
    virtual double TextWidth(const char* family, double size, const char* text) = 0;
    // The distance from one line to the next.
    virtual double LineHeight(const char* family, double size) = 0;
    // The print panel, then every page the panel asks for drawn through the source.
    // When it failed, reason says why.
    virtual PrintOutcome Print(PageSource& pages, std::string& reason) = 0;
    // The print panel, then plain text laid out in the font on the page frame.
    virtual PrintOutcome PrintText(const char* text, const char* family, double size, long tabWidth,
                                   std::string& reason) = 0;
};

class PrinterHost {
  public:
    virtual ~PrinterHost() = default;
    virtual std::unique_ptr<SpecificPrinter> MakePrinter() = 0;
};

void InstallPrinterHost(PrinterHost* host);
PrinterHost* ThePrinterHost();
