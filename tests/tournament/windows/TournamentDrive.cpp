/*
 * Starts the application on a temporary folder and works it as a user would: a test scripts the
 * answers to the dialogs, chooses a menu command by its number, and reads the tournament or the
 * active window back. Answers have to be scripted before Choose, since the dialogs come up while
 * the command runs. The folder lasts as long as the fixture, while the application is made in
 * SetUp and deleted in TearDown, so a restart works in the same folder. Select, AddPlayer and
 * DecideRound go to the tournament directly, without the menu.
 */
#include "tournament/windows/TournamentDrive.h"

#include "shell/EMenu.h"
#include "base/Files.h"
#include "windows/GameList.h"
#include "windows/ZelvoReport.h"
#include "platform/PlatformApplication.h"
#include "windows/RoundPairing.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <cstddef>
#include <cstdio>

std::string Records(const Tournament& t) {
    std::string out;
    for (const EMemoryHandle* store : {t.SectionStore(), t.PlayerStore(), t.GameStore(), t.MemoStore()}) {
        // The explicit length keeps zero bytes in the string. A store with null data must have a
        // count of 0, as the empty text that stands in for it has no bytes to copy.
        std::string bytes(static_cast<const char*>(store->Data() ? store->Data() : ""),
                          static_cast<size_t>(store->Count() * store->ElementSize()));
        if (store == t.PlayerStore())
            for (size_t at = 0; at < bytes.size(); at += sizeof(INDIVIDUAL)) {
                // Two bytes are cleared for each of these fields and one for colorNeed, so a
                // change of their types must be followed here.
                for (size_t field : {offsetof(INDIVIDUAL, workPosition), offsetof(INDIVIDUAL, score)})
                    bytes[at + field] = bytes[at + field + 1] = 0;
                bytes[at + offsetof(INDIVIDUAL, colorNeed)] = 0;
            }
        out += std::to_string(store->Count()) + ":" + bytes;
    }
    return out;
}

std::vector<std::string> ReportLines(PairingsAppl* application, std::string* title) {
    std::vector<std::string> lines;
    // The cast also gives null when no window is active; title is then left as it was.
    auto* report = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    if (!report) return lines;
    if (title) {
        char text[WindowTitleSize];
        report->GetTitle(text);
        *title = text;
    }
    for (long r = 0; r < report->Rows(); ++r) {
        // Cleared for each row, so nothing of the row before can show through.
        SPRDCELL at{}, text{};
        report->RetrieveCell(r, 0, &at);
        report->RetrieveCell(r, 1, &text);
        lines.push_back(at.type == SprdInteger ? std::to_string(at.value.integer) + " | " + text.value.text
                                               : std::string(at.value.text));
    }
    return lines;
}

std::string BuildPath(const char* name) {
    return std::string(ZELVO_TEST_RESOURCES) + "/../" + name;
}

void ShownDialogPicture(const char* layout) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        // Matches the layout by object name; when no visible dialog has it, no picture is made and
        // no expectation runs.
        if (d && d->isVisible() && d->objectName() == layout) {
            EXPECT_TRUE(
                d->grab().save(QString::fromStdString(BuildPath((std::string(layout) + ".png").c_str()))));
        }
    }
}

void TournamentDrive::SetUp() {
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
    char program[] = "zelvo";
    char* argv[] = {program, nullptr};
    application = StartApplication(1, argv);
    ASSERT_NE(application, nullptr);
    // The preferences set the default folder back to theirs: backups go to this test's.
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
}

void TournamentDrive::TearDown() {
    // Asks for the first document anew each time, as closing one takes it off the list; a document
    // that refused to close would keep the loop going.
    while (EDocument* document = application->FirstDoc())
        document->DoGoAway();
    // The test's folder goes with it: the preferences written at exit never keep it.
    DefaultPath[0] = 0;
    application->PrepareToExit();
    delete application;
}

void TournamentDrive::RestartApplication() {
    // The qualified calls pass over the overrides of derived fixtures, so what those add to SetUp
    // is not repeated.
    TournamentDrive::TearDown();
    TournamentDrive::SetUp();
}

void TournamentDrive::Choose(long code) {
    // Brings the items up to date first, since Enabled reads their present state. A failed
    // assertion leaves this function without running the command, but the calling test goes on.
    application->RefreshMenus();
    ASSERT_TRUE(Enabled(code)) << code << " is disabled";
    application->MenuRespond(code);
}

