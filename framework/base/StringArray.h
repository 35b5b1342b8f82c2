// A list of strings packed end to end into one character array, with an offset per
// string; replacing a string appends the new text and leaves the old unreferenced.
#pragma once

#include "base/EMemoryHandle.h"

class StringArray : public EPermObject {
  public:
    StringArray();
    ~StringArray() override;
    StringArray(const StringArray&) = delete;
    StringArray& operator=(const StringArray&) = delete;

    long Count() const { return offsets->Count(); }
    void AddString(const char* text);
    void AddStringFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Pointer to string i inside the array (valid until the next addition).
    const char* String(long i) const;
    void GetString(long i, char* out) const;
    // At most n characters, terminated, cut at a character boundary.
    void GetString(long i, char* out, int n) const;
    void Replace(long i, const char* text);
    void Clear();

  private:
    EMemoryHandle* offsets; // 8-byte offsets into text
    EMemoryHandle* text;    // the strings with their terminators
};
