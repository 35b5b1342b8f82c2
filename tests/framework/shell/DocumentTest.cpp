// Documents and their master: registry and activation, notices, closing children first
// with the save question, menus, recent files and folders, window placement, titles
// and internal drag and drop.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "shell/EUndoDocument.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "shell/MenuItems.h"
#include "support/ScriptedAlerts.h"
#include "shell/PlatformHost.h"
#include "base/Services.h"
#include "support/ApplicationArguments.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shared by all test documents, so it shows the order of events between them. Tests clear it again
// midway when the setup steps are of no interest.
std::vector<std::string> events;

// A document that records what happens to it; it may refuse saves or close itself or
// another document when it receives a notice.
class TestDocument : public EDocument {
  public:
    // Made with new and not deleted by the tests: DoGoAway destroys the document, and the
    // application keeps the registry. The tests close what they open.
    explicit TestDocument(const char* text, EDocument* owner = nullptr) : name(text) {
        SetTitle(text, FALSE);
        SetParent(owner);
    }
    // Logged from the destructor, so "closed" means the object is really gone and not just taken
    // off the screen.
    ~TestDocument() override { events.push_back("closed " + name); }
    void OnActivation() override { events.push_back("activated " + name); }
    void OnDeactivation() override { events.push_back("deactivated " + name); }
    LOGICAL DoSave() override {
        events.push_back("saved " + name);
        return saveWorks;
    }
    // The modified flag alone decides whether the save question is asked.
    LOGICAL IsCloseOK() override { return IsCloseOKTest(HasBeenModified()); }
    void DoSpecialFunction(long code, void* data) override {
        events.push_back("notice " + std::to_string(code) + " " + name);
        EDocument::DoSpecialFunction(code, data);
        // This has to come last. The document to close may be this one, and after DoGoAway none of
        // its members may be touched.
        if (closeOnNotice) closeOnNotice->DoGoAway();
    }
    LOGICAL CanAcceptDropFrom(long, void*) override { return accepts; }
    // Splits the window at 100: a drag at 50 is over a valid place, one at 150 is inside the
    // window but not valid.
    LOGICAL IsValidDrop(long, void*, EPOINT p) override { return p.h < 100; }
    // A null point asks for the drag mark to be erased, any other for it to be drawn.
    void ShowDragTarget(EPOINT* p, EPOINT*) override {
        events.push_back(p ? "show " + name : "erase " + name);
    }
    void CheckMouseScroll(EPOINT) override { events.push_back("scroll " + name); }
    void CustomMessage(int subtype, long data1, long data2) override {
        events.push_back("custom " + std::to_string(subtype) + " " + std::to_string(data1) + " " +
                         std::to_string(data2) + " " + name);
    }
    LOGICAL TakeDropMessage(long, EPOINT, void* item) override {
        events.push_back("dropped " + std::string(static_cast<const char*>(item)) + " on " + name);
        return TRUE;
    }

    std::string name;
    // False plays a save that fails or is given up, which must keep the document open.
    bool saveWorks = true;
    bool accepts = true;
    // The document to close on a notice, possibly this one; null closes none.
    EDocument* closeOnNotice = nullptr;
};

// The events whose text begins with one of the prefixes, in order.
std::vector<std::string> Only(std::initializer_list<std::string> prefixes) {
    // rfind with position 0 matches only at the start of the event. An event that fits two
    // prefixes would be kept twice, so callers pass prefixes that exclude each other.
    std::vector<std::string> kept;
    for (const std::string& event : events)
        for (const std::string& prefix : prefixes)
            if (event.rfind(prefix, 0) == 0) kept.push_back(event);
    return kept;
}

class UndoableDocument : public EUndoDocument {
  public:
    UndoableDocument() { SetTitle("Undoable", FALSE); }
    // An operation held open across events, as a drag holds its own.
    std::optional<UndoOperation> held;
};

class DocumentTest : public testing::Test {
  protected:
    // Runs after the application member is built, so a test begins with no events from that.
    void SetUp() override { events.clear(); }
    EApplication app{"Test", applicationArgc, applicationArgv};
};

} // namespace

