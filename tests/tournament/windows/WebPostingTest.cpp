// Web posting through the running application: the page's title, dates and index, one
// table of players per selected section in the window's order and the chosen layout,
// read back by an HTML parser; the director's own texts shown as text; Cancel writes
// nothing.
#include "support/CommandOutput.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/WebPosting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <filesystem>
#include <string>

namespace {

class WebPostingTest : public TournamentDrive {
  protected:
    SectionsWindow* Event() {
        SectionsWindow* t = NewTournament("Spring & <Summer>", {{"Open", "OPEN"}, {"Reserve", "RES"}});
        if (!t) return nullptr;
        AddPlayer(t, "Lee, Ann", Line(t, 0).id, 2100);
        AddPlayer(t, "Bo, <b>Ben</b>", Line(t, 0).id, 2000);
        AddPlayer(t, "Reed, Cy", Line(t, 1).id, 1500);
        return t;
    }
    // What html5lib reads in the page: the headings' texts, the links, and each table's
    // rows of cell texts, one line per item.
    static std::string Parsed(const std::string& path) {
        return CommandOutput(
            "/usr/bin/python3 -c \"import sys, html5lib\n"
            "doc = html5lib.parse(open(sys.argv[1], encoding='utf-8').read(), namespaceHTMLElements=False)\n"
            "for e in doc.iter():\n"
            "    if e.tag in ('h2', 'h3'): print(e.tag, ''.join(e.itertext()).strip())\n"
            "    if e.tag == 'a' and e.get('href'): print('link', e.get('href'), ''.join(e.itertext()))\n"
            "    if e.tag == 'tr': print('row', '|'.join(''.join(td.itertext()).strip() for td in e))\n"
            "\" '" +
            path + "'");
    }
};

TEST_F(WebPostingTest, TheSelectedSectionsArePostedInOrderWithTheirPlayers) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    Select(t, {0, 1});
    std::string path = folder.File("posting.html");
    dialogs.Expect("WebPostingDialog")
        .Then([](EDialog&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("WebPostingDialog.png")));
        })
        .Press(1);
    panels.PromptAnswer(path, 1);
    Choose(CmdWebPosting);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string parsed = Parsed(path);
    auto at = [&](const std::string& text) { return parsed.find(text); };
    EXPECT_NE(at("h2 Spring & <Summer>\n"), std::string::npos) << parsed;
    EXPECT_NE(at("h3 1-3 May\n"), std::string::npos) << parsed;
    EXPECT_NE(at("link #OPEN Open\n"), std::string::npos) << parsed;
    EXPECT_LT(at("link #OPEN"), at("link #RES")) << parsed;
    // Each section's heading, then its table: the players of that section only.
    size_t open = at("h3 Open"), reserve = at("h3 Reserve");
    ASSERT_NE(open, std::string::npos) << parsed;
    ASSERT_NE(reserve, std::string::npos) << parsed;
    EXPECT_LT(open, reserve);
    size_t lee = at("Lee, Ann"), bo = at("Bo, <b>Ben</b>"), reed = at("Reed, Cy");
    EXPECT_TRUE(open < lee && lee < reserve) << parsed;
    EXPECT_TRUE(open < bo && bo < reserve) << "a name's markup stays text: " << parsed;
    EXPECT_GT(reed, reserve) << parsed;
    EXPECT_NE(CommandOutput("head -c 200 '" + path + "'").find("charset=\"utf-8\""), std::string::npos);
}

TEST_F(WebPostingTest, WithoutSectionsThePageHasItsTitleAndAnEmptyIndexAndCancelWritesNothing) {
    SectionsWindow* t = Event();
    ASSERT_NE(t, nullptr);
    Select(t, {});
    std::string path = folder.File("empty.html");
    dialogs.Expect("WebPostingDialog").Press(1);
    panels.PromptAnswer(path, 1);
    EXPECT_TRUE(WebReport(*t));
    std::string parsed = Parsed(path);
    EXPECT_NE(parsed.find("h2 Spring & <Summer>"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("link"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("row"), std::string::npos) << parsed;

    std::string none = folder.File("none.html");
    Select(t, {0});
    dialogs.Expect("WebPostingDialog").Press(2);
    EXPECT_FALSE(WebReport(*t));
    dialogs.Expect("WebPostingDialog").Press(1);
    panels.PromptAnswer(none, 0);
    EXPECT_FALSE(WebReport(*t));
    EXPECT_FALSE(std::filesystem::exists(none));
}

} // namespace
