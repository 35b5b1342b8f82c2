// Event zones: building the platform views, redraws, and the focus box check.
#include "views/EEventZone.h"

#include "shell/EApplication.h"
#include "views/StdDocZone.h"

#include <cmath>

// Ties an event zone to its platform scroll view and turns state changes into redraw requests.
// CreateContent or an owner's AdoptView installs the scroll view together with the document view
// it delivers to, and DetachView releases both. Redraw requests are dropped while there is no
// scroll view. CheckFocusSituation turns a pending focus change into requests for the old and the
// new box. The destructor can reach only this class's DetachView, because the derived parts are
// already gone.
EEventZone::~EEventZone() {
    EEventZone::DetachView();
}

void EEventZone::DetachView() {
    // The scroll view must let go of the document view before either is destroyed. Both pointers
    // end up null, so a second call does nothing.
    if (scrollView) scrollView->Done();
    scrollView.reset();
    documentView.reset();
}

void EEventZone::WhenRealized() {
    SetBuildPhase(ZoneRealized);
    // FinalPrep runs with the zone realized but not yet prepared, so ForceUpdate already works
    // inside it.
    FinalPrep();
    SetBuildPhase(ZonePrepared);
}

SpecificView* EEventZone::CreateContent() {
    ViewHost* host = TheViewHost();
    if (!host || !containerView) return nullptr;
    AdoptView(host->MakeView(this, containerView));
    return scrollView.get();
}

void EEventZone::AdoptView(std::unique_ptr<SpecificView> view) {
    DetachView();
    scrollView = std::move(view);
    if (scrollView) scrollView->SetDocumentView(CreateWorkZone());
}

StdDocZone* EEventZone::CreateWorkZone() {
    documentView = std::make_unique<StdDocZone>(this);
    return documentView.get();
}

CGSize EEventZone::Extent() {
    if (!scrollView) return CGSize{};
    CGRect visible = scrollView->DocumentVisibleRect();
    return CGSize{visible.width, visible.height};
}

void EEventZone::DoFocusActivity(LOGICAL gained) {
    SetFocusEnabled(gained ? 1 : 0);
    CheckFocusSituation(FALSE);
}

void EEventZone::SetContainer(void* window, void* container) {
    platformWindow = window;
    containerView = container;
}

void EEventZone::SetBuildPhase(WBUILD_STATUS bits) {
    WBUILD_STATUS before = buildPhase;
    buildPhase |= bits;
    // Only the step that completes the phases redraws: 3 with 4 added gives 7, and setting 4 again
    // does nothing.
    if (buildPhase == ZoneBuilt && before != ZoneBuilt) ForceUpdate();
}

void EEventZone::ForceUpdate() {
    if (!(buildPhase & ZoneRealized) || updateSuppression > 0) return;
    if (scrollView) scrollView->SetNeedsDisplay(nullptr);
    CheckFocusSituation(TRUE);
}

void EEventZone::InvalidateBox(const ERECT* r) {
    if (!scrollView) return;
    if (!r) {
        scrollView->SetNeedsDisplay(nullptr);
        return;
    }
    CGRect box = RemapRect(*r);
    scrollView->SetNeedsDisplay(&box);
}

void EEventZone::ValidateBox(const ERECT* r) {
    if (!r && scrollView) scrollView->ClearNeedsDisplay();
}

void EEventZone::UsableRect(ERECT* r) {
    CGSize size = Extent();
    *r = ERECT{0, 0, size.height, size.width};
}

LOGICAL EEventZone::SamePosition(EPOINT a, EPOINT b) {
    // Each distance is cut before adding: 2.9 and 3.9 count as 5 and match, while 3 and 3 make 6
    // and do not.
    return std::fabs(std::trunc(a.h - b.h)) + std::fabs(std::trunc(a.v - b.v)) < 6 ? TRUE : FALSE;
}

void EEventZone::SetCursorType(int type) {
    if (theAppl) theAppl->SetCursorType(type);
}

void EEventZone::CheckFocusSituation(LOGICAL force) {
    if (!force && focusChange == FocusUnchanged) return;
    bool hadOld = false;
    ERECT oldBox;
    CGRect r;
    if (focusVisible && focusChange == FocusMoved && GetPreviousFocusBox(r)) {
        oldBox = UnmapRect(r);
        hadOld = true;
    } else if (focusChange == FocusHidden) {
        // A box being hidden is taken off the screen where it was drawn.
        oldBox = UnmapRect(focusRect);
        hadOld = true;
    }
    // Visibility is worked out afresh, so an owner that answers no focus box leaves it hidden.
    focusVisible = 0;
    ERECT newBox;
    if (GetFocusBox(r)) {
        focusRect = r;
        newBox = UnmapRect(r);
        if (focusChange != FocusHidden) focusVisible = 1;
    }
    // A box that keeps its top left corner is redrawn once, at its new size.
    bool sameCorner = focusVisible && newBox.top == oldBox.top && newBox.left == oldBox.left;
    if (hadOld && !sameCorner) InvalidateBox(&oldBox);
    if (focusVisible) InvalidateBox(&newBox);
    // The change is used up here, so an unforced check returns at once until another is posted.
    focusChange = FocusUnchanged;
}
