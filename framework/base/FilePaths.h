// Path operations: splitting, joining, extensions and shortened names for display.
// Every output buffer holds FilePathSize bytes; a result that would not fit is refused
// rather than cut, since a cut path names another file.
#pragma once

#include "base/BaseTypes.h"

#include <climits>
#include <cstddef>

inline constexpr size_t FilePathSize = PATH_MAX; // terminator included

// How FileBuildName treats a name with folders: 0 keeps only its last component,
// 1 keeps it whole.
using FBNPATH = int;
inline constexpr FBNPATH FBNLastComponent = 0;
inline constexpr FBNPATH FBNKeepPath = 1;

// Joins name to folder with exactly one "/" between them; FALSE (out empty) when the
// result is longer than a path may be.
LOGICAL FileBuildName(const char* name, const char* folder, char* out, FBNPATH how);
// The last component up to its first full stop.
void FileNameBase(const char* path, char* out);
// The text after the last full stop of the last component; empty when there is none.
void FileNameExt(const char* path, char* out);
// folder receives everything before the last "/", path keeps the rest.
void FileSplitPath(char* path, char* folder);
void splitpath(const char* path, char* folder, char* base, char* ext);
void makepath(char* out, const char* folder, const char* base, const char* ext);
void FileSubstExt(const char* path, char* out, const char* ext);
// TRUE when text holds a wild card of the patterns: "*", "?" or "#".
LOGICAL HasWildCard(const char* text);
void FileNameAddExtension(const char* name, char* out, const char* ext);
void FilePathStripSuffix(char* path);
// path itself when it has at most n characters, else a shortened form in out.
const char* FileAbbrevName(int n, const char* path, char* out);
