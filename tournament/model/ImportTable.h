// A table file read for an import: the reader of the file's kind over a "Data Import"
// channel, and its cells as the imports take them. A table pasted is read the same way.
#pragma once

#include "base/DataTokens.h"
#include "interchange/ETableRead.h"
#include "base/Units.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class EClipboard;

// Whole numbers beyond this are not shown as whole numbers.
inline constexpr double LargestWhole = 1e15;

struct TABLEFILE {
    std::unique_ptr<ETableRead> reader;
    std::unique_ptr<UNIT> unit; // the channel lives as long as the reader reads it
    long rows = 0;
    long columns = 0;
    // The cells read so far whose text lost control characters (TakeOutControls).
    long cleaned = 0;

    // Reads the whole file of the kind; FALSE (the file error shown when it does not
    // open) when there is no table.
    LOGICAL Open(const char* path, long kind);
    // Reads the table the clipboard holds (a pasted table) as a file is read; FALSE when it
    // holds none.
    LOGICAL OpenClipboard(EClipboard& clipboard);
    // The cell's kind, with its text (size bytes) and value as the import takes them;
    // the text without control characters.
    TOKENTYPES Cell(long row, long column, char* text, size_t size, double& value);
    // The cell as the master and team imports store it: a number's value with its text
    // as the file wrote it (a text file's number, a spreadsheet's number as its format
    // shows it, a dBase field), or else its whole part; a date's or a text's
    // own text without the quotes around it (value 0); for anything else no text and 0.
    TOKENTYPES ImportCell(long row, long column, std::string& text, double& value);
};

inline constexpr const char* HeadingMissingText = "Column Header Missing in Column %ld";

// The open panel titled prompt over kinds (ended by 0), opening on kind, which then holds
// the kind chosen; the chosen file is read whole. FALSE when cancelled or when the file
// holds no table.
LOGICAL OpenChosenTable(TABLEFILE& file, const char* prompt, const long* kinds, long& kind);
// The field of each column named by its heading in row 0 (fieldOf: -1 for a heading no
// field has), and the headings when asked for; FALSE, after the message naming the first
// column (counted from 1) whose heading is no text.
LOGICAL ReadHeadings(TABLEFILE& file, long (*fieldOf)(const char* heading), std::vector<long>& fields,
                     std::vector<std::string>* headings = nullptr);
// Told when no column has the heading of the field every row needs (a member's name, a
// team's code).
inline constexpr const char* NoKeyColumnText = "The file has no \"%s\" column: nothing was imported";
// What an import says of the fields it stored without their control characters:
// "Control characters were taken out of 2 fields."
std::string CleanedText(long cleaned);
// TRUE when a column holds the field; otherwise the message naming the heading, and FALSE.
LOGICAL RequireColumn(const std::vector<long>& fields, long field, const char* heading);
