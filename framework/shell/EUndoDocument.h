// A document with an undo store: the Undo and Redo commands and menu items come from
// the store's history.
#pragma once

#include "shell/EDocument.h"
#include "shell/EUndo.h"

class EUndoDocument : public virtual EDocument, public EUndo {
  public:
    explicit EUndoDocument(long size = 2000) : EUndo(size) {}

    LOGICAL CanUndo() override { return HaveUndo(); }
    LOGICAL CanRedo() override { return HaveRedo(); }
    void DoUndo() override { HandleUndo(); }
    void DoRedo() override { HandleRedo(); }
    LOGICAL GetUndoCode(char* name) override { return GetUndoOperation(name); }
    LOGICAL GetRedoCode(char* name) override { return GetRedoOperation(name); }
    void NoticeFromUndo() override { SetMenusChanged(TRUE); }
};
