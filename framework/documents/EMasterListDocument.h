// Line-list windows over master records: each row of a master selection, or of a master
// file document, is one line of text. A subclass says only how a member becomes a line
// and a printed cell.
#pragma once

#include "documents/EListDocument.h"
#include "documents/EMasterFileDocument.h"
#include "documents/MasterRecords.h"

// How a member becomes a line and a printed cell: what a subclass of either document
// below supplies.
class EMasterLines {
  public:
    virtual ~EMasterLines() = default;
    // The line of a member (ListLineSize bytes).
    virtual void SetOutputText(char* /*line*/, void* /*member*/) {}
    // A printed cell of a member; FALSE: nothing printed.
    virtual LOGICAL SetPrinterText(char* /*text*/, void* /*member*/, long /*column*/,
                                   CELLFORMAT& /*format*/) {
        return FALSE;
    }
};

// The rows of a master selection as lines.
class EMasterListDocument : public EListDocument, public EMasterSelect, public EMasterLines {
  public:
    explicit EMasterListDocument(unsigned short flags) : EListDocument(flags) {}

    LOGICAL GetText(long row, char* line, LOGICAL& on) override;
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& format) override;
    LOGICAL IsCloseOK() override { return IsCloseOKTest(IsModified()); }
};

// The members of a master file document as lines.
class MasterFileDocument : public EMasterFileDocument, public EListDocument, public EMasterLines {
  public:
    MasterFileDocument(long full, long kept, unsigned short flags, long initialCount)
        : EMasterFileDocument(full, kept, initialCount), EListDocument(flags) {}

    LOGICAL GetText(long row, char* line, LOGICAL& on) override;
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& format) override;
    LOGICAL IsCloseOK() override { return EMasterFileDocument::IsCloseOK(); }
    LOGICAL HaveScrap() override { return EMasterFileDocument::HaveScrap(); }
};
