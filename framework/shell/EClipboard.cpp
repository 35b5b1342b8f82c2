// Clipboard formats and their MIME types; the representations of one write are
// collected and handed to the desktop together when the clipboard is closed.
#include "shell/EClipboard.h"

#include "base/EMemoryHandle.h"

#include <cstring>
#include <map>

namespace {

// The clipboard of a run without a platform: one set of representations in memory.
class MemoryClipboard : public ClipboardHost {
  public:
    // Only pending is emptied here; held keeps answering Has and Get with the previous contents
    // until Commit.
    void Begin() override { pending.clear(); }
    void Put(const char* type, const char* bytes, long n) override {
        // A second Put of one type in the same write replaces the first. ClipText and ClipString
        // share text/plain, so only the later of the two survives.
        pending[type].assign(bytes, static_cast<size_t>(n));
    }
    // The whole map is replaced, so formats of an earlier write that are not in this one
    // disappear.
    void Commit() override { held = pending; }
    LOGICAL Has(const char* type) const override { return held.count(type) ? TRUE : FALSE; }
    LOGICAL Get(const char* type, std::string& bytes) const override {
        auto found = held.find(type);
        if (found == held.end()) return FALSE;
        bytes = found->second;
        return TRUE;
    }

  private:
    std::map<std::string, std::string> pending, held;
};

MemoryClipboard memoryClipboard;
ClipboardHost* clipboardHost = &memoryClipboard;

} // namespace

void InstallClipboardHost(ClipboardHost* host) {
    // Null brings back the in-memory clipboard. The pointer is kept without ownership, so an
    // installed host must outlive its use here.
    clipboardHost = host ? host : &memoryClipboard;
}

ClipboardHost& TheClipboardHost() {
    return *clipboardHost;
}

const char* EClipboard::ClipboardType(CLIPFMT format) {
    switch (format) {
    case ClipText:
    case ClipString:
        return "text/plain";
    case ClipTIFF:
        return "image/tiff";
    case ClipEPS:
        return "application/postscript";
    case ClipPDF:
        return "application/pdf";
    case ClipHTML:
        return "text/html";
    case ClipXLS:
        return "application/vnd.ms-excel";
    default:
        return nullptr;
    }
}

LOGICAL EClipboard::ClipboardOpen(CLIPOPEN mode) {
    // Opening for reading leaves the flag and the host alone; reads need no preparation.
    if (mode) {
        TheClipboardHost().Begin();
        writing = TRUE;
    }
    return TRUE;
}

LOGICAL EClipboard::ClipboardClose() {
    // Commit runs only after an open for writing, so closing a read leaves the clipboard's
    // contents as they were.
    if (writing) TheClipboardHost().Commit();
    writing = FALSE;
    return TRUE;
}

// A put outside an open for writing is a copy of its own.
void EClipboard::Place(const char* type, const char* bytes, long n) {
    ClipboardHost& host = TheClipboardHost();
    // Inside an open write the bytes join the set being collected. Outside one, Begin and Commit
    // surround this single Put, which then makes up the whole new contents.
    if (!writing) host.Begin();
    host.Put(type, bytes, n);
    if (!writing) host.Commit();
}

LOGICAL EClipboard::ClipboardPutText(const char* text, long length) {
    Place(ClipboardType(ClipText), text, length);
    return TRUE;
}

LOGICAL EClipboard::ClipboardPutText(EMemoryHandle* handle) {
    return ClipboardPutText(static_cast<const char*>(handle->Data()),
                            handle->Count() * handle->ElementSize());
}

LOGICAL EClipboard::ClipboardPutData(CLIPFMT format, EMemoryHandle* handle) {
    return ClipboardPutData(format, static_cast<const char*>(handle->Data()),
                            handle->Count() * handle->ElementSize());
}

LOGICAL EClipboard::ClipboardPutData(CLIPFMT format, const char* bytes, long n) {
    const char* type = ClipboardType(format);
    // A refused format leaves before Place, so it neither replaces the clipboard's contents nor
    // sends the change notice.
    if (!type) return FALSE;
    Place(type, bytes, n);
    ClipboardChanged();
    return TRUE;
}

LOGICAL EClipboard::ClipboardCheckTypes(CLIPFMT format) {
    const char* type = ClipboardType(format);
    return type ? TheClipboardHost().Has(type) : FALSE;
}

LOGICAL EClipboard::ClipboardGetData(CLIPFMT format, EMemoryHandle* handle) {
    const char* type = ClipboardType(format);
    std::string bytes;
    if (!type || !TheClipboardHost().Get(type, bytes)) return FALSE;
    // Counts whole elements: 10 bytes read into 4-byte elements give n = 2, so 8 bytes are copied
    // and the last 2 are dropped. The fallback to 1 avoids a division by zero.
    long n = static_cast<long>(bytes.size()) / (handle->ElementSize() > 0 ? handle->ElementSize() : 1);
    handle->Adjust(n);
    if (n > 0) std::memcpy(handle->Data(), bytes.data(), static_cast<size_t>(n * handle->ElementSize()));
    return TRUE;
}
