// FileOpen and FileNameOpen, the file-size signal, the temporary file, home and
// preference folders and the file-name collector.
#include "base/Files.h"

#include "base/Services.h"
#include "base/Utf8.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

char DefaultPath[FilePathSize] = {};
char LastFileName[FilePathSize] = {};
char FileErrorMsg[FileErrorMsgSize] = {};
FILEFAULT FileErrorFault = FILEFAULT::None;

namespace {

void SetFileError(const char* text, FILEFAULT fault = FILEFAULT::Other) {
    CopyBounded(FileErrorMsg, sizeof FileErrorMsg, text);
    FileErrorFault = fault;
}

void OpenModeText(int mode, char* text) {
    if (mode & FileModeAppend)
        std::strcpy(text, "a+");
    else if (mode & FileModeCreate)
        std::strcpy(text, "w+");
    else
        std::strcpy(text, mode & FileModeWrite ? "r+" : "r");
    if (mode & FileModeBinary) std::strcat(text, "b");
}

const char* HomeOf(const passwd* user) {
    static char home[FilePathSize];
    home[0] = 0;
    if (user && user->pw_dir && std::strlen(user->pw_dir) < sizeof home) std::strcpy(home, user->pw_dir);
    return home;
}

// The home folder the user's folders start from: $HOME, as the XDG folders default to
// it, else the user database's.
const char* UserHome() {
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? home : FDHomeDirectory();
}

// The user's config folder: $XDG_CONFIG_HOME, else .config in the home folder.
bool ConfigFolder(char* out) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') {
        if (std::strlen(xdg) >= FilePathSize) return false;
        std::strcpy(out, xdg);
        FilePathStripSuffix(out);
        return true;
    }
    const char* home = UserHome();
    if (!*home) return false;
    return FileBuildName(".config", home, out, FBNKeepPath);
}

// The path in the file system's form: "~/" starts in the effective user's home. FALSE,
// with the error set, when it does not fit.
bool FullPath(const char* path, char* full) {
    if (!path) path = "";
    bool fits = true;
    if (path[0] == '~' && path[1] == '/') {
        // Join the whole remainder, folders included, to the home folder.
        const char* home = FDHomeDirectory();
        size_t homeLength = std::strlen(home);
        size_t restLength = std::strlen(path + 2);
        fits = homeLength + 1 + restLength < FilePathSize;
        if (fits) {
            std::memcpy(full, home, homeLength);
            full[homeLength] = '/';
            std::memcpy(full + homeLength + 1, path + 2, restLength + 1);
        }
    } else {
        fits = std::strlen(path) < FilePathSize;
        if (fits) std::strcpy(full, path);
    }
    if (!fits) SetFileError(FileNameTooLongText);
    return fits;
}

