// The page reader over the platform's requests: waits in slices with Cancel served, the
// status, length and size checks, and the byte and line reading of the page.
#include "shell/EInternet.h"

#include "shell/Progress.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Reads a web page through one connection at a time and hands addresses to the desktop browser.
// OpenPage drops the previous page, starts a request and waits for a 2xx answer; GetData then
// hands out bytes, and GetLine cuts them into lines from the member buffer that GetTextBuffer
// refills. Both waits serve Cancel between slices. Fail records the first reason and ends the
// connection, so later reads fail until the next OpenPage. The connector, the browser and the wait
// limit are shared by all EInternet objects.
constexpr const char* OpenFailedText = "Can't Open Page %s";
constexpr const char* ReadFailedText = "Can't Read Page %s";

PageConnector connector = nullptr;
PageBrowser browser = nullptr;
long waitLimit = WebWaitLimit;

// The format must contain "%s", since replace throws when find comes back empty-handed. Percent
// signs inside the inserted address stay as they are.
std::string Formatted(const char* format, const std::string& text) {
    std::string result(format);
    result.replace(result.find("%s"), 2, text);
    return result;
}

// The scheme of an address (the letters before its first colon) in lower case; empty
// when it has none.
std::string Scheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char c : scheme)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

LOGICAL WebScheme(const std::string& url) {
    std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https" ? TRUE : FALSE;
}

} // namespace

void SetPageConnector(PageConnector newConnector) {
    connector = newConnector;
}

void SetPageBrowser(PageBrowser newBrowser) {
    browser = newBrowser;
}

void EInternet::SetWaitLimit(long milliseconds) {
    waitLimit = milliseconds > 0 ? milliseconds : WebWaitLimit;
}

std::string QueryValue(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("-._~", c)) {
            encoded += static_cast<char>(c);
            continue;
        }
        // Each byte is encoded by itself, high half first: a space (0x20) becomes "%20", and a
        // two-byte UTF-8 character becomes two such groups.
        encoded += '%';
        encoded += hex[c >> 4];
        encoded += hex[c & 15];
    }
    return encoded;
}

std::string WebAddress(const char* location, const char* path) {
    std::string address = location ? location : "";
    // Trailing slashes go so that a path with a leading slash joins with exactly one. A location
    // of slashes alone counts as none.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (address.empty()) return {};
    return address + path;
}

void EInternet::Fail(const std::string& why) {
    // The first reason stands; a later call neither replaces it nor shows a second message.
    if (!failure.empty()) return;
    failure = why;
    // Whatever the server still sends is not read: the request and its connection end
    // here, so that the host is free for the next request.
    connection.reset();
    if (quietPage) return;
    // The opened flag picks the wording: before a 2xx answer the page could not be opened, after
    // it the page could not be read.
    const char* format = opened ? ReadFailedText : OpenFailedText;
    ShowAlert((Formatted(format, shownAddress) + "\n" + why).c_str());
}

// Runs the event loop until bytes are at hand or the page has ended; the size limit is
// watched and Cancel served between the slices. FALSE when the page is longer than
// allowed.
LOGICAL EInternet::WaitForMore() {
    // Counts the bytes handed out plus those waiting. With a limit of 1000, 900 taken and 100
    // waiting still pass, and one more byte fails.
    auto within = [this] { return bytesRead + connection->Available() <= sizeLimit; };
    while (connection->Available() == 0 && !connection->Finished() && within()) {
        connection->WaitSlice();
        ProgressServeCancel();
    }
    if (within()) return TRUE;
    Fail("It is longer than the " + std::to_string(sizeLimit) + " bytes allowed here.");
    return FALSE;
}

LOGICAL EInternet::OpenPage(const char* url, LOGICAL quiet, const char* shown) {
    // The old state goes before anything can fail: an earlier failure left standing would make
    // Fail return without recording the new one.
    ClosePage();
    failure.clear();
    opened = FALSE;
    quietPage = quiet;
    std::string address = url ? url : "";
    shownAddress = shown ? shown : address;
    if (!WebScheme(address)) {
        Fail("Only http and https addresses are read.");
        return FALSE;
    }
    connection = connector ? connector(address, waitLimit) : nullptr;
    if (!connection) {
        Fail("The request could not start.");
        return FALSE;
    }
    while (!connection->ResponseArrived() && !connection->Finished()) {
        connection->WaitSlice();
        ProgressServeCancel();
    }
    // The request may have ended without a response. After Fail the connection is gone, so each
    // failing branch returns at once.
    if (!connection->ResponseArrived()) {
        Fail(connection->Failure().empty() ? "No answer came." : connection->Failure());
        return FALSE;
    }
    int status = connection->Status();
    if (status < 200 || status > 299) {
        Fail("The server answered " + std::to_string(status) + " " + connection->StatusText() + ".");
        return FALSE;
    }
    bytesRead = 0;
    bytesInBuffer = 0;
    bufferPosition = -1;
    pageLength = connection->ExpectedLength();
    opened = TRUE;
    return TRUE;
}

