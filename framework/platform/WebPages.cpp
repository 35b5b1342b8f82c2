// One request of a page with QNetworkAccessManager. The reply's bytes are gathered as
// they come and handed out from an offset; headers are those of the final reply after
// redirects. A request without a byte for the wait limit, or with more bytes than the
// page reader allows, is aborted here, so that neither a silent server nor a huge page
// holds the program.
#include "platform/WebPages.h"

#include "shell/EInternet.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <cstring>

namespace {

constexpr int SliceMilliseconds = 250;

// Qt's messages may name the whole address; its query can carry an access key, which
// is never shown.
QString WithoutQuery(QString text, const QUrl& url) {
    QString bare = url.toString(QUrl::RemoveQuery);
    text.replace(url.toString(), bare);
    text.replace(QString::fromLatin1(url.toEncoded()), bare);
    return text;
}

QNetworkAccessManager& Manager() {
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    return *manager;
}

class QtPageConnection : public PageConnection {
  public:
    QtPageConnection(const QUrl& url, long limit, long size) : waitLimit(limit), sizeLimit(size) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        // Compressed replies would be unpacked, and the announced length would no longer
        // match the bytes handed out.
        request.setRawHeader("Accept-Encoding", "identity");
        reply = Manager().get(request);
        quiet.start();
        QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] { quiet.restart(); });
        QObject::connect(reply, &QNetworkReply::readyRead, [this] {
            QByteArray bytes = reply->readAll();
            received.append(bytes);
            total += bytes.size();
            quiet.restart();
            if (total > sizeLimit) Stop();
        });
        QObject::connect(reply, &QNetworkReply::finished, [this] { OnFinished(); });
    }
    ~QtPageConnection() override {
        if (!reply) return;
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }

    void WaitSlice() override {
        if (finished) return;
        QEventLoop loop;
        QTimer::singleShot(SliceMilliseconds, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (!finished && quiet.elapsed() > waitLimit) Abort("The server did not answer in time.");
    }
    LOGICAL ResponseArrived() const override { return Status() != 0 ? TRUE : FALSE; }
    LOGICAL Finished() const override { return finished ? TRUE : FALSE; }
    int Status() const override { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    std::string StatusText() const override {
        return reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    }
    long ExpectedLength() const override {
        QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? static_cast<long>(length.toLongLong()) : -1;
    }
    std::string LastModified() const override { return reply->rawHeader("Last-Modified").toStdString(); }
    std::string Failure() const override { return failure; }
    long Available() const override { return static_cast<long>(received.size()) - position; }
    long Take(char* buffer, long n) override {
        long count = std::min(n, Available());
        if (count <= 0) return 0;
        std::memcpy(buffer, received.constData() + position, static_cast<size_t>(count));
        position += count;
        // Handed-out bytes are dropped only now and then, so that long pages are not
        // copied again for every read.
        if (position > (1L << 20) && position * 2 > received.size()) {
            received.remove(0, position);
            position = 0;
        }
        return count;
    }

  private:
    void OnFinished() {
        if (finished) return;
        QByteArray bytes = reply->readAll();
        received.append(bytes);
        total += bytes.size();
        finished = true;
        bool httpError = reply->error() >= QNetworkReply::ContentAccessDenied &&
                         reply->error() <= QNetworkReply::UnknownContentError;
        if (reply->error() != QNetworkReply::NoError && failure.empty() && !httpError)
            failure = WithoutQuery(reply->errorString(), reply->url()).toStdString();
    }
    void Abort(const std::string& why) {
        failure = why;
        Stop();
    }
    void Stop() {
        finished = true;
        reply->disconnect();
        reply->abort();
    }

    QNetworkReply* reply = nullptr;
    QByteArray received;
    long position = 0;
    long total = 0; // bytes received, handed out or not
    long waitLimit;
    long sizeLimit;
    QElapsedTimer quiet;
    bool finished = false;
    std::string failure;
};

std::unique_ptr<PageConnection> Connect(const std::string& url, long waitLimit, long sizeLimit) {
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) return nullptr;
    return std::make_unique<QtPageConnection>(address, waitLimit, sizeLimit);
}

void OpenInBrowser(const char* url) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(url), QUrl::StrictMode));
}

} // namespace

void InstallPlatformWebPages() {
    SetPageConnector(Connect);
    SetPageBrowser(OpenInBrowser);
}
