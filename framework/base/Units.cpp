// Units: opening with its fallbacks, access checks, aliases and the standard
// procedures of file and memory units. Every write is checked: a failed write raises
// 1808 instead of passing for success.
#include "base/Units.h"

#include "base/CheckedSave.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "base/FormatEngine.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Gives the program named channels whose reads and writes go through replaceable procedures, so a
// caller need not know whether a file, a memory handle or something else is behind a name. The
// manager finds or creates a unit in one linked list, follows its aliases to the end of the chain
// and opens that unit's file on first use; the open stream then becomes the information pointer
// handed to the procedures. Files being created are written through a checked save, which takes
// effect only when the unit is released. After aliases change, BubbleAliases must run to refresh
// the cached targets.
inline constexpr long ErrorUnitAccess = 1802;
inline constexpr long WarnNotOpened = 1803;
inline constexpr long ErrorNoUnit = 1804;
inline constexpr long ErrorFixedUnit = 1805;
inline constexpr long ErrorAliasLoop = 1806;
inline constexpr long ErrorWriteFailed = 1808;
inline constexpr long ErrorSeekFailed = 1811;
inline constexpr long ErrorRenameFailed = 1835;
inline constexpr long ErrorDeleteFailed = 1836;
inline constexpr long ErrorAppendCheck = 1845;

// Alias chains are walked with a bound, so that a loop cannot hang the program.
inline constexpr int AliasChainLimit = 1000;

EUnitManager Manager;
UNIT* PrintUnit = nullptr;
UNIT* EditorUnit = nullptr;
LOGICAL interactive = FALSE;

