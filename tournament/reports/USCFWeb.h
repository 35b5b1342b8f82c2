// The federation's member look-up: a member's page on the federation's web site gives
// his membership expiry and regular rating, and an update walks a list of members
// through it. The walk is an interface, so that the player list and the master player
// file each give their own members and store them back their own way.
#pragma once

#include "shell/EInternet.h"
#include "model/TourneyRecords.h"

#include <string>
#include <vector>

// The federation's web location (scheme and host), a setting with no built-in value;
// the member pages and the FIDE ID page lie under it.
inline constexpr size_t FederationWebSize = 256;
extern char FederationWebLocation[FederationWebSize];
inline constexpr const char* MemberPagePath = "/msa/thin.php";
inline constexpr const char* NoFederationWebText =
    "The federation's web address is not set (setting USCFWEB), so nothing was read.";

class USCFWeb : public EInternet {
  public:
    // TRUE when the member page gave the expiry: it, and the regular rating when the page
    // shows one, are then the player's. FALSE (player unchanged) without a member ID of
    // digits, when the page does not open or shows no readable expiry; Why says which.
    // Pages open quietly: the caller reports.
    LOGICAL UpdateInfo(PLAYERBASEINFO* player);
    const std::string& Why() const { return why; }

  private:
    std::string why;
};

// What the page's lines say: the expiry ("MMYY") after the "Expires" row, the rating after
// the "Reg. Rating" row. Answers FALSE when the expiry cannot be read; a rating that
// cannot be read leaves rating as it was.
LOGICAL ReadMemberPage(EInternet& page, char* expiry, short& rating);

// The members an update walks.
class MemberWalk {
  public:
    virtual ~MemberWalk() = default;
    virtual long Count() = 0;
    // The member at index; FALSE when there is none there.
    virtual LOGICAL Get(long index, PLAYERBASEINFO& member) = 0;
    // Stores a member whose page was read.
    virtual void Put(long index, const PLAYERBASEINFO& member) = 0;
};

// Looks every member up with progress ("Updating Player Information", the member's name
// as its text, Cancel served) and answers the count updated and what could not be read,
// one line per member ("name: why"). Members without a member ID are left out quietly.
struct MEMBERUPDATE {
    long updated = 0;
    std::vector<std::string> unread;
};
MEMBERUPDATE UpdateMembersFromWeb(MemberWalk& walk, const char* title = "Updating Player Information");
// The message after an update: the count, and the members not read (the first ten).
std::string MemberUpdateText(const MEMBERUPDATE& result);
