// The installed platform hosts, and the host that stands in before one is installed.
#include "shell/PlatformHost.h"

namespace {

// A mark that tells the calling thread apart from every other.
void* ThisThreadMark() {
    thread_local char mark;
    return &mark;
}

// No platform: nothing is shown and the loop returns at once.
class NoApplicationHost : public ApplicationHost {
  public:
    NoApplicationHost() : mainThread(ThisThreadMark()) {}
    void Attach(EApplication*, const char*) override {}
    void Detach() override {}
    void RunLoop() override {}
    void StopLoop() override {}
    void* MainThread() const override { return mainThread; }
    void* CurrentThread() const override { return ThisThreadMark(); }
    void SetCursor(CURSORTYPE) override {}
    void ShowFrame() override {}
    LOGICAL MenuBarLoaded() const override { return FALSE; }
    void UpdateMenuBar() override {}
    LOGICAL TagMenuItem(long, long, long) override { return FALSE; }
    void EnableMenuItem(long, LOGICAL) override {}
    void SetMenuItemTitle(long, const char*) override {}
    void CheckMenuItem(long, LOGICAL) override {}
    LOGICAL MenuItemExists(long) const override { return FALSE; }
    void SetRecentFilesMenu(const char* const*, long, long) override {}
    void SetWindowMenu(long, long) override {}
    void SetWindowList(const char* const*, long, long, long) override {}
    void ValidateStandardItems() override {}
    void PostCustomEvent(void*, int, long, long) override {}
    void OpenHelpPage(const char*, const char*) override {}

  private:
    void* mainThread;
};

NoApplicationHost noApplicationHost;
ApplicationHost* applicationHost = &noApplicationHost;
WindowHost* windowHost = nullptr;

} // namespace

void InstallApplicationHost(ApplicationHost* host) {
    applicationHost = host ? host : &noApplicationHost;
}

ApplicationHost& TheApplicationHost() {
    return *applicationHost;
}

void InstallWindowHost(WindowHost* host) {
    windowHost = host;
}

WindowHost* TheWindowHost() {
    return windowHost;
}
