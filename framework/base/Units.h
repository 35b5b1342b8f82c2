// I/O units: named input and output channels bound to a file, a memory handle, the
// printer or a text window. What a unit does with text and bytes is decided by four
// replaceable procedures; the formatted-output engine and the text readers go through them.
#pragma once

#include "base/EMemoryHandle.h"
#include "base/EObject.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CheckedSave;

// Unit mode bits.
inline constexpr int UnitWrite = 1;
inline constexpr int UnitCreate = 2;     // the file is created, or emptied when it exists
inline constexpr int UnitBinary = 4;     // else text
inline constexpr int UnitAccessCode = 8; // part of the access code only
inline constexpr int UnitAppend = 16;
inline constexpr int UnitNeedsData = 32; // appending needs a file with data; no second open
inline constexpr int UnitPermanent = 64;
inline constexpr int UnitFixed = 128;       // cannot be closed, opened by name or re-aliased
inline constexpr int UnitQuiet = 512;       // a failed open returns 0 instead of asking again
inline constexpr int UnitSearchPath = 1024; // reading also looks in every search folder
inline constexpr int UnitAccessBits = 15;

inline constexpr size_t UnitNameSize = 17; // 16 characters and a terminator

// Messages to a text output procedure.
inline constexpr long OutputStartDocument = 1; // text: the title
inline constexpr long OutputEndDocument = 2;
inline constexpr long OutputStartPage = 3;
inline constexpr long OutputEndPage = 4; // page eject, no text
inline constexpr long OutputLine = 5;    // one line, ending in a line end when complete

// Which procedure SetIOProc replaces.
enum IOPROCESSOR { IOTextInput = 1, IOTextOutput = 2, IOBinaryInput = 3, IOBinaryOutput = 4 };

// The prompt kind a text reader passes at the start of a line (0 elsewhere).
using PROMPT = int;

// The next character, 0 to 255, or -1 at the end.
using TextInputProc = short (*)(void* info, PROMPT prompt);
// FALSE refuses the output (the caller abandons it).
using TextOutputProc = LOGICAL (*)(long message, void* info, char* text);
// TRUE when all n bytes were read.
using BinaryInputProc = LOGICAL (*)(void* info, void* buffer, unsigned long n);
using BinaryOutputProc = LOGICAL (*)(void* info, const void* buffer, unsigned long n);

// How EUnitManager::Lookup treats a name that has no unit: 0 error, 1 create, 2 none.
using UNITLOOKUPTAG = int;
inline constexpr UNITLOOKUPTAG UnitMustExist = 0;
inline constexpr UNITLOOKUPTAG UnitCreateNew = 1;
inline constexpr UNITLOOKUPTAG UnitMayBeMissing = 2;

// A named channel. Wherever a unit reads or writes it acts through its resolved unit
// when it is an alias. File units keep the open file as their procedure information.
class UNIT : public ELockedObject {
  public:
    explicit UNIT(const char* name = nullptr);
    ~UNIT() override;
    UNIT(const UNIT&) = delete;
    UNIT& operator=(const UNIT&) = delete;

    virtual void PhysicalRewind();
    virtual void Reposition(unsigned long offset, int origin);
    // The current read or write position of the channel (the file's, or the handle's).
    virtual long long TellPosition();

    void Clear();
    void Reset();
    void Rename(const char* newName);
    LOGICAL IsNamed(const char* other) const;
    void SetFileName(const char* path);
    void GetFileName(char* out, size_t size) const;
    const char* FileName() const { return fileName.c_str(); }
    const char* Name() const { return name; }
    // A non-empty procInfo also becomes the procedure information. It travels as void*:
    // pass exactly the type the procedure expects (an EMemoryHandle*, not a handle
    // class derived from it, whose address differs).
    void SetIOProc(IOPROCESSOR which, TextInputProc proc, void* procInfo);
    void SetIOProc(IOPROCESSOR which, TextOutputProc proc, void* procInfo);
    void SetIOProc(IOPROCESSOR which, BinaryInputProc proc, void* procInfo);
    void SetIOProc(IOPROCESSOR which, BinaryOutputProc proc, void* procInfo);
    void SetIOInfo(void* procInfo) { info = procInfo; }
    void LinkTo(UNIT* following) { next = following; }
    UNIT* Next() const { return next; }
    void Drop() {}
    // The access bits (1, 2, 4, 8) in which mode differs from the unit's.
    int CheckAccess(int wanted) const { return (wanted ^ mode) & UnitAccessBits; }

    int OpenFile(int openMode, long kind);
    int TestOpen(int openMode, long kind);
    int IsOpen(int openMode, long kind);
    int Reopen(int openMode);
    void Close();
    void Done();
    // Closes the unit's file and drops what a checked save wrote since it opened: the
    // file it was to replace stays as it was. For a failed or abandoned export.
    void Abandon();
    void Delete();
    void RenameFile(const char* newName);

