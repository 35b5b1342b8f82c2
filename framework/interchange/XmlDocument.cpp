// Loading XML documents: whole, piece by piece, or from a zip entry.
#include "interchange/XmlDocument.h"

#include "base/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Deflate makes at most about 1,032 bytes of one; a claim beyond this ratio is false.
constexpr unsigned long long DeflateRatio = 1100;
constexpr unsigned long long DeflateSlack = 4096;
// An entry is inflated this many bytes at a time, into a piece that stays in the cache.
constexpr size_t ZipPieceBytes = 1 << 16;

// Appends text with every CR LF pair and every lone CR turned into LF; a CR that ends
// one piece and an LF that begins the next are one line end.
void AppendLines(std::string& out, const char* text, size_t n, bool& afterCarriageReturn) {
    // Most parts have no carriage return at all.
    if (!std::memchr(text, '\r', n) && !(afterCarriageReturn && n > 0 && text[0] == '\n')) {
        out.append(text, n);
        afterCarriageReturn = false;
        return;
    }
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = c == '\r';
        out += c == '\r' ? '\n' : c;
    }
}

// The depth of the deepest element, counted without parsing: comments, CDATA sections,
// declarations and quoted attribute values are passed over.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    size_t n = text.size();
    for (size_t i = text.find('<'); i < n; i = text.find('<', i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i + 4);
            continue;
        }
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = text.find("]]>", i + 9);
            continue;
        }
        char kind = i + 1 < n ? text[i + 1] : 0;
        char quote = 0;
        size_t end = i + 1;
        for (; end < n; ++end) {
            char c = text[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (end >= n) break;
        if (kind == '/') {
            --depth;
        } else if (kind != '?' && kind != '!' && text[end - 1] != '/') {
            deepest = std::max(deepest, ++depth);
        }
        i = end + 1;
    }
    return deepest;
}

// The text in UTF-8: text that is not is read as Windows-1252.
void MadeUtf8(std::string& text) {
    if (Utf8IsValid(text.data(), text.size())) return;
    std::string converted(text.size() * 3 + 1, '\0');
    converted.resize(Windows1252ToUtf8(converted.data(), converted.size(), text.data(), text.size()));
    text = std::move(converted);
}

} // namespace

XmlDocument::~XmlDocument() = default;

size_t XmlDocument::ReadBuffer(char* buffer, size_t length, size_t count) {
    return file ? std::fread(buffer, length, count, file) : 0;
}

std::string XmlDocument::PreparedText(const std::string& text) {
    std::string normalised;
    bool pending = false;
    AppendLines(normalised, text.data(), std::strlen(text.c_str()), pending);
    MadeUtf8(normalised);
    return normalised;
}

LOGICAL XmlDocument::ParseText(std::string text, TiXmlEncoding encoding) {
    std::string normalised = PreparedText(text);
    text.clear();
    return ParsePrepared(normalised, encoding);
}

LOGICAL XmlDocument::ParsePrepared(const std::string& normalised, TiXmlEncoding encoding) {
    if (NestingDepth(normalised) > NestingLimit) {
        SetError(TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
        return FALSE;
    }
    ClearError();
    // Blanks inside texts are data: a name with two blanks keeps them.
    TiXmlBase::SetCondenseWhiteSpace(false);
    Parse(normalised.c_str(), nullptr, encoding);
    return Error() ? FALSE : TRUE;
}

LOGICAL XmlDocument::Load(size_t length, TiXmlEncoding encoding) {
    std::string buffer(length, '\0');
    if (ReadBuffer(buffer.data(), length, 1) != 1) {
        SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, encoding);
        return FALSE;
    }
    return ParseText(std::move(buffer), encoding);
}

LOGICAL XmlDocument::BeforeInsert() {
    accumulator = std::make_unique<std::string>();
    afterCarriageReturn = false;
    return TRUE;
}

LOGICAL XmlDocument::Insert(const char* text, int length) {
    if (!accumulator || !text || length <= 0) return TRUE;
    size_t n = strnlen(text, static_cast<size_t>(length));
    AppendLines(*accumulator, text, n, afterCarriageReturn);
    return TRUE;
}

LOGICAL XmlDocument::AfterInsert() {
    if (!accumulator) return FALSE;
    std::string text = std::move(*accumulator);
    accumulator.reset();
    return ParseText(std::move(text), TIXML_DEFAULT_ENCODING);
}

size_t TiXmlZipDocument::ReadBuffer(char* buffer, size_t length, size_t count) {
    size_t items = 0;
    for (; items < count; ++items) {
        size_t got = 0;
        while (got < length) {
            unsigned step = static_cast<unsigned>(std::min<size_t>(length - got, 1u << 20));
            int n = unzReadCurrentFile(archive, buffer + items * length + got, step);
            if (n <= 0) return items;
            got += static_cast<size_t>(n);
        }
    }
    return items;
}

LOGICAL TiXmlZipDocument::ReadZip(std::string& text) {
    reason.clear();
    unz_file_info64 entry{};
    char name[256] = {};
    if (unzGetCurrentFileInfo64(archive, &entry, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        reason = "an entry of its archive cannot be read";
        return FALSE;
    }
    unsigned long long size = entry.uncompressed_size;
    if (size == 0) {
        reason = std::string("its part ") + name + " is empty";
        return FALSE;
    }
    bool possible = entry.compression_method == 0
                        ? size == entry.compressed_size
                        : size <= entry.compressed_size * DeflateRatio + DeflateSlack;
    if (size > EntryLimit || !possible) {
        reason = std::string("its part ") + name + " claims " + std::to_string(size >> 20) + " MB (" +
                 std::to_string(size) + " bytes) that the archive cannot hold";
        return FALSE;
    }
    // Inflated a piece at a time and prepared as it comes, as PreparedText prepares it: a
    // part of tens of megabytes is held once, neither cleared first nor copied whole. The
    // text ends at its first zero byte, but the rest is inflated too, for the checksum.
    text.clear();
    text.reserve(static_cast<size_t>(size));
    std::unique_ptr<char[]> piece(new char[ZipPieceBytes]);
    bool carriageReturn = false, ended = false;
    for (unsigned long long left = size; left > 0;) {
        size_t n = static_cast<size_t>(std::min<unsigned long long>(left, ZipPieceBytes));
        if (ReadBuffer(piece.get(), n, 1) != 1) {
            text.clear();
            reason = std::string("its part ") + name + " is damaged";
            return FALSE;
        }
        left -= n;
        if (ended) continue;
        const auto* zero = static_cast<const char*>(std::memchr(piece.get(), 0, n));
        AppendLines(text, piece.get(), zero ? static_cast<size_t>(zero - piece.get()) : n, carriageReturn);
        ended = zero != nullptr;
    }
    MadeUtf8(text);
    partName = name;
    return TRUE;
}

LOGICAL TiXmlZipDocument::LoadZip(TiXmlEncoding encoding) {
    Clear();
    ClearError();
    std::string text;
    if (!ReadZip(text)) return FALSE;
    if (!ParsePrepared(text, encoding)) {
        reason = "its part " + partName + " is not well-formed XML";
        return FALSE;
    }
    return TRUE;
}