// The message names the file where its text has "%s".
std::string Named(const char* message, const char* path) {
    std::string text = message;
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

bool Refuse(const char* message, const char* path) {
    SetFileError(Named(message, path).c_str(), FILEFAULT::Refused);
    return false;
}

// Whether the folder that would hold the file at full is there.
bool FolderHolding(const char* full) {
    std::string folder = full;
    size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Sets the text and fault of an open that failed with code. A missing file is named
// when its folder is there, so that the text says which of the two is missing.
void OpenFailed(int code, const char* full, int mode) {
    switch (code) {
    case EACCES:
    case EPERM:
        if (mode & (FileModeWrite | FileModeCreate | FileModeAppend))
            SetFileError(FileInUseText);
        else
            Refuse(FileNotReadableText, full);
        return;
    case EISDIR:
        Refuse(FileIsFolderText, full);
        return;
    case ENOENT:
        if (FolderHolding(full))
            SetFileError(Named(FileNotFoundText, full).c_str(), FILEFAULT::Missing);
        else
            SetFileError(FileNoFolderText, FILEFAULT::Missing);
        return;
    case ENOTDIR:
        SetFileError(FileNoFolderText, FILEFAULT::Missing);
        return;
    case EBUSY:
    case ETXTBSY:
    case EROFS:
        SetFileError(FileInUseText);
        return;
    case ENAMETOOLONG:
        SetFileError(FileNameTooLongText);
        return;
    case ELOOP:
        Refuse(FileLinkLoopText, full);
        return;
    default:
        SetFileError(FileCantOpenText);
    }
}

// What an open in mode may meet: never a folder; only a regular file, unless the open
// creates (a device is then written in place, as a checked save writes it), since the
// open of a pipe waits for a writer and a device's contents never end.
bool Admitted(const struct stat& info, const char* full, int mode) {
    if (S_ISDIR(info.st_mode)) return Refuse(FileIsFolderText, full);
    if (!S_ISREG(info.st_mode) && !(mode & FileModeCreate)) return Refuse(FileNotRegularText, full);
    return true;
}

// The check before any open: what stands at the path, and whether the user may read it.
// A path that is not there is left to the open to tell.
bool AdmittedBeforeOpen(const char* full, int mode) {
    struct stat info {};
    if (stat(full, &info) != 0) return errno == EACCES ? Refuse(FileNotReadableText, full) : true;
    if (!Admitted(info, full, mode)) return false;
    if (!(mode & FileModeCreate) && access(full, R_OK) != 0 && errno == EACCES)
        return Refuse(FileNotReadableText, full);
    return true;
}

// The same check on what was opened; the descriptor then waits again, as files do.
bool AdmittedOpen(int descriptor, const char* full, int mode) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0 ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        SetFileError(FileCantOpenText);
        return false;
    }
    return Admitted(info, full, mode);
}

int OpenFlags(int mode) {
    if (mode & FileModeAppend) return O_RDWR | O_CREAT | O_APPEND;
    if (mode & FileModeCreate) return O_RDWR | O_CREAT | O_TRUNC;
    return mode & FileModeWrite ? O_RDWR : O_RDONLY;
}

} // namespace

FILE* FileOpen(const char* path, int mode, long) {
    char full[FilePathSize];
    if (!FullPath(path, full)) return nullptr;
    if (!AdmittedBeforeOpen(full, mode)) return nullptr;
    // Without waiting, and checked again on what was opened: a pipe put in the file's
    // place since the check cannot hold the open.
    int descriptor = open(full, OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        OpenFailed(errno, full, mode);
        return nullptr;
    }
    if (!AdmittedOpen(descriptor, full, mode)) {
        close(descriptor);
        return nullptr;
    }
    char how[4];
    OpenModeText(mode, how);
    FILE* file = fdopen(descriptor, how);
    if (!file) {
        SetFileError(FileCantOpenText);
        close(descriptor);
    }
    return file;
}

int FileReopen(FILE** file, int mode) {
    if (*file) std::fclose(*file);
    *file = FileOpen(LastFileName, mode);
    return *file ? 2 : 0;
}

