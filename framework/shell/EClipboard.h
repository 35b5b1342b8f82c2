// The clipboard: data moves between the program and the desktop's clipboard by format
// code. Everything put between an open for writing and the close travels as one set
// of representations, so a copy offers every form of its data at once; formats that
// the desktop has no type for are refused.
#pragma once

#include "base/BaseTypes.h"

#include <string>

class EMemoryHandle;

// Clipboard format codes.
using CLIPFMT = long;
inline constexpr CLIPFMT ClipText = 0;
inline constexpr CLIPFMT ClipNone = 1;
inline constexpr CLIPFMT ClipTIFF = 2;
inline constexpr CLIPFMT ClipEPS = 3;
inline constexpr CLIPFMT ClipWKS = 4;
inline constexpr CLIPFMT ClipDIF = 5;
inline constexpr CLIPFMT ClipPDF = 6;
inline constexpr CLIPFMT ClipHTML = 7;
inline constexpr CLIPFMT ClipXLS = 8;
inline constexpr CLIPFMT ClipString = 9;
inline constexpr CLIPFMT ClipCSV = 10;
inline constexpr CLIPFMT ClipXML = 11;
inline constexpr CLIPFMT ClipClassicText = 12;

// 0 opens for reading, anything else for writing.
using CLIPOPEN = int;

// The desktop's clipboard as the platform offers it: a write collects representations
// (by MIME type) and hands them over together at Commit; reads ask the clipboard as
// it is now.
class ClipboardHost {
  public:
    virtual ~ClipboardHost() = default;
    virtual void Begin() = 0;
    virtual void Put(const char* type, const char* bytes, long n) = 0;
    virtual void Commit() = 0;
    virtual LOGICAL Has(const char* type) const = 0;
    virtual LOGICAL Get(const char* type, std::string& bytes) const = 0;
};

// The clipboard host in force; until the platform installs one, a clipboard that lives
// in memory for this run only.
void InstallClipboardHost(ClipboardHost* host);
ClipboardHost& TheClipboardHost();

class EClipboard {
  public:
    virtual ~EClipboard() = default;

    LOGICAL ClipboardOpen(CLIPOPEN mode);
    LOGICAL ClipboardClose();
    LOGICAL ClipboardPutText(const char* text, long length);
    LOGICAL ClipboardPutText(EMemoryHandle* handle);
    LOGICAL ClipboardPutData(CLIPFMT format, EMemoryHandle* handle);
    LOGICAL ClipboardPutData(CLIPFMT format, const char* bytes, long n);
    LOGICAL ClipboardCheckTypes(CLIPFMT format);
    // The bytes of the format's type as the handle's elements, without a terminator.
    LOGICAL ClipboardGetData(CLIPFMT format, EMemoryHandle* handle);
    LOGICAL ClipboardGetText(EMemoryHandle* handle) { return ClipboardGetData(ClipText, handle); }

    // The MIME type of a format; none for a format the desktop has no type for.
    static const char* ClipboardType(CLIPFMT format);

  protected:
    // A format with a type was placed: the documents hear of it (notice 1026).
    virtual void ClipboardChanged() {}

  private:
    void Place(const char* type, const char* bytes, long n);

    LOGICAL writing = FALSE;
};
