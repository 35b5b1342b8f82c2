// The settings engine. Values read from a store or a file are outside data: every
// conversion is bounded by what its variable holds, numbers are range-checked, and a
// rejected text leaves the variable as it was.
#include "shell/EPrefers.h"

#include "base/CheckedSave.h"
#include "shell/EDocumentMaster.h"
#include "base/EMemoryHandle.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The settings that are secrets, kept only in the credential store, with the message
// when one cannot be kept there.
struct CREDENTIAL {
    const char* key;
    // PreferencesSave shows this text when StoreLine returns FALSE, so each row needs one.
    const char* notKept;
};
constexpr CREDENTIAL Credentials[] = {
    {"EMAILPW", "The mail password will not be kept: no password store (keyring) answers. It is used in this "
                "session only."},
    {"FREDKEY", "The web service's access key will not be kept: no password store (keyring) answers. It is "
                "used in this session only."},
};

// The match is exact and minds case; a null key is no credential.
const CREDENTIAL* CredentialOf(const char* key) {
    for (const CREDENTIAL& credential : Credentials)
        if (key && std::strcmp(key, credential.key) == 0) return &credential;
    return nullptr;
}
constexpr int RecentStored = 9;

MemoryPreferenceStore memoryStore;
// Never null, so its users don't check it: SetPreferenceStore turns null into the memory store.
PreferenceStore* store = &memoryStore;
// May be null, which means that there is no credential store; each use tests it first.
CredentialStore* credentials = nullptr;

// FALSE when a credential could not be kept: there is no credential store, or it did
// not answer. It never goes to the plain store instead.
LOGICAL StoreLine(const char* key, const char* text) {
    if (!IsCredentialKey(key)) {
        store->Store(key, text);
        return TRUE;
    }
    // An empty value removes the credential.
    if (!*text) {
        if (credentials) credentials->Remove(key);
        return TRUE;
    }
    return credentials && credentials->Write(key, text) ? TRUE : FALSE;
}

// "kind,path" of a recent file or folder.
std::string RecentLine(const MRUINFO& entry) {
    // Only the first comma separates, so a path may contain commas: kind 2 with "/a,b" gives
    // "2,/a,b", and PreferenceMRUIn reads it back whole.
    return std::to_string(entry.kind) + "," + entry.path;
}

// The size the user last gave a window, as "width,height" in whole units.
constexpr const char* WindowSizeKey = "WINDOWSIZE";

std::string WindowSizeLine(double width, double height) {
    // Rounded to the nearest whole unit: 1023.6 by 768.2 becomes "1024,768".
    return std::to_string(std::lround(width)) + "," + std::to_string(std::lround(height));
}

// Two whole numbers from 1 to 32767, a comma apart; FALSE for anything else.
LOGICAL WindowSizeIn(const char* text, double& width, double& height) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long w = std::strtol(text, &end, 10);
    if (end == text || *end != ',' || errno == ERANGE) return FALSE;
    const char* second = end + 1;
    long h = std::strtol(second, &end, 10);
    // Nothing may follow the second number, so "800,600x" is refused. Width and height are written
    // only after both numbers have passed.
    if (end == second || *end || errno == ERANGE || w < 1 || h < 1 || w > SHRT_MAX || h > SHRT_MAX)
        return FALSE;
    width = static_cast<double>(w);
    height = static_cast<double>(h);
    return TRUE;
}

} // namespace

// The caller keeps ownership, and the store must live as long as it is installed. Null brings back
// the memory store.
void SetPreferenceStore(PreferenceStore* newStore) {
    store = newStore ? newStore : &memoryStore;
}
void SetCredentialStore(CredentialStore* newStore) {
    credentials = newStore;
}
PreferenceStore* CurrentPreferenceStore() {
    return store;
}
LOGICAL IsCredentialKey(const char* key) {
    return CredentialOf(key) ? TRUE : FALSE;
}

LOGICAL PreferenceIntegerIn(const char* text, void* value, size_t) {
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(text, &end, 10);
    // The variable must be a short, hence the bounds -32768 and 32767. Text after the digits is
    // ignored: "12abc" gives 12.
    if (end == text || errno == ERANGE || number < SHRT_MIN || number > SHRT_MAX) return FALSE;
    *static_cast<short*>(value) = static_cast<short>(number);
    return TRUE;
}

LOGICAL PreferenceIntegerOut(char* text, const void* value, size_t, long) {
    std::snprintf(text, PreferenceTextSize, "%hd", *static_cast<const short*>(value));
    // FALSE tells the saving loops that no further line follows, so the row takes a single line.
    return FALSE;
}

