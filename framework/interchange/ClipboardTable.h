// A table read from the clipboard, for the documents that paste: the first form the
// clipboard holds among a Lotus worksheet, DIF, plain text and classic text is read by
// the reader of its kind. Text is split only at tabs, a quoted field running to its
// closing quote as RFC 4180 has it, so "Smith John" stays one cell and the program's
// own copies paste back unchanged.
#pragma once

#include "base/BaseTypes.h"

class EClipboard;
class SPREADREPORT;

// Reads the clipboard's table into table, which the caller keeps apart from its
// document's until the paste is sure. FALSE when the clipboard holds none of the forms
// or its reader refuses what it holds; a reader's numbered error is raised, table
// unchanged.
LOGICAL ClipboardGetTable(EClipboard& clipboard, SPREADREPORT* table);