namespace {

// Searched in the order of adding, index 0 first.
std::vector<std::string> searchPaths;
// Empty means that no search folder has been tried since the list was cleared. This works as a
// mark because SearchPathAdd refuses empty folders.
std::string specialPath;

// Answers TRUE although nothing is written, since FALSE would make the caller abandon its output.
LOGICAL DropOutput(long, void*, char*) {
    return TRUE;
}

// Returns a pointer into the argument, not a copy: "lib/a.txt" gives "a.txt", a path without a
// slash gives itself, and one ending in a slash gives an empty string.
const char* LastPart(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

UNIT* ChainEnd(UNIT* unit) {
    int steps = 0;
    while (unit->alias) {
        // A chain of 1000 links still passes; following the 1001st raises the error.
        if (++steps > AliasChainLimit) error(ErrorAliasLoop, unit->Name(), unit->alias->Name());
        unit = unit->alias;
    }
    return unit;
}

// Error 1802 with the unit's name and how it is open ("Writing In Text Mode").
[[noreturn]] void AccessError(const char* unitName, int unitMode) {
    char how[64];
    // Only the write and binary bits count: mode 5 (write 1 + binary 4) gives "Writing In Binary
    // Mode".
    std::snprintf(how, sizeof how, "%s In %s Mode", unitMode & UnitWrite ? "Writing" : "Reading",
                  unitMode & UnitBinary ? "Binary" : "Text");
    error(ErrorUnitAccess, unitName, how);
}

} // namespace

// ---- standard procedures ----

short FileTextInput(void* info, PROMPT) {
    FILE* file = static_cast<FILE*>(info);
    if (!file) return -1;
    int c = std::getc(file);
    if (c == EOF) return -1;
    if (c != '\r') return static_cast<short>(c);
    // A carriage return alone or before a line feed is one line end. The look-ahead
    // goes back into this file, so no other unit can see it.
    int following = std::getc(file);
    // One pushed-back character is all that C guarantees and all that is needed here. The input A
    // CR CR LF B is read as A, line feed, line feed, B.
    if (following != '\n' && following != EOF) std::ungetc(following, file);
    return '\n';
}

// Only a line and a page end put anything in the file; the document and page start messages are
// accepted without output, as is everything while no file is open.
LOGICAL StandardFileOutput(long message, void* info, char* text) {
    FILE* file = static_cast<FILE*>(info);
    if (!file) return TRUE;
    int result = 0;
    if (message == OutputEndPage)
        result = std::fputc('\f', file);
    else if (message == OutputLine && text)
        result = std::fputs(text, file);
    // The stream's error mark stays set, so a write that failed earlier raises the error here even
    // if this message wrote nothing.
    if (result == EOF || std::ferror(file)) error(ErrorWriteFailed);
    return TRUE;
}

LOGICAL FileBinaryInput(void* info, void* buffer, unsigned long n) {
    FILE* file = static_cast<FILE*>(info);
    // On a short read the bytes that did arrive are already in the buffer and the file has moved
    // past them, although the answer is FALSE.
    return file && std::fread(buffer, 1, n, file) == n ? TRUE : FALSE;
}

LOGICAL FileBinaryOutput(void* info, const void* buffer, unsigned long n) {
    FILE* file = static_cast<FILE*>(info);
    // A full count means only that the stream took the bytes. They may still be buffered, so a
    // full disk can show up as late as ReleaseFile.
    if (!file || std::fwrite(buffer, 1, n, file) != n) error(ErrorWriteFailed);
    return TRUE;
}

short MemoryTextInput(void* info, PROMPT) {
    EMemoryHandle* handle = static_cast<EMemoryHandle*>(info);
    if (!handle) return -1;
    unsigned char c = 0;
    // A zero byte ends the text, even when the handle holds more data after it.
    if (!handle->GetNextData(&c, 1) || c == 0) return -1;
    if (c != '\r') return c;
    // The handle has no push-back, so the position after the carriage return is kept and restored
    // when the next byte is not a line feed. A zero byte is put back too, and the next call then
    // reports the end.
    long at = handle->ReadPosition();
    unsigned char following = 0;
    if (handle->GetNextData(&following, 1) && following != '\n')
        handle->Reposition(static_cast<unsigned long>(at), 0);
    return '\n';
}

// The message kind is ignored: whatever text comes with a message is appended, without a
// terminator.
LOGICAL MemoryTextOutput(long, void* info, char* text) {
    EMemoryHandle* handle = static_cast<EMemoryHandle*>(info);
    if (!handle || !text) return TRUE;
    // The text may be many lines: its room is taken once, then the runs between line
    // feeds are copied in, each line feed becoming CR LF.
    size_t n = std::strlen(text);
    // Each line feed grows by one byte, so "ab\nc" needs 4 + 1 = 5 bytes.
    auto feeds = static_cast<size_t>(std::count(text, text + n, '\n'));
    auto* at = static_cast<char*>(handle->TweakSize(static_cast<long>(n + feeds)));
    // Must write exactly the n + feeds bytes reserved above. For "ab\nc" the first turn copies
    // "ab" and adds CR LF, the second finds no line feed, copies "c" and stops. Empty text never
    // enters the loop.
    for (const char* start = text; start < text + n;) {
        const auto* feed =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(text + n - start)));
        const char* end = feed ? feed : text + n;
        std::memcpy(at, start, static_cast<size_t>(end - start));
        at += end - start;
        if (!feed) break;
        *at++ = '\r';
        *at++ = '\n';
        start = feed + 1;
    }
    return TRUE;
}

LOGICAL MemoryTextOutputAsWritten(long, void* info, char* text) {
    EMemoryHandle* handle = static_cast<EMemoryHandle*>(info);
    if (handle && text) handle->AddData(text, static_cast<long>(std::strlen(text)));
    return TRUE;
}

LOGICAL MemoryBinaryInput(void* info, void* buffer, unsigned long n) {
    EMemoryHandle* handle = static_cast<EMemoryHandle*>(info);
    // Having no handle looks to the caller like having too little data: both answer FALSE.
    return handle ? handle->GetNextData(buffer, static_cast<long>(n)) : FALSE;
}

LOGICAL MemoryBinaryOutput(void* info, const void* buffer, unsigned long n) {
    EMemoryHandle* handle = static_cast<EMemoryHandle*>(info);
    if (handle) handle->AddData(buffer, static_cast<long>(n));
    return TRUE;
}

// ---- UNIT ----

UNIT::UNIT(const char* unitName)
    : binaryOutput(FileBinaryOutput), binaryInput(FileBinaryInput), textOutput(StandardFileOutput),
      textInput(FileTextInput) {
    Rename(unitName);
}

UNIT::~UNIT() {
    // A pending checked save is committed here as well, but a destructor is no place to raise an
    // error, so the result is dropped. Call Close or Done first to hear of a lost write.
    ReleaseFile();
}

