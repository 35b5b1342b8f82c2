// The news page read whole (within its size limit) and parsed, then written into the
// window: the lead of each item in the link style, then the date and the details. The
// text of every item is made first and inserted in one step, then styled from one list
// of styles, since each insertion costs the editor a pass over its whole text.
#include "documents/ENewsDocument.h"

#include "base/Services.h"

#include <cstdio>

namespace {

constexpr int PlainStyle = 0; // the line feeds between the styled parts
constexpr int TextStyle = 11;
constexpr int LeadStyle = 12;
constexpr int NewsPoints = 16;
constexpr intptr_t LeadColour = 0xff0000; // blue, in the component's order of blue, green, red
constexpr const char* NewsFace = "ArialMT";
constexpr size_t ReadPiece = 31999;

// The text of a child element; empty when the item lacks it.
std::string ChildText(TiXmlElement* item, const char* name) {
    TiXmlElement* child = item->FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

void Unreadable(const std::string& why) {
    std::string text = NewsUnreadableText;
    text.replace(text.find("%s"), 2, why);
    ShowAlert(text.c_str());
}

} // namespace

LOGICAL TiXmlURLDocument::SetURL(const char* url) {
    page.SetSizeLimit(NewsSizeLimit);
    return page.Connect() && page.OpenPage(url, FALSE) ? TRUE : FALSE;
}

size_t TiXmlURLDocument::ReadBuffer(char* buffer, size_t size, size_t count) {
    long n = page.GetData(buffer, static_cast<long>(size * count));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

LOGICAL TiXmlURLDocument::LoadXML() {
    std::string text;
    std::string piece(ReadPiece, '\0');
    BeginProgress(0, static_cast<double>(page.PageLength() > 0 ? page.PageLength() : NewsSizeLimit));
    while (size_t n = ReadBuffer(piece.data(), 1, ReadPiece)) {
        text.append(piece.data(), n);
        AlterProgress(static_cast<double>(text.size()));
    }
    EndProgress();
    if (ReadFailed()) return FALSE;
    return ParseText(text, TIXML_ENCODING_UTF8);
}

ENewsDocument::ENewsDocument(std::unique_ptr<TiXmlURLDocument> xml) : document(std::move(xml)) {}

void ENewsDocument::SetStandardStyles() {
    EditorAsk(Sci::SetWrapMode, 1);
    for (int style : {TextStyle, LeadStyle}) {
        EditorAsk(Sci::StyleSetFont, static_cast<uintptr_t>(style), reinterpret_cast<intptr_t>(NewsFace));
        EditorAsk(Sci::StyleSetSize, static_cast<uintptr_t>(style), NewsPoints);
    }
    EditorAsk(Sci::StyleSetFore, LeadStyle, LeadColour);
    EditorAsk(Sci::StyleSetHotSpot, LeadStyle, 1);
    EditorAsk(Sci::SetMarginWidthN, 1, 0);
}

void ENewsDocument::OnHotSpotClick(long position) {
    for (const NewsURLSpot& spot : spots) {
        if (spot.start > position || position > spot.end) continue;
        EInternet::Browse(spot.address.c_str());
        return;
    }
}

void ENewsDocument::Fill(TiXmlElement* news) {
    const long base = SelectStart();
    std::string text, styles;
    auto add = [&](const std::string& piece, int style) {
        text += piece;
        styles.append(piece.size(), static_cast<char>(style));
    };
    for (TiXmlElement* item = news->FirstChildElement(); item; item = item->NextSiblingElement()) {
        long start = base + static_cast<long>(text.size());
        add(ChildText(item, "lead"), LeadStyle);
        AddHotSpot({start, base + static_cast<long>(text.size()), ChildText(item, "url")});
        add("\n", PlainStyle);
        add(ChildText(item, "date") + " - " + ChildText(item, "details"), TextStyle);
        add("\n\n", PlainStyle);
    }
    InsertUnbufferedText(text.c_str());
    EditorAsk(Sci::StartStyling, static_cast<uintptr_t>(base), 31);
    EditorAsk(Sci::SetStylingEx, styles.size(), reinterpret_cast<intptr_t>(styles.data()));
}

LOGICAL CheckNews(const std::string& url) {
    if (url.empty()) {
        ShowAlert(NoNewsAddressText);
        return FALSE;
    }
    auto xml = std::make_unique<TiXmlURLDocument>();
    {
        WorkingScope working(NewsWorkingTitle);
        if (!xml->SetURL(url.c_str())) return FALSE;
        if (!xml->LoadXML()) {
            if (!xml->ReadFailed()) Unreadable(xml->ErrorDesc());
            return FALSE;
        }
    }
    TiXmlElement* news = xml->RootElement();
    if (!news || news->ValueStr() != "news") {
        ShowAlert(NoNewsText);
        return FALSE;
    }
    auto* window = new ENewsDocument(std::move(xml));
    window->DoNew();
    window->SetStandardStyles();
    window->SetTitle(NewsWindowTitle, TRUE);
    window->Fill(news);
    // The news is read from its first item; the insertion left the caret at the end.
    window->SetInsertionPosition(0);
    window->SetReadOnlyFlag(TRUE);
    window->SetModifiedFlag(FALSE);
    window->Select();
    return TRUE;
}
