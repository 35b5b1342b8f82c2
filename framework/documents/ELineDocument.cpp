// The line document: a list filling its window, with a sideways axis in points.
#include "documents/ELineDocument.h"

#include "shell/EApplication.h"

#include <algorithm>
#include <cmath>

ELineDocument::ELineDocument(unsigned short options) : EScrollList(options) {}

ELineDocument::~ELineDocument() {
    ELineDocument::DetachView();
}

void ELineDocument::DetachView() {
    horizontal.SetView(nullptr);
    EScrollList::DetachView();
}

void ELineDocument::WhenRealized() {
    EWindow::WhenRealized();
    SetContainer(PlatformWindow(), ContentView());
    CreateContent();
    PostCreateChildren();
    EEventZone::WhenRealized();
}

void ELineDocument::SetLineAxis() {
    horizontal.SetStep(std::max(1L, static_cast<long>(std::lround(widest))));
    horizontal.SetMaximumVirtual(std::max(0L, lineWidth - 1));
}

void ELineDocument::FinalPrep() {
    EScrollList::FinalPrep();
    horizontal.SetView(ScrollView());
    lineWidth = static_cast<long>(std::ceil(Resolve()));
    SetLineAxis();
    if (ScrollView()) OnLayoutChange();
}

void ELineDocument::SetLineLength(long width) {
    lineWidth = std::max(0L, width);
    SetLineAxis();
}

void ELineDocument::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    r.left += static_cast<double>(DeadZone());
    long width = static_cast<long>(std::floor(std::max(0.0, r.Width())));
    // A document without stops has lines as wide as its window was first.
    if (lineWidth == 0 && width > 0) {
        lineWidth = width;
        SetLineAxis();
    }
    horizontal.SetPagesize(width);
    // The rows and the header reach the end of the widest line, so that they scroll
    // sideways whole.
    ERECT lines = r;
    lines.right = std::max(r.right, r.left + LineWidth());
    horizontal.SetRect(lines);
    horizontal.RepositionBar(&r);
    horizontal.SetVirtualRect(ERECT{0, 0, r.Height(), lines.right});
    SetListRect(lines);
    ResetScrollBars();
    SetBuildPhase(ZoneLaidOut);
}

double ELineDocument::TextWidth() {
    double laidOut = horizontal.ViewRect().Width();
    return laidOut > 0 ? laidOut : LineWidth();
}

void ELineDocument::ResetScrollBars() {
    ResetBounds();
    horizontal.UpdateControl();
    FVSTATE shown = active && Rows() > 0 ? 1 : 0;
    if (shown != focusEnabled) SetFocusEnabled(shown);
}

void ELineDocument::ResetAfterListChange() {
    NavigatorClear();
    if (BuildPhase() != ZoneBuilt) return;
    ResetScrollBars();
    FixFocus();
    CheckFocusSituation(FALSE);
}

void ELineDocument::OnActivation() {
    active = TRUE;
    SetFocusEnabled(Rows() > 0 ? 1 : 0);
    CheckFocusSituation(FALSE);
}

void ELineDocument::OnDeactivation() {
    active = FALSE;
    SetFocusEnabled(0);
    CheckFocusSituation(FALSE);
}

void ELineDocument::DoVScroll(long part, long value) {
    HandleControlMouse(part, value);
}

void ELineDocument::DoHScroll(long part, long value) {
    horizontal.HandleControlMouse(part, value);
}

void ELineDocument::ReportDoubleClick() {
    DoDoubleClick(FocusItem());
    if (theAppl) theAppl->ApplLoopTask();
}

LOGICAL ELineDocument::DoMouseActivity(long kind, unsigned long held, EPOINT p) {
    LOGICAL handled = EScrollList::DoMouseActivity(kind, held, p);
    if (handled && doubleClickState == 2) ReportDoubleClick();
    return handled;
}

LOGICAL ELineDocument::DoKeyActivity(long kind, long key, unsigned long held) {
    // Only the key being handled may report a double click: the keys the list takes
    // before it looks at Return (type-ahead, Space, Escape) would otherwise find the
    // state a Return before them left.
    doubleClickState = 0;
    EScrollList::DoKeyActivity(kind, key, held);
    if (doubleClickState == 2) ReportDoubleClick();
    return TRUE;
}

void ELineDocument::ReadScrollers() {
    EScrollList::ReadScrollers();
    CGRect visible = VisibleRect();
    horizontal.SetAnchor(static_cast<long>(std::trunc(UnmapPoint(CGPoint{visible.x, visible.y}).h)));
}

CGPoint ELineDocument::ConstrainScroll(CGPoint proposed) {
    EPOINT p = UnmapPoint(proposed);
    long row = FieldPointToVScroll(p);
    double x = std::trunc(p.h);
    if (row < 0 || x < 0) return proposed;
    CGRect cell = RemapRect(VirtualFieldCell(row));
    return CGPoint{RemapPoint(EPOINT{x, 0}).x, cell.y};
}