// The one place where a file ends normally. It raises nothing and returns FALSE, so each caller
// decides whether a lost write becomes an error. With nothing open it returns TRUE.
LOGICAL UNIT::ReleaseFile() {
    bool failed = false;
    // With a checked save the stream came from the save, so it is committed and not closed
    // directly.
    if (save) {
        failed = !save->Commit();
        save.reset();
    } else if (file) {
        // The error mark has to be read before fclose, after which the stream no longer exists. In
        // the next line fclose stands first so that it runs even when a failure is already known.
        failed = std::ferror(file) != 0;
        failed = std::fclose(file) != 0 || failed;
    }
    // The information pointer is cleared only if it is still the file; one installed through
    // SetIOProc or SetIOInfo stays.
    if (file && info == file) info = nullptr;
    file = nullptr;
    return failed ? FALSE : TRUE;
}

// Only creating without appending goes through a checked save. The caller learns which way was
// taken from created: when it is set, the save holds the stream and the caller must not fclose it.
FILE* UNIT::OpenPath(const char* path, int openMode, long kind, std::unique_ptr<CheckedSave>& created) {
    if (!(openMode & UnitCreate) || (openMode & UnitAppend)) return FileOpen(path, openMode, kind);
    // An existing file that may not be written is not replaced behind its back.
    struct stat status {};
    if (stat(path, &status) == 0 && access(path, W_OK) != 0) return nullptr;
    created = std::make_unique<CheckedSave>();
    if (created->Open(path, openMode & UnitBinary ? TRUE : FALSE)) return created->File();
    created.reset();
    return nullptr;
}

// A plain unit without a file has nothing to rewind; MEMORYUNIT overrides this to rewind its
// handle.
void UNIT::PhysicalRewind() {}

void UNIT::Reposition(unsigned long offset, int origin) {
    if (file) std::fseek(file, static_cast<long>(offset), origin);
}

long long UNIT::TellPosition() {
    return file ? static_cast<long long>(ftello(file)) : 0;
}

void UNIT::ResetLines() {
    line = 1;
    lineStart = 0;
    atLineStart = TRUE;
    endOfInput = FALSE;
}

// Forgets file name, alias and state as well as the file, but keeps the unit's name and its
// procedures. Reset differs in keeping file name, alias and state.
void UNIT::Clear() {
    ReleaseFile();
    mode = 0;
    state = 0;
    fileName.clear();
    alias = nullptr;
    resolved = nullptr;
    ResetLines();
}

void UNIT::Reset() {
    ReleaseFile();
    mode = 0;
    ResetLines();
}

void UNIT::Rename(const char* newName) {
    CopyBounded(name, sizeof name, newName ? newName : "");
}

LOGICAL UNIT::IsNamed(const char* other) const {
    // The name asked for is cut to 16 characters just as Rename cuts the stored one, so an
    // overlong name still finds its unit. Names that agree in their first 16 characters, ignoring
    // case, therefore mean the same unit.
    char cut[UnitNameSize];
    CopyBounded(cut, sizeof cut, other ? other : "");
    return strcasecmp(name, cut) == 0 ? TRUE : FALSE;
}

void UNIT::SetFileName(const char* path) {
    // A null path becomes the empty name, which Open takes as a reason to ask for one.
    fileName = path ? path : "";
}

void UNIT::GetFileName(char* out, size_t size) const {
    CopyBounded(out, size, fileName.c_str());
}

// The type of the procedure picks the overload, and the tag must agree with it. A null procInfo
// keeps the present information; SetIOInfo is the way to clear it. Opening a file later replaces
// the information with the stream.
void UNIT::SetIOProc(IOPROCESSOR which, TextInputProc proc, void* procInfo) {
    if (which != IOTextInput) OurBad(__FILE__, __LINE__);
    textInput = proc;
    if (procInfo) info = procInfo;
}

void UNIT::SetIOProc(IOPROCESSOR which, TextOutputProc proc, void* procInfo) {
    if (which != IOTextOutput) OurBad(__FILE__, __LINE__);
    textOutput = proc;
    if (procInfo) info = procInfo;
}

void UNIT::SetIOProc(IOPROCESSOR which, BinaryInputProc proc, void* procInfo) {
    if (which != IOBinaryInput) OurBad(__FILE__, __LINE__);
    binaryInput = proc;
    if (procInfo) info = procInfo;
}

