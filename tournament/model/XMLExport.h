// A small writer of the tournament's XML export: one element or tag per line, no
// indentation, text with &, < and > escaped and characters XML forbids replaced. Every
// line goes through the checked save.
#pragma once

#include "base/BaseTypes.h"

class CheckedSave;

class XMLExport {
  public:
    // Writes the declaration.
    explicit XMLExport(CheckedSave& save);
    XMLExport(const XMLExport&) = delete;
    XMLExport& operator=(const XMLExport&) = delete;

    void Start();
    void Element(const char* name, const char* text, LOGICAL write = TRUE);
    void Element(const char* name, long value, LOGICAL write = TRUE);
    void Element(const char* name, double value, LOGICAL write = TRUE);
    void ElementOpen(const char* name);
    void ElementOpen(const char* name, long id);
    void ElementClose(const char* name);

  private:
    void Line(const char* text);
    CheckedSave& out;
};

// Text with the three characters that XML content cannot hold as entity references, and
// with "?" for each character XML 1.0 forbids (control characters from imported names)
// and each byte that is no UTF-8.
void XMLEscape(const char* text, char* out, unsigned long size);
