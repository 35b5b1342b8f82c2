// The base of every dialog: a modal window made from a named interface file or a laid
// out template, whose items are addressed by tag 1..n (1 OK, 2 Cancel). Process fills
// the items through Initialize and runs the window; every control's action becomes the
// dialog protocol: OK runs Verify and then OnAcceptance, Cancel and the close box end
// the run, any other item calls Command. The item operations and the checked reading of
// number and name fields with their fixed messages serve every dialog of the program.
//
// Dialog classes name their interface file and item count as literals in the base
// initialiser, EDialog("RoundToPairDialog", 12), where the interface-file checks find
// them.
#pragma once

#include "base/BaseTypes.h"
#include "shell/DialogHost.h"
#include "base/FormatEngine.h"
#include "shell/Geometry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class DialogSelectList;
class DialogTable;
class EDialog;
class EFolders;
class EFoldersHandler;
struct DIALOGTEMPLATE;

// Bounds of FieldValue: none.
inline constexpr double NoFieldBound = -999;
// Bounds of SpinButtonAdjust: none.
inline constexpr long NoStepperBound = -32766;
// The control kind of an item set up as a pop-up menu.
inline constexpr long PopupControlKind = 4352;
// What SetTextFormatted writes at most, terminator included.
inline constexpr size_t DialogFormattedSize = 100;
// The characters FieldValue and FieldName read of a field.
inline constexpr long FieldValueChars = 60;
inline constexpr long FieldNameChars = 16;
// The room a name read by FieldName needs.
inline constexpr size_t FieldNameSize = FieldNameChars + 1;
// The buffer each PopupBoxFill callback writes into.
inline constexpr size_t PopupEntrySize = 256;

// The fixed messages of the field checks.
inline constexpr const char* MsgValueTooLarge = "Value is too Large";
inline constexpr const char* MsgValueTooSmall = "Value is too Small";
inline constexpr const char* MsgIllFormattedNumber = "Ill-Formatted Number";
inline constexpr const char* MsgValueRequired = "Value must be provided";
inline constexpr const char* MsgNameStart = "Start Name with Letter";
inline constexpr const char* MsgNameBlank = "Blank within Name";
inline constexpr const char* MsgNameCharacter = "Illegal Character in Name";
inline constexpr const char* MsgNameRequired = "Name must be provided";
// A text longer than its field: the field's name, its room, the text and its length.
inline constexpr const char* MsgTextTooLong =
    "%s can hold at most %zu characters, and \"%s\" needs %zu (a letter such as \xC3\xA9 takes the room "
    "of two). Please shorten it.";

// The three procedures of a user item; no dialog of the program has one.
using UserItemProc = void (*)(EDialog* dialog, long tag);
struct UserProcs {
    UserItemProc draw;
    UserItemProc key;
    UserItemProc mouse;
};

using PopupFillProc = LOGICAL (*)(long i, void* context, char* buffer);

// What the dialog knows of one item, filled when the items are bound.
struct DIALOGITEM {
    ERECT foundFrame; // as the interface file placed it
    ERECT frame;      // as it is now
    EFoldersHandler* folders = nullptr;
    DialogSelectList* list = nullptr;
    DialogTable* table = nullptr;
    void* userData = nullptr;
    LOGICAL visible = FALSE;
    LOGICAL enabled = FALSE;
    LOGICAL hasView = FALSE;
    long id = 0;
    long userKind = 0;
    long controlKind = 0;
    const UserProcs* procs = nullptr;
};

// The target of every control of a dialog and the delegate of its window: it turns
// clicks, the close box and the help button into the dialog protocol.
class DialogAction {
  public:
    explicit DialogAction(EDialog* owner) : dialog(owner) {}
    void Command(long tag);
    void WindowShouldClose();
    void HelpMe();

  private:
    EDialog* dialog;
};

// Plays a dialog's run instead of the person at the screen (the tests' scripted
// dialogs). The dialog is initialised and shown when Run starts; Run acts on it until
// its run ends.
class DialogRunner {
  public:
    virtual ~DialogRunner() = default;
    virtual void Run(EDialog& dialog) = 0;
};