void UNIT::SetIOProc(IOPROCESSOR which, BinaryOutputProc proc, void* procInfo) {
    if (which != IOBinaryOutput) OurBad(__FILE__, __LINE__);
    binaryOutput = proc;
    if (procInfo) info = procInfo;
}

UNIT* UNIT::Acting() {
    if (!alias) return this;
    // The cached target saves walking the chain on each transfer. It is empty until BubbleAliases
    // has run, and then the chain is walked.
    return resolved ? resolved : ChainEnd(this);
}

int UNIT::OpenFile(int openMode, long kind) {
    return Open(openMode, kind, TRUE, TRUE);
}

// Finds out whether the unit's file could be opened, without prompting or warning and without
// changing the unit's fields.
int UNIT::TestOpen(int openMode, long kind) {
    if (fileName.empty()) return 0;
    return Open(openMode, kind, FALSE, FALSE);
}

// Each turn of the loop tries one path; a continue means another folder or a newly prompted name.
// The result is 1 when writing was asked for but only reading was possible, 2 for an opened file,
// 3 for a created one, and 0 or -1 when nothing was opened. A positive answer from FileNamePrompt
// replaces these.
int UNIT::Open(int openMode, long kind, LOGICAL ask, LOGICAL keep) {
    char path[FilePathSize] = {};
    bool haveName = !fileName.empty();
    // A name that cannot be built into path skips the open attempts below and goes straight to the
    // failure branch, which then reports the name as given.
    bool tooLong = haveName && !FileBuildName(fileName.c_str(), DefaultPath, path, FBNKeepPath);
    int prompted = 0;
    long nextFolder = 0;
    // A test open tries only the search folder that the last real open tried.
    if (!keep) nextFolder = specialPath.empty() ? SearchPathCount() : -1;
    for (;;) {
        if (!haveName) {
            if (!ask || (openMode & UnitQuiet)) {
                if (keep) state = 0;
                return 0;
            }
            char chosen[FilePathSize] = {};
            prompted = FileNamePrompt(name, chosen, static_cast<int>(sizeof chosen), openMode, kind);
            // Both answers mean that there is no file. The state keeps which one it was, and
            // UnitIsOpen counts only positive results as open.
            if (prompted == 0 || prompted == -1) {
                state = prompted;
                return prompted;
            }
            haveName = true;
            tooLong = !FileBuildName(chosen, DefaultPath, path, FBNKeepPath);
            fileName = chosen;
        }
        // Belongs to a single turn, so the save of one attempt cannot carry over into the next.
        std::unique_ptr<CheckedSave> created;
        FILE* opened = tooLong ? nullptr : OpenPath(path, openMode, kind, created);
        int openState = openMode & UnitCreate ? 3 : 2;
        // Append opens never use a checked save, so the stream is closed directly, and before
        // error, which does not return.
        if (opened && (openMode & UnitAppend) && (openMode & UnitNeedsData) && FileLength(opened) == 0) {
            std::fclose(opened);
            if (!keep) return 0;
            error(ErrorAppendCheck, name);
        }
        // Appending may have failed because there is no file yet, so the open is repeated without
        // the append bit. With mode 19 (write 1 + create 2 + append 16) that becomes mode 3 and a
        // checked save; OpenPath still refuses an existing file that may not be written.
        if (!opened && !tooLong && (openMode & UnitWrite) && (openMode & UnitAppend)) {
            opened = OpenPath(path, openMode & ~UnitAppend, kind, created);
            openState = 3;
        }
        // Falls back to reading, so mode 5 (write + binary) is retried as 4. The unit's mode will
        // still show the write bit; state 1 is what tells the two cases apart. A request to create
        // is never turned into a read.
        if (!opened && !tooLong && (openMode & UnitWrite) && !(openMode & UnitCreate)) {
            opened = FileOpen(path, openMode & ~(UnitWrite | UnitAppend), kind);
            openState = 1;
        }
        if (!opened && !tooLong && (openMode & UnitSearchPath) && !(openMode & UnitWrite)) {
            // Only the last part is looked for in the folders: "lib/a.txt" is tried as given, then
            // as a.txt in each folder in turn. fileName keeps the original until an open succeeds.
            std::string last = LastPart(fileName.c_str());
            if (nextFolder == -1) {
                // Moving the index to the end limits a test open to this one folder.
                nextFolder = SearchPathCount();
                if (FileBuildName(last.c_str(), specialPath.c_str(), path, FBNLastComponent)) continue;
            } else if (nextFolder < SearchPathCount()) {
                specialPath = SearchPathFolder(nextFolder++);
                if (FileBuildName(last.c_str(), specialPath.c_str(), path, FBNLastComponent)) continue;
            }
        }
        if (!opened) {
            if (!keep) return 0;
            if (!interactive) warn(WarnNotOpened, tooLong ? fileName.c_str() : path);
            // Forgetting the name is what makes the next turn prompt. After a quiet failure the
            // unit is left without a file name.
            fileName.clear();
            haveName = false;
            tooLong = false;
            if (openMode & UnitQuiet) {
                state = 0;
                return 0;
            }
            continue;
        }
        if (prompted > 0) openState = prompted;
        // A test open drops what it opened; a checked save is abandoned, leaving the target as it was.
        if (!keep) {
            if (!created) std::fclose(opened);
            return openState;
        }
        // The former file is released only once the new one is open. This must precede the
        // assignments below, because it commits and clears save, file and info and would otherwise
        // act on the new ones.
        ReleaseFile();
        save = std::move(created);
        file = opened;
        info = opened;
        fileName = path;
        // Access and append bits are replaced while the others are kept: mode 69 (permanent 64 +
        // binary 4 + write 1) opened with 1 becomes 65.
        mode = (mode & ~(UnitAccessBits | UnitAppend)) | openMode;
        ResetLines();
        if (openState == 3) FileRegisterType(path, kind);
        if (openMode & UnitAppend) std::fseek(file, 0, SEEK_END);
        // A line still pending in the output engine belongs to what was written before.
        if ((openMode & UnitWrite) && !(openMode & UnitBinary)) OutputFlushLine();
        state = openState;
        return openState;
    }
}