TEST_F(DocumentTest, AClosedActiveDocumentHandsActivationToTheNextInActivationOrder) {
    auto* a = new TestDocument("A");
    auto* b = new TestDocument("B");
    auto* c = new TestDocument("C");
    EXPECT_EQ(app.FirstDoc(), a);
    // Creating a document registers it but does not activate it; Select does.
    EXPECT_EQ(app.GetActiveDoc(), nullptr);
    a->Select();
    c->Select();
    b->Select();
    EXPECT_EQ(app.GetActiveDoc(), b);
    events.clear();
    b->DoGoAway();
    // Activation order was A, C, B, so C follows B although A was created first. The close is
    // finished before C is activated, as the event order shows.
    EXPECT_EQ(app.GetActiveDoc(), c);
    EXPECT_EQ(Only({"activated", "closed"}), (std::vector<std::string>{"closed B", "activated C"}));
    EXPECT_EQ(app.ActiveDocCount(), 2);
    c->DoGoAway();
    EXPECT_EQ(app.GetActiveDoc(), a);
    a->DoGoAway();
    EXPECT_FALSE(app.AnyDocuments());
}

// A's notice closes C before its turn, so C must be skipped without being touched. B closes itself
// during its own notice, and D must still be reached.
TEST_F(DocumentTest, ANoticeReachesEveryDocumentEvenWhenOneClosesItselfOrAnother) {
    auto* a = new TestDocument("A");
    auto* b = new TestDocument("B");
    auto* c = new TestDocument("C");
    auto* d = new TestDocument("D");
    b->closeOnNotice = b;
    a->closeOnNotice = c;
    app.SendSpecialMessage(519, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"notice 519 A", "closed C", "notice 519 B", "closed B",
                                                "notice 519 D"}));
    a->DoGoAway();
    d->DoGoAway();
}

TEST_F(DocumentTest, ClosingAsksAboutUnsavedChanges) {
    // The answers are -1 to cancel, 0 to close without saving and 1 to save. In the third row the
    // save is tried but fails, so the document stays open just as after a cancel.
    struct Case {
        int answer;
        bool saveWorks;
        bool closes;
        bool saved;
    } cases[] = {
        {-1, true, false, false}, {0, true, true, false}, {1, false, false, true}, {1, true, true, true}};
    for (const Case& c : cases) {
        auto* document = new TestDocument("Club Open");
        document->saveWorks = c.saveWorks;
        document->SetModifiedFlag(TRUE);
        document->Select();
        events.clear();
        ScriptedAlerts alerts;
        alerts.Answer(c.answer);
        EXPECT_EQ(document->DoClose(), c.closes ? TRUE : FALSE) << "answer " << c.answer;
        EXPECT_EQ(alerts.Last(), "Club Open\nSave Changes Before Close?");
        EXPECT_EQ(app.IsRegistered(document), c.closes ? FALSE : TRUE);
        // The save has to be the first event, ahead of any deactivation or closing.
        bool saved = !events.empty() && events[0] == "saved Club Open";
        EXPECT_EQ(saved, c.saved);
        if (!c.closes) {
            EXPECT_EQ(app.GetActiveDoc(), document);
            document->DoGoAway();
        }
    }
}

TEST_F(DocumentTest, ChildrenCloseBeforeTheirParentAndARefusalStopsTheRest) {
    // Tournament and its two children are unmodified and close without a question, children first
    // in the order they were made. Then Other asks, the answer -1 refuses, and the quit stops with
    // that one document left.
    auto* tournament = new TestDocument("Tournament");
    new TestDocument("Players", tournament);
    new TestDocument("Games", tournament);
    auto* other = new TestDocument("Other");
    other->SetModifiedFlag(TRUE);
    ScriptedAlerts alerts;
    alerts.Answer(-1);
    EXPECT_FALSE(app.ControlledQuit());
    EXPECT_EQ(Only({"closed"}),
              (std::vector<std::string>{"closed Players", "closed Games", "closed Tournament"}));
    EXPECT_EQ(app.ActiveDocCount(), 1);
    // A refused quit must leave the flag down; the second attempt below then goes through, since
    // nothing is modified any more.
    EXPECT_FALSE(quitting);
    other->SetModifiedFlag(FALSE);
    EXPECT_TRUE(app.ControlledQuit());
    EXPECT_FALSE(app.AnyDocuments());
}

