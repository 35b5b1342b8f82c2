// What the director last answered in the framework's own dialogs (find and replace,
// export, data import, page range, dates), offered again by their next run. The application
// object owns them, beside the program's own remembered answers, so a new application
// starts from the defaults.
#pragma once

#include "base/BaseTypes.h"
#include "base/Calendar.h"

#include <cstddef>
#include <string>
#include <vector>

// The search and replace strings entered during the run, oldest first; an entry
// equal (with regard to case) to one already kept is not added again.
class FindReplaceStrings {
  public:
    static constexpr size_t EntrySize = 256; // terminator included
    void AddString(const char* text);
    // Copies entry index (EntrySize bytes); FALSE beyond the end.
    LOGICAL RetrieveString(int index, char* text) const;
    long Count() const { return static_cast<long>(entries.size()); }

  private:
    std::vector<std::string> entries;
};

// The list-source function through which dialog lists read a history.
LOGICAL FindReplaceListFnc(long index, void* history, char* text);

// The data import dialog's compaction of series to a lower frequency at first: averaged.
inline constexpr int CompactionAtFirst = 1;

// The framework dialogs' answers, as they stand at the start of a run.
struct DIALOGANSWERS {
    // The find and replace dialogs': the texts last asked for and every one entered,
    // case, regular expression, direction (1 down, 0 up), and whether each replace
    // asks and whether it replaces through the whole text.
    std::string searchText;
    std::string replaceText;
    FindReplaceStrings searchHistory;
    FindReplaceStrings replaceHistory;
    LOGICAL caseSensitive = FALSE;
    LOGICAL regularExpression = FALSE;
    long direction = 1;
    LOGICAL verifyReplace = TRUE;
    LOGICAL replaceThrough = TRUE;
    // The kind of file last chosen to export to (comma-delimited at first).
    long exportKind = 122;
    // The kind of file last chosen for a data import where the program keeps no setting
    // of its own for it (comma-delimited at first).
    short importKind = 122;
    // Whether printing asks for a page range (the switch of the print dialog's check box
    // and of its menu item; off at first).
    LOGICAL pageRangeWanted = FALSE;
    // The data import dialog's compaction of series to a lower frequency (1 to 7).
    int compaction = CompactionAtFirst;
    // The date dialog's last accepted calendar (cleared at first).
    DATEINFO date = ClearedCalendarInfo();

  private:
    static DATEINFO ClearedCalendarInfo() {
        DATEINFO calendar;
        calendar.Clear();
        return calendar;
    }
};

// The running application's framework answers.
DIALOGANSWERS& DialogAnswers();
