// The pull scanner: tags found by their angle brackets with quoted attribute values
// passed over, declarations, comments and instructions skipped, the open elements kept
// on a stack to check that each closes in order.
#include "interchange/XmlScanner.h"

#include <charconv>
#include <cstdint>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Cuts at the first colon, so "x:row" gives "row", and a name without a colon comes back whole.
// The result is a view into the same characters.
std::string_view LocalName(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Writes one code point as UTF-8 in one to four bytes, the lead byte carrying the top bits and
// each later byte six more. For 0x20AC the third branch gives E2, 82, AC. The range is for the
// caller to check, as AppendEntity does.
void PutCodePoint(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character an entity stands for, appended; FALSE for one that is not an entity.
bool AppendEntity(std::string_view entity, std::string& out) {
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : named) {
        if (entity == name) {
            out += c;
            return true;
        }
    }
    // The length test comes first because entity[1] is read next; a lone "#" ends here.
    if (entity.size() < 2 || entity[0] != '#') return false;
    bool hex = entity[1] == 'x' || entity[1] == 'X';
    // Both "#65" and "#x41" come to code 65, the first read in base 10, the second in base 16
    // after the x is dropped.
    std::string_view digits = entity.substr(hex ? 2 : 1);
    uint32_t code = 0;
    auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // from_chars stops at the first character that is no digit, so the end must be compared too,
    // or "#65z" would pass as 65. Empty digits and overflow come back as an error; zero,
    // surrogates and codes above 0x10FFFF are refused here.
    if (failed != std::errc() || end != digits.data() + digits.size() || code == 0 || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return false;
    PutCodePoint(out, code);
    return true;
}

// Copies the plain runs and replaces the entities between them. An ampersand that begins no known
// entity is kept as written, so bad input never fails here.
void AppendDecoded(std::string_view raw, std::string& out) {
    for (size_t i = 0; i < raw.size();) {
        size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, amp - i));
        size_t semicolon = raw.find(';', amp + 1);
        // Allows at most nine characters between the ampersand and the semicolon, enough for
        // "#x10FFFF". AppendEntity adds to out only when it succeeds, so the other branch starts
        // with nothing half written.
        if (semicolon != std::string_view::npos && semicolon - amp <= 10 &&
            AppendEntity(raw.substr(amp + 1, semicolon - amp - 1), out)) {
            i = semicolon + 1;
        } else {
            out += '&';
            // Goes on right after the ampersand, not after the semicolon, so a real entity further
            // on is still found: "&x&lt;" becomes "&x<".
            i = amp + 1;
        }
    }
}

} // namespace

// Sets the flag that Next tests first, so that once one call has failed each later one answers
// Malformed without reading on.
XMLTOKEN XmlScanner::Fail() {
    failed = true;
    XMLTOKEN token;
    token.kind = XMLTOKEN::Malformed;
    return token;
}