// Accepts equal access bits, or a request to read from a unit that is open for writing without
// having been created. A unit with mode 5 thus serves a request for 4, while one with mode 3 does
// not serve 2.
LOGICAL UNIT::AccessAgrees(int wanted) const {
    int have = mode & UnitAccessBits;
    wanted &= UnitAccessBits;
    if (have == wanted) return TRUE;
    bool writingWithoutCreate = (have & UnitWrite) && !(have & UnitCreate);
    return writingWithoutCreate && (have ^ wanted) == UnitWrite ? TRUE : FALSE;
}

void UNIT::AccessConflict() const {
    AccessError(name, mode);
}

int UNIT::IsOpen(int openMode, long kind) {
    // An open or fixed unit is only checked, never opened again; any other is opened now, with its
    // own remaining mode bits and the access asked for.
    if ((mode & UnitFixed) || file) {
        if (!AccessAgrees(openMode)) AccessConflict();
        if (file && (mode & UnitNeedsData)) error(ErrorAppendCheck, name);
        // A fixed unit may never have gone through Open and so have state 0; it is reported as 2,
        // open.
        return state ? state : 2;
    }
    return OpenFile((mode & ~UnitAccessBits) | (openMode & UnitAccessBits), kind);
}

int UNIT::Reopen(int openMode) {
    if (mode & UnitFixed) {
        if ((mode & UnitAccessBits) != (openMode & UnitAccessBits)) AccessConflict();
        return state;
    }
    // Close sets the mode to 0, so the bits to carry over are saved first. The file name survives
    // Close and is used again.
    int kept = mode;
    Close();
    return OpenFile((kept & ~UnitAccessBits) | (openMode & UnitAccessBits), 0);
}

void UNIT::Close() {
    if (mode & UnitFixed) error(ErrorFixedUnit, name, "CLOSE");
    LOGICAL written = ReleaseFile();
    mode = 0;
    state = 0;
    ResetLines();
    // Raised last, since error does not return: by now the unit is already in its closed state.
    if (!written) error(ErrorWriteFailed);
}

// Unlike Close, this leaves mode, state and line counts alone and does not refuse a fixed unit.
void UNIT::Done() {
    if (!ReleaseFile()) error(ErrorWriteFailed);
}