LOGICAL PreferenceStringIn(const char* text, void* value, size_t capacity) {
    // An empty text is rejected, so the variable keeps the value it had before.
    if (!*text || capacity == 0) return FALSE;
    CopyBounded(static_cast<char*>(value), capacity, text);
    return TRUE;
}

LOGICAL PreferenceStringOut(char* text, const void* value, size_t, long) {
    CopyBounded(text, PreferenceTextSize, static_cast<const char*>(value));
    return FALSE;
}

LOGICAL PreferenceMRUIn(const char* text, void* value, size_t) {
    char* end = nullptr;
    errno = 0;
    long kind = std::strtol(text, &end, 10);
    // Needs a number, a comma and a path that is not empty and fits with its zero; all of it is
    // checked before the entry is touched.
    if (end == text || *end != ',' || errno == ERANGE || !end[1] || std::strlen(end + 1) >= FilePathSize)
        return FALSE;
    auto* entry = static_cast<MRUINFO*>(value);
    entry->kind = kind;
    std::memcpy(entry->path, end + 1, std::strlen(end + 1) + 1);
    return TRUE;
}

LOGICAL PreferenceMRUOut(char* text, const void* value, size_t, long) {
    // A path that does not fit is left out whole: a cut path would name another file.
    std::string line = RecentLine(*static_cast<const MRUINFO*>(value));
    // The empty text written instead has no number, so PreferenceMRUIn rejects it when it is read
    // back.
    if (line.size() >= PreferenceTextSize) line.clear();
    std::memcpy(text, line.c_str(), line.size() + 1);
    return FALSE;
}

void EPrefers::GetDefaults() {
    // Comes first because a setting that is missing or rejected leaves its variable alone, and
    // whatever this call put there then stands.
    PreferencesInit();
    if (APPLCONFIGINFO* table = ApplicationTable()) PreferencesFetch(table);
    EnvironmentFetch();
    if (APPLCONFIGINFO* table = EnvironmentTable()) PreferencesFetch(table);
    OtherPreferencesIn();
}

// The result is that of the store's Sync alone. A credential that could not be kept shows its
// alert in PreferencesSave and does not turn the result to FALSE.
LOGICAL EPrefers::PutDefaults() {
    if (APPLCONFIGINFO* table = ApplicationTable()) PreferencesSave(table);
    OtherPreferencesOut();
    return store->Sync();
}

LOGICAL EPrefers::PutEnvironment() {
    EnvironmentSave();
    if (APPLCONFIGINFO* table = EnvironmentTable()) PreferencesSave(table);
    return store->Sync();
}

