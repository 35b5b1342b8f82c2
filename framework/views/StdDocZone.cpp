// Delivery from the platform view to the zone and its handler.
#include "views/StdDocZone.h"

#include "views/EEventHandler.h"

// Turns platform events into zone calls, with points and rectangles first unmapped by the zone.
// Drags, releases and scrolls end in a focus check whatever the zone answers, while a press or key
// gets one only if the zone used it. Redraws go through the handler, and resizes and focus changes
// straight to the zone.
LOGICAL clicksAreEaten = FALSE;

void StdDocZone::DrawRect(CGRect r) {
    if (!handler) return;
    // OnUpdate takes no rectangle, so the area to redraw must be recorded in the zone before the
    // call.
    zone->SetUpdate(zone->UnmapRect(r), 2);
    handler->SetDisplayReference(zone->ScrollView());
    handler->OnUpdate();
}

void StdDocZone::MouseDown(CGPoint p, long clickCount, unsigned long modifiers) {
    clicksAreEaten = FALSE;
    long kind = clickCount == 1 ? MouseClickKind : MouseDoubleClickKind;
    if (zone->DoMouseActivity(kind, modifiers, zone->UnmapPoint(p))) zone->CheckFocusSituation(FALSE);
}

void StdDocZone::MouseDragged(CGPoint p, unsigned long modifiers) {
    clicksAreEaten = FALSE;
    zone->DoMouseActivity(MouseDragKind, modifiers, zone->UnmapPoint(p));
    zone->CheckFocusSituation(FALSE);
}

void StdDocZone::MouseUp(CGPoint p, unsigned long modifiers) {
    zone->DoMouseActivity(MouseUpKind, modifiers, zone->UnmapPoint(p));
    zone->CheckFocusSituation(FALSE);
}

LOGICAL StdDocZone::KeyDown(long key, unsigned long modifiers) {
    if (!zone->DoKeyActivity(KeyDownKind, key, modifiers)) return FALSE;
    zone->CheckFocusSituation(FALSE);
    return TRUE;
}

void StdDocZone::BoundsChanged() {
    zone->ReadScrollers();
    zone->CheckFocusSituation(TRUE);
}

void StdDocZone::FrameChanged() {
    zone->OnLayoutChange();
}

void StdDocZone::FocusChanged(LOGICAL gained) {
    zone->DoFocusActivity(gained);
}