// Installs a runner (none: the platform's modal run); answers the one it replaces.
DialogRunner* InstallDialogRunner(DialogRunner* runner);

// One dialog: its items, its run and the protocol of its buttons.
class EDialog {
  public:
    // A dialog of n items from the interface file name.
    EDialog(const char* name, long n);
    // A dialog of n items built from a laid-out template, which it owns; frame is the
    // content rectangle the template computed.
    EDialog(std::unique_ptr<DIALOGTEMPLATE> layout, const ERECT& frame, long n);
    virtual ~EDialog();
    EDialog(const EDialog&) = delete;
    EDialog& operator=(const EDialog&) = delete;

    virtual void* Reference(long tag);
    virtual long CancelID() { return 2; }
    virtual long OKID() { return 1; }
    virtual long ItemID(long tag);
    virtual long ItemNumber(long id);
    virtual void Initialize() {}
    // 0 ends the run as accepted, without Verify or OnAcceptance; anything else keeps
    // the dialog open.
    virtual long Command(long, long, long) { return 1; }
    virtual void UserAction(long, long) {}
    virtual void OnAcceptance() {}
    virtual LOGICAL Verify() { return TRUE; }
    virtual void ModelessExit() {}
    // Nonzero with the dialog's help number and anchor ("dialogbox...").
    virtual long HelpIDs(long&, const char*&) { return 0; }
    virtual void FolderActivate(long) {}
    virtual void OnTimer() {}
    virtual void SpecialRedraw() {}

    // Binds the items to their views (once, before the first Initialize).
    void StdInits();
    // Initialize, then the modal run; 1 when accepted, 0 when cancelled. An error
    // raised in a callback during the run ends it and is raised again here.
    long Process();
    long Done() { return 0; }
    void Cleanup() {}
    void Reactivate() {}
    void CreateSleepTimer(long) {}
    void DisposeSleepTimer() {}
    // Closes the window; a run still going ends as cancelled.
    void Remove();
    void GetHelp();

    // Items.
    // When len > 0 only the first len bytes are used, cut where a character begins.
    void SetText(long tag, const char* text, long len = 0);
    template <typename... Args> void SetTextFormatted(long tag, FmtFormatOf<Args...> format, Args&&... args) {
        char text[DialogFormattedSize];
        fmtString(text, sizeof text, format, std::forward<Args>(args)...);
        SetText(tag, text, 0);
    }
    void SetMultilineText(long tag, const char* text) { SetText(tag, text, 0); }
    // At most max bytes of the item's text, cut where a character begins; terminated
    // after the text when it is shorter, and at buf[max] (buf holds max + 1 bytes)
    // when terminate is TRUE.
    void GetText(long tag, char* buf, long max, LOGICAL terminate);
    void SetTitle(const char* title);
    void ButtonSet(long tag, LOGICAL on);
    long ButtonRead(long tag);
    void RadioButtonSet(long first, long count, long which);
    void CheckBoxReset(long) {}
    void MakeVisible(long tag, LOGICAL show);
    void MakeEnabled(long tag, LOGICAL on);
    LOGICAL IsVisible(long tag) const;
    LOGICAL IsEnabled(long tag) const;
    LOGICAL IsEmpty(long tag);
    void SetFocus(long tag);
    void SelectItemText(long tag, long from, long to);
    void ResizeDlg(long width, long height);
    void GroupBoxSetup(long) {}
    void GroupBoxRename(long tag, const char* title);
    long ItemFromReference(void* view);
    void SetReference(long tag, void* view);
    std::string ItemText(long tag) const;
    void UserItemInstall(long tag, long kind, const UserProcs* procs, void* data);
    long UserItem(EPOINT) { return 0; }
    UserItemProc MouseProc(long tag) const;

