// A document whose window body is an editable grid that fills the window: the window's
// scroller actions, toolbar, context menu and activation go to the grid. Its editing
// uses the edit line above the table, with a "Done" button when built with one. The
// base of the two-dimensional documents, never built on its own.
#pragma once

#include "shell/EDocument.h"
#include "documents/ETableEdit.h"

// The toolbar code of the Done button's command.
inline constexpr long ToolbarDone = 99;

class ETableEditDocument : public virtual EDocument, public ETableEdit {
  public:
    explicit ETableEditDocument(LOGICAL withDoneButton);

    // The window's content view holds the grid's scroll view.
    void WhenRealized() override;
    void DoVScroll(long part, long value) override;
    void DoHScroll(long part, long value) override;
    // 99 runs the Done button; every code is taken.
    LOGICAL DoToolBar(long code) override;
    // The same menu everywhere: Copy, Copy->TeX, Select All, a separator, Export.
    EPopupMenu* DoContextualMenu(EPOINT where) override;
    void OnActivation() override;
    void OnDeactivation() override;
    // Saves and then closes the document.
    void DoDoneButton() override;
    void CheckMouseScroll(EPOINT p) override { ETable::CheckMouseScroll(p); }
};
