// A zone joined with its display: what lists, tables and windows derive from. Its
// document view delivers redraws to OnUpdate.
#pragma once

#include "views/EDisplay.h"
#include "views/EEventZone.h"

class EEventHandler : public virtual EEventZone, public virtual EDisplay {
  public:
    // The redraw of the zone's update rectangle.
    virtual void OnUpdate() {}
    StdDocZone* CreateWorkZone() override;
    void DetachView() override;
};
