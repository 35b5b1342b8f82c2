// The supplement pick list: the members of the rating supplement in a dialog's list box,
// by name or by ID, with type-ahead and the members whose names resemble a name, and the
// small dialog that picks one member into a player record.
#pragma once

#include "documents/DialogSelectList.h"
#include "reports/RatingSupplement.h"
#include "shell/EDialog.h"

#include <string>

class DBFSupplement;

inline constexpr const char* PickListHeader = "Name\tSt\tUSCF ID\tExp\tRate\t\tQuick";
// Members scored above this by name are offered as similar names.
inline constexpr double SimilarNamesThreshold = 0.6;

// The rows are the supplement's own lists (ID order, name order or the proximity list),
// their values record numbers; one row is chosen at a time.
class SupplementSelectList : public DialogSelectList, public EKeyBufferNavigator {
  public:
    // name and id position the list in name or ID order (either may be empty); every
    // typed key is told to the owning dialog as a command of notifyItem.
    SupplementSelectList(DBFSupplement& supplement, const char* name, const char* id, long notifyItem);

    double HeaderSpace() override { return LineHeight(); }
    void GetHeader(char* text) override;
    LOGICAL GetTextLine(long record, char* text) override;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;
    void NavigatorClear() override { EKeyBufferNavigator::NavigatorClear(); }

    // Fills player from the chosen row's member (regular rating); FALSE, player
    // unchanged, when no row is chosen.
    LOGICAL GetPlayerInfo(PLAYERBASEINFO* player);
    void SwitchIndex(RATESUPPSORT order);
    // The members whose names resemble name, best first; nothing for an empty name.
    void ShowProximity(const char* name, const char* state);
    RATESUPPSORT Order() const { return order; }

  private:
    long Search(const char* key);
    void Choose(long row);

    DBFSupplement& supplement;
    std::string nameKey, idKey;
    long notifyItem;
    RATESUPPSORT order = RateSuppByName;
};

// "USCFPickDialog": 3 the typed text, 4 the list, 5 and 6 by name or by ID.
class SupplementPickDialogClass : public EDialog {
  public:
    SupplementPickDialogClass(SupplementSelectList* list, PLAYERBASEINFO* player, RATESUPPSORT order);

    void Initialize() override;
    long Command(long tag, long modifiers, long data) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    void SetOrder(RATESUPPSORT chosen);

    SupplementSelectList* list;
    PLAYERBASEINFO* player;
    RATESUPPSORT order;
};

// Lets the director pick a member of the supplement; TRUE with the member in player.
LOGICAL QuickRateSuppSelect(PLAYERBASEINFO* player, RATESUPPSORT order, const char* name, const char* id);
