// The program's XML document: TinyXML's document with loading hooks. A document is
// loaded whole from any buffer reader (ReadBuffer, here a file or the current entry of a
// zip archive) or fed text piece by piece (BeforeInsert, Insert, AfterInsert). Either
// way carriage returns become line feeds before parsing, and a text nested deeper than
// TinyXML's recursive parser can take is refused instead of parsed.
#pragma once

#include "base/BaseTypes.h"

#include <tinyxml.h>
#include <unzip.h>

#include <cstdio>
#include <memory>
#include <string>

class XmlDocument : public TiXmlDocument {
  public:
    // Elements nested deeper than this are refused.
    static constexpr int NestingLimit = 256;

    XmlDocument() = default;
    ~XmlDocument() override;

    // Reads count items of length bytes into buffer; answers the items read. The
    // document's own version reads from the file given to SetFile.
    virtual size_t ReadBuffer(char* buffer, size_t length, size_t count);
    void SetFile(FILE* from) { file = from; }
    // Loads a document of length bytes through ReadBuffer; TRUE when it parsed.
    LOGICAL Load(size_t length, TiXmlEncoding encoding);
    LOGICAL BeforeInsert();
    // Appends at most length bytes of text, up to a zero byte.
    LOGICAL Insert(const char* text, int length);
    LOGICAL AfterInsert();
    // Parses the text (its line ends turned into line feeds); TRUE when it parsed.
    LOGICAL ParseText(std::string text, TiXmlEncoding encoding);
    // The text up to its first zero byte, every line end a line feed, and in UTF-8: text
    // that is not is read as Windows-1252 (TinyXML reads past the end of a character cut
    // short).
    static std::string PreparedText(const std::string& text);

  protected:
    // Parses a text PreparedText made; TRUE when it parsed.
    LOGICAL ParsePrepared(const std::string& text, TiXmlEncoding encoding);

  private:
    FILE* file = nullptr;
    std::unique_ptr<std::string> accumulator;
    bool afterCarriageReturn = false;
};

// A document read from the current entry of a zip archive. An entry's size is checked
// before anything is allocated: past the limit, or more than deflate can make of the
// bytes it takes in the archive, it is refused with the reason.
class TiXmlZipDocument : public XmlDocument {
  public:
    static constexpr unsigned long long EntryLimit = 256ULL << 20;

    explicit TiXmlZipDocument(unzFile zip) : archive(zip) {}
    size_t ReadBuffer(char* buffer, size_t length, size_t count) override;
    // Loads the archive's current entry, which the caller has opened.
    LOGICAL LoadZip(TiXmlEncoding encoding);
    // The archive's current entry as prepared text, without parsing it (for a part read
    // through the pull scanner).
    LOGICAL ReadZip(std::string& text);
    // Why the last load failed.
    const std::string& Reason() const { return reason; }

  private:
    unzFile archive;
    std::string reason;
    std::string partName;
};
