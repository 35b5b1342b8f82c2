// The pairing log window.
#include "pairing/PairingLogWindow.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EPopupMenu.h"
#include "shell/MenuItems.h"

// Keeps the pairing log window reachable through one global pointer. OpenPairingLog returns the
// window already there or builds one and stores it; closing or destroying that window clears the
// pointer, so a later call builds a new one.
ZelvoLogFile* PairingLogWindow = nullptr;

ZelvoLogFile::ZelvoLogFile() = default;

ZelvoLogFile::~ZelvoLogFile() {
    // The comparison keeps the destruction of some other log window from unregistering the current
    // one.
    if (PairingLogWindow == this) PairingLogWindow = nullptr;
}

void ZelvoLogFile::OnClose() {
    if (PairingLogWindow == this) PairingLogWindow = nullptr;
}

void ZelvoLogFile::AdjustSpecialMenus() {
    ETextDocument::AdjustSpecialMenus();
    SetMenuItemTitle(CmdSave, "Save File");
    SetMenuItemTitle(CmdSaveAs, "Save File As...");
}

EPopupMenu* ZelvoLogFile::DoContextualMenu(EPOINT) {
    auto* menu = new EPopupMenu;
    menu->AddItem("Select All", CmdSelectAll, TRUE);
    menu->AddItem("Cut", CmdCut, TRUE);
    menu->AddItem("Copy", CmdCopy, TRUE);
    menu->AddItem("Paste", CmdPaste, TRUE);
    menu->AddItem("Delete", CmdClear, TRUE);
    menu->AddItem("Find", CmdFind, TRUE);
    menu->AddItem("Save to File...", CmdSaveAs, TRUE);
    return menu;
}

ZelvoLogFile* OpenPairingLog() {
    // With no window and no application the pointer returned here is null, so callers must allow
    // for that.
    if (PairingLogWindow || !theAppl) return PairingLogWindow;
    auto* window = new ZelvoLogFile;
    window->DoNew();
    window->Select();
    window->AttachEditorUnit();
    PairingLogWindow = window;
    return window;
}

void ShowPairingLog() {
    ZelvoLogFile* window = PairingLogWindow;
    if (!window) return;
    window->Write("\n\n");
    window->ShowOutput(TRUE);
    window->Select();
}
