// An event zone: a scrollable area of a window that receives mouse and key input and
// draws itself; every list, table and document body is one. It works in its own
// coordinates, which are those of its document view (origin top left, y downward),
// and owns the platform scroll view that shows part of that view. The focus box and
// the drop target travel with it as shared bases.
#pragma once

#include "views/FocusBox.h"
#include "shell/Geometry.h"
#include "views/PlatformView.h"
#include "views/StdDocZone.h"

#include <memory>

// Build phases: 1 realized, 2 prepared, 4 first layout done; all three mean built.
using WBUILD_STATUS = long;
inline constexpr WBUILD_STATUS ZoneRealized = 1, ZonePrepared = 2, ZoneLaidOut = 4, ZoneBuilt = 7;

// Mouse kinds and the key kind that zones receive.
inline constexpr long MouseDragKind = 0, MouseClickKind = 1, MouseDoubleClickKind = 2, MouseUpKind = 3;
inline constexpr long KeyDownKind = 10;

class EEventZone : public virtual EFocusBoxHandler, public virtual EDropTargetHandler {
  public:
    EEventZone() = default;
    ~EEventZone() override;
    EEventZone(const EEventZone&) = delete;
    EEventZone& operator=(const EEventZone&) = delete;

    virtual void WhenRealized();
    // Makes the scroll view in the container and answers it; none without a platform.
    virtual SpecificView* CreateContent();
    // Makes the document view, which receives the scroll view's input and redraws.
    virtual StdDocZone* CreateWorkZone();
    virtual void CreateChildren() {}
    virtual void OnLayoutChange() {}
    // The view scrolled: the zone records its new position.
    virtual void ReadScrollers() {}
    // kind: MouseDragKind, MouseClickKind, MouseDoubleClickKind or MouseUpKind. TRUE when handled.
    virtual LOGICAL DoMouseActivity(long /*kind*/, unsigned long /*modifiers*/, EPOINT /*point*/) {
        return FALSE;
    }
    virtual void DoHScroll(long, long) {}
    virtual void DoVScroll(long, long) {}
    virtual void GiveKeyboardFocus() {}
    // kind: KeyDownKind. TRUE when handled; an unhandled key goes no further here.
    virtual LOGICAL DoKeyActivity(long /*kind*/, long /*key*/, unsigned long /*modifiers*/) { return FALSE; }
    virtual void Paint() {}
    virtual void FinalPrep() {}
    virtual CGRect RemapRect(ERECT r) { return RectToOSRECT(r); }
    virtual ERECT UnmapRect(CGRect r) { return OSRECTToRect(r); }
    virtual EPOINT UnmapPoint(CGPoint p) { return EPOINT{p.x, p.y}; }
    virtual CGPoint RemapPoint(EPOINT p) { return CGPoint{p.h, p.v}; }
    // The scrolled origin the zone allows instead of a proposed one.
    virtual CGPoint ConstrainScroll(CGPoint p) { return p; }
    // The size of the visible part of the document view; zero without a scroll view.
    virtual CGSize Extent();
    // The zone gained or lost the keyboard: the focus box is drawn only while it has it.
    virtual void DoFocusActivity(LOGICAL gained);
    // Lets go of the scroll view, which delivers nothing afterwards; the most derived
    // zone calls it first thing in its destructor.
    virtual void DetachView();

    // The owner gives the zone its platform window and the container view into which
    // CreateContent puts the scroll view.
    void SetContainer(void* platformWindow, void* containerView);
    // Takes a scroll view made by its owner (a list box in a dialog) as the zone's own.
    void AdoptView(std::unique_ptr<SpecificView> view);
    void PostCreateChildren() { CreateChildren(); }
    void NeedRealized() { WhenRealized(); }
    void SetBuildPhase(WBUILD_STATUS bits);
    void ForceUpdate();
    // r (none: the whole document view) is redrawn later.
    void InvalidateBox(const ERECT* r);
    void ValidateBox(const ERECT* r);
    void PreInvalidate() {}
    void PostInvalidate() {}
    void PreUpdate() {}
    void PostUpdate() {}
    // {0, 0, visible height, visible width}.
    void UsableRect(ERECT* r);
    // Two clicks count as one place when their distances, cut to whole points, add up to
    // less than 6.
    static LOGICAL SamePosition(EPOINT a, EPOINT b);
    void SetCursorType(int type);
    void CreateHorizontalScroll() {}
    void CreateVerticalScroll() {}
    // Run after every event that may have moved the focus: redraws the old and the new
    // focus box.
    void CheckFocusSituation(LOGICAL force);

    SpecificView* ScrollView() const { return scrollView.get(); }
    StdDocZone* DocumentView() const { return documentView.get(); }
    void* ItsWindow() const { return platformWindow; }
    void* ContainerView() const { return containerView; }
    WBUILD_STATUS BuildPhase() const { return buildPhase; }
    // The part being redrawn, set before each redraw, and whether a redraw is asked for.
    ERECT UpdateRect() const { return updateRect; }
    long PaintRequest() const { return paintRequest; }
    void SetUpdate(ERECT r, long request) {
        updateRect = r;
        paintRequest = request;
    }
    void SuppressUpdates(LOGICAL on) { updateSuppression += on ? 1 : -1; }
    LOGICAL ZonePendingResize() const { return pendingResize; }
    void SetZonePendingResize(LOGICAL on) { pendingResize = on; }

  protected:
    void* platformWindow = nullptr;
    void* containerView = nullptr;
    std::unique_ptr<StdDocZone> documentView;
    std::unique_ptr<SpecificView> scrollView;
    WBUILD_STATUS buildPhase = 0;
    ERECT updateRect;
    long paintRequest = 0;
    long updateSuppression = 0; // above 0 no forced redraw happens
    LOGICAL pendingResize = FALSE;
};
