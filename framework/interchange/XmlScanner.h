// A pull scanner over XML text: its tags and texts one after the other, without building
// a tree. The worksheets of large workbooks are read through it, each cell as it comes,
// where a document tree of every cell would take most of the time and memory of an
// import. It checks what it passes: tags nest and close in order, no deeper than a
// fixed depth, under one root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct XMLTOKEN {
    enum KIND { Start, End, Empty, Text, Finished, Malformed };
    KIND kind = Finished;
    // The element's name without its namespace prefix.
    std::string_view name;
    // The attributes as written, for Attribute.
    std::string_view attributes;
    // A text as written (entities not yet replaced), or a CDATA section's contents.
    std::string_view text;
    bool cdata = false;
};

class XmlScanner {
  public:
    static constexpr size_t NestingLimit = 256;

    explicit XmlScanner(std::string_view xml) : text(xml) {}

    // The next tag or text; Finished after the root closes and nothing but blanks,
    // comments and instructions follow it; Malformed at the first fault, and from then on.
    XMLTOKEN Next();
    size_t Depth() const { return open.size(); }
    // The value of an attribute, its entities replaced; FALSE when there is none.
    static bool Attribute(std::string_view attributes, std::string_view name, std::string& value);
    // Appends a text with its entities replaced; a CDATA section as it is.
    static void AppendText(const XMLTOKEN& token, std::string& out);

  private:
    XMLTOKEN Fail();
    std::string_view text;
    size_t at = 0;
    std::vector<std::string_view> open;
    bool rootSeen = false;
    bool failed = false;
};
