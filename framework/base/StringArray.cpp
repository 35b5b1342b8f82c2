// Packed string lists.
#include "base/StringArray.h"

#include "base/FormatEngine.h"
#include "base/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Keeps two arrays in step: adding notes the current text length as the new string's offset and
// then appends the bytes with their terminator, and reading goes back through that offset. Both
// arrays are owned here and are emptied together.
StringArray::StringArray() {
    offsets = EMemoryHandle::Create(8, memType);
    text = EMemoryHandle::Create(1, memType);
}

StringArray::~StringArray() {
    delete offsets;
    delete text;
}

void StringArray::AddString(const char* s) {
    if (!s) s = "";
    // The offset is taken before the text grows: "ab" and then "c" get 0 and 3.
    offsets->AddOne(text->Count());
    text->AddData(s, static_cast<long>(std::strlen(s)) + 1);
}

void StringArray::AddStringFormatted(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    vfmtString(buffer, sizeof buffer, format, args);
    va_end(args);
    AddString(buffer);
}

const char* StringArray::String(long i) const {
    long offset = *static_cast<long*>(offsets->Address(i));
    return static_cast<const char*>(text->Address(offset));
}

void StringArray::GetString(long i, char* out) const { std::strcpy(out, String(i)); }

void StringArray::GetString(long i, char* out, int n) const {
    CopyBounded(out, static_cast<size_t>(n) + 1, String(i));
}

// Only the offset of entry i changes, so the other entries keep theirs whatever the new length.
void StringArray::Replace(long i, const char* s) {
    if (!s) s = "";
    long offset = text->Count();
    text->AddData(s, static_cast<long>(std::strlen(s)) + 1);
    offsets->ReplaceOneStruct(i, &offset);
}

void StringArray::Clear() {
    offsets->Adjust(0);
    text->Adjust(0);
}