    // Pop-up menus, combo boxes and steppers.
    void PopupBoxSetup(long tag);
    void PopupBoxClear(long tag);
    void PopupBoxFill(long tag, PopupFillProc next, void* context);
    // Entries separated by newlines; a list ending in a newline adds an empty entry.
    void PopupBoxAddStrings(long tag, const char* list);
    void PopupBoxSet(long tag, long i);
    long PopupBoxRead(long tag);
    long PopupBoxCount(long tag);
    // max bytes including the terminator.
    void PopupBoxReadText(long tag, char* buf, long max);
    long PopupBoxNewChoice(long, long) { return 1; }
    void ComboBoxSetup(long) {}
    void ComboBoxFill(long tag, PopupFillProc next, void* context) { PopupBoxFill(tag, next, context); }
    void ComboBoxAddStrings(long tag, const char* list) { PopupBoxAddStrings(tag, list); }
    void ComboBoxSet(long tag, const char* text);
    void ComboBoxRead(long tag, char* buf, long max);
    void ComboBoxClear(long tag);
    // A direction control: after a click its value is 1 (up) or -1 (down).
    void SpinButtonSetup(long tag);
    long SpinButtonRead(long tag);
    void SpinButtonSet(long tag, long value);
    void SpinButtonInit(long stepper, long field, long value);
    long SpinButtonAdjust(long stepper, long field, long delta, long low, long high, long empty);

    // Checked reading: 0 with a valid value, 1 when the field is empty and not
    // required, -1 after the message (the field's text selected and focused).
    int FieldValue(long tag, double* value, double low, double high, LOGICAL required);
    // name holds FieldNameSize bytes.
    int FieldName(long tag, char* name, LOGICAL required);
    // TRUE when the field's text, without the blanks around it, fits the room bytes a
    // record keeps it in (its UTF-8 bytes are counted); otherwise FALSE after the message
    // naming the field by label, the field's text selected and focused.
    LOGICAL TextFitsField(long tag, const char* label, size_t room);
    // The checks behind them, on any text: returnValue answers 0, 1 (empty), -1 (ill
    // formed), -2 (below low) or -3 (above high); returnName 0, 1 (empty), -1 (illegal
    // character), -21 (blank within) or -22 (not starting with a letter).
    static int returnValue(const char* text, double* value, double low, double high, LOGICAL required);
    static int returnName(const char* text, char* name);
    static int returnMissing(const char* text, double* value);

    // Tab folders.
    void FoldersSetup(long tag, EFolders* folders);
    void FoldersRefresh(long tag);
    void FolderSwitch(long tag, long page);
    long FolderRead(long tag);
    void FolderRedraw(long) {}

    // List boxes and tables in place of a placeholder item; defined with the dialog
    // lists, which stand on the scrolling lists.
    void ListBoxSetup(long tag, DialogSelectList* list);
    void ListBoxInit(long tag);
    long ListBoxRead(long tag);
    long ListBoxReadInit(long tag);
    long ListBoxReadNext(long tag);
    long ListBoxReadIndex(long tag);
    void TableSetup(long tag, DialogTable* table);
    void TableInit(long tag);

    // The interface file's name, or the title of a template dialog.
    const char* Layout() const { return layout.c_str(); }
    long ItemCount() const { return count; }
    DialogWindow* Window() const { return window.get(); }
    DialogAction& Action() { return action; }
    const DIALOGITEM* Item(long tag) const;
    LOGICAL Initialized() const { return initialized; }
    LOGICAL Running() const { return running; }
    LOGICAL Accepted() const { return accepted; }
    long FocusedItem() const { return focusItem; }

    // What the platform reports: the user chose a tab of a bound tab view; an error
    // raised in a callback ends the run and is raised again when Process returns.
    void PlatformPageChosen(long tag, long position);
    void AbandonRun(int code);

  private:
    friend class DialogAction;
    void EndRun(long result);
    DIALOGITEM* Record(long tag);
    // TRUE when tag can name an item of this dialog.
    bool InRange(long tag) const { return tag >= 1 && tag <= count; }
    void ShowFieldMessage(long tag, const char* message);

    long count;
    std::string layout;
    std::unique_ptr<DIALOGTEMPLATE> ownedTemplate;
    std::unique_ptr<DialogWindow> window;
    DialogAction action;
    std::vector<DIALOGITEM> items;
    std::vector<std::unique_ptr<EFoldersHandler>> folderHandlers;
    LOGICAL bound = FALSE;
    LOGICAL initialized = FALSE;
    LOGICAL running = FALSE;
    LOGICAL accepted = FALSE;
    long result = 0;
    int failure = 0;
    long focusItem = 0;
};
