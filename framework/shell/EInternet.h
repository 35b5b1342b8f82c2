// Reading a web page for the program: open an address, read the page as bytes or as
// lines, close it; and opening an address in the desktop browser. The platform performs
// the request (a PageConnection); the wait runs the event loop in slices, so that the
// progress dialog's Cancel is served, and a pressed Cancel ends the running command with
// error 1506 from here. Only http and https are opened, a page counts only with a 2xx
// status, a silent server is given up after the wait limit, and a page longer than its
// use allows ends early with a message. A request that failed is given up at once, with
// its connection.
#pragma once

#include "base/BaseTypes.h"

#include <ctime>
#include <memory>
#include <string>

// One request of a page, as the platform performs it.
class PageConnection {
  public:
    virtual ~PageConnection() = default;
    // Runs the event loop for one slice (a quarter of a second at most).
    virtual void WaitSlice() = 0;
    virtual LOGICAL ResponseArrived() const = 0;
    // The request has ended, done or failed.
    virtual LOGICAL Finished() const = 0;
    // The final status (0 none), the announced length (-1 none), the "Last-Modified" text.
    virtual int Status() const = 0;
    virtual std::string StatusText() const = 0;
    virtual long ExpectedLength() const = 0;
    virtual std::string LastModified() const = 0;
    // Why the request failed; empty while it has not.
    virtual std::string Failure() const = 0;
    // Bytes received and not yet handed out (the platform holds a bounded number); Take
    // hands out up to n of them.
    virtual long Available() const = 0;
    virtual long Take(char* buffer, long n) = 0;
};

// Starts a request; none when it cannot start. waitLimit: milliseconds without a byte
// after which the request fails. Ending the connection object ends the request.
using PageConnector = std::unique_ptr<PageConnection> (*)(const std::string& url, long waitLimit);
// Opens an address in the desktop browser.
using PageBrowser = void (*)(const char* url);

// The platform installs both; tests put recorders or their own in place.
void SetPageConnector(PageConnector connector);
void SetPageBrowser(PageBrowser browser);

inline constexpr long WebWaitLimit = 10000;            // milliseconds
inline constexpr long WebSizeLimit = 4L * 1024 * 1024; // bytes, unless a use says otherwise

// Percent-encodes text for a query value: only letters, digits and "-._~" stay.
std::string QueryValue(const std::string& text);
// An address made of a configured location and a path: empty without a location.
std::string WebAddress(const char* location, const char* path);

class EInternet {
  public:
    EInternet() = default;
    ~EInternet() { ClosePage(); }
    EInternet(const EInternet&) = delete;
    EInternet& operator=(const EInternet&) = delete;

    LOGICAL Connect() { return TRUE; }
    // Opens the page. On failure "Can't Open Page %s" (with why on a second line) is shown
    // unless quiet. shown, when given, is the address as messages name it (an address
    // carrying an access key names it without the key).
    LOGICAL OpenPage(const char* url, LOGICAL quiet, const char* shown = nullptr);
    // Up to n bytes of the page: 0 at its end, -1 when the page could not be read whole.
    long GetData(void* buffer, long n);
    // The next line with its line feed (carriage returns dropped), at most max characters
    // and a terminating zero; none at the end of the page or on a failure.
    char* GetLine(char* line, int max);
    long GetTextBuffer();
    // Reads lines until one begins, after leading blanks, with prefix.
    LOGICAL ScanFor(char* line, int max, const char* prefix);
    // Reads the rest of the page; TRUE when the whole page came.
    LOGICAL ReadToEnd();
    long PageLength();
    // The page's "Last-Modified" date; FALSE when the server gave none that reads.
    LOGICAL ModificationTime(struct tm* time);
    void ClosePage();

    // A page longer than this many bytes ends early with a message (WebSizeLimit until set).
    void SetSizeLimit(long bytes) { sizeLimit = bytes; }
    // Why the last open or read failed; empty when nothing failed.
    const std::string& Failure() const { return failure; }

    // Host and path of an "http://" address (any case); FALSE for anything else or when
    // either does not fit its buffer.
    static LOGICAL HTTPStringParse(const char* url, char* host, size_t hostSize, char* path, size_t pathSize);
    // Opens the address in the browser; "http://" goes in front of an address without a
    // scheme; other schemes than http and https are refused.
    static void Browse(const char* url);
    // The wait limit of the requests that follow (tests shorten it).
    static void SetWaitLimit(long milliseconds);

  private:
    void Fail(const std::string& why);
    LOGICAL WaitForMore();

    std::unique_ptr<PageConnection> connection;
    std::string shownAddress;
    std::string failure;
    char buffer[4096];
    long bytesRead = 0;
    long bytesInBuffer = 0;
    long bufferPosition = -1;
    long pageLength = -1;
    long sizeLimit = WebSizeLimit;
    LOGICAL quietPage = FALSE;
    LOGICAL opened = FALSE;
};