int FileNameOpen(FILE** file, const char* name, const char* folder, int mode, LOGICAL askReplace) {
    if (*file) {
        std::fclose(*file);
        *file = nullptr;
    }
    bool create = mode & FileModeCreate;
    if (name != LastFileName && !FileBuildName(name, folder, LastFileName, FBNKeepPath)) {
        SetFileError(FileNameTooLongText);
        ShowAlert(FileErrorMsg);
        return create ? 0 : -1;
    }
    if (FILE* probe = FileOpen(LastFileName, FileModeWrite)) {
        std::fclose(probe);
        if (create && askReplace && !YesNoBox(ReplaceFileQuestion, FALSE)) return -1;
        *file = FileOpen(LastFileName, mode);
        if (!*file) {
            ShowAlert(FileErrorMsg);
            return create ? 0 : -1;
        }
        if (create) return 3;
        return mode & FileModeWrite ? 2 : 1;
    }
    if (!create) {
        *file = FileOpen(LastFileName, mode & ~(FileModeWrite | FileModeCreate));
        if (*file) return 1;
        ShowAlert(FileErrorMsg);
        return -1;
    }
    *file = FileOpen(LastFileName, mode);
    if (*file) return 3;
    ShowAlert(FileErrorMsg);
    return 0;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string TemporaryFolder() {
    const char* named = std::getenv("TMPDIR");
    return named && *named ? named : "/tmp";
}

FILE* OpenTemporaryFile() {
    // Not tmpfile(): it always writes to /tmp, whatever folder the user gave the program
    // for temporary files.
    std::string pattern = TemporaryFolder() + "/zelvo-XXXXXX";
    int made = mkostemp(pattern.data(), O_CLOEXEC);
    if (made < 0) return nullptr;
    // Nameless at once, so that nothing is left behind however the program ends.
    unlink(pattern.c_str());
    FILE* file = fdopen(made, "w+b");
    if (file) return file;
    int why = errno;
    close(made);
    errno = why;
    return nullptr;
}

LOGICAL TEMPFILE::Create() {
    Close();
    file = OpenTemporaryFile();
    return file ? TRUE : FALSE;
}

void TEMPFILE::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

const char* FDHomeDirectory() {
    return HomeOf(getpwuid(geteuid()));
}

const char* FDHomeDirectoryForUserID(unsigned uid) {
    return HomeOf(getpwuid(static_cast<uid_t>(uid)));
}

LOGICAL DefaultFile(char* folder, char* name) {
    char config[FilePathSize];
    if (!ConfigFolder(config)) return FALSE;
    if (!FileBuildName(PreferenceFolderName, config, folder, FBNKeepPath)) return FALSE;
    return FileBuildName(name, folder, name, FBNLastComponent);
}

std::string DataFolderPath(const char* xdg, const char* home) {
    bool fromXdg = xdg && *xdg == '/';
    const char* base = fromXdg ? xdg : home;
    if (!base || *base != '/') return "";
    std::string data = base;
    while (!data.empty() && data.back() == '/')
        data.pop_back();
    // Joined by hand: the name joiner would keep ".local/share" as a path of its own,
    // relative to wherever the program was started.
    if (!fromXdg) data += "/.local/share";
    return data + "/Zelvo";
}

LOGICAL DataFolder(char* folder) {
    std::string data = DataFolderPath(std::getenv("XDG_DATA_HOME"), UserHome());
    if (data.empty() || data.size() >= FilePathSize) return FALSE;
    std::error_code failed;
    std::filesystem::create_directories(data, failed);
    if (!std::filesystem::is_directory(data, failed)) return FALSE;
    std::strcpy(folder, data.c_str());
    return TRUE;
}

LOGICAL DiskInsert() {
    return TRUE;
}
void DiskEject() {}
long DiskCapacity() {
    return 10000000;
}
LOGICAL DiskIsFixed() {
    return TRUE;
}
void FilePathFromWorkingID(long, char*) {}
void FindResourcePath(char*) {}

FileListGenerator::FileListGenerator()
    : offsets(new EPermHandle(static_cast<long>(sizeof(long)))), characters(new EPermHandle(1)) {
    offsets->SetIncrement(100);
    characters->SetIncrement(1000);
}

FileListGenerator::~FileListGenerator() {
    delete offsets;
    delete characters;
}

void FileListGenerator::AddToList(const char* name) {
    long at = characters->Count();
    offsets->AddOneStruct(&at);
    characters->AddData(name, static_cast<long>(std::strlen(name)) + 1);
}

long FileListGenerator::Count() const {
    return offsets->Count();
}

const char* FileListGenerator::Name(long i) const {
    if (i < 0 || i >= Count()) return nullptr;
    long at = *static_cast<const long*>(offsets->Address(i));
    return static_cast<const char*>(characters->Address(at));
}

void FileListGenerator::GetMatchedFileNames(const char* folder, LOGICAL recurse) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        char path[FilePathSize];
        if (!FileBuildName(entry->d_name, folder, path, FBNLastComponent)) continue;
        if (MatchesPattern(entry->d_name)) AddToList(path);
        struct stat info;
        if (recurse && lstat(path, &info) == 0 && S_ISDIR(info.st_mode)) GetMatchedFileNames(path, recurse);
    }
    closedir(dir);
}