// Only a checked save can take back what was written; in a file opened any other way the bytes
// already written remain.
void UNIT::Abandon() {
    if (save)
        save->Abandon();
    else if (file)
        std::fclose(file);
    save.reset();
    if (file && info == file) info = nullptr;
    file = nullptr;
    mode &= ~(UnitAccessBits | UnitAppend);
    state = 0;
    ResetLines();
}

void UNIT::Delete() {
    // Noted before save is emptied, because the test below depends on it: a missing file is
    // acceptable after an abandoned save and an error otherwise.
    bool unsaved = save != nullptr;
    if (save) save->Abandon();
    save.reset();
    ReleaseFile();
    struct stat status {};
    // Abandoning a save that never reached its target leaves nothing to delete.
    if (unsaved && stat(fileName.c_str(), &status) != 0) return;
    if (std::remove(fileName.c_str()) != 0) error(ErrorDeleteFailed, fileName.c_str());
}

void UNIT::RenameFile(const char* newName) {
    std::string old = fileName;
    // Closing comes first so that a checked save has reached the old path before that file is
    // moved. If the close raises its error, nothing is renamed.
    Close();
    if (std::rename(old.c_str(), newName) != 0) error(ErrorRenameFailed, old.c_str(), newName);
    SetFileName(newName);
    mode = UnitAppend;
    OpenFile(UnitAppend, 100);
}

void UNIT::Rewind() {
    if (file) {
        std::clearerr(file);
        std::fseek(file, 0, SEEK_SET);
    } else {
        PhysicalRewind();
    }
    lineStart = 0;
    line = 1;
    atLineStart = FALSE;
    endOfInput = FALSE;
}

// Reports where the current line starts, not the current byte, so giving both values back to
// SetPosition returns to the beginning of that line.
void UNIT::GetPosition(long* position, long* lineNumber) const {
    if (position) *position = static_cast<long>(lineStart);
    if (lineNumber) *lineNumber = static_cast<long>(line);
}

// The line number is taken as given and not checked against the position, so the two should come
// from the same GetPosition call.
void UNIT::SetPosition(long position, long lineNumber) {
    if (file) {
        int result = std::fseek(file, position, SEEK_SET);
        if (result != 0) error(ErrorSeekFailed, "SEEK", result);
    } else {
        Reposition(static_cast<unsigned long>(position), SEEK_SET);
    }
    lineStart = position;
    line = lineNumber;
    atLineStart = TRUE;
    // Moved back from the end, the unit has input again.
    endOfInput = FALSE;
}

void UNIT::IncrementLine() {
    ++line;
    lineStart = TellPosition();
}

long long UNIT::StreamPosition() const {
    return file ? static_cast<long long>(ftello(file)) : 0;
}

// Moves the file only; line number, line start and the end mark stay as they were.
void UNIT::Reposition(long long position) {
    if (file) fseeko(file, static_cast<off_t>(position), SEEK_SET);
}

LOGICAL UNIT::OutputBinary(const void* buffer, unsigned long n) {
    UNIT* unit = Acting();
    // Procedure and information must come from the same unit, the acting one, because the
    // procedure casts the pointer to the type it expects.
    return unit->binaryOutput(unit->info, buffer, n);
}

LOGICAL UNIT::InputBinary(void* buffer, unsigned long n) {
    UNIT* unit = Acting();
    return unit->binaryInput(unit->info, buffer, n);
}

LOGICAL UNIT::OutputText(long message, char* text) {
    UNIT* unit = Acting();
    return unit->textOutput(message, unit->info, text);
}

short UNIT::InputText(PROMPT prompt) {
    UNIT* unit = Acting();
    return unit->textInput(unit->info, prompt);
}

UNIT* UNIT::Lookup(const char* unitName, UNITLOOKUPTAG tag) {
    return Manager.Lookup(unitName, tag);
}

UNIT* UNIT::IsOpen(const char* unitName, int openMode, long kind) {
    return Manager.UnitIsOpen(unitName, openMode, kind);
}

UNIT* UNIT::SetSpecs(const char* unitName, const char* path, int openMode) {
    UNIT* unit = Manager.Lookup(unitName, UnitCreateNew);
    // Clear has to come before the mode and file name are set, since it wipes both. Nothing is
    // opened here; the stored mode serves a later IsOpen.
    unit->Clear();
    unit->mode = openMode;
    unit->SetFileName(path);
    return unit;
}