TEST_F(DocumentTest, CloseAllLeavesKeptDocumentsWithTheirChildren) {
    auto* kept = new TestDocument("Kept");
    new TestDocument("Kept child", kept);
    new TestDocument("Plain");
    kept->DoToggleKeepOpen();
    // Null stands for the whole application. TRUE spares documents marked to stay open together
    // with their children, though the child carries no mark; FALSE closes those too.
    EXPECT_TRUE(app.CloseDescendants(nullptr, TRUE));
    EXPECT_EQ(Only({"closed"}), (std::vector<std::string>{"closed Plain"}));
    EXPECT_EQ(app.ActiveDocCount(), 2);
    EXPECT_TRUE(app.CloseDescendants(nullptr, FALSE));
    EXPECT_FALSE(app.AnyDocuments());
}

TEST_F(DocumentTest, TheUndoItemNamesTheOperationAndTheKeepOpenItemFollowsItsFlag) {
    auto* plain = new TestDocument("Plain");
    plain->AdjustMenus();
    MENUITEMSTATE undo, keep;
    ASSERT_TRUE(GetMenuItem(10021, undo));
    // With nothing to undo the title keeps its trailing blank, because the name of the operation
    // is simply put after "Undo ".
    EXPECT_EQ(undo.title, "Undo ");
    EXPECT_FALSE(undo.enabled);

    auto* undoable = new UndoableDocument;
    {
        // The braces end the operation before the menus are updated, so its entry is complete when
        // the title is built.
        UndoOperation add(*undoable, "Section Add");
        long code = 1;
        undoable->RegisterUndo(1, &code, sizeof code);
    }
    EXPECT_TRUE(undoable->AdjustMenus());
    ASSERT_TRUE(GetMenuItem(10021, undo));
    EXPECT_EQ(undo.title, "Undo Section Add");
    EXPECT_TRUE(undo.enabled);
    EXPECT_FALSE(undoable->AdjustMenus()) << "nothing changed since the last update";

    // Two toggles: the first sets the check mark, the second takes it away.
    for (int expected : {1, 0}) {
        undoable->DoToggleKeepOpen();
        EXPECT_TRUE(undoable->AdjustMenus());
        ASSERT_TRUE(GetMenuItem(10068, keep));
        EXPECT_EQ(keep.checked, expected);
    }
    plain->DoGoAway();
    undoable->DoGoAway();
}

TEST_F(DocumentTest, RecentFilesKeepTwelveMostRecentFirst) {
    // Thirteen files for twelve places: event13 is at index 0, event2 at index 11 and event1 has
    // dropped out.
    for (int i = 1; i <= 13; ++i)
        app.MRURegister(("/tournaments/event" + std::to_string(i) + ".pto").c_str(), 301);
    MRUINFO entry;
    EXPECT_EQ(app.MRUCount(), 12);
    ASSERT_TRUE(app.MRURetrieve(0, &entry));
    EXPECT_STREQ(entry.path, "/tournaments/event13.pto");
    ASSERT_TRUE(app.MRURetrieve(11, &entry));
    EXPECT_STREQ(entry.path, "/tournaments/event2.pto");
    EXPECT_FALSE(app.MRURetrieve(12, &entry));

    // Paths that differ only in case are one entry, which moves to the front in its new spelling.
    // Entries 0 to 7 go down by one, so event13 is at 1, while event4 stays at 9 and the count at
    // 12.
    app.MRURegister("/Tournaments/EVENT5.pto", 301); // index 8, differs only in case
    ASSERT_TRUE(app.MRURetrieve(0, &entry));
    EXPECT_STREQ(entry.path, "/Tournaments/EVENT5.pto");
    ASSERT_TRUE(app.MRURetrieve(1, &entry));
    EXPECT_STREQ(entry.path, "/tournaments/event13.pto");
    ASSERT_TRUE(app.MRURetrieve(9, &entry));
    EXPECT_STREQ(entry.path, "/tournaments/event4.pto");
    EXPECT_EQ(app.MRUCount(), 12);

    // One character for the slash and FilePathSize more, so it cannot fit. It is refused rather
    // than cut, and the list stays as it was.
    std::string tooLong = "/" + std::string(FilePathSize, 'x');
    EXPECT_FALSE(app.MRURegister(tooLong.c_str(), 301));
    ASSERT_TRUE(app.MRURetrieve(0, &entry));
    EXPECT_STREQ(entry.path, "/Tournaments/EVENT5.pto");
}

