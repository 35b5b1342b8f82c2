// The help recorder: while one lives, what help would open (the page and the anchor) is
// recorded instead of shown in the help window.
#pragma once

#include "platform/PlatformApplication.h"

#include <string>
#include <vector>

class HelpRecorder {
  public:
    struct Request {
        std::string page;
        std::string anchor; // empty: the page's top
    };

    HelpRecorder() {
        Log().clear();
        SetHelpOpener(Record);
    }
    ~HelpRecorder() { SetHelpOpener(nullptr); }
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    const std::vector<Request>& Requests() const { return Log(); }
    // The anchors asked for, in order.
    std::vector<std::string> Anchors() const {
        std::vector<std::string> anchors;
        for (const Request& request : Log())
            anchors.push_back(request.anchor);
        return anchors;
    }

  private:
    static std::vector<Request>& Log() {
        static std::vector<Request> requests;
        return requests;
    }
    static void Record(const char* page, const char* anchor) {
        Log().push_back({page, anchor ? anchor : ""});
    }
};