UNIT* UNIT::FileSet(const char* unitName, const char* path, int openMode) {
    UNIT* unit = Manager.Lookup(unitName, UnitCreateNew);
    if (unit->mode & UnitFixed) error(ErrorFixedUnit, unit->name, "OPEN");
    // Closing here lets a failed write raise its error; the Clear in SetSpecs would drop that
    // result.
    if (unit->file) unit->Close();
    return SetSpecs(unitName, path, openMode);
}

void UnitFileNull(const char* unitName, int openMode, long kind) {
    // With no file name set, the open that follows prompts for one unless the mode is quiet.
    UNIT* unit = UNIT::FileSet(unitName, nullptr, openMode);
    unit->OpenFile(openMode, kind);
    if (unit->file) unit->Close();
}

long long FileLength(FILE* file) {
    off_t at = ftello(file);
    // A stream that cannot seek counts as empty, which Open treats as having no data to append to.
    if (fseeko(file, 0, SEEK_END) != 0) return 0;
    off_t length = ftello(file);
    fseeko(file, at, SEEK_SET);
    return static_cast<long long>(length);
}

// ---- MEMORYUNIT ----

MEMORYUNIT::MEMORYUNIT() : UNIT(nullptr) {
    // Replaces the file procedures that the base constructor installed. Until SetData is called
    // they get a null handle, which each of them tolerates.
    textInput = MemoryTextInput;
    textOutput = MemoryTextOutput;
    binaryInput = MemoryBinaryInput;
    binaryOutput = MemoryBinaryOutput;
}

void MEMORYUNIT::PhysicalRewind() {
    if (handle) handle->Rewind();
}

void MEMORYUNIT::Reposition(unsigned long offset, int origin) {
    if (handle) handle->Reposition(offset, origin);
}

long long MEMORYUNIT::TellPosition() {
    return handle ? handle->ReadPosition() : 0;
}

void MEMORYUNIT::KeepLineFeeds() {
    textOutput = MemoryTextOutputAsWritten;
}

// The overrides use handle and the procedures use info, so both must name the same object. The
// unit does not delete it; the caller keeps it alive while it is in use. Line counts stay as they
// were until Rewind.
void MEMORYUNIT::SetData(EMemoryHandle* data) {
    handle = data;
    info = data;
    if (handle) handle->Rewind();
}

// ---- search paths ----

void SearchPathClear() {
    searchPaths.clear();
    // Cleared along with the list so that a test open cannot try a folder that is no longer in it.
    specialPath.clear();
}

void SearchPathAdd(const char* folder) {
    if (folder && *folder) searchPaths.emplace_back(folder);
}

long SearchPathCount() {
    return static_cast<long>(searchPaths.size());
}

// An index out of range gives an empty string. The pointer is good only until the list changes.
const char* SearchPathFolder(long i) {
    return i >= 0 && i < SearchPathCount() ? searchPaths[static_cast<size_t>(i)].c_str() : "";
}

const char* SpecialPath() {
    return specialPath.c_str();
}

// ---- the manager ----

UNIT* EUnitManager::Lookup(const char* unitName, UNITLOOKUPTAG tag) {
    for (UNIT* unit = units; unit; unit = unit->Next()) {
        if (!unit->IsNamed(unitName)) continue;
        // For this tag a unit without a file name counts as missing too, even though it is in the
        // list.
        if (tag == UnitMayBeMissing && unit->fileName.empty()) return nullptr;
        return unit;
    }
    if (tag == UnitMustExist) error(ErrorNoUnit, unitName);
    if (tag == UnitMayBeMissing) return nullptr;
    UNIT* unit = new UNIT(unitName);
    unit->LinkTo(units);
    units = unit;
    return unit;
}

// Opens the end of the alias chain but returns the unit that was named. A quiet unit is returned
// even when its open failed, so a non-null result does not prove that there is a file.
UNIT* EUnitManager::UnitIsOpen(const char* unitName, int openMode, long kind) {
    UNIT* unit = Lookup(unitName, UnitCreateNew);
    UNIT* target = ChainEnd(unit);
    int result = target->IsOpen(openMode, kind);
    if (result > 0) return unit;
    return (target->mode & UnitQuiet) ? unit : nullptr;
}

