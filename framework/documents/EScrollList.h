// A vertically scrolling list of text rows laid out on tab stops, with an optional
// header line, a focus row, single or multiple selection by mouse and keys, type-ahead
// and internal drag and drop. A row's text is fields separated by tabs, field k drawn
// in stop k; a line feed starts another text line of a row more than one line high.
// Subclasses give the rows, their texts and selection, and the header. The list keeps
// row r at r row heights below the header; its platform half reads the scroll position
// in rows and snaps scrolling to whole rows.
#pragma once

#include "documents/EDragDrop.h"
#include "views/EEventHandler.h"
#include "documents/ETabStops.h"
#include "views/ScrollAxes.h"
#include "documents/SelectionProcess.h"

#include <cstddef>

// Every row and header text that a list asks for is written into a buffer of this many
// bytes, terminator included.
inline constexpr size_t ListLineSize = 512;

class EScrollList : public virtual VViewScroll,
                    public virtual EEventHandler,
                    public ESelectCellsInteger,
                    public ETabStops,
                    public virtual EDragDrop,
                    public virtual EMultipleChoice,
                    public virtual ENavigator {
  public:
    // options: the settings word of the drag part (DragSelects ... DragEscapeToOwner).
    explicit EScrollList(unsigned short options);
    ~EScrollList() override;

    void FinalPrep() override;
    virtual long Rows() { return 0; }
    LOGICAL DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) override;
    LOGICAL DoKeyActivity(long kind, long key, unsigned long modifiers) override;
    void ReadScrollers() override;
    // Every scroll ends at the top of a row.
    CGPoint ConstrainScroll(CGPoint proposed) override;
    virtual double TextWidth() { return viewRect.Width(); }
    LOGICAL GetFocusBox(CGRect& r) override;
    LOGICAL GetPreviousFocusBox(CGRect& r) override;
    void OnMultipleChoice(unsigned long modifiers, void* cell) override;
    void OnDelayedSelect(EPOINT p, unsigned long modifiers) override;
    LOGICAL SameFocus(void* a, void* b) override;
    void CopyFocus(void* cell) override;
    void ShowSelections() override;
    virtual CHANGEDAPPEARANCE ChangedAppearance(long /*row*/) { return 0; }
    void OnUpdate() override { Paint(); }
    void Paint() override;
    double TabFieldWidth(char c, long n) override;
    // Redraws the rows, and the header line with header.
    void InvalidateAll(LOGICAL header) override;
    virtual double DrawOffset() { return ascent; }
    virtual long TextInset() { return 0; }
    virtual long DeadZone() { return 0; }
    // The height of the header line; 0: none.
    virtual double HeaderSpace() { return 0; }
    virtual void GetHeader(char* /*text*/) {}
    long GetDrawBase() override;
    // In a single-selection list the focus row becomes the selection.
    void SetFocusItem(long row, SCREENPOSITION where) override;
    // The row's text into ListLineSize bytes and whether it is selected; FALSE: no row.
    virtual LOGICAL GetText(long /*row*/, char* /*text*/, LOGICAL& /*selected*/) { return FALSE; }
    void DetachView() override;

    void InitializeFontInfo();
    // Places the list in r (its header line at the top of r).
    void SetListRect(ERECT r);
    void SetSpacing(long lines);
    // After the rows changed in number.
    void ResetBounds();
    // The row whose band holds p vertically; may be negative or past the last row.
    long PointToVirtual(EPOINT p);
    ERECT VirtualFieldCell(long row);
    ERECT VirtualCell(long row);
    void DrawSingleLine(long row);
    // The outline of the drop position of an internal drag on a visible row.
    void ShowDragBox(long row, LOGICAL on, ERECT* limits);
    // Scrolls one row towards a point above or below the list.
    void CheckMouseScroll(EPOINT p);
    void Draw(ERECT update, long row);
    // Draws one row's fields in the band; text is cut at the tabs and restored.
    void OutputText(char* text, ERECT band, CCSTATE state);

    // The platform half: binds the list to a scroll view made by its owner (a list box
    // in a dialog), reads and snaps the scroll position, and places the header.
    void InitializeControls(std::unique_ptr<SpecificView> view);
    // The row at p: -1 above the first, -2 past the last.
    long FieldPointToVScroll(EPOINT p);
    // The header strip, pinned at the top of the visible area.
    ERECT HeaderEvent();
    // TRUE when r shows in the visible area below the header.
    LOGICAL IsVisible(ERECT r);
    // 1 above the rows (in the header), -1 below them, 0 among them.
    long FieldTestV(double y);

    double LineHeight() const { return lineHeight; }
    long Spacing() const { return spacing; }

  protected:
    // The visible area of the document view, or none without a scroll view.
    CGRect VisibleRect();
    // A rectangle given relative to the visible area, in the zone's coordinates.
    ERECT OnScreen(ERECT r);
    void EraseBand(ERECT band, CCSTATE state);

    double lineHeight = 0; // the font's line height plus one; 0 until measured
    double ascent = 0;
    double widest = 0; // the font's largest advance: the gap around every field
    long spacing = 1;  // text lines per row
    ERECT listRect;    // where the owner placed the list, header included
};
