// E-mailed pairings (CmdEMailPairings, of a game list): each row of the data window set as
// the e-mail list names players by ID, name or team code; the pairings of the players it
// names go to the row's address, consecutive rows of one address in one message, each
// message handed to the system mail application.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "shell/EDialog.h"

#include <string>

class GameList;
class ZelvoData;

inline constexpr const char* NoEMailListText = "Need data file Set As E-Mail/Text List";
inline constexpr const char* NotHandedOverText =
    "The mail application did not take the message to %s.\nThe messages before it were handed over; "
    "none after it was sent.";
inline constexpr const char* SkippedRowsText = "These rows of the e-mail list have no usable address: %s";

// "EMailDialog".
class EMailDialogClass : public EDialog {
  public:
    static constexpr long SubjectItem = 4;
    static constexpr long SenderItem = 6;
    static constexpr long AddressItem = 9;
    static constexpr long IDItem = 11;
    static constexpr long NameItem = 13;
    static constexpr long TeamItem = 15;
    static constexpr long MaxItem = 17;

    explicit EMailDialogClass(ZelvoData& list);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    ZelvoData& emailList;
};

// CmdEMailPairings for a game list: FALSE without an e-mail list, when cancelled, or when a
// message was not handed over.
LOGICAL EMailPairings(GameList& list);
