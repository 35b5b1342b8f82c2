// Pasted tables: the clipboard's data into memory, then through the reader of its kind.
#include "interchange/ClipboardTable.h"

#include "shell/EClipboard.h"
#include "base/EMemoryHandle.h"
#include "interchange/FormatKinds.h"
#include "base/Units.h"

#include <memory>

namespace {

constexpr long LotusKind = 127;
constexpr long DIFKind = 124;
constexpr long TabDelimitedKind = 123;

// The clipboard forms in the order they are tried, with the reader of each.
struct PASTEFORM {
    CLIPFMT format;
    long kind;
};
constexpr PASTEFORM PasteForms[] = {{ClipWKS, LotusKind},
                                    {ClipDIF, DIFKind},
                                    {ClipText, TabDelimitedKind},
                                    {ClipClassicText, TabDelimitedKind}};

// The clipboard stays open for reading while the data are taken, and is closed on
// every path.
class ReadingClipboard {
  public:
    explicit ReadingClipboard(EClipboard& used) : clipboard(used) { open = clipboard.ClipboardOpen(0); }
    ~ReadingClipboard() {
        if (open) clipboard.ClipboardClose();
    }
    ReadingClipboard(const ReadingClipboard&) = delete;
    ReadingClipboard& operator=(const ReadingClipboard&) = delete;
    LOGICAL IsOpen() const { return open; }

  private:
    EClipboard& clipboard;
    LOGICAL open;
};

} // namespace

std::unique_ptr<ETableRead> ClipboardTableReader(EClipboard& clipboard) {
    ETempHandle buffer(1);
    long kind = 0;
    {
        ReadingClipboard reading(clipboard);
        if (!reading.IsOpen()) return nullptr;
        for (const PASTEFORM& form : PasteForms) {
            if (!clipboard.ClipboardCheckTypes(form.format)) continue;
            if (!clipboard.ClipboardGetData(form.format, &buffer)) continue;
            kind = form.kind;
            break;
        }
    }
    if (!kind) return nullptr;
    std::unique_ptr<EBaseRead> made(GetReader(static_cast<int>(kind)));
    if (!dynamic_cast<ETableRead*>(made.get())) return nullptr;
    std::unique_ptr<ETableRead> reader(static_cast<ETableRead*>(made.release()));
    MEMORYUNIT unit;
    unit.Rename("PASTE");
    unit.SetData(&buffer);
    reader->SetUnit(&unit);
    reader->SetKeepIntegers(TRUE);
    reader->SetKeepWritten(TRUE);
    LOGICAL read = reader->InputInit();
    // The data are read whole: the reader keeps no hold on them.
    reader->SetUnit(nullptr);
    if (!read) return nullptr;
    return reader;
}
