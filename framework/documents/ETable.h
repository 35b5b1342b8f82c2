// The grid: a band of column labels along the top, a column of row labels down the
// left and a field of data cells, columns of their own widths and rows of one height,
// a data cell spanning columns to its right. The grid keeps no data: its owner answers
// how many rows and columns there are, what a cell and a label show and how wide a
// column is, and the grid lays itself out, draws what is visible, moves a focus cell
// with keys and mouse, scrolls by whole rows and columns to keep the focus in view, and
// hands clicks to the selection process and to drag and drop.
//
// Coordinates: field coordinates measure from the top-left corner of cell (0, 0); the
// zone's coordinates are those of its document view, where cell (r, c) lies below the
// pinned label strip and right of the pinned label column. Labels, header lines and the
// edit line are pinned: stored at their unscrolled place and drawn where the visible
// area begins.
#pragma once

#include "documents/EDragDrop.h"
#include "views/EEventHandler.h"
#include "views/ScrollAxes.h"
#include "documents/SelectionProcess.h"

#include <cstddef>
#include <memory>

class ETable;
class SpecificEditField;

// Every cell and label text the grid asks for is written into a buffer of this many
// bytes, terminator included.
inline constexpr size_t TableTextSize = 1024;

// What Content answers for a cell: a data cell; a cell drawn in the label colours
// unless selected; no cell (an empty box in the label colours, also when selected).
// Any other answer draws nothing, so that a spanning cell to the left is not painted
// over.
using CONTENTFLAG = long;
inline constexpr CONTENTFLAG CellData = 1, CellLabelColours = 0, CellNone = -2, CellNotDrawn = -1;

// How a rectangle is pinned when it is placed in the view: it scrolls with the data,
// stays at the top while the rows scroll, stays at the left while the columns scroll,
// or stays put both ways.
using VEMAPPING = int;
inline constexpr VEMAPPING MapScrolls = 0, MapPinnedV = 1, MapPinnedH = 2, MapPinnedBoth = 3;

// Where the Return key moves the focus: nowhere, down, or right (which also sends Home
// and End to the first and last column).
inline constexpr long ReturnStays = 0, ReturnDown = 1, ReturnRight = 2;

// The horizontal axis counts columns of differing widths.
class HTableScroll : public virtual HViewScroll {
  public:
    void SetTable(ETable* owner) { table = owner; }
    // Columns that fit when column at - 1 is the last one shown.
    long PageSizeUp(long at) override;
    // Columns that fit when column at is the first one shown.
    long PageSizeDown(long at) override;
    // The width of the columns from min(a, b) up to max(a, b), negative when b < a.
    double DeltaX(long a, long b) override;
    double Position(long n) override { return DeltaX(0, n); }
    // One line of the scroller is the column shown first.
    double Delta(long items) override;

  protected:
    ETable* table = nullptr;
};

// The vertical axis counts rows of one height.
class VTableScroll : public virtual VViewScroll {
  public:
    void SetTable(ETable* owner) { table = owner; }
    double Position(long row) override;

  protected:
    ETable* table = nullptr;
};

// The platform half's state: the cell editor's text field (with its Done button),
// made by the editor when it creates its children.
class SpecificTable {
  public:
    SpecificTable();
    virtual ~SpecificTable();
    SpecificTable(const SpecificTable&) = delete;
    SpecificTable& operator=(const SpecificTable&) = delete;

  protected:
    std::unique_ptr<SpecificEditField> editField;
};

