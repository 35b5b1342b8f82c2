// Web posting: the page's heading and index, then each selected section's players
// exported as an HTML table through a player list that is never shown.
#include "windows/WebPosting.h"

#include "base/CheckedSave.h"
#include "windows/ColumnLayouts.h"
#include "interchange/CopyHTML.h"
#include "base/EMemoryHandle.h"
#include "base/Files.h"
#include "interchange/FormatKinds.h"
#include "windows/PlayerList.h"
#include "base/Services.h"
#include "model/Tournament.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long HtmlKind = 129;
constexpr long WebPostingHelp = 2440;
constexpr const char* WebPostingAnchor = "dialogboxwebpostingstyle";

// Writes text into the unit line by line.
void Put(UNIT& unit, const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        unit.OutputText(OutputLine, line.data());
        start = end;
    }
}

// A fixed-size text field of a record as a string.
template <size_t N> std::string Field(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace

WebPostingDialogClass::WebPostingDialogClass(long* l)
    : EDialog("WebPostingDialog", 3), layout(l), styles(&PlayerStyles) {}

WebPostingDialogClass::~WebPostingDialogClass() = default;

void WebPostingDialogClass::Initialize() {
    ListBoxSetup(StylesItem, &styles);
    ListBoxInit(StylesItem);
    // The first layout is chosen, so that OK always has one.
    styles.List()->SelectAll(FALSE);
    styles.List()->SelectItem(0, TRUE);
    styles.Reinitialize();
    SetFocus(StylesItem);
}

void WebPostingDialogClass::OnAcceptance() {
    if (styles.List()->Selected() == 0) return;
    styles.GetFormat(layout, styles.List()->ReadChoiceInfo());
}

long WebPostingDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = WebPostingHelp;
    anchor = WebPostingAnchor;
    return 1;
}

LOGICAL WebReport(Tournament& t) {
    long layout[LayoutWords];
    std::copy(PLStandardLayout, PLStandardLayout + LayoutWords, layout);
    WebPostingDialogClass dialog(layout);
    if (!dialog.Process()) return FALSE;
    char path[FilePathSize] = "";
    if (FileNamePrompt("Web Posting", path, sizeof path, UnitWrite | UnitCreate, HtmlKind) <= 0) return FALSE;

    // The page is built in memory and written whole or not at all.
    ETempHandle buffer(1);
    MEMORYUNIT page;
    page.Rename("Web Posting");
    page.SetData(&buffer);
    TOURNEYBASEINFO info = t.BaseInfo();
    std::string title = HtmlEscaped(Field(info.title)), dates = HtmlEscaped(Field(info.dates));
    std::string head =
        HtmlPageStart(Field(info.title)) + "<h2>" + title + "</h2>\n<h3>" + dates + "</h3>\n<ul>\n";
    std::vector<SECTION> sections;
    for (long record : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        sections.push_back(s);
        char abbrev[sizeof s.abbrev + 1], longTitle[sizeof s.title + 1];
        s.GetAbbrev(abbrev);
        s.GetLongTitle(longTitle);
        head += "<li><a href=\"#" + HtmlEscaped(abbrev) + "\">" + HtmlEscaped(longTitle) + "</a>\n";
    }
    head += "</ul>\n";
    Put(page, head);
    for (const SECTION& s : sections) {
        char abbrev[sizeof s.abbrev + 1], longTitle[sizeof s.title + 1];
        s.GetAbbrev(abbrev);
        s.GetLongTitle(longTitle);
        Put(page, "<h3><a name=\"" + HtmlEscaped(abbrev) + "\">" + HtmlEscaped(longTitle) + "\n</h3>\n");
        // A player list of the section that is never shown serves the table, its rows
        // built and sorted as the layout says.
        auto* work = new PlayerList(&t);
        work->AddToSectionList(s.id, 0);
        work->ResetLayout(layout, FALSE);
        work->Regenerate();
        work->SubstituteSequenceNumbers();
        work->ExportProcessor(HtmlKind, &page, FALSE, TRUE);
        work->DoGoAway();
    }
    Put(page, HtmlPageEnd);
    CheckedSave save;
    if (!save.Open(path, FALSE) || !save.Write(buffer.Data(), static_cast<size_t>(buffer.Count())) ||
        !save.Commit()) {
        std::string message = std::string("Can't Save ") + path + "\n" + save.Reason();
        ShowAlert(message.c_str());
        return FALSE;
    }
    return TRUE;
}
