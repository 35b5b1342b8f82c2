// The fuzz targets' pages: a page connection in memory, installed as the page reader's
// connector.
#include "FuzzPages.h"

#include "shell/EInternet.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// One page as the answer to a request: status 200, its length announced, all of it at once.
class MemoryPage : public PageConnection {
  public:
    explicit MemoryPage(std::string bytes) : page(std::move(bytes)) {}
    void WaitSlice() override {}
    LOGICAL ResponseArrived() const override { return TRUE; }
    LOGICAL Finished() const override { return taken == page.size() ? TRUE : FALSE; }
    int Status() const override { return 200; }
    std::string StatusText() const override { return "OK"; }
    long ExpectedLength() const override { return static_cast<long>(page.size()); }
    std::string LastModified() const override { return {}; }
    std::string Failure() const override { return {}; }
    long Available() const override { return static_cast<long>(page.size() - taken); }
    long Take(char* buffer, long n) override {
        size_t count = std::min(page.size() - taken, static_cast<size_t>(std::max(n, 0L)));
        std::memcpy(buffer, page.data() + taken, count);
        taken += count;
        return static_cast<long>(count);
    }

  private:
    std::string page;
    size_t taken = 0;
};

std::vector<std::string> served;
size_t next = 0;

std::unique_ptr<PageConnection> Serve(const std::string&, long) {
    return std::make_unique<MemoryPage>(next < served.size() ? served[next++] : std::string());
}

} // namespace

void ServeFuzzPages(std::vector<std::string> pages) {
    served = std::move(pages);
    next = 0;
    SetPageConnector(Serve);
}