    void Rewind();
    void GetPosition(long* position, long* lineNumber) const;
    void SetPosition(long position, long lineNumber);
    void IncrementLine();
    long long StreamPosition() const;
    void Reposition(long long position);

    LOGICAL OutputBinary(const void* buffer, unsigned long n);
    LOGICAL InputBinary(void* buffer, unsigned long n);
    // Sends one message with its text to the text output procedure.
    LOGICAL OutputText(long message, char* text);
    // The next character from the text input procedure.
    short InputText(PROMPT prompt);

    // The unit this one acts through: the end of its alias chain, or itself.
    UNIT* Acting();

    static UNIT* Lookup(const char* unitName, UNITLOOKUPTAG tag);
    static UNIT* IsOpen(const char* unitName, int openMode, long kind);
    static UNIT* SetSpecs(const char* unitName, const char* path, int openMode);
    static UNIT* FileSet(const char* unitName, const char* path, int openMode);

    UNIT* next = nullptr;
    UNIT* alias = nullptr;
    UNIT* resolved = nullptr;
    BinaryOutputProc binaryOutput;
    BinaryInputProc binaryInput;
    TextOutputProc textOutput;
    TextInputProc textInput;
    void* info = nullptr;
    int32_t mode = 0;
    FILE* file = nullptr;
    int32_t state = 0;
    char name[UnitNameSize] = {};
    std::string fileName; // full path, no length limit
    int32_t atLineStart = TRUE;
    int32_t endOfInput = FALSE;
    int64_t lineStart = 0;
    int64_t line = 1;

  private:
    // A unit opened with the create bit writes through a checked save: the target is
    // replaced only when the unit is closed and every write succeeded.
    std::unique_ptr<CheckedSave> save;
    FILE* OpenPath(const char* path, int openMode, long kind, std::unique_ptr<CheckedSave>& created);
    // Closes the file (committing a checked save); FALSE when anything written was lost.
    LOGICAL ReleaseFile();
    int Open(int openMode, long kind, LOGICAL ask, LOGICAL keep);
    LOGICAL AccessAgrees(int wanted) const;
    [[noreturn]] void AccessConflict() const;
    void ResetLines();
};

// A unit that reads and writes a memory handle.
class MEMORYUNIT : public UNIT {
  public:
    MEMORYUNIT();
    void PhysicalRewind() override;
    void Reposition(unsigned long offset, int origin) override;
    long long TellPosition() override;
    using UNIT::Reposition;
    void SetData(EMemoryHandle* data);
    EMemoryHandle* Data() const { return handle; }
    // Text goes in as a file unit writes it, each line end one line feed, for memory
    // that becomes a file; the CR LF of the clipboard's text is the default.
    void KeepLineFeeds();

  private:
    EMemoryHandle* handle = nullptr;
};

// The units known by name, newest first, with aliases between them.
class EUnitManager {
  public:
    UNIT* Lookup(const char* name, UNITLOOKUPTAG tag);
    UNIT* UnitIsOpen(const char* name, int mode, long kind);
    void CreateAlias(const char* aliasName, const char* target, LOGICAL close);
    void BubbleAliases(LOGICAL open);
    void DropUnit(UNIT* unit);
    void SetInput(UNIT*) {}
    void Dump();
    UNIT* First() const { return units; }

  private:
    UNIT* units = nullptr;
};

extern EUnitManager Manager;
extern UNIT* PrintUnit;     // "PRINTER": the printer's message procedure once there is a printer
extern UNIT* EditorUnit;    // "EDITOR": the attached text window, output dropped while none is
extern LOGICAL interactive; // a failed open asks again without a warning

// Creates the "PRINTER" and "EDITOR" units with their stand-in procedures (they accept
// and drop output until the printer and the text windows install their own).
void UnitsInitialize();

// The folders searched for a file opened for reading with the search-path bit.
void SearchPathClear();
void SearchPathAdd(const char* folder);
long SearchPathCount();
const char* SearchPathFolder(long i);
// The search folder being tried by the last open.
const char* SpecialPath();

// Sets the unit's name with no file, opens it and closes it again when a file opened.
void UnitFileNull(const char* name, int mode, long kind);
// The length of an open file; its position is left unchanged.
long long FileLength(FILE* file);

// The standard procedures of file and memory units.
short FileTextInput(void* info, PROMPT prompt);
LOGICAL StandardFileOutput(long message, void* info, char* text);
LOGICAL FileBinaryInput(void* info, void* buffer, unsigned long n);
LOGICAL FileBinaryOutput(void* info, const void* buffer, unsigned long n);
short MemoryTextInput(void* info, PROMPT prompt);
LOGICAL MemoryTextOutput(long message, void* info, char* text);
LOGICAL MemoryTextOutputAsWritten(long message, void* info, char* text);
LOGICAL MemoryBinaryInput(void* info, void* buffer, unsigned long n);
LOGICAL MemoryBinaryOutput(void* info, const void* buffer, unsigned long n);
