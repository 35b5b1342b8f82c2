// The dialogs of the game list window: the round to list, and the layout of a game
// list or of the standard game layout with the game styles.
#pragma once

#include "shell/EDialog.h"
#include "windows/LayoutDialog.h"
#include "model/Tournament.h"

#include <string>

// "RoundToListDialog": the round of a section to list, and whether every section goes
// into one window.
class RoundToListDialogClass : public EDialog {
  public:
    explicit RoundToListDialogClass(const SECTION& section);

    void Initialize() override;
    LOGICAL Verify() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The round typed (0 when empty) and the one-window box.
    long Round() const { return round; }
    LOGICAL OneWindow() const { return oneWindow; }

  private:
    SECTION section;
    long round = 0;
    LOGICAL oneWindow = FALSE;
};

// Runs the dialog on a section: on OK sets the round (0 lists round 1) and separate
// (TRUE when the one-window box is empty). TRUE when accepted.
LOGICAL PreListDialog(const SECTION& section, long& round, LOGICAL& separate);

// "GameListDialog": the columns of a game list, its show filter with the count of high
// boards, whether multi-game matches are expanded, the game styles, and whether the
// result becomes the standard game layout.
class GameLayoutDialogClass : public EDialog {
  public:
    // layout: written in place on OK.
    GameLayoutDialogClass(long* layout, const char* title);
    ~GameLayoutDialogClass() override;

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    LOGICAL MakeStandard() const { return makeStandard; }

  private:
    void SetShowAndCountFrom(const long* from);
    // The chosen fields, -1 and the three settings words; an unreadable count is 0.
    void ReadCurrentSettings(long* out);
    void DefineNewStyle();
    void Redraw(LOGICAL keepChoice);

    long* layout;
    std::string title;
    LOGICAL makeStandard = FALSE;
    StyleSelectList styles;
    IndirectList shows;
    FieldsSelectList available;
    FieldsSelectList chosen;
};

// The standard game layout and the game styles edited; TRUE when accepted.
LOGICAL GameStyleSheets();
