// E-mailed pairings: the options dialog and the messages built from the game list and
// the e-mail list.
#include "windows/EMailPairings.h"

#include "windows/ApplPreferences.h"
#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "platform/MailHandOff.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "base/Services.h"
#include "base/Utf8.h"
#include "windows/ZelvoData.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Turns the rows of a game list into text messages and hands them to the mail application.
// EMailDialogClass leaves the chosen columns, subject and sender in LastAnswers, and EMailPairings
// reads them from there. It walks the e-mail rows and, for each, all rows of the game list,
// testing both players with RowNames and giving an entry to Mailer for each match. Mailer keeps
// one message open and sends it when the address changes or the text grows too long, so a last
// Flush has to follow the final row. The first message that is refused ends the run.
constexpr long EMailHelp = 2230;
constexpr const char* EMailAnchor = "dialogboxemailtextpairings";
constexpr long DefaultLimit = 9900; // keeps a message within 10,000 characters
constexpr const char* NoSubjectText = "Please provide subject";
constexpr const char* SubjectLinesText = "The subject must be one line";
constexpr const char* NoSenderText = "Please provide sending e-mail";
constexpr const char* NoRecipientText = "Please select field for recipient emails";
constexpr const char* NoPlayerFieldText =
    "Need to select at least one field to determine\nplayers for whom pairings well be sent";

// Carries the table and its column count through the untyped context pointer of PopupBoxFill.
struct POPUPCONTEXT {
    const SPREADREPORT* table;
    long columns;
};

// "(None)", then every column title of the e-mail list.
LOGICAL ColumnEntry(long i, void* context, char* buffer) {
    auto* c = static_cast<POPUPCONTEXT*>(context);
    if (i == 0) {
        CopyBounded(buffer, PopupEntrySize, "(None)");
        return TRUE;
    }
    // Entry 0 is taken by "(None)", so entry n names column n - 1. With 3 columns, entries 1 to 3
    // give columns 0 to 2, and entry 4 returns FALSE to end the list.
    if (i > c->columns) return FALSE;
    char label[SprdTextSize] = "";
    c->table->GetColumnLabel(i - 1, label);
    CopyBounded(buffer, PopupEntrySize, label[0] ? label : "(Empty)");
    return TRUE;
}

// The cell's text, or a whole number as text; empty for no column or no cell.
std::string CellText(const SPREADREPORT& table, long row, long col) {
    SPRDCELL cell;
    // A column of -1 stands for "(None)" and reads as empty text, which RowNames then ignores.
    if (col < 0 || !table.RetrieveCell(row, col, &cell)) return "";
    if (cell.type == SprdText) return cell.value.text;
    if (cell.type == SprdInteger) return std::to_string(cell.value.integer);
    // The fraction is cut off, so a cell holding 1234.0 gives "1234" and can match an ID kept as
    // text.
    if (cell.type == SprdReal) return std::to_string(static_cast<long>(cell.value.real));
    return "";
}

// Whether a player is one the row names: a criterion counts only when the row gives it,
// so that a row without a team code does not name every player without one.
LOGICAL RowNames(const std::string& id, const std::string& name, const std::string& team,
                 const INDIVIDUAL& player) {
    char text[64];
    // Team and name are compared without regard to case, the ID exactly. One match is enough, and
    // the name is compared with the stored form, not the one FormatName builds.
    if (!team.empty() && player.base.GetTeam(text) && CaseIgnoreCompare(team.c_str(), text) == 0) return TRUE;
    if (!name.empty() && CaseIgnoreCompare(name.c_str(), player.base.name) == 0) return TRUE;
    return !id.empty() && player.base.GetID(text) && id == text ? TRUE : FALSE;
}

