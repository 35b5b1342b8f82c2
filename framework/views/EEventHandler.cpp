// The zone's document view delivers to the handler.
#include "EEventHandler.h"

#include "StdDocZone.h"

StdDocZone* EEventHandler::CreateWorkZone() {
    StdDocZone* view = EEventZone::CreateWorkZone();
    view->SetHandler(this);
    return view;
}

void EEventHandler::DetachView() {
    SetDisplayReference(nullptr);
    EEventZone::DetachView();
}
