// A table read from the clipboard, for the documents that paste: the first form the
// clipboard holds among a Lotus worksheet, DIF, plain text and classic text is read by
// the reader of its kind. The desktop's clipboard has no type for a worksheet, DIF or
// classic text (EClipboard refuses those forms), so what arrives is always plain text,
// a spreadsheet's copy included. Text is split only at tabs, a quoted field running to
// its closing quote as RFC 4180 has it, so "Smith John" stays one cell and the program's
// own copies paste back unchanged.
#pragma once

#include "base/BaseTypes.h"
#include "interchange/ETableRead.h"

#include <memory>

class EClipboard;

// Reads the clipboard's table with the reader of its form into that reader's own table
// (Table()), which the caller keeps apart from its document's until the paste is sure,
// and from which ReloadCell gives each cell back. It is read as the imports read a file:
// numbers kept whole and a number as written, so that an ID "01234567" keeps its zero for
// a text field while a number field still reads its number. Null when the clipboard holds
// none of the forms or its reader refuses what it holds; a reader's numbered error is
// raised.
std::unique_ptr<ETableRead> ClipboardTableReader(EClipboard& clipboard);
