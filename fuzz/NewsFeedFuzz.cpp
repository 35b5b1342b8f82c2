// The news feed on arbitrary bytes: the input is the news page, served from memory to the
// page reader, which reads it within the news size limit and hands it to the XML parser;
// the items of a "news" root are written into a news window (one without an editor, so
// only its text and links are made). Seeds are news pages like
// tests/tournament/windows/WebCommandsTest.cpp serves.
#include "FuzzPages.h"
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "documents/ENewsDocument.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    ServeFuzzPages({std::string(reinterpret_cast<const char*>(data), size)});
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