TEST_F(DocumentTest, RecentFoldersDropTheirTrailingSeparatorAndBecomeTheDefault) {
    EXPECT_TRUE(app.MRUInsertDirectory("/home/td/events/", -1));
    EXPECT_TRUE(app.MRUInsertDirectory("/home/td/club/", -1));
    MRUINFO entry;
    ASSERT_TRUE(app.MRURetrieveDirectory(1, &entry));
    EXPECT_STREQ(entry.path, "/home/td/events");
    EXPECT_EQ(entry.kind, 0);
    // Choosing an entry does two things: it becomes the default path and moves to the front of the
    // list.
    app.MRUDirectorySelect(1);
    EXPECT_STREQ(DefaultPath, "/home/td/events");
    ASSERT_TRUE(app.MRURetrieveDirectory(0, &entry));
    EXPECT_STREQ(entry.path, "/home/td/events");
}

TEST_F(DocumentTest, NewWindowsCascadeInSixPositionsAndStartOverWhenAllAreClosed) {
    std::vector<TestDocument*> documents;
    std::vector<double> offsets;
    for (int i = 0; i < 8; ++i) {
        documents.push_back(new TestDocument(("W" + std::to_string(i)).c_str()));
        offsets.push_back(documents.back()->Frame().x);
    }
    // Steps of 22 in six positions, 0 to 110; the seventh window is back at 0 and the eighth at
    // 22. Once all are closed, a new window starts at 0 instead of going on to 44.
    EXPECT_EQ(offsets, (std::vector<double>{0, 22, 44, 66, 88, 110, 0, 22}));
    for (TestDocument* d : documents)
        d->DoGoAway();
    auto* fresh = new TestDocument("Fresh");
    EXPECT_EQ(fresh->Frame().x, 0);
    fresh->DoGoAway();
}

TEST_F(DocumentTest, TitlesShowModifiersInBracesAndLongPathsAreShortened) {
    auto* document = new TestDocument("Club Open");
    // Room for the title, the modifiers and the two braces around them.
    char shown[WindowTitleSize + WindowModifiersSize + 2];
    document->SetModifiers("RO");
    document->GetDisplayTitle(shown);
    EXPECT_STREQ(shown, "Club Open{RO}");
    document->SetModifiers(nullptr);
    document->GetDisplayTitle(shown);
    EXPECT_STREQ(shown, "Club Open");
    std::string path = "/home/director/tournaments/2026/state championship/open section/final round.pto";
    // TRUE marks the title as a path. It has 79 characters and must come back with at most 70,
    // with the file name at its end intact.
    document->SetTitle(path.c_str(), TRUE);
    document->GetTitle(shown);
    EXPECT_LE(std::string(shown).size(), 70u);
    EXPECT_NE(std::string(shown).find("final round.pto"), std::string::npos) << shown;
    document->DoGoAway();
}

