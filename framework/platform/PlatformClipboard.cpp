// One QMimeData per copy: every representation put between Begin and Commit travels
// together, since setMimeData replaces whatever the clipboard held.
#include "platform/PlatformClipboard.h"

#include "shell/EClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <memory>

namespace {

class QtClipboard : public ClipboardHost {
  public:
    void Begin() override { pending = std::make_unique<QMimeData>(); }
    void Put(const char* type, const char* bytes, long n) override {
        if (!pending) Begin();
        pending->setData(QString::fromLatin1(type), QByteArray(bytes, static_cast<qsizetype>(n)));
    }
    void Commit() override {
        if (pending) QGuiApplication::clipboard()->setMimeData(pending.release());
    }
    LOGICAL Has(const char* type) const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(QString::fromLatin1(type)) ? TRUE : FALSE;
    }
    LOGICAL Get(const char* type, std::string& bytes) const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QString format = QString::fromLatin1(type);
        if (!data || !data->hasFormat(format)) return FALSE;
        // Text crosses as UTF-8 whatever encoding the other program offered.
        QByteArray content =
            format == QLatin1String("text/plain") ? data->text().toUtf8() : data->data(format);
        bytes.assign(content.constData(), static_cast<size_t>(content.size()));
        return TRUE;
    }

  private:
    std::unique_ptr<QMimeData> pending;
};

} // namespace

ClipboardHost* PlatformClipboard() {
    static QtClipboard clipboard;
    return &clipboard;
}
