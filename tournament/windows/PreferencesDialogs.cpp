// The preference-set dialog, the preferences dialog and the application's commands
// that run them.
#include "windows/PreferencesDialogs.h"

#include "windows/ApplPreferences.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "windows/GameListDialogs.h"
#include "windows/LayoutDialog.h"
#include "pairing/PairingEngine.h"
#include "windows/PairingsAppl.h"
#include "base/Utf8.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

namespace {

enum : long {
    SourceText = 4,
    EditButton = 6,
    PlayerStylesButton = 7,
    GameStylesButton = 8,
    TeamStylesButton = 9,
    GetSetButton = 11,
    SaveSetButton = 12,
    DefaultsButton = 13,
};

// The First... numbers each start a run of consecutive check boxes: FirstSheetBox with the 9 boxes
// of its group covers items 5 to 13. SingleFields and MultiFields start runs of three fields that
// step by two: 24, 26, 28 and 31, 33, 35.
enum : long {
    FolderTabs = 3,
    FirstSheetBox = 5,
    FirstListBox = 15,
    SingleFields = 24,
    MultiFields = 31,
    ByeMessageField = 37,
    FirstChartBox = 39,
    FirstTableBox = 47,
    FirstRuleBox = 53,
    FirstColorBox = 57,
    EffortField = 65,
    FirstTeamBox = 67,
    DefaultFolderField = 74,
    DefaultFolderButton = 75,
    SupplementField = 77,
    SupplementButton = 78,
    FIDEField = 80,
    FIDEButton = 81,
    FirstMiscBox = 83,
    MailHostField = 89,
    MailPortField = 91,
    MailUserField = 93,
    MailPasswordField = 95,
};

// The order is the tab order. There must be one title for each folder, because the constructor
// copies every entry and a shorter list would hand it a null pointer.
constexpr const char* FolderTitles[PreferenceFolderCount] = {
    "Pairing Sheets", "Charts", "Pairing Rules", "Team Tournaments", "Files/Directories", "Other"};
// Entry i of a map is the word, counted within its group, that box i edits. Words a map leaves
// out, such as 0 and 2 here, have no box and keep their value.
constexpr long PairingMaps[] = {1, 3, 4};
constexpr long TeamMaps[] = {0, 1, 3, 4, 5};
constexpr long MiscMaps[] = {1, 2, 3, 5};

// A box group: its first item, how many boxes, the settings group (by key order) and
// the map of its words.
struct BOXGROUP {
    long firstItem;
    long count;
    // An index into settingsInfo, not the row's place in BoxGroups: the colour boxes are group 4
    // though they stand fifth, and the rule boxes group 5.
    int group;
    const long* map;
};
constexpr BOXGROUP BoxGroups[] = {
    {FirstSheetBox, 9, 0, nullptr}, {FirstListBox, 7, 1, nullptr},  {FirstChartBox, 7, 2, nullptr},
    {FirstTableBox, 5, 3, nullptr}, {FirstColorBox, 7, 4, nullptr}, {FirstRuleBox, 3, 5, PairingMaps},
    {FirstTeamBox, 5, 6, TeamMaps}, {FirstMiscBox, 4, 7, MiscMaps},
};

// The folder fields and the values they edit.
struct PATHFIELD {
    long field;
    long button;
    // Points at the live preference itself, so writing through it changes the setting at once;
    // size is its limit, which a bare char* no longer carries.
    char* value;
    size_t size;
};

PATHFIELD PathFields[] = {
    {DefaultFolderField, DefaultFolderButton, DefaultPath, sizeof DefaultPath},
    {SupplementField, SupplementButton, RateSuppPrefix, sizeof RateSuppPrefix},
    {FIDEField, FIDEButton, FIDEPath, sizeof FIDEPath},
};

// Fields and values are kept to the 16 bits the preferences store them in.
constexpr double HighestValue = SHRT_MAX;
// The most characters read from a text field; a buffer filled with this limit needs one byte more
// for the terminator.
constexpr long TextChars = 255;

// A field's number when it holds a valid one, read without a word to the person (the
// fields were checked before).
LOGICAL ValidNumber(EDialog& dialog, long tag, double low, double& value) {
    char text[FieldValueChars + 1];
    dialog.GetText(tag, text, FieldValueChars, TRUE);
    // Only a result of 0 counts as a valid number. On FALSE the callers leave their setting as it
    // was.
    return EDialog::returnValue(text, &value, low, HighestValue, TRUE) == 0 ? TRUE : FALSE;
}

} // namespace