// Holds the one message being collected. An empty body means there is nothing to send, whatever
// the address.
class Mailer {
  public:
    explicit Mailer(const char* subjectText) : subject(subjectText) {}
    // Hands the collected message over, when there is one.
    LOGICAL Flush() {
        // Counts as success, so a row that matched no player produces no message and does not stop
        // the run.
        if (body.empty()) return TRUE;
        MAILMESSAGE message{address, LastAnswers().mailSender, subject, body};
        // Emptied before the outcome is known, so a refused message is not offered again by a
        // later Flush.
        body.clear();
        if (HandOffMail(message)) return TRUE;
        failedAddress = address;
        return FALSE;
    }
    // The address whose message the mail application did not take.
    const std::string& FailedAddress() const { return failedAddress; }
    // A new address starts a message of its own.
    LOGICAL To(const std::string& next) {
        // The same address, in either case, keeps the open message, so that its entries continue
        // in it.
        if (CaseIgnoreCompare(next.c_str(), address.c_str()) == 0) return TRUE;
        if (!Flush()) return FALSE;
        address = next;
        return TRUE;
    }
    // An entry that would pass the limit goes in a message of its own.
    LOGICAL Add(const std::string& entry, long limit) {
        // With a limit of 100, a subject of 20 and a body of 60, an entry of 15 just fits (20 + 60
        // + 15 + 5 = 100), while one of 16 sends the body first. Entries are not split: one that
        // is longer than the limit by itself still goes out whole.
        if (static_cast<long>(subject.size() + body.size() + entry.size()) + 5 > limit && !Flush())
            return FALSE;
        body += entry;
        return TRUE;
    }

  private:
    std::string subject, address, body, failedAddress;
};

} // namespace

EMailDialogClass::EMailDialogClass(ZelvoData& list) : EDialog("EMailDialog", 17), emailList(list) {}

void EMailDialogClass::Initialize() {
    const LASTANSWERS& last = LastAnswers();
    SetText(SubjectItem, last.mailSubject);
    SetText(SenderItem, last.mailSender[0] ? last.mailSender : EMailUserID);
    long rows = 0, cols = 0;
    emailList.GetContentBounds(rows, cols);
    POPUPCONTEXT context{&emailList, cols};
    struct Choice {
        long item;
        long kept;
        const char* title;
    } choices[] = {{AddressItem, last.mailColumns.address, "EMail"},
                   {IDItem, last.mailColumns.id, "ID"},
                   {NameItem, last.mailColumns.name, "Name"},
                   {TeamItem, last.mailColumns.team, "Team"},
                   {MaxItem, last.mailColumns.max, "Max"}};
    for (const Choice& c : choices) {
        PopupBoxFill(c.item, ColumnEntry, &context);
        // A remembered column is used while the list still has it; otherwise the column is looked
        // up by title. With 5 columns, a kept 2 selects entry 3, while a kept 7 or -1 leads to the
        // title search. The added 1 makes room for "(None)".
        long col = c.kept >= 0 && c.kept < cols ? c.kept : emailList.FindMatchingColumn(c.title);
        PopupBoxSet(c.item, col + 1);
    }
}

// All the checks are worked out first and the first bad one is reported. The empty subject
// therefore has to come before the one-line test to get its own message. A pop-up value of 0 or
// less means that no column is chosen.
LOGICAL EMailDialogClass::Verify() {
    struct Check {
        LOGICAL bad;
        const char* text;
        long item;
    } checks[] = {
        {ItemText(SubjectItem).empty(), NoSubjectText, SubjectItem},
        {!MailSubjectUsable(ItemText(SubjectItem)), SubjectLinesText, SubjectItem},
        {ItemText(SenderItem).empty(), NoSenderText, SenderItem},
        {PopupBoxRead(AddressItem) <= 0, NoRecipientText, AddressItem},
        {PopupBoxRead(IDItem) <= 0 && PopupBoxRead(NameItem) <= 0 && PopupBoxRead(TeamItem) <= 0,
         NoPlayerFieldText, IDItem},
    };
    for (const Check& c : checks)
        if (c.bad) {
            ShowAlert(c.text);
            SetFocus(c.item);
            return FALSE;
        }
    return TRUE;
}

void EMailDialogClass::OnAcceptance() {
    LASTANSWERS& last = LastAnswers();
    CopyBounded(last.mailSubject, sizeof last.mailSubject, ItemText(SubjectItem).c_str());
    CopyBounded(last.mailSender, sizeof last.mailSender, ItemText(SenderItem).c_str());
    // Converts pop-up entries back to column numbers, so "(None)", entry 0, becomes -1.
    last.mailColumns =
        EMAILCOLUMNS{PopupBoxRead(AddressItem) - 1, PopupBoxRead(IDItem) - 1, PopupBoxRead(NameItem) - 1,
                     PopupBoxRead(TeamItem) - 1, PopupBoxRead(MaxItem) - 1};
}

long EMailDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = EMailHelp;
    anchor = EMailAnchor;
    return 1;
}

LOGICAL EMailPairings(GameList& list) {
    ZelvoData* emails = CurrentEMails;
    Tournament* t = list.Owner();
    if (!emails) {
        ShowAlert(NoEMailListText);
        return FALSE;
    }
    EMailDialogClass dialog(*emails);
    if (!dialog.Process() || !t) return FALSE;
    const EMAILCOLUMNS c = LastAnswers().mailColumns;
    long rows = 0, cols = 0;
    emails->GetContentBounds(rows, cols);
    BeginWorking("E-Mail/Texting");
    BeginProgress(0, static_cast<double>(rows));
    Mailer mailer(LastAnswers().mailSubject);
    std::vector<long> skipped;
    LOGICAL sent = TRUE;
    for (long r = 0; r < rows && sent; ++r) {
        AlterProgress(static_cast<double>(r));
        long limit = DefaultLimit;
        SPRDCELL cell;
        // A row can lower the limit but not raise it: 160 gives 160, and 20000 stays at 9900. A
        // cell of any type other than integer leaves the default.
        if (c.max >= 0 && emails->RetrieveCell(r, c.max, &cell) && cell.type == SprdInteger)
            limit = std::min(static_cast<long>(cell.value.integer), DefaultLimit);
        std::string address = CellText(*emails, r, c.address);
        // Rows without an address are passed over silently, while unusable ones are noted by row
        // number, counted from 1, for the alert at the end. Neither reaches the mailer, so a
        // message already open stays open across them.
        if (address.empty()) continue;
        if (!MailAddressUsable(address)) {
            skipped.push_back(r + 1);
            continue;
        }
        // Must come before any Add for this row, because it sends what was collected for the
        // previous address.
        if (!mailer.To(address)) {
            sent = FALSE;
            break;
        }
        AlterWorking(address.c_str());
        std::string id = CellText(*emails, r, c.id), name = CellText(*emails, r, c.name),
                    team = CellText(*emails, r, c.team);
        for (long row = 0; row < list.Count() && sent; ++row) {
            short number = list.RowGame(row);
            GAME g;
            if (!t->GetGame(number, &g)) continue;
            // Both sides are tested, so a game between two players named by the row yields two
            // entries, each from its own player's view.
            for (short side : {g.player1, g.player2}) {
                INDIVIDUAL player;
                if (side < 0 || !t->GetIndividual(side, &player) || !RowNames(id, name, team, player))
                    continue;
                // Board and colour of the game listed, the round the window shows.
                char board[64] = "", own[PlayerNameSize] = "", other[PlayerNameSize] = "Bye";
                g.BoardAssignment(side, board);
                FormatName(&player, own, 0, t);
                INDIVIDUAL opponent;
                // The opponent sits in the other seat. When no record is read for it, the "Bye"
                // set above stays.
                if (t->GetIndividual(side == g.player1 ? g.player2 : g.player1, &opponent))
                    FormatName(&opponent, other, 0, t);
                std::string entry = std::string(own) + "\n" + board + " vs " + other + "\n\n";
                if (!mailer.Add(entry, limit)) {
                    // The break leaves only the loop over the two sides; the cleared flag is what
                    // ends the two outer loops.
                    sent = FALSE;
                    break;
                }
            }
        }
    }
    // The last message is still waiting in the mailer. After a failure this is left out, so that
    // FailedAddress keeps naming the message that was refused.
    if (sent) sent = mailer.Flush();
    EndProgress();
    EndWorking();
    if (!sent) {
        // The director must know that the pairings did not all go out.
        char text[512];
        std::snprintf(text, sizeof text, NotHandedOverText, mailer.FailedAddress().c_str());
        ShowAlert(text);
    }
    if (!skipped.empty()) {
        std::string numbers;
        for (long r : skipped)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(r);
        char text[512];
        std::snprintf(text, sizeof text, SkippedRowsText, numbers.c_str());
        ShowAlert(text);
    }
    return sent;
}
