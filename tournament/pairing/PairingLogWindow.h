// The pairing log window: a text window that receives the log of every Swiss search
// while switch setting 39 is on. It opens at the first round paired with the switch on,
// stays open across pairings (each appends its log) and takes the "EDITOR" unit's
// output while it is open.
#pragma once

#include "documents/ETextDocument.h"
#include "pairing/PairingEngine.h"

inline constexpr const char* PairingLogPattern = "PAIRLG%02d.TXT";

class ZelvoLogFile : public ETextDocument, public PairingLogSink {
  public:
    ZelvoLogFile();
    ~ZelvoLogFile() override;

    // The engine's log text, appended at the end of the window.
    void Write(const char* text) override { InsertText(text); }
    // The next pairing with the switch on opens a new window.
    void OnClose() override;
    void AdjustSpecialMenus() override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    const char* AnonymousForm() override { return PairingLogPattern; }
};

// The log window while one is open.
extern ZelvoLogFile* PairingLogWindow;

// At the start of a round paired with the log switch on: the log window, opened when
// none is (none without an application, which has no windows).
ZelvoLogFile* OpenPairingLog();
// After the round: the log's end and the window, brought to the front.
void ShowPairingLog();