XMLTOKEN XmlScanner::Next() {
    if (failed) return Fail();
    const size_t npos = std::string_view::npos;
    for (;;) {
        if (at >= text.size()) {
            // Running out of input is a proper end only when a root was seen and each element has
            // closed. The position stays at the end, so further calls answer Finished again.
            if (!open.empty() || !rootSeen) return Fail();
            return XMLTOKEN{};
        }
        if (text[at] != '<') {
            // Text runs to the next tag or to the end of the input. In the second case it is still
            // handed out, and the call after it fails because an element is open.
            size_t end = text.find('<', at);
            if (end == npos) end = text.size();
            std::string_view piece = text.substr(at, end - at);
            at = end;
            // Outside the root only blanks may stand, and they are dropped without a token.
            if (open.empty()) {
                for (char c : piece)
                    if (!IsBlank(c)) return Fail();
                continue;
            }
            XMLTOKEN token;
            token.kind = XMLTOKEN::Text;
            token.text = piece;
            return token;
        }
        // substr clips at the end of the input, so a remainder shorter than a marker simply
        // compares unequal.
        std::string_view rest = text.substr(at);
        if (rest.substr(0, 2) == "<?" || rest.substr(0, 4) == "<!--") {
            bool comment = rest[1] == '!';
            // The search starts behind the opening marker, so that the dashes of "<!-->" are not
            // taken for the comment's end as well.
            size_t end = text.find(comment ? "-->" : "?>", at + (comment ? 4 : 2));
            if (end == npos) return Fail();
            at = end + (comment ? 3 : 2);
            continue;
        }
        // Must be tested before the plain "<!" below, which would take the section for a
        // declaration.
        if (rest.substr(0, 9) == "<![CDATA[") {
            size_t end = text.find("]]>", at + 9);
            if (end == npos || open.empty()) return Fail();
            XMLTOKEN token;
            token.kind = XMLTOKEN::Text;
            // For "<![CDATA[a<b]]>" at position 0, end is 12 and the length 12 - 0 - 9 = 3, which
            // gives "a<b".
            token.text = text.substr(at + 9, end - at - 9);
            token.cdata = true;
            at = end + 3;
            return token;
        }
        if (rest.substr(0, 2) == "<!") {
            // A document type declaration, before the root only.
            size_t end = text.find('>', at);
            if (end == npos || rootSeen) return Fail();
            at = end + 1;
            continue;
        }
        bool closing = rest.substr(0, 2) == "</";
        size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < text.size() && !IsBlank(text[nameEnd]) && text[nameEnd] != '>' &&
               text[nameEnd] != '/')
            ++nameEnd;
        std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        // The end of the tag, quoted values passed over.
        size_t end = nameEnd;
        // While quote is set, only the same quote character ends the value, so the bracket in
        // a="x>y" does not end the tag.
        for (char quote = 0; end < text.size(); ++end) {
            char c = text[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        // Reaching the end of the input means the closing bracket is missing or a quote was never
        // closed.
        if (name.empty() || end >= text.size()) return Fail();
        XMLTOKEN token;
        token.name = LocalName(name);
        if (closing) {
            // The stack holds names with their prefix, so "<x:row>" must be closed by "</x:row>",
            // though both tokens carry just "row".
            if (open.empty() || open.back() != name) return Fail();
            open.pop_back();
            token.kind = XMLTOKEN::End;
            at = end + 1;
            return token;
        }
        bool empty = text[end - 1] == '/';
        // With nothing open, a root already seen means this would be a second one.
        if (open.empty() && rootSeen) return Fail();
        rootSeen = true;
        token.kind = empty ? XMLTOKEN::Empty : XMLTOKEN::Start;
        // For "<c r="A1"/>" at position 0, nameEnd is 2 and end is 10. The slash moves the end
        // back to 9, leaving seven characters: a blank and r="A1".
        token.attributes = text.substr(nameEnd, (empty ? end - 1 : end) - nameEnd);
        if (!empty) {
            // The stack and the tokens hold views into the scanned text, so its characters must
            // outlive the scanner and stay unchanged. An empty element is never pushed, as no end
            // tag follows it.
            open.push_back(name);
            if (open.size() > NestingLimit) return Fail();
        }
        at = end + 1;
        return token;
    }
}

// Walks the name and value pairs from the left and stops at the first match. Names are compared as
// written, prefix included, unlike the element names in a token. When the answer is false, value
// is left as it was.
bool XmlScanner::Attribute(std::string_view attributes, std::string_view name, std::string& value) {
    size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && IsBlank(attributes[i]))
            ++i;
        size_t start = i;
        while (i < attributes.size() && attributes[i] != '=' && !IsBlank(attributes[i]))
            ++i;
        std::string_view found = attributes.substr(start, i - start);
        while (i < attributes.size() && IsBlank(attributes[i]))
            ++i;
        // Blanks after the last pair end here too, with an empty name and no equals sign.
        if (i >= attributes.size() || attributes[i] != '=') return false;
        ++i;
        while (i < attributes.size() && IsBlank(attributes[i]))
            ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) return false;
        char quote = attributes[i++];
        // The value ends at the quote that opened it, so the other kind may stand inside.
        size_t close = attributes.find(quote, i);
        if (close == std::string_view::npos) return false;
        if (found == name) {
            value.clear();
            AppendDecoded(attributes.substr(i, close - i), value);
            return true;
        }
        i = close + 1;
    }
    return false;
}

// Entities are replaced here and not in Next, so a caller that skips a text pays nothing for
// decoding it.
void XmlScanner::AppendText(const XMLTOKEN& token, std::string& out) {
    if (token.cdata)
        out.append(token.text);
    else
        AppendDecoded(token.text, out);
}
