// Path operations over "/"-separated UTF-8 paths; a ":" is an ordinary character.
#include "base/FilePaths.h"

#include "base/CharString.h"
#include "base/Utf8.h"

#include <cstring>

namespace {

// Points into path rather than at a copy; a path ending in "/" gives an empty string.
const char* LastComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Copies n bytes of from into out (FilePathSize bytes) and terminates.
void CopyPart(char* out, const char* from, size_t n) {
    // One byte stays reserved for the terminator.
    if (n >= FilePathSize) n = Utf8Boundary(from, FilePathSize - 1);
    // memmove, because out may be the very buffer that from points into.
    std::memmove(out, from, n);
    out[n] = 0;
}

} // namespace

LOGICAL HasWildCard(const char* text) {
    return std::strpbrk(text, "*?#") ? TRUE : FALSE;
}

LOGICAL FileBuildName(const char* name, const char* folder, char* out, FBNPATH how) {
    if (!name) name = "";
    if (!folder) folder = "";
    // A name with any "/" is taken whole and folder is ignored, so "sub/a.dat" stays relative to
    // the current folder, not to the one passed.
    if (how == FBNKeepPath && std::strchr(name, '/')) {
        if (std::strlen(name) >= FilePathSize) {
            out[0] = 0;
            return FALSE;
        }
        std::memmove(out, name, std::strlen(name) + 1);
        return TRUE;
    }
    const char* base = how == FBNLastComponent ? LastComponent(name) : name;
    // Both lengths are taken before anything moves, since placing the name can overwrite the
    // terminator of a folder that lives in out.
    size_t folderLength = std::strlen(folder);
    size_t baseLength = std::strlen(base);
    // An empty folder gets no "/", which would turn a relative name into one at the root.
    bool slash = folderLength > 0 && folder[folderLength - 1] != '/';
    if (folderLength == 0) slash = false;
    // Uses >= because the terminator needs a byte too.
    if (folderLength + (slash ? 1 : 0) + baseLength >= FilePathSize) {
        out[0] = 0;
        return FALSE;
    }
    // name may live in out: put it in place first, then the folder in front.
    std::memmove(out + folderLength + (slash ? 1 : 0), base, baseLength + 1);
    std::memmove(out, folder, folderLength);
    if (slash) out[folderLength] = '/';
    return TRUE;
}

void FileNameBase(const char* path, char* out) {
    const char* base = LastComponent(path);
    // Cuts at the first dot, unlike splitpath: "data.tar.gz" gives "data" here but "data.tar"
    // there. A name such as ".profile" gives an empty base.
    const char* dot = std::strchr(base, '.');
    CopyPart(out, base, dot ? static_cast<size_t>(dot - base) : std::strlen(base));
}

void FileNameExt(const char* path, char* out) {
    const char* dot = std::strrchr(LastComponent(path), '.');
    // "a" and "a." both give an empty result, so a caller cannot tell them apart.
    CopyPart(out, dot ? dot + 1 : "", dot ? std::strlen(dot + 1) : 0);
}

// "/a/b" becomes folder "/a" and path "b". Both "b" and "/b" leave folder empty, so a caller that
// needs the root must check for it beforehand.
void FileSplitPath(char* path, char* folder) {
    char* slash = std::strrchr(path, '/');
    if (!slash) {
        folder[0] = 0;
        return;
    }
    size_t n = static_cast<size_t>(slash - path);
    // The folder must be copied out before the next move overwrites the start of path.
    CopyPart(folder, path, n);
    std::memmove(path, slash + 1, std::strlen(slash + 1) + 1);
}

// Any of the three outputs may be null. "/a.dat" gives "/", "a" and "dat": the extension comes
// without its dot, and the folder without its closing "/" except at the root.
void splitpath(const char* path, char* folder, char* base, char* ext) {
    const char* last = LastComponent(path);
    size_t folderLength = last > path ? static_cast<size_t>(last - path) - 1 : 0;
    if (folderLength == 0 && last > path) folderLength = 1; // the root folder keeps its "/"
    const char* dot = std::strrchr(last, '.');
    size_t baseLength = dot ? static_cast<size_t>(dot - last) : std::strlen(last);
    // Fill the parts back to front so that path may share a buffer with one of them.
    char work[FilePathSize];
    // The parts are read from this copy, with offsets and lengths measured beforehand, so writing
    // one output cannot spoil the next.
    CopyPart(work, path, std::strlen(path));
    if (ext) CopyPart(ext, dot ? work + (dot + 1 - path) : "", dot ? std::strlen(dot + 1) : 0);
    if (base) CopyPart(base, work + (last - path), baseLength);
    if (folder) CopyPart(folder, work, folderLength);
}

