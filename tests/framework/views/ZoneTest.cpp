// Event zones: the same place for two clicks, the focus box check, what the document
// view delivers, and the redraw forced when a zone is built.
#include "views/EEventHandler.h"
#include "support/views/RecordingView.h"
#include "views/StdDocZone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A zone whose answers are set by the test and which records what reaches it. The base class asks
// for the focus boxes and hands over mouse and key events through the overrides, while the view
// records the redraws that follow.
class FocusZone : public EEventZone {
  public:
    FocusZone() {
        view = new RecordingView;
        AdoptView(std::unique_ptr<SpecificView>(view));
    }
    // Detaching in this destructor happens before the members and the base class are destroyed,
    // while the overrides here can still answer.
    ~FocusZone() override { DetachView(); }

    // On FALSE the caller's rectangle is left untouched, so it must not be used.
    LOGICAL GetFocusBox(CGRect& r) override {
        if (!hasBox) return FALSE;
        r = box;
        return TRUE;
    }
    LOGICAL GetPreviousFocusBox(CGRect& r) override {
        if (!hasPrevious) return FALSE;
        r = previous;
        return TRUE;
    }
    LOGICAL DoMouseActivity(long kind, unsigned long, EPOINT p) override {
        kinds.push_back(kind);
        points.push_back(p);
        return mouseAnswer;
    }
    LOGICAL DoKeyActivity(long kind, long key, unsigned long) override {
        // Packs kind and key into one number; the two stay separable while the key is from 0 to
        // 99999.
        keys.push_back(kind * 100000 + key);
        return keyAnswer;
    }
    // Keeps the phase as it was when the call came, which shows where in the build the preparation
    // runs.
    void FinalPrep() override { preparedAtPhase = BuildPhase(); }

    RecordingView* view;
    bool hasBox = true;
    CGRect box{0, 20, 100, 14};
    bool hasPrevious = true;
    CGRect previous{0, 20, 100, 14};
    std::vector<long> kinds;
    std::vector<EPOINT> points;
    std::vector<long> keys;
    LOGICAL mouseAnswer = TRUE;
    LOGICAL keyAnswer = TRUE;
    // Stays -1 until FinalPrep runs.
    WBUILD_STATUS preparedAtPhase = -1;
};

// The zone with its box drawn at box and nothing recorded.
void ShowBox(FocusZone& zone) {
    // The forced check is needed because no focus change has been posted yet. A failed ASSERT_TRUE
    // returns only from this helper, not from the test that called it.
    zone.CheckFocusSituation(TRUE);
    ASSERT_TRUE(zone.FocusVisible());
    zone.view->Clear();
}

