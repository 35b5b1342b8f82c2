// The XML export writer.
#include "model/XMLExport.h"

#include "base/BoundedText.h"
#include "base/CharString.h"
#include "base/CheckedSave.h"
#include "base/TextEncoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds each element or tag as a complete line and passes it to the save given at construction.
// The Element overloads for numbers format their value and hand it to the text overload, which
// escapes it into a buffer of this size, so the limit applies to the escaped text and not to the
// tags. Open tags are not tracked: callers must close them in the right order.
constexpr size_t XMLLineSize = 1024;

// The characters XML 1.0 lets a document hold: tab, line feed, carriage return and
// everything from the blank up, except surrogates and U+FFFE and U+FFFF.
bool XMLCharacter(uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

// Quotes pass unchanged, so the result suits element content, not attribute values.
void XMLEscape(const char* text, char* out, unsigned long size) {
    BoundedText writer(out, size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t left = std::strlen(text);
    while (left > 0) {
        size_t length = 1;
        uint32_t code = DecodeUtf8(bytes, left, length);
        if (code == '&')
            writer.Put("&amp;");
        else if (code == '<')
            writer.Put("&lt;");
        else if (code == '>')
            writer.Put("&gt;");
        else if (!XMLCharacter(code) || (code == Utf8Replacement && length == 1))
            writer.Put('?'); // a control character, or a byte that is no UTF-8
        else
            writer.Put(reinterpret_cast<const char*>(bytes), length);
        bytes += length;
        left -= length;
    }
    writer.Finish();
}

XMLExport::XMLExport(CheckedSave& save) : out(save) {
    // XML requires the declaration to come first, so it is written before a caller can add
    // anything.
    Start();
}

void XMLExport::Line(const char* text) {
    out.Write(text, std::strlen(text));
}

void XMLExport::Start() {
    // With no encoding named, XML readers assume UTF-8, which XMLEscape's output keeps to.
    Line("<?xml version=\"1.0\"?>\n");
}

// A null text gives an empty element; the name goes out unescaped.
void XMLExport::Element(const char* name, const char* text, LOGICAL write) {
    if (!write) return;
    char escaped[XMLLineSize];
    XMLEscape(text ? text : "", escaped, sizeof escaped);
    std::string line = std::string("<") + name + ">" + escaped + "</" + name + ">\n";
    Line(line.c_str());
}

void XMLExport::Element(const char* name, long value, LOGICAL write) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    Element(name, text, write);
}

void XMLExport::Element(const char* name, double value, LOGICAL write) {
    char text[40];
    char trimmed[40];
    // Fifteen significant digits print 0.1 as 0.1; the width pads with blanks, hence the trim.
    std::snprintf(text, sizeof text, "%22.15g", value);
    CharStringTrimBoth(trimmed, sizeof trimmed, text, 0);
    Element(name, trimmed, write);
}

void XMLExport::ElementOpen(const char* name) {
    std::string line = std::string("<") + name + ">\n";
    Line(line.c_str());
}

// The id is a number, so its attribute needs no escaping.
void XMLExport::ElementOpen(const char* name, long id) {
    std::string line = std::string("<") + name + " id=\"" + std::to_string(id) + "\">\n";
    Line(line.c_str());
}

void XMLExport::ElementClose(const char* name) {
    std::string line = std::string("</") + name + ">\n";
    Line(line.c_str());
}