void makepath(char* out, const char* folder, const char* base, const char* ext) {
    // Built apart from out, so that out may be the same buffer as one of the parts.
    char work[FilePathSize];
    size_t n = 0;
    auto append = [&](const char* text) {
        size_t length = std::strlen(text);
        if (n + length >= FilePathSize) length = Utf8Boundary(text, FilePathSize - 1 - n);
        std::memcpy(work + n, text, length);
        n += length;
    };
    if (folder && *folder) {
        append(folder);
        // n is at least 1 here because folder is not empty, so the look at the last byte stays
        // inside work.
        if (work[n - 1] != '/') append("/");
    }
    if (base) append(base);
    if (ext && *ext) {
        append(".");
        append(ext);
    }
    work[n] = 0;
    std::memcpy(out, work, n + 1);
}

// Only the text after the last dot changes: "run.old.dat" with "txt" gives "run.old.txt". A name
// without a dot gains the extension, and an empty or null ext removes it. out may be path itself.
void FileSubstExt(const char* path, char* out, const char* ext) {
    char folder[FilePathSize];
    char base[FilePathSize];
    splitpath(path, folder, base, nullptr);
    makepath(out, folder, base, ext);
}

void FileNameAddExtension(const char* name, char* out, const char* ext) {
    char current[FilePathSize];
    FileNameExt(name, current);
    // Adds rather than replaces: "a.b" with "prg" becomes "a.b.prg". A null, empty or wild-card
    // ext, or one the name already has, leaves the name as it is.
    bool add = ext && *ext && !HasWildCard(ext) && !CharStringMatchPattern(current, ext, 0);
    size_t length = std::strlen(name);
    // Counts the dot as the extra 1, and < leaves room for the terminator. When the longer name
    // does not fit, the name is copied without the extension.
    if (add && length + 1 + std::strlen(ext) < FilePathSize) {
        std::memmove(out, name, length);
        out[length] = '.';
        std::memcpy(out + length + 1, ext, std::strlen(ext) + 1);
        return;
    }
    CopyPart(out, name, length);
}

void FilePathStripSuffix(char* path) {
    size_t n = std::strlen(path);
    // Removes one "/" at most, so "a//" becomes "a/" and "/" becomes empty.
    if (n > 0 && path[n - 1] == '/') path[n - 1] = 0;
}

// The result is either path or out, so callers must use the returned pointer and not out. Lengths
// are counted in bytes. With n 12, "/home/abc/data.txt" (18 bytes) gives "abc/data.txt".
const char* FileAbbrevName(int n, const char* path, char* out) {
    size_t length = std::strlen(path);
    if (n < 0) n = 0;
    size_t limit = static_cast<size_t>(n);
    if (length <= limit) return path;
    // The longest ending that starts right after a "/" and fits.
    for (const char* p = path; (p = std::strchr(p, '/')) != nullptr; ++p) {
        // Scanning from the left makes the first ending that fits the longest one. The test of
        // p[1] rejects the empty ending of a path that closes with "/".
        if (length - static_cast<size_t>(p + 1 - path) <= limit && p[1]) {
            CopyPart(out, p + 1, std::strlen(p + 1));
            return out;
        }
    }
    // Half of what is left beside the three dots: n 11 gives 4 + 3 + 4. For n below 3 the result
    // is still "...", longer than n.
    size_t half = n >= 3 ? static_cast<size_t>((n - 3) / 2) : 0;
    size_t head = Utf8Boundary(path, half);
    size_t tailStart = length - half;
    // Skips UTF-8 continuation bytes (10xxxxxx) so that the tail starts on a whole character; this
    // can only shorten the result.
    while (tailStart < length && (static_cast<unsigned char>(path[tailStart]) & 0xC0) == 0x80)
        ++tailStart;
    std::memcpy(out, path, head);
    std::memcpy(out + head, "...", 3);
    std::memcpy(out + head + 3, path + tailStart, length - tailStart + 1);
    return out;
}