void EUnitManager::CreateAlias(const char* aliasName, const char* targetName, LOGICAL close) {
    // The target is looked up first, so an unknown target raises its error before a unit is
    // created for the alias.
    UNIT* target = Lookup(targetName, UnitMustExist);
    UNIT* unit = Lookup(aliasName, UnitCreateNew);
    if (unit == target) return;
    if (unit->mode & UnitFixed) error(ErrorFixedUnit, unit->Name(), "CHANGE");
    int steps = 0;
    // Walks from the target to see whether it already leads back to the unit. If B is an alias of
    // A, making A an alias of B reaches A on the second step and is refused.
    for (UNIT* link = target; link; link = link->alias) {
        if (link == unit || ++steps > AliasChainLimit) error(ErrorAliasLoop, target->Name(), unit->Name());
    }
    if (!unit->alias && close && unit->file) unit->Close();
    // A permanent unit's access has to hold for its target too. A target that is neither permanent
    // nor open takes over the access bits; any other must already have the same ones.
    if (unit->mode & UnitPermanent) {
        bool targetSettled = (target->mode & UnitPermanent) || target->file;
        if (!targetSettled)
            target->mode = (target->mode & ~UnitAccessBits) | (unit->mode & UnitAccessBits);
        else if ((target->mode & UnitAccessBits) != (unit->mode & UnitAccessBits))
            AccessError(target->Name(), target->mode);
    }
    unit->alias = target;
}

void EUnitManager::BubbleAliases(LOGICAL open) {
    for (UNIT* unit = units; unit; unit = unit->Next())
        unit->resolved = unit->alias ? ChainEnd(unit) : nullptr;
    if (!open) return;
    UnitIsOpen("INPUT", 0, FileKindText);
    UNIT* output = UnitIsOpen("OUTPUT", UnitWrite | UnitCreate, FileKindText);
    // Without a file behind it, OUTPUT is redirected to SCREEN. The cached targets are then stale,
    // so they are computed again; passing FALSE keeps that inner call from opening anything or
    // recursing further.
    if (!output || !ChainEnd(output)->file) {
        Lookup("SCREEN", UnitCreateNew);
        CreateAlias("OUTPUT", "SCREEN", FALSE);
        BubbleAliases(FALSE);
        output = Lookup("OUTPUT", UnitMustExist);
    }
    OutputSetUnit(output);
}

void EUnitManager::DropUnit(UNIT* unit) {
    // Walking the links rather than the units lets the first unit be removed like any other.
    for (UNIT** link = &units; *link; link = &(*link)->next) {
        if (*link != unit) continue;
        *link = unit->Next();
        break;
    }
    // The shared pointers are cleared before the unit is deleted, which also lets UnitsInitialize
    // create it again.
    if (unit == PrintUnit) PrintUnit = nullptr;
    if (unit == EditorUnit) EditorUnit = nullptr;
    delete unit;
}

void EUnitManager::Dump() {
    // The Append and Perm columns show the bit's value, 16 or 64, when set, and Access shows the
    // whole mode.
    fmtOutput("Unit\t\t Append\tPerm\tAlias\tAccess\tStream\tFile\n");
    for (UNIT* unit = units; unit; unit = unit->Next())
        fmtOutput("%-.16Fs %d\t%d\t%d\t%d\t%p\t%Fs\n", unit->Name(), unit->mode & UnitAppend,
                  unit->mode & UnitPermanent, unit->alias ? 1 : 0, static_cast<int>(unit->mode),
                  static_cast<void*>(unit->file), unit->FileName());
}

void UnitsInitialize() {
    // A repeated call leaves existing units alone, so procedures installed since the first call
    // are not replaced.
    if (!PrintUnit) {
        PrintUnit = Manager.Lookup("PRINTER", UnitCreateNew);
        PrintUnit->SetIOProc(IOTextOutput, DropOutput, nullptr);
    }
    if (!EditorUnit) {
        EditorUnit = Manager.Lookup("EDITOR", UnitCreateNew);
        EditorUnit->SetIOProc(IOTextOutput, DropOutput, nullptr);
    }
}
