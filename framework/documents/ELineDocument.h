// A document whose window body is one scrolling text list: the list fills the window,
// scrolls up and down by rows and sideways by points in steps of the widest character,
// and turns a double click or Return on a row into the document's DoDoubleClick. Every
// key ends here: none goes on from a line document.
#pragma once

#include "shell/EDocument.h"
#include "documents/EScrollList.h"

class ELineDocument : public virtual EDocument, public EScrollList {
  public:
    // options: the list's settings word (DragSelects ... DragEscapeToOwner).
    explicit ELineDocument(unsigned short options);
    ~ELineDocument() override;

    // The realised window's content holds the list's view.
    void WhenRealized() override;
    // The list's preparation; a line is as wide as the tab stops.
    void FinalPrep() override;
    LOGICAL DoMouseActivity(long kind, unsigned long held, EPOINT p) override;
    // Answers TRUE for every key.
    LOGICAL DoKeyActivity(long kind, long key, unsigned long held) override;
    void ReadScrollers() override;
    // Scrolling ends at the top of a row and at a whole point sideways.
    CGPoint ConstrainScroll(CGPoint proposed) override;
    // The width of the rows: a full text line, or the window when that is wider.
    double TextWidth() override;
    void OnUpdate() override { Paint(); }
    // The list fills the window; a line narrower than it is widened to it.
    void OnLayoutChange() override;
    void OnActivation() override;
    void OnDeactivation() override;
    void DoVScroll(long part, long value) override;
    void DoHScroll(long part, long value) override;
    void DetachView() override;

    // After the owner changed its rows: what was typed is forgotten and, once the
    // window is built, the bounds, the focus row and the focus box follow the rows.
    virtual void ResetAfterListChange();
    // A double click, or Return in a list that reports double clicks, on a row.
    virtual void DoDoubleClick(long /*row*/) {}

    // A line is width points wide.
    void SetLineLength(long width);
    // The bounds from the rows, the sideways scroller, and the focus box shown only
    // where there are rows.
    void ResetScrollBars();

    const HViewScroll& Horizontal() const { return horizontal; }

  private:
    // The sideways axis counts points: n positions are n points, whatever the step.
    class PointAxis : public HViewScroll {
      public:
        double Delta(long points) override { return static_cast<double>(points) * itemSize; }
        double IDelta(long points) override { return static_cast<double>(points) / itemSize; }
    };

    void ReportDoubleClick();
    // Up to the horizontal axis' last position.
    double LineWidth() const { return static_cast<double>(horizontal.LastItem() + 1); }
    // The axis' last position from the line's width, its step the widest character.
    void SetLineAxis();

    PointAxis horizontal; // the list's own axis counts rows
    long lineWidth = 0;   // points; 0 until known, then the window's width at least once
    LOGICAL active = FALSE;
};
