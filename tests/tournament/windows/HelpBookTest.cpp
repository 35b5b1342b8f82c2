// The help book against the program: every help anchor that a window or dialog names
// in the code is defined in the book, once; every link of the book leads to a page and
// an anchor that exist, and every page can be reached from the start page. The anchors
// are found in the sources, as the interface-file checks find the dialogs, so that the
// anchor of a window written tomorrow is checked the day it is written.
#include "platform/HelpWindow.h"
#include "support/ProgramSources.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString Book = QStringLiteral(ZELVO_TEST_RESOURCES "/help");
const QString StartPage = QStringLiteral("index.html");

// The help anchors the code names: a text given to an anchor (an anchor set in a
// HelpIDs, a named ...Anchor constant) and every text that begins with "dialogbox".
std::set<QString> AnchorsNamedInCode() {
    static const QRegularExpression assigned(QStringLiteral("[Aa]nchor\\s*=\\s*\"([^\"]+)\""));
    static const QRegularExpression dialogBox(QStringLiteral("\"(dialogbox\\w*)\""));
    std::set<QString> anchors;
    for (const QString& code : ProgramSources())
        for (const QRegularExpression* pattern : {&assigned, &dialogBox})
            for (auto match = pattern->globalMatch(code); match.hasNext();)
                anchors.insert(match.next().captured(1));
    return anchors;
}

// The pages of the book by file name.
std::map<QString, HelpPage> BookPages() {
    std::map<QString, HelpPage> pages;
    for (const QString& name : QDir(Book).entryList({QStringLiteral("*.html")}, QDir::Files))
        pages[name] = ReadHelpPage(Book + "/" + name);
    return pages;
}

} // namespace

TEST(HelpBookTest, EveryHelpAnchorTheCodeNamesIsDefinedOnceInTheBook) {
    std::set<QString> named = AnchorsNamedInCode();
    for (const char* known :
         {"sectionswindows", "gameswindows", "dialogboxpairaround", "dialogboxratesection"})
        ASSERT_TRUE(named.count(QString::fromLatin1(known))) << known << " was not found in the code";
    std::map<QString, QString> definedOn;
    for (const auto& [name, page] : BookPages())
        for (const QString& anchor : page.anchors) {
            auto [at, added] = definedOn.emplace(anchor, name);
            EXPECT_TRUE(added) << anchor.toStdString() << " is defined on " << at->second.toStdString()
                               << " and on " << name.toStdString();
        }
    for (const QString& anchor : named)
        EXPECT_TRUE(definedOn.count(anchor)) << "the book has no place for " << anchor.toStdString();
}

TEST(HelpBookTest, EveryLinkLeadsToAPageAndAnchorOfTheBookAndEveryPageCanBeReached) {
    std::map<QString, HelpPage> pages = BookPages();
    ASSERT_TRUE(pages.count(StartPage));
    std::set<QString> reached{StartPage};
    std::vector<QString> toVisit{StartPage};
    while (!toVisit.empty()) {
        QString name = toVisit.back();
        toVisit.pop_back();
        for (const QString& link : pages[name].links) {
            SCOPED_TRACE(name.toStdString() + ": " + link.toStdString());
            QUrl url(link);
            EXPECT_TRUE(url.scheme().isEmpty() && url.host().isEmpty()) << "the book links outside itself";
            QString target = url.path().isEmpty() ? name : url.path();
            auto page = pages.find(target);
            if (page == pages.end()) {
                ADD_FAILURE() << "no page " << target.toStdString();
                continue;
            }
            if (url.hasFragment()) {
                EXPECT_TRUE(page->second.anchors.contains(url.fragment())) << "no such anchor";
            }
            if (reached.insert(target).second) toVisit.push_back(target);
        }
    }
    for (const auto& [name, page] : pages)
        EXPECT_TRUE(reached.count(name)) << name.toStdString() << " cannot be reached from the start page";
}
