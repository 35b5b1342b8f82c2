// The zone's document view delivers to the handler.
#include "views/EEventHandler.h"

#include "views/StdDocZone.h"

StdDocZone* EEventHandler::CreateWorkZone() {
    StdDocZone* view = EEventZone::CreateWorkZone();
    view->SetHandler(this);
    return view;
}

void EEventHandler::DetachView() {
    SetDisplayReference(nullptr);
    EEventZone::DetachView();
}