// ---------------------------------------------------------------- the preference-set dialog

ManagePrefsDialogClass::ManagePrefsDialogClass(PairingsAppl* a)
    : EDialog("ManagePrefsDialog", 13), application(a) {}

void ManagePrefsDialogClass::SetSourceText() {
    const char* file = application->GetPreferenceFile();
    // An empty file name means the preferences came from the registry. Command reads this flag
    // later for the defaults button, so it has to be refreshed whenever the source may have
    // changed.
    fromStore = file[0] ? FALSE : TRUE;
    std::string text = file[0] ? file : "From Registry";
    if (application->GetPreferencesChanged()) text += " (with Changes)";
    SetText(SourceText, text.c_str());
}

void ManagePrefsDialogClass::Initialize() {
    SetSourceText();
    SetFocus(1);
}

long ManagePrefsDialogClass::Command(long tag, long, long) {
    // Set when a button's action reports success; only then is the source line rebuilt, which also
    // picks up a new changed mark.
    LOGICAL done = FALSE;
    switch (tag) {
    case EditButton:
        done = application->GetPreferences();
        break;
    case PlayerStylesButton:
    case GameStylesButton:
    case TeamStylesButton:
        done = tag == PlayerStylesButton ? PlayerStyleSheets()
               : tag == TeamStylesButton ? TeamStyleSheets()
                                         : GameStyleSheets();
        // Layouts and styles are preferences too: they are lost at the end of the run
        // unless they are saved.
        if (done) application->SetPreferencesChanged(TRUE);
        break;
    case GetSetButton:
        done = application->GetPreferenceSet();
        break;
    case SaveSetButton:
        done = application->SavePreferenceSet();
        break;
    case DefaultsButton:
        // The flag and the file name describe one source and are set together before PutDefaults.
        // When the registry is the source, the copied name is empty.
        UseRegistry = fromStore ? 1 : 0;
        CopyBounded(DefaultPrefFile, sizeof DefaultPrefFile, application->GetPreferenceFile());
        application->PutDefaults();
        break;
    default:
        break;
    }
    if (done) SetSourceText();
    return 1;
}

long ManagePrefsDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1820;
    anchor = "dialogboxmanagepreferencesets";
    return 1;
}

void PairingsAppl::ManagePreferences() {
    ManagePrefsDialogClass dialog(this);
    dialog.Process();
}