bool Same(const CGRect& a, const CGRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

TEST(ZoneTest, TwoClicksCountAsOnePlaceWhenTheirWholeDistancesAddUpToLessThanSix) {
    struct Case {
        EPOINT a, b;
        LOGICAL same;
    };
    // Each distance loses its fraction before the two are added. From {0, 0} to {-3.5, -2.5} that
    // makes 3 + 2 = 5, which counts as the same place, although the exact sum is 6. The sign and
    // the order of the points do not matter.
    const Case cases[] = {
        {{10, 10}, {13, 12}, TRUE},   {{10, 10}, {13, 13}, FALSE}, {{13, 12}, {10, 10}, TRUE},
        {{0, 0}, {5.9, 0}, TRUE},     {{0, 0}, {6, 0}, FALSE},     {{0, 0}, {2.9, 2.9}, TRUE},
        {{0, 0}, {-3.5, -2.5}, TRUE}, {{0, 0}, {0, -6}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EEventZone::SamePosition(c.a, c.b), c.same) << c.b.h << "," << c.b.v;
}

TEST(ZoneTest, AFocusBoxRedrawsItsOldAndItsNewPlace) {
    FocusZone zone;
    ShowBox(zone);
    zone.box = CGRect{0, 48, 100, 14};
    zone.previous = CGRect{0, 20, 100, 14};
    // Posting only notes the change; the check that follows does the redrawing and resets the note
    // to 0. The old place comes first in the list, then the new one.
    zone.PostFocusChange();
    zone.CheckFocusSituation(FALSE);
    ASSERT_EQ(zone.view->invalid.size(), 2u);
    EXPECT_TRUE(Same(zone.view->invalid[0], CGRect{0, 20, 100, 14}));
    EXPECT_TRUE(Same(zone.view->invalid[1], CGRect{0, 48, 100, 14}));
    EXPECT_EQ(zone.FocusChange(), 0);
}

TEST(ZoneTest, ABoxThatKeepsItsCornerIsRedrawnOnceAtItsNewSize) {
    FocusZone zone;
    ShowBox(zone);
    // Both boxes start at {0, 20}, so one redraw is enough: the new 160 by 28 covers the old 100
    // by 14.
    zone.box = CGRect{0, 20, 160, 28};
    zone.previous = CGRect{0, 20, 100, 14};
    zone.PostFocusChange();
    zone.CheckFocusSituation(FALSE);
    ASSERT_EQ(zone.view->invalid.size(), 1u);
    EXPECT_TRUE(Same(zone.view->invalid[0], zone.box));
}

TEST(ZoneTest, AHiddenBoxIsTakenOffTheScreen) {
    FocusZone zone;
    ShowBox(zone);
    // The zone still offers a box, but hiding takes precedence. No PostFocusChange is needed for
    // the unforced check to act.
    zone.HideFocus();
    zone.CheckFocusSituation(FALSE);
    EXPECT_FALSE(zone.FocusVisible());
    ASSERT_EQ(zone.view->invalid.size(), 1u) << "the box as drawn is redrawn without it";
    EXPECT_TRUE(Same(zone.view->invalid[0], CGRect{0, 20, 100, 14}));
}

TEST(ZoneTest, WithoutAChangeOnlyAForcedCheckLooksAgain) {
    FocusZone zone;
    ShowBox(zone);
    zone.CheckFocusSituation(FALSE);
    EXPECT_TRUE(zone.view->invalid.empty());
    // Losing the box does not post a change by itself, so only the forced check notices it.
    zone.hasBox = false;
    zone.CheckFocusSituation(TRUE);
    EXPECT_FALSE(zone.FocusVisible()) << "a focus scrolled out of view has no box";
}

TEST(ZoneTest, TheDocumentViewDeliversMouseKindsInZoneCoordinates) {
    FocusZone zone;
    StdDocZone* doc = zone.DocumentView();
    // Set first so that a click can be seen to clear it. The flag is shared by the whole program,
    // which is why it is put back to FALSE below before the test ends.
    clicksAreEaten = TRUE;
    doc->MouseDown(CGPoint{5, 7}, 1, 0);
    EXPECT_FALSE(clicksAreEaten);
    doc->MouseDown(CGPoint{5, 7}, 2, 0);
    // A third click is delivered as another double click.
    doc->MouseDown(CGPoint{5, 7}, 3, 0);
    clicksAreEaten = TRUE;
    doc->MouseDragged(CGPoint{6, 9}, 0);
    EXPECT_FALSE(clicksAreEaten);
    clicksAreEaten = TRUE;
    doc->MouseUp(CGPoint{6, 9}, 0);
    EXPECT_TRUE(clicksAreEaten) << "a release leaves the flag";
    clicksAreEaten = FALSE;
    EXPECT_EQ(zone.kinds, (std::vector<long>{MouseClickKind, MouseDoubleClickKind, MouseDoubleClickKind,
                                             MouseDragKind, MouseUpKind}));
    EXPECT_EQ(zone.points[3].h, 6);
    EXPECT_EQ(zone.points[3].v, 9);
}

TEST(ZoneTest, OnlyHandledClicksAndKeysButEveryDragAndReleaseCheckTheFocus) {
    struct Case {
        const char* name;
        int event; // 0 click, 1 drag, 2 release, 3 key
        LOGICAL handled;
        bool checked;
    };
    const Case cases[] = {
        {"handled click", 0, TRUE, true},   {"unhandled click", 0, FALSE, false},
        {"unhandled drag", 1, FALSE, true}, {"unhandled release", 2, FALSE, true},
        {"handled key", 3, TRUE, true},     {"unhandled key", 3, FALSE, false},
    };
    for (const Case& c : cases) {
        FocusZone zone;
        ShowBox(zone);
        zone.mouseAnswer = c.handled;
        zone.keyAnswer = c.handled;
        zone.box = CGRect{0, 48, 100, 14};
        // Moving the box and posting the change leaves work waiting, so any invalid rectangle
        // afterwards proves that the event ran the focus check, and an empty list proves that it
        // did not.
        zone.PostFocusChange();
        StdDocZone* doc = zone.DocumentView();
        if (c.event == 0) doc->MouseDown(CGPoint{1, 1}, 1, 0);
        if (c.event == 1) doc->MouseDragged(CGPoint{1, 1}, 0);
        if (c.event == 2) doc->MouseUp(CGPoint{1, 1}, 0);
        if (c.event == 3) {
            // A key's answer is passed back to the caller unchanged, while the mouse calls are
            // judged by the redraw alone.
            EXPECT_EQ(doc->KeyDown('a', 0), c.handled) << c.name;
        }
        EXPECT_EQ(!zone.view->invalid.empty(), c.checked) << c.name;
    }
}

TEST(ZoneTest, TheKeyboardFocusDecidesWhetherTheBoxIsDrawn) {
    FocusZone zone;
    ShowBox(zone);
    zone.DocumentView()->FocusChanged(TRUE);
    EXPECT_TRUE(zone.FocusEnabled());
    EXPECT_FALSE(zone.view->invalid.empty()) << "the box's row is redrawn with the box";
    // Cleared so that the next redraw can come only from losing the keyboard focus.
    zone.view->Clear();
    zone.DocumentView()->FocusChanged(FALSE);
    EXPECT_FALSE(zone.FocusEnabled());
    EXPECT_FALSE(zone.view->invalid.empty()) << "and again without it";
}

TEST(ZoneTest, AZoneIsRedrawnWholeOnceWhenItIsBuilt) {
    FocusZone zone;
    // FinalPrep runs while the phase is still ZoneRealized, and ZonePrepared is added only
    // afterwards. Nothing is redrawn yet, because the layout is still to come.
    zone.WhenRealized();
    EXPECT_EQ(zone.preparedAtPhase, ZoneRealized);
    EXPECT_EQ(zone.BuildPhase(), ZoneRealized | ZonePrepared);
    EXPECT_TRUE(zone.view->invalid.empty());
    // Layout completes the phases, and the whole visible rectangle is marked invalid. Setting the
    // same phase again changes nothing and so must not cost another full redraw.
    zone.SetBuildPhase(ZoneLaidOut);
    ASSERT_FALSE(zone.view->invalid.empty());
    EXPECT_TRUE(Same(zone.view->invalid[0], zone.view->visible));
    zone.view->Clear();
    zone.SetBuildPhase(ZoneLaidOut);
    EXPECT_TRUE(zone.view->invalid.empty()) << "only reaching the built phase forces it";
    zone.SuppressUpdates(TRUE);
    zone.ForceUpdate();
    EXPECT_TRUE(zone.view->invalid.empty()) << "not while a resize suppresses updates";
    zone.SuppressUpdates(FALSE);
    zone.ForceUpdate();
    EXPECT_FALSE(zone.view->invalid.empty());
}

TEST(ZoneTest, AZoneWithoutAViewHasNoExtentAndDrawsNothing) {
    // Without a view, sizes come back as zero, a null box is accepted, and BeginChanges refuses
    // and leaves the depth at 0, so a zone can be used before its view is attached.
    EEventHandler zone;
    CGSize extent = zone.Extent();
    EXPECT_EQ(extent.width, 0);
    EXPECT_EQ(extent.height, 0);
    ERECT usable;
    zone.UsableRect(&usable);
    EXPECT_TRUE(usable.IsEmpty());
    zone.InvalidateBox(nullptr);
    EXPECT_FALSE(zone.BeginChanges());
    EXPECT_EQ(zone.DrawingDepth(), 0);
}
