// The settings engine: tables read from and saved to a store and to preference files,
// repeated settings, the recent lists, bounded conversions, and the mail password kept
// only in the credential store.
#include "shell/EDocumentMaster.h"
#include "base/EMemoryHandle.h"
#include "shell/EPrefers.h"
#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Runs settings tables, recent lists and the window size through a save and a fresh start, with
// in-memory stores in place of the real ones. A test fills a Settings, lets a Program save its
// table, then reads with another Program or looks straight into the stores' maps. Passwords take a
// separate path: they may reach only the credential store, whose map is checked beside the plain
// one. Both stores are installed globally by the fixture before each test and taken out after it.
class TestCredentials : public CredentialStore {
  public:
    LOGICAL Read(const char* key, std::string& value) override {
        auto found = values.find(key);
        if (found == values.end()) return FALSE;
        value = found->second;
        return TRUE;
    }
    LOGICAL Write(const char* key, const char* value) override {
        values[key] = value;
        return TRUE;
    }
    void Remove(const char* key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

// An application's settings as a program would keep them.
struct Settings {
    // The defaults matter to the tests: a rejected value must leave 1 here.
    short effort = 1;
    char path[64] = "";
    char byeMessage[48] = "";
    char password[64] = "";
    // The rows point into this same object, so a copied Settings would still read and write the
    // original's variables. The table is handed over without a count, and the row of null pointers
    // closes it.
    APPLCONFIGINFO table[5] = {
        {"EFFORT", &effort, PreferenceIntegerIn, PreferenceIntegerOut, sizeof effort},
        {"PATH", path, PreferenceStringIn, PreferenceStringOut, sizeof path},
        {"BYEMESSAGE", byeMessage, PreferenceStringIn, PreferenceStringOut, sizeof byeMessage},
        {"EMAILPW", password, PreferenceStringIn, PreferenceStringOut, sizeof password},
        {"", nullptr, nullptr, nullptr, 0},
    };
};

// Joins both bases in one object: Documents answers the program itself, so the settings half works
// with the document half beside it, and no whole application has to be started.
class Program : public EDocumentMaster, public EPrefers {
  protected:
    EDocumentMaster* Documents() override { return this; }
};

class PreferencesTest : public testing::Test {
  protected:
    void SetUp() override {
        SetPreferenceStore(&store);
        SetCredentialStore(&credentials);
    }
    // The stores are members of the fixture and die with it, so the global pointers must be
    // cleared first or they would dangle into the next test.
    void TearDown() override {
        SetPreferenceStore(nullptr);
        SetCredentialStore(nullptr);
    }
    MemoryPreferenceStore store;
    TestCredentials credentials;
};

} // namespace

TEST_F(PreferencesTest, ATableSavedToTheStoreReadsBackAndTheMailPasswordStaysOutOfIt) {
    Settings saved;
    saved.effort = 3;
    std::strcpy(saved.path, "/home/td/events");
    std::strcpy(saved.password, "s3cret");
    Program program;
    program.PreferencesSave(saved.table);
    // Looked up with count, because indexing the map would itself insert an empty EMAILPW entry.
    EXPECT_EQ(store.values.count("EMAILPW"), 0u);
    EXPECT_EQ(credentials.values["EMAILPW"], "s3cret");
    EXPECT_EQ(store.values["EFFORT"], "3");

    // A new Settings starts from its defaults, so the 3 and the path can only have come from the
    // stores.
    Settings restarted;
    Program again;
    again.PreferencesFetch(restarted.table);
    EXPECT_EQ(restarted.effort, 3);
    EXPECT_STREQ(restarted.path, "/home/td/events");
    EXPECT_STREQ(restarted.password, "s3cret");
}

// A password that no credential store keeps is never written elsewhere, and the person
// is told so; an empty one needs no store.
TEST_F(PreferencesTest, APasswordNoStoreKeepsIsToldAndWrittenNowhere) {
    // Overrides only Write, so this store is installed and can be read but refuses to keep
    // anything. That separates a failing store from the null one in the first case.
    class Unanswered : public TestCredentials {
        LOGICAL Write(const char*, const char*) override { return FALSE; }
    } unanswered;
    struct Case {
        CredentialStore* store;
        const char* password;
        bool told;
    } cases[] = {
        {nullptr, "s3cret", true},
        {&unanswered, "s3cret", true},
        {&credentials, "s3cret", false},
        {nullptr, "", false},
    };
    for (const Case& c : cases) {
        SetCredentialStore(c.store);
        ScriptedAlerts alerts;
        if (c.told) alerts.ExpectAlert();
        Settings s;
        std::strcpy(s.password, c.password);
        Program program;
        program.PreferencesSave(s.table);
        ASSERT_EQ(alerts.Texts().size(), c.told ? 1u : 0u) << c.password;
        EXPECT_TRUE(!c.told || alerts.Last().find("mail password will not be kept") != std::string::npos);
        EXPECT_EQ(store.values.count("EMAILPW"), 0u);
    }
}

TEST_F(PreferencesTest, APasswordLeftInThePlainStoreMovesToTheCredentialStore) {
    // Fetching has to do three things with the old entry: fill the variable, write it to the
    // credential store and erase the plain copy.
    store.values["EMAILPW"] = "old";
    Settings s;
    Program program;
    program.PreferencesFetch(s.table);
    EXPECT_STREQ(s.password, "old");
    EXPECT_EQ(store.values.count("EMAILPW"), 0u);
    EXPECT_EQ(credentials.values["EMAILPW"], "old");
}

TEST_F(PreferencesTest, OutsideValuesAreBoundedAndCheckedBeforeTheyReachTheVariables) {
    // 70000 is above a short's 32767, so the conversion refuses it and effort stays 1. Text is cut
    // instead of refused: of 300 letters, 47 fit the 48 bytes with the terminator.
    store.values["EFFORT"] = "70000";
    store.values["BYEMESSAGE"] = std::string(300, 'b');
    Settings s;
    Program program;
    program.PreferencesFetch(s.table);
    EXPECT_EQ(s.effort, 1) << "an out-of-range number leaves the setting";
    EXPECT_EQ(std::strlen(s.byeMessage), sizeof s.byeMessage - 1);
    short value = 5;
    EXPECT_FALSE(PreferenceIntegerIn("abc", &value, sizeof value));
    EXPECT_TRUE(PreferenceIntegerIn("-12", &value, sizeof value));
    EXPECT_EQ(value, -12);
}

TEST_F(PreferencesTest, RepeatedSettingsKeepTheirItemsAndCount) {
    char item[16] = "";
    APPLCONFIGINFO row{"SEARCH", item, PreferenceStringIn, PreferenceStringOut, sizeof item};
    Program program;
    std::unique_ptr<EMemoryHandle> out(EMemoryHandle::Create(1, MEMPERMANENT));
    for (const char* folder : {"/a", "/b", "/c"}) {
        // Each item takes the full 16 bytes of the row's variable, zero-filled, because items in
        // the handle are found by a fixed step and not by their terminators.
        char padded[16] = {};
        std::strcpy(padded, folder);
        out->AddData(padded, sizeof padded);
    }
    // The first item is written under the plain key as well as under 0_, and n_ holds the count.
    program.PreferenceEnumPut(&row, out.get());
    EXPECT_EQ(store.values["SEARCH"], "/a");
    EXPECT_EQ(store.values["0_SEARCH"], "/a");
    EXPECT_EQ(store.values["2_SEARCH"], "/c");
    EXPECT_EQ(store.values["n_SEARCH"], "3");

    // Without a count, the plain key alone is read as one item. A stored count of 0 wins over the
    // plain key and gives an empty list.
    struct Case {
        std::map<std::string, std::string> values;
        std::vector<std::string> items;
    } cases[] = {
        {{{"SEARCH", "/a"}, {"0_SEARCH", "/a"}, {"1_SEARCH", "/b"}, {"2_SEARCH", "/c"}, {"n_SEARCH", "3"}},
         {"/a", "/b", "/c"}},
        {{{"SEARCH", "/only"}}, {"/only"}},
        {{{"SEARCH", "/a"}, {"n_SEARCH", "0"}}, {}},
    };
    for (const Case& c : cases) {
        store.values = c.values;
        std::unique_ptr<EMemoryHandle> in(EMemoryHandle::Create(1, MEMPERMANENT));
        program.PreferenceEnumRead(&row, in.get());
        std::vector<std::string> items;
        // Count is in bytes here, as the handle was created with elements of size 1: three items
        // make 48, and 48 / 16 gives 3.
        for (long i = 0; i < in->Count() / static_cast<long>(sizeof item); ++i)
            items.emplace_back(static_cast<const char*>(in->Data()) + i * static_cast<long>(sizeof item));
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(PreferencesTest, NineRecentFilesOfTwelveSurviveARestart) {
    {
        // The inner block destroys this program before the next one starts, so only the store
        // carries the lists over.
        Program program;
        for (int i = 1; i <= 12; ++i)
            program.MRURegister(("/t/event" + std::to_string(i) + ".pto").c_str(), 301);
        // The directory is expected back without its trailing slash, and its kind of -1 is stored
        // as 0.
        program.MRUInsertDirectory("/t/", -1);
        program.EnvironmentSave();
    }
    EXPECT_EQ(store.values.count("MRU9"), 1u);
    EXPECT_EQ(store.values.count("MRU10"), 0u);
    EXPECT_EQ(store.values["MRU1"], "301,/t/event12.pto");
    EXPECT_EQ(store.values["MRUDIR1"], "0,/t");
    // Newest comes first, so MRU1 is event12 and MRU9, at index 8, is event4. Spoiling MRU5 must
    // empty index 4 only; the later entries keep their places and do not move up.
    store.values["MRU5"] = "not a recent file";
    Program restarted;
    restarted.EnvironmentFetch();
    MRUINFO entry;
    ASSERT_TRUE(restarted.MRURetrieve(8, &entry));
    EXPECT_STREQ(entry.path, "/t/event4.pto");
    EXPECT_EQ(entry.kind, 301);
    ASSERT_TRUE(restarted.MRURetrieve(4, &entry));
    EXPECT_STREQ(entry.path, "") << "a value that does not parse is skipped";
    ASSERT_TRUE(restarted.MRURetrieveDirectory(0, &entry));
    EXPECT_STREQ(entry.path, "/t");
}

TEST_F(PreferencesTest, TheWindowSizeTheUserGaveSurvivesARestartAndABadOneIsIgnored) {
    {
        Program program;
        program.EnvironmentSave();
        EXPECT_EQ(store.values.count("WINDOWSIZE"), 0u) << "no size was given";
        // Sizes are stored as whole numbers, so 640.4 is written as 640.
        program.SetUserSize(640.4, 420);
        program.EnvironmentSave();
    }
    EXPECT_EQ(store.values["WINDOWSIZE"], "640,420");
    struct Case {
        const char* stored;
        bool kept;
    } cases[] = {{"640,420", true}, {"", false},         {"640", false},       {"640,420x", false},
                 {"0,420", false},  {"-640,420", false}, {"99999,420", false}, {"a,b", false}};
    for (const Case& c : cases) {
        store.values["WINDOWSIZE"] = c.stored;
        // A new program for each case, so that a size accepted earlier cannot pass for one read
        // from a bad value.
        Program restarted;
        restarted.EnvironmentFetch();
        double width = 0, height = 0;
        EXPECT_EQ(restarted.UserSize(&width, &height), c.kept ? TRUE : FALSE) << c.stored;
        if (!c.kept) continue;
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 420);
    }
}

TEST_F(PreferencesTest, PreferenceFilesGoToTheFirstRowWhoseKeyBeginsTheLine) {
    TempFolder folder;
    std::string longLine = "BYEMESSAGE=" + std::string(300 - 11, 'x');
    std::string path =
        folder.Write("set.ppf", "EFFORTX=4\nPATH=/srv\r\n" + longLine + "\nEMAILPW=\nnonsense\n");
    credentials.values["EMAILPW"] = "kept";
    Settings s;
    Program program;
    FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    program.PreferencesGetFromFile(file, s.table);
    EXPECT_EQ(s.effort, 4) << "EFFORTX went to the EFFORT row";
    EXPECT_STREQ(s.path, "/srv");
    EXPECT_EQ(std::strlen(s.byeMessage), sizeof s.byeMessage - 1);
    EXPECT_EQ(credentials.values["EMAILPW"], "kept") << "an empty password line keeps the password";

    FILE* lines = std::fopen(folder.Write("long.txt", std::string(300, 'y') + "\n").c_str(), "r");
    char line[PreferenceTextSize];
    // A long line is not dropped but comes in pieces: 255 characters first, then the other 45
    // without the newline, and after that the end of the file.
    ASSERT_TRUE(EPrefers::PreferenceItemRead(line, lines));
    EXPECT_EQ(std::strlen(line), 255u);
    ASSERT_TRUE(EPrefers::PreferenceItemRead(line, lines));
    EXPECT_EQ(std::strlen(line), 45u);
    EXPECT_FALSE(EPrefers::PreferenceItemRead(line, lines));
    std::fclose(lines);
}

TEST_F(PreferencesTest, ASavedPreferenceFileHoldsNoPasswordAndAFullDiskIsAFailure) {
    TempFolder folder;
    Settings s;
    std::strcpy(s.password, "s3cret");
    Program program;
    std::string path = folder.File("set.ppf");
    ASSERT_TRUE(program.PreferencesSaveToFile(path.c_str(), s.table));
    std::string written = TempFolder::Read(path);
    EXPECT_NE(written.find("EFFORT=1\n"), std::string::npos);
    EXPECT_EQ(written.find("EMAILPW"), std::string::npos);
    // On Linux /dev/full opens normally but fails each write for lack of space. Buffered output
    // may report that only when it is flushed or closed, so a successful open is not enough to
    // answer TRUE.
    EXPECT_FALSE(program.PreferencesSaveToFile("/dev/full", s.table));
}
