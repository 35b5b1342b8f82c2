// Finding resources beside the executable.
#include "base/Resources.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Empty means not resolved yet: ResourceFolder fills it on first use, and setting null or "" makes
// the next call work out the default again.
std::string folder;

std::string DefaultFolder() {
    char exe[ResourcePathSize];
    // readlink writes no terminating zero, so one byte is held back for it. If the link can't be
    // read, the relative name "resources" depends on the current directory.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "resources";
    exe[n] = 0;
    std::string path(exe);
    // Keeping the slash turns /opt/app/run into /opt/app/resources.
    return path.substr(0, path.rfind('/') + 1) + "resources";
}

bool Exists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

} // namespace

// The pointer is into the shared string, so it holds only until the folder is next set.
const char* ResourceFolder() {
    if (folder.empty()) folder = DefaultFolder();
    return folder.c_str();
}

void SetResourceFolder(const char* newFolder) {
    folder = newFolder ? newFolder : "";
}

LOGICAL GetDOSResource(const char* name, char* path, size_t size) {
    if (!name) return FALSE;
    // Only the base name and extension count: resources are found by name alone.
    if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
    // A name ending in a slash would otherwise match the folder itself.
    if (!*name) return FALSE;
    static const char* const subfolders[] = {"", "/messages", "/ui", "/help", "/toolbar", "/icons"};
    for (const char* sub : subfolders) {
        std::string candidate = std::string(ResourceFolder()) + sub + "/" + name;
        if (!Exists(candidate)) continue;
        // A buffer too small ends the search with path untouched.
        if (candidate.size() + 1 > size) return FALSE;
        std::memcpy(path, candidate.c_str(), candidate.size() + 1);
        return TRUE;
    }
    return FALSE;
}

LOGICAL GetDOSResource(const char* name, char* path) {
    return GetDOSResource(name, path, ResourcePathSize);
}