void EPrefers::Fetch(const APPLCONFIGINFO& row) {
    std::string text;
    if (IsCredentialKey(row.key)) {
        // The credential store is asked first; the plain store counts only when that one has no
        // answer.
        if (credentials && credentials->Read(row.key, text)) {
            row.in(text.c_str(), row.value, row.capacity);
        } else if (store->Fetch(row.key, text)) {
            // Written before credentials had a store of their own: move it there.
            row.in(text.c_str(), row.value, row.capacity);
            // The plain copy goes only after the write succeeded; removed earlier, the only copy
            // could be lost.
            if (credentials && credentials->Write(row.key, text.c_str())) store->Remove(row.key);
        }
        return;
    }
    if (!store->Fetch(row.key, text)) return;
    // A row written as several lines keeps them in one value, a line feed apart.
    size_t start = 0;
    // Each line is a separate call of the row's in function: "a", a line feed and "b" give two
    // calls. An empty value still gives one call, with an empty text.
    for (;;) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Cut to what a PreferenceTextSize buffer holds, at a character boundary so that no UTF-8
        // character is split.
        line.resize(Utf8Boundary(line.c_str(), std::min(line.size(), PreferenceTextSize - 1)));
        row.in(line.c_str(), row.value, row.capacity);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void EPrefers::PreferencesFetch(APPLCONFIGINFO* table) {
    // A row with a null or empty key ends the table; without it the loop would run past the end.
    for (APPLCONFIGINFO* row = table; row->key && *row->key; ++row)
        Fetch(*row);
}

void EPrefers::PreferencesSave(APPLCONFIGINFO* table) {
    char text[PreferenceTextSize];
    for (APPLCONFIGINFO* row = table; row->key && *row->key; ++row) {
        // The store holds one value per key: the lines of a row go in it a line feed apart.
        std::string value;
        LOGICAL more = TRUE;
        for (long line = 0; more; ++line) {
            // Cleared for each line, so that an out function that writes nothing gives an empty
            // line and not the previous text again.
            text[0] = 0;
            // The out function gets line numbers from 0 and returns TRUE while more lines follow.
            more = row->out(text, row->value, row->capacity, line);
            if (line > 0) value += '\n';
            value += text;
        }
        // StoreLine fails only for credential keys, so CredentialOf finds a row here.
        if (!StoreLine(row->key, value.c_str())) ShowAlert(CredentialOf(row->key)->notKept);
    }
}

LOGICAL EPrefers::PreferenceItemFetch(const char* key, char* text) {
    std::string value;
    if (!store->Fetch(key, value)) return FALSE;
    CopyBounded(text, PreferenceTextSize - 1, value.c_str());
    return TRUE;
}

void EPrefers::PreferenceItemOut(const char* line) {
    const char* equals = std::strchr(line, '=');
    if (!equals) return;
    // The first equals sign splits the line: "KEY=a=b" stores "a=b" under "KEY".
    std::string key(line, static_cast<size_t>(equals - line));
    StoreLine(key.c_str(), equals + 1);
}

void EPrefers::EnvironmentFetch() {
    EDocumentMaster* documents = Documents();
    if (!documents) return;
    char key[32];
    // Keys count from 1 and list places from 0, so MRU1 goes to place 0. A missing or malformed
    // entry is skipped and the later ones are still read.
    for (int n = 1; n <= RecentStored; ++n) {
        std::string value;
        MRUINFO entry;
        std::snprintf(key, sizeof key, "MRU%d", n);
        // The entry is uninitialised until PreferenceMRUIn accepts the text, so it must be used
        // only behind this test.
        if (store->Fetch(key, value) && PreferenceMRUIn(value.c_str(), &entry, sizeof entry))
            documents->MRUInsert(entry.path, entry.kind, n - 1);
        std::snprintf(key, sizeof key, "MRUDIR%d", n);
        if (store->Fetch(key, value) && PreferenceMRUIn(value.c_str(), &entry, sizeof entry))
            documents->MRUInsertDirectory(entry.path, n - 1);
    }
    std::string size;
    double width = 0, height = 0;
    if (store->Fetch(WindowSizeKey, size) && WindowSizeIn(size.c_str(), width, height))
        documents->SetUserSize(width, height);
    // Runs after both lists are filled, so that the menu is adjusted to what was read.
    EnvironmentEnum();
}

void EPrefers::EnvironmentSave() {
    EDocumentMaster* documents = Documents();
    if (!documents) return;
    char key[32];
    MRUINFO entry;
    // Stops at the first place that MRURetrieve does not fill, or after nine.
    for (int n = 1; n <= RecentStored && documents->MRURetrieve(n - 1, &entry); ++n) {
        std::snprintf(key, sizeof key, "MRU%d", n);
        store->Store(key, RecentLine(entry).c_str());
    }
    for (int n = 1; n <= RecentStored && documents->MRURetrieveDirectory(n - 1, &entry); ++n) {
        std::snprintf(key, sizeof key, "MRUDIR%d", n);
        // Folders have no kind of their own: MRUInsertDirectory takes none, and the 0 only keeps
        // the "kind,path" form that PreferenceMRUIn demands.
        entry.kind = 0;
        store->Store(key, RecentLine(entry).c_str());
    }
    double width = 0, height = 0;
    if (documents->UserSize(&width, &height))
        store->Store(WindowSizeKey, WindowSizeLine(width, height).c_str());
}

void EPrefers::EnvironmentEnum() {
    if (EDocumentMaster* documents = Documents()) documents->MRUMenuAdjust();
}

// Reads a list stored as a count under "n_KEY" and elements under "0_KEY", "1_KEY" and so on. The
// row's own variable is the workspace: each element is converted there and then appended as
// capacity bytes.
void EPrefers::PreferenceEnumRead(APPLCONFIGINFO* row, EMemoryHandle* list) {
    std::string text;
    char key[PreferenceTextSize + 32];
    // Without a stored count one element is tried.
    long count = 1;
    std::snprintf(key, sizeof key, "n_%s", row->key);
    if (store->Fetch(key, text)) {
        short stored = 0;
        if (!PreferenceIntegerIn(text.c_str(), &stored, sizeof stored)) return;
        count = stored;
    }
    for (long i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "%ld_%s", i, row->key);
        LOGICAL found = store->Fetch(key, text);
        // A list of one may stand under the bare key alone, as a plain setting does, so that key
        // is tried when "0_KEY" is missing.
        if (!found && count == 1 && i == 0) found = store->Fetch(row->key, text);
        if (!found) break;
        text.resize(std::min(text.size(), PreferenceTextSize - 1));
        row->in(text.c_str(), row->value, row->capacity);
        list->AddData(row->value, static_cast<long>(row->capacity));
    }
}

