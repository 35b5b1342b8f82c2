// The XML export writer.
#include "model/XMLExport.h"

#include "base/BoundedText.h"
#include "base/CharString.h"
#include "base/CheckedSave.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr size_t XMLLineSize = 1024;
} // namespace

void XMLEscape(const char* text, char* out, unsigned long size) {
    BoundedText writer(out, size);
    for (; *text; ++text) {
        if (*text == '&')
            writer.Put("&amp;");
        else if (*text == '<')
            writer.Put("&lt;");
        else if (*text == '>')
            writer.Put("&gt;");
        else
            writer.Put(*text);
    }
    writer.Finish();
}

XMLExport::XMLExport(CheckedSave& save) : out(save) {
    Start();
}

void XMLExport::Line(const char* text) {
    out.Write(text, std::strlen(text));
}

void XMLExport::Start() {
    Line("<?xml version=\"1.0\"?>\n");
}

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
    std::snprintf(text, sizeof text, "%22.15g", value);
    CharStringTrimBoth(trimmed, sizeof trimmed, text, 0);
    Element(name, trimmed, write);
}

void XMLExport::ElementOpen(const char* name) {
    std::string line = std::string("<") + name + ">\n";
    Line(line.c_str());
}

void XMLExport::ElementOpen(const char* name, long id) {
    std::string line = std::string("<") + name + " id=\"" + std::to_string(id) + "\">\n";
    Line(line.c_str());
}

void XMLExport::ElementClose(const char* name) {
    std::string line = std::string("</") + name + ">\n";
    Line(line.c_str());
}