long EInternet::GetData(void* data, long n) {
    if (!connection || !failure.empty()) return -1;
    if (n <= 0) return 0;
    if (!WaitForMore()) return -1;
    long taken = connection->Take(static_cast<char*>(data), n);
    bytesRead += taken;
    // WaitForMore returned TRUE, so nothing taken means that the request has finished, not that
    // bytes are late.
    if (taken > 0) return taken;
    // The end: it counts only when the whole page came.
    if (!connection->Failure().empty()) {
        Fail(connection->Failure());
        return -1;
    }
    // A negative length means none was announced, and the check is skipped. With 1000 bytes
    // announced and 900 received, the read fails instead of reporting a normal end.
    if (pageLength >= 0 && bytesRead < pageLength) {
        Fail("The page ended after " + std::to_string(bytesRead) + " of its " + std::to_string(pageLength) +
             " bytes.");
        return -1;
    }
    return 0;
}

// Refills the line buffer; position -1 marks it as holding nothing. A direct GetData between two
// GetLine calls would take bytes that come after those still waiting in this buffer.
long EInternet::GetTextBuffer() {
    long n = GetData(buffer, sizeof buffer);
    bytesInBuffer = n > 0 ? n : 0;
    bufferPosition = n > 0 ? 0 : -1;
    return n;
}

// The caller's buffer needs max + 1 bytes, the last for the zero. A longer line comes in pieces:
// with max 5, "abcdefg" gives "abcde" and then "fg" with its line feed.
char* EInternet::GetLine(char* line, int max) {
    if (max < 1) {
        if (max == 0) line[0] = 0;
        return line;
    }
    int n = 0;
    while (n < max) {
        if (bufferPosition < 0 || bufferPosition >= bytesInBuffer) {
            if (GetTextBuffer() <= 0) break;
        }
        char c = buffer[bufferPosition++];
        if (c == '\r') continue;
        line[n++] = c;
        if (c == '\n') break;
    }
    line[n] = 0;
    // A last line without a line feed is still returned, but text gathered before a failure is
    // not.
    return n > 0 && failure.empty() ? line : nullptr;
}

// On TRUE the line holds the match with its leading blanks, and the next GetLine goes on after it.
LOGICAL EInternet::ScanFor(char* line, int max, const char* prefix) {
    size_t length = std::strlen(prefix);
    while (GetLine(line, max)) {
        const char* start = line;
        while (*start == ' ' || *start == '\t')
            ++start;
        if (std::strncmp(start, prefix, length) == 0) return TRUE;
    }
    return FALSE;
}

LOGICAL EInternet::ReadToEnd() {
    // What the line buffer still holds is dropped; those bytes are already in bytesRead, so the
    // length check stays right.
    bufferPosition = -1;
    bytesInBuffer = 0;
    long n = 0;
    while ((n = GetData(buffer, sizeof buffer)) > 0)
        continue;
    return n == 0 ? TRUE : FALSE;
}

long EInternet::PageLength() {
    return pageLength;
}

LOGICAL EInternet::ModificationTime(struct tm* time) {
    if (!connection) return FALSE;
    std::string text = connection->LastModified();
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
    int day = 0, year = 0, hour = 0, minute = 0;
    char month[4] = {};
    // All five fields must convert; the weekday is skipped and the seconds are not read, so tm_sec
    // stays 0.
    if (std::sscanf(text.c_str(), "%*3s, %d %3s %d %d:%d", &day, month, &year, &hour, &minute) != 5)
        return FALSE;
    for (int m = 0; m < 12; ++m) {
        if (std::strcmp(month, months[m]) != 0) continue;
        if (day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59) return FALSE;
        *time = {};
        // The struct counts years from 1900 and months from 0: November 1994 becomes 94 and 10.
        time->tm_year = year - 1900;
        time->tm_mon = m;
        time->tm_mday = day;
        time->tm_hour = hour;
        time->tm_min = minute;
        return TRUE;
    }
    return FALSE;
}

void EInternet::ClosePage() {
    connection.reset();
    opened = FALSE;
    bytesInBuffer = 0;
    bufferPosition = -1;
}

LOGICAL EInternet::HTTPStringParse(const char* url, char* host, size_t hostSize, char* path,
                                   size_t pathSize) {
    if (!url || strncasecmp(url, "http://", 7) != 0) return FALSE;
    const char* slash = std::strchr(url + 7, '/');
    if (!slash) return FALSE;
    size_t hostLength = static_cast<size_t>(slash - (url + 7));
    if (hostLength >= hostSize || std::strlen(slash) >= pathSize) return FALSE;
    std::memcpy(host, url + 7, hostLength);
    host[hostLength] = 0;
    CopyBounded(path, pathSize, slash);
    return TRUE;
}

void EInternet::Browse(const char* url) {
    if (!url || !*url || !browser) return;
    std::string address = url;
    if (Scheme(address).empty()) address = "http://" + address;
    if (!WebScheme(address)) return;
    browser(address.c_str());
}
