// The settings engine: tables of rows bind a key to a variable and to converters
// between the variable and text; tables are read from and written to the preference
// store or to preference files of "key=value" lines. Credentials (the mail password) go
// only to the credential store. The recent files and folders are kept here too.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

class EDocumentMaster;
class EMemoryHandle;
struct MRUINFO;

inline constexpr size_t PreferenceTextSize = 256; // a value: 255 characters and the terminator

// One row of a preference table; a table ends with a row whose key is empty.
struct APPLCONFIGINFO {
    const char* key;
    void* value;
    // Text to value; TRUE when the text was accepted (capacity: bytes the value holds).
    LOGICAL (*in)(const char* text, void* value, size_t capacity);
    // Value to text (PreferenceTextSize bytes) for line 0, 1, ...; TRUE when another
    // line follows for the same key.
    LOGICAL (*out)(char* text, const void* value, size_t capacity, long line);
    size_t capacity;
};

// The standard converters.
LOGICAL PreferenceIntegerIn(const char* text, void* value, size_t capacity); // short, "%hd"
LOGICAL PreferenceIntegerOut(char* text, const void* value, size_t capacity, long line);
LOGICAL PreferenceStringIn(const char* text, void* value, size_t capacity); // char[capacity]
LOGICAL PreferenceStringOut(char* text, const void* value, size_t capacity, long line);
LOGICAL PreferenceMRUIn(const char* text, void* value, size_t capacity); // MRUINFO, "%d,%s"
LOGICAL PreferenceMRUOut(char* text, const void* value, size_t capacity, long line);

// Where settings are kept: the system preference store, or a store in memory.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual LOGICAL Fetch(const char* key, std::string& value) = 0;
    virtual void Store(const char* key, const char* value) = 0;
    virtual void Remove(const char* key) = 0;
    // Writes what is pending; FALSE when it could not be written.
    virtual LOGICAL Sync() = 0;
};

// Settings kept only for the run: the store when none is set, and the tests' store.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    LOGICAL Fetch(const char* key, std::string& value) override {
        auto found = values.find(key);
        if (found == values.end()) return FALSE;
        value = found->second;
        return TRUE;
    }
    void Store(const char* key, const char* value) override { values[key] = value; }
    void Remove(const char* key) override { values.erase(key); }
    LOGICAL Sync() override { return TRUE; }

    std::map<std::string, std::string> values;
};

// Where credentials are kept; none answers means no credential is kept.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual LOGICAL Read(const char* key, std::string& value) = 0;
    virtual LOGICAL Write(const char* key, const char* value) = 0;
    virtual void Remove(const char* key) = 0;
};

// The stores in use (none: settings are kept in memory only, credentials not at all).
void SetPreferenceStore(PreferenceStore* store);
void SetCredentialStore(CredentialStore* store);
PreferenceStore* CurrentPreferenceStore();
LOGICAL IsCredentialKey(const char* key);

class EPrefers {
  public:
    virtual ~EPrefers() = default;

    virtual void PreferencesInit() {}
    virtual void OtherPreferencesIn() {}
    virtual void OtherPreferencesOut() {}
    // The application's tables (none in the framework).
    virtual APPLCONFIGINFO* ApplicationTable() { return nullptr; }
    virtual APPLCONFIGINFO* EnvironmentTable() { return nullptr; }

    void GetDefaults();
    LOGICAL PutDefaults();
    LOGICAL PutEnvironment();
    void PreferencesFetch(APPLCONFIGINFO* table);
    // Saves a table to the store; a mail password that no credential store keeps is told
    // to the person, never written anywhere else.
    void PreferencesSave(APPLCONFIGINFO* table);
    LOGICAL PreferenceItemFetch(const char* key, char* text);
    void PreferenceItemOut(const char* line);
    void EnvironmentFetch();
    void EnvironmentSave();
    void EnvironmentEnum();
    void PreferenceEnumRead(APPLCONFIGINFO* row, EMemoryHandle* list);
    void PreferenceEnumPut(APPLCONFIGINFO* row, EMemoryHandle* list);
    // Reads a preference file into a table and closes it.
    void PreferencesGetFromFile(FILE* file, APPLCONFIGINFO* table);
    // Writes a table as a preference file through the checked save; FALSE when it failed.
    LOGICAL PreferencesSaveToFile(const char* path, APPLCONFIGINFO* table);
    static LOGICAL PreferenceItemRead(char* line, FILE* file);
    static const char* PreferenceMatch(const char* line, const char* key);
    LOGICAL PreferencesOpen(int) { return TRUE; }
    LOGICAL PreferencesClose();

  protected:
    // The recent lists' owner (the application object).
    virtual EDocumentMaster* Documents() { return nullptr; }

  private:
    void Fetch(const APPLCONFIGINFO& row);
};
