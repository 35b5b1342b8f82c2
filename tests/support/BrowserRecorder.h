// The browser recorder: while one lives, the addresses that would open in the desktop
// browser are recorded instead.
#pragma once

#include "shell/EInternet.h"

#include <string>
#include <vector>

class BrowserRecorder {
  public:
    BrowserRecorder() {
        Log().clear();
        SetPageBrowser(Record);
    }
    // Afterwards nothing opens: no test starts the desktop browser.
    ~BrowserRecorder() { SetPageBrowser(nullptr); }
    BrowserRecorder(const BrowserRecorder&) = delete;
    BrowserRecorder& operator=(const BrowserRecorder&) = delete;

    const std::vector<std::string>& Opened() const { return Log(); }

  private:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> opened;
        return opened;
    }
    static void Record(const char* url) { Log().push_back(url); }
};