class ETable : public SpecificTable,
               public HTableScroll,
               public VTableScroll,
               public virtual EMultipleChoice,
               public virtual EDragDrop,
               public virtual EEventHandler {
  public:
    ETable();
    ~ETable() override;

    // ---- what the owner answers
    virtual void GetDimensions(long& rows, long& cols) {
        rows = 0;
        cols = 0;
    }
    // text holds TableTextSize bytes; the owner sets the format's span end.
    virtual CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f);
    // A column's label and justification; answers the column's width.
    virtual double HBorder(long /*col*/, char* text, JSTATE& j) {
        text[0] = 0;
        j = JustifyRight;
        return 0.0;
    }
    virtual double HColumnWidth(long /*col*/) { return 0.0; }
    // The width from col to the span end (SpanOwnColumn its own width; an end before col 0).
    virtual double HColumnSpan(long col, long end);
    // The height of the column labels.
    virtual double HBorderHeight() { return RowHeight(); }
    virtual double VBorder(long /*row*/, char* text, JSTATE& j) {
        text[0] = 0;
        j = JustifyRight;
        return 0.0;
    }
    // The width of the row labels (0: none).
    virtual double VBorderWidth(long /*row*/) { return 0.0; }
    virtual double VRowHeight(long /*row*/) { return RowHeight(); }
    // Lines of header text above the grid.
    virtual long HeaderCount() { return 0; }
    virtual long VirtualRow(long row) { return row; }
    virtual double AboveTable() { return aboveTable; }

    // ---- hooks of the editing and selection classes
    virtual void SpecialSetup() {}
    virtual void FinishSetup() {}
    virtual void AdjustFocusBox(ERECT&) {}
    // FALSE: the cell at this platform rectangle is not drawn.
    virtual LOGICAL DrawCheck(CGRect) { return TRUE; }
    virtual void UpdateDone(ERECT r);
    virtual void ChangeFocus(long row, long col, LOGICAL force);
    // 1 newly selected, 2 newly deselected since the selection was saved.
    virtual long ChangedAppearance(long /*row*/, long /*col*/) { return 0; }
    virtual CCSTATE DisplayState(LOGICAL selected, CONTENTFLAG flag);
    virtual LOGICAL HandleKeystroke2D(long kind, long key, unsigned long modifiers);
    // A movement code the owner acts on itself; TRUE: taken.
    virtual LOGICAL SpecialMovementKey(long) { return FALSE; }
    virtual LOGICAL SpecialEscapeKey() { return FALSE; }
    virtual void SpecialPreMove(long, unsigned long) {}
    virtual void SpecialPostMove(long, unsigned long) {}
    // FALSE keeps the focus where it is.
    virtual LOGICAL OnFocusChange(long row, long col, LOGICAL force);
    // TRUE: the event belongs to something over the grid (the cell editor).
    virtual LOGICAL SpecialMouseCheck(long, unsigned long, EPOINT) { return FALSE; }
    virtual void SpecialPostDraw() {}

    // ---- the zone's entries
    void FinalPrep() override;
    void OnUpdate() override { Paint(); }
    void Paint() override;
    void ReadScrollers() override;
    CGPoint ConstrainScroll(CGPoint proposed) override;
    LOGICAL DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) override;
    LOGICAL DoKeyActivity(long kind, long key, unsigned long modifiers) override;
    void DoHScroll(long part, long value) override;
    void DoVScroll(long part, long value) override;
    LOGICAL GetFocusBox(CGRect& box) override;
    LOGICAL GetPreviousFocusBox(CGRect& box) override;
    void OnMultipleChoice(unsigned long modifiers, void* cell) override;
    void OnDelayedSelect(EPOINT p, unsigned long modifiers) override;
    void ShowSelections() override;
    void DetachView() override;

    // ---- setting up
    // Binds the grid to a scroll view made by its owner (a table in a dialog).
    void InitializeControls(std::unique_ptr<SpecificView> view);
    void InitializeFontInfo();
    // Lays the grid out in r; at every layout change of the owning window or dialog.
    void SetTableRect(ERECT r);
    // After the owner's rows or columns changed in number.
    void ResetBounds();
    void ResetScrollBars();
    // After the table shrank: a focus past the last row or column is pulled back
    // (without scrolling) and the focus box hidden.
    void CorrectFocus();
    void SetDataBox();
    void SetSpacing(long lines);
    void SetAboveTable(double points) { aboveTable = points; }
    void SetReturnDirection(long direction) { returnDirection = direction; }
    long ReturnDirection() const { return returnDirection; }
    void SetFocusBoxFlag(long on) { focusBoxFlag = on; }
    long FocusBoxFlag() const { return focusBoxFlag; }

    // ---- geometry
    double CellHeight() const { return static_cast<double>(spacing) * lineHeight; }
    double RowHeight() { return VAxis().ItemSize(); }
    double LineHeight() const { return lineHeight; }
    double CellInset() const { return cellInset; }
    double HeaderSpace() { return static_cast<double>(HeaderCount()) * lineHeight; }
    // The width of n copies of c in the display font, plus the cell inset.
    double ComputeFieldWidth(long n, char c);
    long HPageSizeDown(long at) { return RightToPinLeft(at) + 1 - at; }
    long HPageSizeUp(long at) { return at - LeftToPinRight(at - 1); }
    long VPageSizeDown(long);
    // The last column that fits when left is shown first (left - 1 when even it does
    // not); the first column that fits when right is shown last (right + 1 when even
    // it does not).
    long RightToPinLeft(long left);
    long LeftToPinRight(long right);
    double HDelta(long a, long b);
    virtual ERECT VirtualFieldCell(long row, long col);
    ERECT VirtualCell(long row, long col);
    virtual ERECT VirtualAnchorCell();
    // The data cell under a zone point; FALSE (col -3) when there is none.
    LOGICAL PtToCell(EPOINT p, long& row, long& col, LOGICAL);
    LOGICAL CheckHeaderClick(EPOINT) { return FALSE; }
    // The cell's zone rectangle (its own column); TRUE when it is (fully) visible.
    LOGICAL CellRect(long row, long col, ERECT& r, LOGICAL fully);

    // ---- redrawing
    void InvalidateData();
    void InvalidateAll();
    void DataBoxErase(ERECT r) { InvalidateBox(&r); }
    void ReDisplayCell(long row, long col);
    void DrawSingleRow(long row);
    void ShowDragBox(ERECT r, LOGICAL show);
    void Draw(ERECT update);
    // Draws a cell in box; with shown, only the part of it inside shown.
    void DisplayCell(ERECT box, CCSTATE state, CELLFORMAT& f, const char* text, const ERECT* shown = nullptr);
    // Scrolls one row or column towards a point outside the data area while something
    // is dragged over the grid.
    void CheckMouseScroll(EPOINT p);
    void AutoScroll(long oldRow, long oldCol);

    // ---- the platform half: the grid in its scroll view
    ERECT VirtualToEvent(ERECT r, VEMAPPING m);
    ERECT EventToVirtual(ERECT r, VEMAPPING m);
    LOGICAL IsVisible(ERECT r);
    LOGICAL IsFullyVisible(ERECT r);
    // A zone point relative to the top-left corner of the data area.
    EPOINT FieldPoint(EPOINT p);
    // The row or column at a field point: -1 before the first, -2 past the last.
    long FieldPointToVScroll(EPOINT p);
    long FieldPointToHScroll(EPOINT p);
    ERECT ColLabelsOnly(ERECT r);
    ERECT RowLabelsOnly(ERECT r);
    // The label cell of a visible column or row; 1 wide (high) less than nothing when
    // the column (row) is not shown.
    ERECT ColLabelCell(long col);
    ERECT RowLabelCell(long row);
    // The zone point where the top-left visible data cell starts.
    EPOINT FieldOrigin();
    // 1 before the visible data area, -1 past it, 0 inside (edges inside).
    long FieldTestH(double x);
    long FieldTestV(double y);
    // Extend r to the right (bottom) edge of the visible data area.
    void UnusedSpaceH(ERECT& r);
    void UnusedSpaceV(ERECT& r);
    void InvalidateHeaderLine(long n);
    void DrawHeaderLine(long n, const char* text);
    void RegisterScrollBars() {}

    // ---- the axes and the focus
    HViewScroll& HAxis() { return *this; }
    VViewScroll& VAxis() { return *this; }
    long FocusRow() { return VAxis().FocusItem(); }
    long FocusColumn() { return HAxis().FocusItem(); }
    long TopRow() { return VAxis().Top(); }
    long LeftColumn() { return HAxis().Top(); }
    ERECT TableRect() const { return tableRect; }
    ERECT DataBox() const { return dataBox; }

  protected:
    // The visible part of the document view, or nothing without a scroll view.
    CGRect VisibleRect();
    // The pinned strip above the data (header lines, edit line, column labels) and the
    // row labels' width.
    double TopStrip() { return VAxis().ViewRect().top; }
    double LabelWidth() { return HAxis().ViewRect().left; }
    // Number of rows and columns, as last laid out.
    long RowCount() { return VAxis().LastItem() + 1; }
    long ColumnCount() { return HAxis().LastItem() + 1; }
    // Keeps each axis' last allowed top within its items.
    void ClampLastTops();
    // Draws the part of a cell of the row that spans in from a column left of the view;
    // answers where it ends (the data area's left edge for none). The owner is asked
    // for at most SpanLookBack columns, so that a row of empty cells costs no more.
    double DrawSpanFromLeft(long row, ERECT band, ERECT update, char* text, CELLFORMAT& f);
    static constexpr long SpanLookBack = 256;

    double lineHeight = 0; // the font's line height; 0 until measured
    long spacing = 1;
    double cellInset = 0;
    double aboveTable = 0;
    double characterWidth = 0;
    ERECT tableRect;
    ERECT framedRect;
    ERECT dataBox;
    long focusBoxFlag = 1;
    long returnDirection = ReturnStays;
    long previousRow = 0; // the focus cell before the last move
    long previousColumn = 0;
};