TEST_F(DocumentTest, InternalDragHasFourOutcomes) {
    auto* target = new TestDocument("Target");
    auto* refusing = new TestDocument("Refusing");
    refusing->accepts = false;
    // Only its address matters: it identifies the source of the drag.
    int source = 0;

    EXPECT_TRUE(app.CheckInternalDragOver(516, &source, target, EPOINT{50, 10}));
    EXPECT_EQ(target->ViewCursor(), 3);
    EXPECT_EQ(events.back(), "show Target");

    // The document accepts the drag but not at this point. The answer is still TRUE, yet the mark
    // is erased, the window may scroll and the cursor changes from 3 to 2.
    EXPECT_TRUE(app.CheckInternalDragOver(516, &source, target, EPOINT{150, 10}));
    EXPECT_EQ(target->ViewCursor(), 2);
    EXPECT_EQ(app.CursorType(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"show Target", "erase Target", "scroll Target"}));

    events.clear();
    EXPECT_TRUE(app.CheckInternalDragOver(516, &source, target, EPOINT{50, 10}));
    // Moving on to a document that refuses first erases the mark in the one left behind, then lets
    // the new one scroll, and answers FALSE.
    EXPECT_FALSE(app.CheckInternalDragOver(516, &source, refusing, EPOINT{50, 10}));
    EXPECT_EQ(events, (std::vector<std::string>{"show Target", "erase Target", "scroll Refusing"}));
    EXPECT_EQ(refusing->ViewCursor(), 2);

    EXPECT_FALSE(app.CheckInternalDragOver(516, &source, nullptr, EPOINT{}));
    EXPECT_EQ(app.CursorType(), 2);

    events.clear();
    // The drag must be over a valid place again before the drop, because SendInternalDropInit
    // answers for the target remembered from the last such move.
    EXPECT_TRUE(app.CheckInternalDragOver(516, &source, target, EPOINT{20, 20}));
    EXPECT_TRUE(app.SendInternalDropInit(516, &source));
    char item[] = "Carlsen";
    app.SendInternalDropMessage(516, &source, item);
    // Ends the drop: the mark goes, each document receives notice 1027, and the target is
    // forgotten, so a further drop without a new drag is refused.
    app.SendInternalDropDone(516, &source, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"show Target", "dropped Carlsen on Target", "erase Target",
                                                "notice 1027 Target", "notice 1027 Refusing"}));
    EXPECT_FALSE(app.SendInternalDropInit(516, &source)) << "the target was not forgotten";
    target->DoGoAway();
    refusing->DoGoAway();
}

TEST_F(DocumentTest, AnApplicationEventReachesTheDocumentOfItsWindow) {
    auto* first = new TestDocument("First");
    auto* second = new TestDocument("Second");
    app.Host().PostCustomEvent(second->PlatformWindow(), 7, 42, -1);
    app.Host().PostCustomEvent(nullptr, 8, 0, 0); // no document owns it: dropped
    // Posted events wait in Qt's queue, so nothing has arrived until it is processed here.
    QCoreApplication::processEvents();
    EXPECT_EQ(Only({"custom"}), (std::vector<std::string>{"custom 7 42 -1 Second"}));
    first->DoGoAway();
    second->DoGoAway();
}

// An application whose command 900 opens an undo operation on the active document,
// records into it and fails.
class FailingCommandApplication : public EApplication {
  public:
    FailingCommandApplication() : EApplication("Test", applicationArgc, applicationArgv) {}
    void DoMenuCommand(long code) override {
        // Gives null when no document is active or when it is of another class; the command then
        // does nothing.
        auto* document = dynamic_cast<UndoableDocument*>(GetActiveDoc());
        if (code != 900 || !document) return;
        // Leaves three things open on purpose when it fails: the busy state, the held operation
        // and its recorded data. None of them is closed by unwinding, so the application's
        // handling of the error has to do it.
        StartWaiting();
        document->held.emplace(*document, "Pairings");
        long data = 1;
        document->RegisterUndo(1, &data, sizeof data);
        error(1506);
    }
};

// A plain function and a counter, since the service hook is set to a function by name.
int clearedProgress = 0;
void CountClearWorking() {
    ++clearedProgress;
}

TEST(CommandErrorTest, AFailedCommandLeavesNoBusyStateProgressOrOpenUndoOperation) {
    FailingCommandApplication app;
    auto* document = new UndoableDocument;
    document->Select();
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    Services().clearWorking = CountClearWorking;
    clearedProgress = 0;
    // The error must be dealt with inside MenuRespond; if it came out, the test would fail at this
    // call.
    app.MenuRespond(900);
    EXPECT_FALSE(app.Busy());
    EXPECT_EQ(clearedProgress, 1);
    // The held operation was closed, though its holder in the document was never reset by the
    // command.
    EXPECT_TRUE(document->IsIdle());
    EXPECT_TRUE(document->HaveUndo()) << "what the command recorded stays undoable";
    document->DoGoAway();
}

