// The registry of open documents, as far as the application object needs it: closing
// every document before a quit, delivering notices, and the changed flag that tells
// the menus to be brought up to date. Documents register here once they exist.
#pragma once

#include "BaseTypes.h"

class EDocumentMaster {
  public:
    virtual ~EDocumentMaster() = default;

    // Closes every document below parent (none: all), children first; FALSE when one refuses.
    virtual LOGICAL CloseDescendants(void* parent, LOGICAL quiet);
    // Delivers a notice to every open document in creation order.
    virtual void SendSpecialMessage(long code, void* data);
    LOGICAL AnyDocuments() const { return documentCount > 0; }
    LOGICAL DocumentListChanged() const { return listChanged; }
    void SetDocumentListChanged(LOGICAL changed) { listChanged = changed; }

  protected:
    long documentCount = 0;
    LOGICAL listChanged = TRUE;
};
