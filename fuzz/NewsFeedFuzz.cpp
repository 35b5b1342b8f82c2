// The news feed on arbitrary bytes: the input is the news page, served by a page
// connection in memory to the page reader, which reads it within the news size limit and
// hands it to the XML parser; the items of a "news" root are written into a news window
// (one without an editor, so only its text and links are made). Seeds are news pages
// like tests/tournament/windows/WebCommandsTest.cpp serves.
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "documents/ENewsDocument.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The fuzz input as the answer to every request: status 200, its length announced.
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

std::string served;

std::unique_ptr<PageConnection> Serve(const std::string&, long) {
    return std::make_unique<MemoryPage>(served);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    served.assign(reinterpret_cast<const char*>(data), size);
    SetPageConnector(Serve);
    auto xml = std::make_unique<TiXmlURLDocument>();
    try {
        if (xml->SetURL("http://news.example.org/news.xml") && xml->LoadXML()) {
            TiXmlElement* news = xml->RootElement();
            if (news && news->ValueStr() == "news") {
                ENewsDocument window(std::move(xml));
                window.Fill(news);
            }
        }
    } catch (int) {
        // A numbered error: the page was refused with its message.
    }
    MemFreeTemp();
    return 0;
}