TEST(HeadlessDocumentTest, ADocumentWithoutAnApplicationKeepsItsStateButHasNoWindow) {
    // Holds only when no application is alive; those of the other tests end with their fixture or
    // test body.
    ASSERT_EQ(theAppl, nullptr);
    auto* document = new UndoableDocument;
    document->SetModifiedFlag(TRUE);
    document->Select();
    EXPECT_TRUE(document->HasBeenModified());
    EXPECT_EQ(document->PlatformWindow(), nullptr);
    char title[WindowTitleSize];
    document->GetTitle(title);
    EXPECT_STREQ(title, "Undoable");
    document->DoGoAway();
}

namespace {

// The frames of the documents, in the order given.
std::vector<EFRAME> Frames(const std::vector<TestDocument*>& documents) {
    std::vector<EFRAME> frames;
    for (TestDocument* d : documents)
        frames.push_back(d->Frame());
    return frames;
}

} // namespace

TEST_F(DocumentTest, TilingSplitsTheZoneIntoStripsWithoutGapOrOverlap) {
    // The zone is taken from the shown frame, so the frame comes first.
    app.Host().ShowFrame();
    EFRAME zone = app.StdDocumentZone();
    ASSERT_GT(zone.width, 100);
    // Windows per column, from the left. What does not divide evenly goes to the left columns: 11
    // windows in three columns are 4, 4 and 3.
    struct Case {
        int windows;
        std::vector<int> perColumn;
    } cases[] = {{3, {3}}, {5, {3, 2}}, {10, {4, 3, 3}}, {11, {4, 4, 3}}};
    for (const Case& c : cases) {
        std::vector<TestDocument*> documents;
        for (int i = 0; i < c.windows; ++i) {
            documents.push_back(new TestDocument(("T" + std::to_string(i)).c_str()));
            documents.back()->Select();
        }
        app.DoMenuCommand(10063);
        // Columns from the left; in each, windows from the top; the active one first.
        std::vector<EFRAME> frames = Frames(documents);
        // Keyed by the left edge and sorted by it, so the counts come out from left to right.
        // Windows of one column must share exactly the same x.
        std::map<double, int> perColumn;
        double area = 0;
        for (const EFRAME& f : frames) {
            ++perColumn[f.x];
            // A gap would make the sum smaller than the zone and an overlap would make it larger;
            // the comparison uses the zone in whole pixels.
            area += f.width * f.height;
        }
        std::vector<int> counts;
        for (const auto& entry : perColumn)
            counts.push_back(entry.second);
        EXPECT_EQ(counts, c.perColumn) << c.windows << " windows";
        EXPECT_DOUBLE_EQ(area, std::trunc(zone.width) * std::trunc(zone.height)) << c.windows << " windows";
        // The last document made was selected last, so it is the active one and goes to the top
        // left.
        EXPECT_EQ(frames.back().x, 0) << "the active document is placed first";
        EXPECT_EQ(frames.back().y, 0);
        for (TestDocument* d : documents)
            d->DoGoAway();
    }
}

TEST_F(DocumentTest, CascadingPutsTheLeastRecentAtTheTopLeftAndTheActiveOnTop) {
    app.Host().ShowFrame();
    EFRAME zone = app.StdDocumentZone();
    std::vector<TestDocument*> documents;
    for (int i = 0; i < 4; ++i) {
        documents.push_back(new TestDocument(("C" + std::to_string(i)).c_str()));
        documents.back()->Select();
    }
    app.DoMenuCommand(10065);
    std::vector<EFRAME> frames = Frames(documents);
    for (int i = 0; i < 4; ++i) {
        // Four windows take the offsets 0, 22, 44 and 66. Each is 66 smaller than the zone both
        // ways, so the last one still ends inside it.
        EXPECT_EQ(frames[i].x, 22 * i);
        EXPECT_EQ(frames[i].y, 22 * i);
        EXPECT_EQ(frames[i].width, std::trunc(zone.width) - 66);
        EXPECT_EQ(frames[i].height, std::trunc(zone.height) - 66);
    }
    EXPECT_EQ(app.GetActiveDoc(), documents.back());
    for (TestDocument* d : documents)
        d->DoGoAway();
}