void EPrefers::PreferenceEnumPut(APPLCONFIGINFO* row, EMemoryHandle* list) {
    char key[PreferenceTextSize + 32], text[PreferenceTextSize];
    // Counted in bytes, because the list's elements need not be the size of the row's: 10 elements
    // of 4 bytes with a capacity of 8 make 5 items. The capacity must not be 0.
    long count = list->Count() * list->ElementSize() / static_cast<long>(row->capacity);
    for (long i = 0; i < count; ++i) {
        const void* item = static_cast<const char*>(list->Data()) + i * static_cast<long>(row->capacity);
        row->out(text, item, row->capacity, 0);
        // The first item is also kept under the bare key, where a plain fetch of the setting finds
        // it.
        if (i == 0) store->Store(row->key, text);
        std::snprintf(key, sizeof key, "%ld_%s", i, row->key);
        store->Store(key, text);
    }
    std::snprintf(key, sizeof key, "n_%s", row->key);
    std::snprintf(text, sizeof text, "%ld", count);
    store->Store(key, text);
}

LOGICAL EPrefers::PreferenceItemRead(char* line, FILE* file) {
    size_t n = 0;
    int c = EOF;
    // One byte stays free for the terminating zero. Carriage returns are dropped and take no room
    // in the line.
    while (n < PreferenceTextSize - 1 && (c = std::fgetc(file)) != EOF && c != '\n') {
        if (c != '\r') line[n++] = static_cast<char>(c);
    }
    if (n == PreferenceTextSize - 1) {
        // A full line ends at a character boundary; the rest comes as the next line.
        size_t cut = Utf8Boundary(line, n);
        // Pushed back last byte first, because ungetc returns characters in reverse order of
        // pushing.
        for (size_t k = n; k > cut; --k)
            std::ungetc(static_cast<unsigned char>(line[k - 1]), file);
        n = cut;
    }
    line[n] = 0;
    // An empty line still counts as read, so blank lines do not end the loop over the file; only
    // the end of the file with nothing gathered gives FALSE.
    return n > 0 || c == '\n' ? TRUE : FALSE;
}

const char* EPrefers::PreferenceMatch(const char* line, const char* key) {
    size_t n = std::strlen(key);
    // The equals sign must follow at once: for "MRU1=x" the key "MRU1" gives "x", while "MRU"
    // gives null.
    return std::strncmp(line, key, n) == 0 && line[n] == '=' ? line + n + 1 : nullptr;
}

void EPrefers::PreferencesGetFromFile(FILE* file, APPLCONFIGINFO* table) {
    char line[PreferenceTextSize];
    while (PreferenceItemRead(line, file)) {
        const char* equals = std::strchr(line, '=');
        // A line without an equals sign, such as a blank one or a heading, is passed over.
        if (!equals) continue;
        for (APPLCONFIGINFO* row = table; row->key && *row->key; ++row) {
            if (std::strncmp(line, row->key, std::strlen(row->key)) != 0) continue;
            // An empty password line leaves the kept one alone.
            if (IsCredentialKey(row->key) && !equals[1]) break;
            // A credential is written to its store only when the row accepted the text, so a
            // rejected one does not replace what is kept.
            if (row->in(equals + 1, row->value, row->capacity) && IsCredentialKey(row->key) && credentials)
                credentials->Write(row->key, equals + 1);
            break;
        }
    }
    // The file passes to this method, which closes it; the caller must not use or close it
    // afterwards.
    std::fclose(file);
}

LOGICAL EPrefers::PreferencesSaveToFile(const char* path, APPLCONFIGINFO* table) {
    CheckedSave save;
    if (!save.Open(path, FALSE)) return FALSE;
    char text[PreferenceTextSize];
    for (APPLCONFIGINFO* row = table; row->key && *row->key; ++row) {
        // Secrets do not go into the file, although PreferencesGetFromFile accepts them when a
        // file holds them.
        if (IsCredentialKey(row->key)) continue;
        LOGICAL more = TRUE;
        for (long line = 0; more; ++line) {
            text[0] = 0;
            more = row->out(text, row->value, row->capacity, line);
            // Each line of a row repeats the key, so that PreferencesGetFromFile can pass the
            // lines to the in function one by one.
            std::string written = std::string(row->key) + "=" + text + "\n";
            save.Write(written.data(), written.size());
        }
    }
    return save.Commit();
}

LOGICAL EPrefers::PreferencesClose() {
    return store->Sync();
}