LOGICAL PairingsAppl::GetPreferences() {
    PreferencesDialogClass dialog;
    // Cancelling leaves the changed mark alone. Accepting sets it even when no value differs,
    // since nothing compares old and new.
    if (!dialog.Process()) return FALSE;
    SetPreferencesChanged(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------- the preferences dialog

PreferencesDialogClass::PreferencesDialogClass()
    : EDialog("PreferencesDialog", 95), folders(folderItems, PreferenceFolderCount) {
    // The titles are filled in after folders has received the array, but before Initialize hands
    // folders to the dialog.
    for (long i = 0; i < PreferenceFolderCount; ++i) {
        folderItems[i] = FOLDERITEM{{}, nullptr};
        CopyBounded(folderItems[i].title, sizeof folderItems[i].title, FolderTitles[i]);
    }
}

// With PairingMaps and firstItem 53, the third box (i = 2, item 55) goes to words[4].
// WriteSettings must be given the same map, or boxes and words no longer agree.
void PreferencesDialogClass::ReadSettings(LOGICAL* words, long boxes, long firstItem, const long* map) {
    for (long i = 0; i < boxes; ++i)
        words[map ? map[i] : i] = ButtonRead(firstItem + i) ? TRUE : FALSE;
}

void PreferencesDialogClass::WriteSettings(const LOGICAL* words, long boxes, long firstItem,
                                           const long* map) {
    for (long i = 0; i < boxes; ++i)
        ButtonSet(firstItem + i, words[map ? map[i] : i]);
}

void PreferencesDialogClass::Initialize() {
    FoldersSetup(FolderTabs, &folders);
    FolderSwitch(FolderTabs, 0);
    // The settings of all groups lie in one array; settingsInfo gives the place where a group's
    // words begin, and the map counts from there.
    for (const BOXGROUP& g : BoxGroups)
        WriteSettings(settings + settingsInfo[g.group].first, g.count, g.firstItem, g.map);
    for (long i = 0; i < 3; ++i) {
        SetTextFormatted(SingleFields + 2 * i, "%d", static_cast<int>(SingleSheets[i]));
        SetTextFormatted(MultiFields + 2 * i, "%d", static_cast<int>(MultiSheets[i]));
    }
    SetText(ByeMessageField, ByeMessage);
    SetTextFormatted(EffortField, "%ld", PairingEffort);
    for (const PATHFIELD& p : PathFields)
        SetText(p.field, p.value);
    SetText(MailHostField, EMailHost);
    SetTextFormatted(MailPortField, "%ld", static_cast<long>(EMailPort));
    SetText(MailUserField, EMailUserID);
    SetText(MailPasswordField, EMailPassword);
}

long PreferencesDialogClass::Command(long tag, long, long) {
    for (const PATHFIELD& p : PathFields) {
        if (tag != p.button) continue;
        char folder[FilePathSize];
        // The buffer carries the field's present text into the folder dialog and the chosen folder
        // back. Only the field changes here; the preference itself waits for OnAcceptance.
        GetText(p.field, folder, TextChars, TRUE);
        if (FDialogDirectory(folder)) {
            SetText(p.field, folder);
            SetFocus(p.field);
        }
    }
    return 1;
}

// Checks the number fields without storing anything, so a refused value leaves every preference
// untouched. The upper limit of 32767 keeps the later casts to short from overflowing.
LOGICAL PreferencesDialogClass::Verify() {
    double value = 0;
    if (FieldValue(EffortField, &value, 1, HighestValue, TRUE) < 0) return FALSE;
    for (long i = 0; i < 3; ++i)
        for (long tag : {SingleFields + 2 * i, MultiFields + 2 * i})
            if (FieldValue(tag, &value, 0, HighestValue, FALSE) < 0) return FALSE;
    return FieldValue(MailPortField, &value, 0, HighestValue, FALSE) < 0 ? FALSE : TRUE;
}

void PreferencesDialogClass::OnAcceptance() {
    for (const BOXGROUP& g : BoxGroups)
        ReadSettings(settings + settingsInfo[g.group].first, g.count, g.firstItem, g.map);
    char text[TextChars + 1];
    GetText(ByeMessageField, text, TextChars, TRUE);
    // The message is kept in 48 bytes; it is cut at a character.
    if (text[0]) CopyBounded(ByeMessage, sizeof ByeMessage, text);
    double value = 0;
    for (long i = 0; i < 3; ++i) {
        if (ValidNumber(*this, SingleFields + 2 * i, 0, value)) SingleSheets[i] = static_cast<short>(value);
        if (ValidNumber(*this, MultiFields + 2 * i, 0, value)) MultiSheets[i] = static_cast<short>(value);
    }
    if (ValidNumber(*this, EffortField, 1, value)) PairingEffort = static_cast<long>(value);
    for (const PATHFIELD& p : PathFields) {
        GetText(p.field, text, TextChars, TRUE);
        CopyBounded(p.value, p.size, text);
    }
    // The pairs hold plain char pointers, so sizeof cannot give the array sizes; each of the three
    // targets must have room for PreferencePathSize bytes.
    for (auto [tag, target] : {std::pair{MailHostField, EMailHost},
                               {MailUserField, EMailUserID},
                               {MailPasswordField, EMailPassword}}) {
        GetText(tag, text, TextChars, TRUE);
        CopyBounded(target, PreferencePathSize, text);
    }
    // The lower bound is 1 here and 0 in Verify, so a port of 0 can be accepted in the dialog
    // while the earlier port stays in force.
    if (ValidNumber(*this, MailPortField, 1, value)) EMailPort = static_cast<short>(value);
}

long PreferencesDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1440;
    anchor = "dialogboxpreferences";
    return 1;
}
