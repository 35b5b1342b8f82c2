// Line-list windows over master records: each row of a master selection, or of a master
// file document, is one line of text. A subclass says only how a member becomes a line
// and a printed cell.
#pragma once

#include "documents/EListDocument.h"
#include "documents/EMasterFileDocument.h"
#include "documents/MasterRecords.h"

// The rows of a master selection as lines.
class EMasterListDocument : public EListDocument, public EMasterSelect {
  public:
    explicit EMasterListDocument(unsigned short flags) : EListDocument(flags) {}

    // The line of a member (ListLineSize bytes).
    virtual void SetOutputText(char* /*line*/, void* /*member*/) {}
    // A printed cell of a member; FALSE: nothing printed.
    virtual LOGICAL SetPrinterText(char* /*text*/, void* /*member*/, long /*column*/,
                                   CELLFORMAT& /*format*/) {
        return FALSE;
    }

    LOGICAL GetText(long row, char* line, LOGICAL& on) override;
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& format) override;
    LOGICAL IsCloseOK() override { return IsCloseOKTest(IsModified()); }
};

// The members of a master file document as lines.
class MasterFileDocument : public EMasterFileDocument, public EListDocument {
  public:
    MasterFileDocument(long full, long kept, unsigned short flags, long initialCount)
        : EMasterFileDocument(full, kept, initialCount), EListDocument(flags) {}

    virtual void SetOutputText(char* /*line*/, void* /*member*/) {}
    virtual LOGICAL SetPrinterText(char* /*text*/, void* /*member*/, long /*column*/,
                                   CELLFORMAT& /*format*/) {
        return FALSE;
    }

    LOGICAL GetText(long row, char* line, LOGICAL& on) override;
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& format) override;
    LOGICAL IsCloseOK() override { return EMasterFileDocument::IsCloseOK(); }
    LOGICAL HaveScrap() override { return EMasterFileDocument::HaveScrap(); }
};
