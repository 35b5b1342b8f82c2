// Column layouts of the list windows: a layout is the field ids of its columns in order,
// -1, then three settings words (player, master and team windows: first sort, show
// filter, second sort; game lists: show value, high-board count, expand flag). Each
// window kind has a standard layout and a store of named layouts ("styles") kept in the
// preferences under PLSTYLE, TMSTYLE and GMSTYLE, one line per style.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int LayoutWords = 40;      // a layout buffer
inline constexpr int LayoutFields = 36;     // at most this many columns
inline constexpr int GameLayoutFields = 26; // a game list offers no more fields

// The kind of a style store.
enum STYLETYPES { PlayerStyleType = 1, TeamStyleType = 2, GameStyleType = 3 };

// The named layouts of one window kind, in the order they were read or defined.
struct WindowStyleStruct {
    struct STYLE {
        std::string name;
        std::vector<long> layout; // field ids, -1, the settings words
    };
    STYLETYPES kind;
    std::vector<STYLE> styles;
};

extern WindowStyleStruct PlayerStyles, TeamStyles, GameStyles;

// The standard layouts that new windows take.
extern long PLStandardLayout[LayoutWords];
extern long TLStandardLayout[LayoutWords];
extern long GLStandardLayout[LayoutWords];
extern long MLStandardLayout[LayoutWords];

// Empties the three style stores (the standard layouts stay).
void WindowStylesProcessInit();

// The preference converters of a style store: one line per style, the name in double
// quotes followed by " %ld" for every word of the layout.
LOGICAL PreferenceStylesIn(const char* value, void* styles, size_t capacity);
LOGICAL PreferenceStylesOut(char* value, const void* styles, size_t capacity, long line);

// The tokenizer of a style line: PrefsParseNext answers -1 for a quoted string (copied
// into string, at most size bytes), 1 for a number, 0 at the end.
void PrefsParseInit(const char* text);
int PrefsParseNext(char* string, size_t size, long* number);

// The number of field ids before the -1.
long StyleFieldsCount(const long* layout);
// A layout as a window takes it, into a buffer of LayoutWords: the given fields that
// are known (below fieldCount), each once and at most most of them, then -1 and the
// three settings words; answers the number of fields.
long CleanLayout(const long* given, long fieldCount, long most, long* layout);
// The layout (its fields, -1 and the settings words) becomes the kind's standard layout,
// and the notice tells every window of the kind.
void MakeStandardLayout(const long* given, long* standard, long notice);
// Copies a style's layout into a buffer of LayoutWords: the words up to and including
// -1, then the three settings words (0 past the stored length).
void CopyStyleLayout(const std::vector<long>& stored, long* layout);
// A style named exactly "Default" takes the kind's standard layout.
void ResetDefaultStyle(WindowStyleStruct& styles, size_t entry);
// The layout of the first style of the kind with that very name; FALSE when none.
LOGICAL LocateTypeStyle(STYLETYPES kind, const char* name, long* layout);
// Sets the first sort word.
void AlterSortType(long* layout, long sort);
// Adds a style or, when one of that name exists, replaces it.
void DefineStyle(WindowStyleStruct& styles, const char* name, const long* layout);
