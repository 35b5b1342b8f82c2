// Format kinds as the data-interchange library sees them: the kinds each file dialog
// offers, the names of the readers, and the factories that make the reader and the
// writer of a kind.
#pragma once

#include "base/BaseTypes.h"

class EBaseRead;
class EBaseCopy;

// The file dialogs that offer kinds of files, each with a list of its own.
enum KINDOFFER : int {
    OfferExport = 0,   // the export of report and data windows
    OfferDataOpen,     // a data window's import
    OfferSeriesOpen,   // a data window's import where the series commands exist
    OfferTableImport,  // the section and master file imports
    OfferRosterImport, // the player and team imports
    OfferCount
};
// The kinds a dialog offers in the order it shows them, ending in 0: the kinds whose
// reader row (the export: writer row) gives that dialog a place, by their places.
const long* OfferedKinds(KINDOFFER offer);

// The short name (OptionName) and the long name (LongName) of a reader.
struct READERNAMES {
    const char* optionName;
    const char* longName;
};
// The names of the reader of a kind; null for a kind that has none.
const READERNAMES* ReaderNamesOf(long kind);

// A new reader or writer for a kind, owned by the caller, or null for a kind that has
// none.
EBaseRead* GetReader(int kind);
EBaseCopy* GetWriter(int kind);
// Whether GetWriter makes a writer for the kind (without raising anything).
LOGICAL WriterAvailable(long kind);
