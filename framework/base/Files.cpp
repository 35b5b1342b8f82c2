// FileOpen and FileNameOpen, the temporary file, home and preference folders and the
// file-name collector.
#include "base/Files.h"

#include "base/Services.h"
#include "base/Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

char DefaultPath[FilePathSize] = {};
char LastFileName[FilePathSize] = {};
char FileErrorMsg[FileErrorMsgSize] = {};

namespace {

void SetFileError(const char* text) {
    CopyBounded(FileErrorMsg, sizeof FileErrorMsg, text);
}

const char* ErrorText(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EROFS:
        return FileInUseText;
    case ENOENT:
    case ENOTDIR:
        return FileNoFolderText;
    case ENAMETOOLONG:
        return FileNameTooLongText;
    default:
        return FileCantOpenText;
    }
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
LOGICAL RefuseFile(const char* message, const char* path) {
    std::string text = message;
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    SetFileError(text.c_str());
    return FALSE;
}

} // namespace

LOGICAL FileIsReadable(const char* path) {
    char full[FilePathSize];
    if (!FullPath(path, full)) return FALSE;
    struct stat info {};
    if (stat(full, &info) != 0) return errno == EACCES ? RefuseFile(FileNotReadableText, full) : TRUE;
    if (S_ISDIR(info.st_mode)) return RefuseFile(FileIsFolderText, full);
    if (!S_ISREG(info.st_mode)) return RefuseFile(FileNotRegularText, full);
    if (access(full, R_OK) != 0 && errno == EACCES) return RefuseFile(FileNotReadableText, full);
    return TRUE;
}

FILE* FileOpen(const char* path, int mode, long) {
    char full[FilePathSize];
    if (!FullPath(path, full)) return nullptr;
    char how[4];
    OpenModeText(mode, how);
    errno = 0;
    FILE* file = std::fopen(full, how);
    if (!file) SetFileError(ErrorText(errno));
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

LOGICAL TEMPFILE::Create() {
    Close();
    file = std::tmpfile();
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
