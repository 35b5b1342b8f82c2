// The news window: the publisher's news items, read as XML from a web page, in a
// read-only text window titled "News Update"; each item's lead is a link that opens the
// item's address in the desktop browser.
#pragma once

#include "documents/ETextDocument.h"
#include "shell/EInternet.h"
#include "interchange/XmlDocument.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* NewsWindowTitle = "News Update";
inline constexpr const char* NoNewsAddressText = "The news address is not set (setting NEWSWEB).";
inline constexpr const char* NewsUnreadableText = "The news page could not be read: %s";
inline constexpr const char* NoNewsText = "The news page holds no news.";
// The working display while the news page is read, with its Cancel button.
inline constexpr const char* NewsWorkingTitle = "Checking for News";
// The largest news page read.
inline constexpr long NewsSizeLimit = 1024L * 1024;

// An XML document read from a web page.
class TiXmlURLDocument : public XmlDocument {
  public:
    // Opens the page; FALSE (with the page reader's message) when it does not open.
    LOGICAL SetURL(const char* url);
    size_t ReadBuffer(char* buffer, size_t size, size_t count) override;
    // Reads the whole page, moving the progress with the bytes read, and parses it; FALSE
    // when the page could not be read whole (the page reader has said why) or is not
    // well-formed XML.
    LOGICAL LoadXML();
    LOGICAL ReadFailed() const { return page.Failure().empty() ? FALSE : TRUE; }

  private:
    EInternet page;
};

// One clickable lead: the characters from start to end and the address they open.
struct NewsURLSpot {
    long start;
    long end;
    std::string address;
};

class ENewsDocument : public ETextDocument {
  public:
    explicit ENewsDocument(std::unique_ptr<TiXmlURLDocument> xml);

    void SetStandardStyles() override;
    void AddHotSpot(const NewsURLSpot& spot) { spots.push_back(spot); }
    void OnHotSpotClick(long position) override;
    // The news is never saved, so closing its window asks nothing.
    LOGICAL HasBeenModified() override { return FALSE; }
    const std::vector<NewsURLSpot>& Spots() const { return spots; }
    // Writes the items of the "news" element into the window, all in one insertion.
    void Fill(TiXmlElement* news);

  private:
    std::unique_ptr<TiXmlURLDocument> document;
    std::vector<NewsURLSpot> spots;
};

// The news command: reads the news page at url under the working display (whose Cancel
// ends the command) and shows it; TRUE when the window was shown. Each failure says why
// and leaves no window.
LOGICAL CheckNews(const std::string& url);
