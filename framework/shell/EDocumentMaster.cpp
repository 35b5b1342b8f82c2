// The document registry.
#include "EDocumentMaster.h"

LOGICAL EDocumentMaster::CloseDescendants(void*, LOGICAL) {
    return documentCount == 0 ? TRUE : FALSE;
}

void EDocumentMaster::SendSpecialMessage(long, void*) {}
