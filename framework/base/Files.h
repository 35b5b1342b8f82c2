// Opening files: every file of the program is opened through FileOpen, which refuses
// what is no file to read and keeps the text and the kind of the last failure for the
// alert. Also the temporary file, the home and preference folders, the collector of file
// names in a folder and the process's answer to its file-size limit.
#pragma once

#include "base/EMemoryHandle.h"
#include "base/FilePaths.h"

#include <string>
#include <cstdio>

// FileOpen mode bits (the same bits as a unit's access code).
inline constexpr int FileModeWrite = 1;
inline constexpr int FileModeCreate = 2;
inline constexpr int FileModeBinary = 4;
inline constexpr int FileModeAppend = 16;

inline constexpr size_t FileErrorMsgSize = 256;

inline constexpr const char* FileInUseText = "File is already in use by this or another process";
inline constexpr const char* FileNoFolderText = "Directory/Folder doesn't exist";
inline constexpr const char* FileCantOpenText = "File can't be opened";
inline constexpr const char* FileNameTooLongText = "File name is too long";
inline constexpr const char* ReplaceFileQuestion = "Replace Existing File?";
inline constexpr const char* FileIsFolderText = "\"%s\" is a folder, not a file";
inline constexpr const char* FileNotRegularText =
    "\"%s\" is not a regular file (a pipe or a device) and is not read";
inline constexpr const char* FileNotReadableText = "You do not have permission to read \"%s\"";
inline constexpr const char* FileNotFoundText = "\"%s\" was not found";
inline constexpr const char* FileLinkLoopText = "\"%s\" is a link that loops and leads to no file";
// The legacy name of the preference folder, kept inside the user's config folder.
inline constexpr const char* PreferenceFolderName = "Kestro Prefs";

extern char DefaultPath[FilePathSize];  // the default folder, empty for the working folder
extern char LastFileName[FilePathSize]; // the path last built by FileNameOpen
extern char FileErrorMsg[FileErrorMsgSize];

// What the last failed open met: nothing at the path (or no folder for it), something
// refused before it was read (a folder, a pipe, a device, a file the user may not
// read, a link that loops), or another fault.
enum class FILEFAULT { None, Missing, Refused, Other };
extern FILEFAULT FileErrorFault;

// Opens path by the mode bits: 16 append ("a+"), else 2 create ("w+"), else read
// ("r", "r+" with bit 1), binary with bit 4. "~/" starts in the effective user's home.
// kind is not used. A folder is refused, and so is anything but a regular file unless
// the open creates, before it is opened; so is a file the user may not read. None on
// failure, with FileErrorMsg and FileErrorFault set.
FILE* FileOpen(const char* path, int mode, long kind = 0);
// Closes *file and opens LastFileName again with mode; 2 when it opened, else 0.
int FileReopen(FILE** file, int mode);
// -1 cancelled or failed with an alert, 0 a create failed, 1 opened for reading,
// 2 opened an existing file for writing, 3 created.
int FileNameOpen(FILE** file, const char* name, const char* folder, int mode, LOGICAL askReplace);

// Called at start-up: a write past the process's file-size limit (ulimit -f) then fails
// with EFBIG, which every writer reports as a failed write, instead of its signal ending
// the program with the director's unsaved work.
void IgnoreFileSizeSignal();

// The folder of the program's temporary files: $TMPDIR when it names one, else /tmp.
std::string TemporaryFolder();

// An anonymous temporary file in TemporaryFolder(), private to the user and removed
// when closed, open for reading and writing; nullptr, with errno saying why, when none
// can be made.
FILE* OpenTemporaryFile();

// The same, closed with the object. Create answers FALSE, with errno saying why, when
// none can be made.
class TEMPFILE {
  public:
    LOGICAL Create();
    void Close();
    FILE* File() const { return file; }

  private:
    FILE* file = nullptr;
};

// The home folder of the effective user, or of a given user, from the user database;
// empty when the user has none.
const char* FDHomeDirectory();
const char* FDHomeDirectoryForUserID(unsigned uid);
// folder receives the preference folder inside the user's config folder ($XDG_CONFIG_HOME,
// else .config in the home folder as DataFolder takes it) and name
// becomes the path of name inside it; FALSE when there is no config folder.
LOGICAL DefaultFile(char* folder, char* name);
// The program's own data folder ($XDG_DATA_HOME, else .local/share in $HOME or, without
// it, in the user database's home folder, then "Zelvo"), made when missing; FALSE when
// there is none to be had.
LOGICAL DataFolder(char* folder);
// The path DataFolder uses for these values of $XDG_DATA_HOME and the home folder; empty
// when neither is an absolute path.
std::string DataFolderPath(const char* xdg, const char* home);

// Removable media do not exist here: the answers of a fixed disk.
LOGICAL DiskInsert();
void DiskEject();
long DiskCapacity();
LOGICAL DiskIsFixed();
void FilePathFromWorkingID(long id, char* path);
void FindResourcePath(char* path);

// Collects the full paths of the entries of a folder that MatchesPattern accepts.
class FileListGenerator {
  public:
    FileListGenerator();
    virtual ~FileListGenerator();
    FileListGenerator(const FileListGenerator&) = delete;
    FileListGenerator& operator=(const FileListGenerator&) = delete;

    // Adds every accepted entry of folder; with recurse also those of its sub-folders
    // (symbolic links to folders are not followed, so a cycle cannot trap it).
    void GetMatchedFileNames(const char* folder, LOGICAL recurse);
    virtual LOGICAL MatchesPattern(const char*) { return TRUE; }
    void AddToList(const char* name);
    long Count() const;
    // Valid until the next name is added; none beyond the last.
    const char* Name(long i) const;

  private:
    EPermHandle* offsets;
    EPermHandle* characters;
};