QAction* MenuAction(long code) {
    auto* bar = static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
    // Searches the submenus too. An item without a tag reads as 0.
    for (QAction* action : bar->findChildren<QAction*>())
        if (!action->isSeparator() && action->property("tag").toLongLong() == code) return action;
    return nullptr;
}

bool TournamentDrive::Enabled(long code) {
    QAction* action = MenuAction(code);
    return action && action->isEnabled();
}

std::string TournamentDrive::MenuText(long code) {
    QAction* action = MenuAction(code);
    return action ? action->text().remove(QLatin1Char('&')).toStdString() : "";
}

SectionsWindow* TournamentDrive::NewTournament(const char* title,
                                               std::vector<std::pair<const char*, const char*>> sections) {
    dialogs.Expect("NewTourneyDialog").Type(4, title).Type(6, "1-3 May").Press(1);
    for (auto [name, abbrev] : sections)
        dialogs.Expect("NewSectionDialog").Type(4, name).Type(6, abbrev).Press(1);
    // The section dialog comes back after each accepted section, so two sections need three
    // scripts, the last one cancelling.
    dialogs.Expect("NewSectionDialog").Press(2);
    Choose(CmdNewTournament);
    return dynamic_cast<SectionsWindow*>(CurrentTourney);
}

void TournamentDrive::Select(Tournament* t, std::vector<long> lines) {
    t->SectionLines().SelectAll(FALSE);
    for (long line : lines)
        t->SectionLines().SelectItem(line, TRUE);
    // Marks the menus as out of date, so that the next refresh takes the new selection into
    // account.
    t->SetMenusChanged(TRUE);
}

SECTION TournamentDrive::Line(Tournament* t, long line) {
    SECTION s{};
    t->GetSection(t->SectionLines().GetItemInfo(line), &s);
    return s;
}

short TournamentDrive::AddPlayer(Tournament* t, const char* name, short section, short rating) {
    INDIVIDUAL p{};
    // Must come before the name, type and rating are set, or it could overwrite them.
    InitializePlayerBase(&p.base);
    p.base.SetName(name);
    p.base.type = KindMale;
    RatingCodeIn(rating, p.base.mainRating);
    p.section = section;
    return static_cast<short>(t->AddAPlayer(&p, TRUE));
}

INDIVIDUAL TournamentDrive::Player(Tournament* t, short record) {
    INDIVIDUAL p{};
    EXPECT_TRUE(t->GetIndividual(record, &p)) << record;
    return p;
}

std::vector<short> TournamentDrive::Opponents(Tournament* t, long round, long count) {
    std::vector<short> out;
    for (short n = 0; n < count; n++) {
        GAME g;
        // The place in the result is the player's record number: a game of 3 against 5 puts 5 at
        // place 3 and 3 at place 5.
        if (!t->GetGame(Player(t, n).Game(round), &g)) {
            out.push_back(-2);
            continue;
        }
        out.push_back(g.player1 == n ? g.player2 : g.player1);
    }
    return out;
}

std::string TournamentDrive::UndoName(Tournament* t) {
    char name[UndoNameSize];
    return t->GetUndoOperation(name) ? name : "";
}

void TournamentDrive::DecideRound(Tournament* t, long round) {
    for (short n = 0; n < t->PlayerCount(); n++) {
        GAME g;
        short number = Player(t, n).Game(round);
        // Byes have no second player and are passed over. A game is met once through each of its
        // players; the second time it already has its result and is left alone.
        if (t->GetGame(number, &g) && g.player2 >= 0 && g.result == ResultNone)
            t->ResetResult(number, ResultWin);
    }
}

GameList* TournamentDrive::PairAndListRoundOne(Tournament* t, const std::vector<long>& lines) {
    Select(t, lines);
    // The round dialog comes up once for each selected section, so as many answers are scripted.
    for (size_t i = 0; i < lines.size(); ++i)
        dialogs.Expect("RoundToPairDialog").Press(17).Press(1);
    Choose(10301);
    // Listing several sections together is a different command from listing one.
    Choose(lines.size() > 1 ? 10310 : 10309);
    GameList* list = CurrentGameList;
    EXPECT_NE(list, nullptr);
    if (list) application->ApplLoopTask();
    return list;
}