TEST_F(DocumentTest, AContentSizeAskedBeforeTheWindowIsRealisedIsAppliedWhenItIs) {
    auto* document = new TestDocument("Sized");
    EFRAME before = document->Frame();
    // The size is in inches. It is remembered until the window is realised, which Select does.
    document->SetContentSize(4, 3);
    EXPECT_EQ(document->Frame().width, before.width) << "not realised yet";
    document->Select();
    EXPECT_NE(document->Frame().width, before.width) << "applied when realised";
    double perInch = TheWindowHost()->PixelsPerInch();
    ASSERT_TRUE(std::isfinite(perInch));
    ASSERT_GT(perInch, 10);
    document->SetContentSize(4, 3);
    EFRAME large = document->Frame();
    document->SetContentSize(2, 1);
    EFRAME small = document->Frame();
    // Two sizes are compared so that the borders and title bar, present in both, cancel out. Each
    // size is rounded to whole pixels by itself before the difference is taken.
    EXPECT_EQ(large.width - small.width, std::round(4 * perInch) - std::round(2 * perInch));
    EXPECT_EQ(large.height - small.height, std::round(3 * perInch) - std::round(1 * perInch));
    EXPECT_EQ(small.x, 0);
    EXPECT_EQ(small.y, 0);
    document->DoGoAway();
}

namespace {

QMdiSubWindow* SubWindow(EDocument* document) {
    // Valid only for a document with a window, as PlatformWindow is null without an application.
    return static_cast<QMdiSubWindow*>(document->PlatformWindow());
}

// The mouse on a window's frame: pressed, the window changed as the drag changes it,
// let go.
void Drag(EDocument* document, const std::function<void(QMdiSubWindow*)>& change) {
    QMdiSubWindow* window = SubWindow(document);
    // Two pixels inside the lower right corner, on the frame. It is worked out before the change,
    // so the release uses the same point even if the window has another size by then.
    QPoint corner(window->width() - 2, window->height() - 2);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, corner);
    change(window);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, corner);
}

} // namespace

TEST_F(DocumentTest, AWindowTheUserResizesGivesItsSizeToTheNextNewWindow) {
    app.Host().ShowFrame();
    auto* first = new TestDocument("First");
    first->Select();
    // What moves or sizes a window without the user resizing it gives no size.
    struct Case {
        const char* what;
        std::function<void()> act;
    } unsized[] = {
        {"a move", [&] { Drag(first, [](QMdiSubWindow* w) { w->move(30, 20); }); }},
        {"a zoom from the title bar", [&] { Drag(first, [](QMdiSubWindow* w) { w->showMaximized(); }); }},
        {"a click on the zoomed window", [&] { Drag(first, [](QMdiSubWindow*) {}); }},
        {"tiling",
         [&] {
             first->DoZoom(FALSE);
             app.DoMenuCommand(10063);
         }},
    };
    double width = 0, height = 0;
    for (const Case& c : unsized) {
        c.act();
        EXPECT_FALSE(app.UserSize(&width, &height)) << c.what;
    }
    // The only change made as a user's resize, with the mouse down on the frame and the size
    // different at release, so this size is remembered.
    Drag(first, [](QMdiSubWindow* w) { w->resize(380, 310); });
    ASSERT_TRUE(app.UserSize(&width, &height));
    EXPECT_EQ(width, 380);
    EXPECT_EQ(height, 310);
    auto* second = new TestDocument("Second");
    EFRAME placed = second->Frame();
    EXPECT_EQ(placed.width, 380);
    EXPECT_EQ(placed.height, 310);
    // The remembered size does not disturb the cascade: the second window still stands one step
    // from the first position.
    EXPECT_EQ(placed.x, CascadeOffset) << "the next cascade position";
    EXPECT_EQ(placed.y, CascadeOffset);
    second->DoGoAway();
    first->DoGoAway();
}
