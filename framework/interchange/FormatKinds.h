// Format kinds as the data-interchange library sees them: the kinds each command
// offers, the names of the readers, and the factories that make the reader and the
// writer of a kind.
#pragma once

#include "base/BaseTypes.h"

class EBaseRead;
class EBaseCopy;

// Lists of offered kinds in the order a file dialog shows them, each ending in 0.
extern const long EExportTypes[];
inline constexpr long EExportInitType = 122;
extern const long StdDataImportTypes[];
extern const long VORNDataImportTypes[];
extern const long DataImportFormats[];
extern const long PlayerImportFormats[];
extern const long TeamImportFormats[];

// The short name (OptionName) and the long name (LongName) of a reader.
struct READERNAMES {
    const char* optionName;
    const char* longName;
};
// The names of the reader of a kind; null for a kind that has none.
const READERNAMES* ReaderNamesOf(long kind);

// A new reader or writer for a kind, owned by the caller, or null for a kind that has
// none. A kind whose reader or writer this version does not have raises an error
// saying so (1849 reading, 1850 writing).
EBaseRead* GetReader(int kind);
EBaseCopy* GetWriter(int kind);
// Whether GetWriter makes a writer for the kind (without raising anything).
LOGICAL WriterAvailable(long kind);
