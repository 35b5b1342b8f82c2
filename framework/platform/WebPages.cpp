// One request of a page with QNetworkAccessManager. Redirects are followed here (five at
// most, never from https to http), each with a request of its own, and only the final
// answer is judged: when Qt follows them itself, the final answer may come with headers
// left over from a redirect before it (its length among them). The reply keeps
// at most a read buffer's worth of the page, which is handed out as it is taken, so a
// long body waits on the network rather than in memory. A request without a byte for
// the wait limit is aborted here; a page longer than its use allows is ended by the
// page reader, whose close aborts the request and its connection.
#include "platform/WebPages.h"

#include "shell/EInternet.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int SliceMilliseconds = 250;
constexpr int MaximumRedirects = 5;
// What the reply holds before Qt stops reading the connection until some is taken.
constexpr qint64 ReadBufferBytes = 1 << 20;

// The statuses that Qt follows when the answer names a place.
bool RedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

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
    QtPageConnection(const QUrl& url, long limit) : waitLimit(limit) {
        quiet.start();
        Request(url);
    }
    ~QtPageConnection() override {
        Stop();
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
    LOGICAL ResponseArrived() const override { return answered ? TRUE : FALSE; }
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
    long Available() const override { return static_cast<long>(reply->bytesAvailable()); }
    long Take(char* buffer, long n) override {
        qint64 count = reply->read(buffer, n);
        return count > 0 ? static_cast<long>(count) : 0;
    }

  private:
    void Request(const QUrl& url) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Compressed replies would be unpacked, and the announced length would no longer
        // match the bytes handed out.
        request.setRawHeader("Accept-Encoding", "identity");
        reply = Manager().get(request);
        reply->setReadBufferSize(ReadBufferBytes);
        // Only our own connections are ever cut: Qt's own, from the reply to the thread
        // that reads the connection, carry the abort.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [this] { OnHeaders(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &context, [this] { quiet.restart(); });
        QObject::connect(reply, &QNetworkReply::finished, &context, [this] { OnFinished(); });
    }
    // A redirect that names its new place is followed with a new request; any other
    // answer is the page's.
    void OnHeaders() {
        quiet.restart();
        if (!RedirectStatus(Status()) || !reply->hasRawHeader("Location")) {
            answered = true;
            return;
        }
        QUrl next = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (++redirects > MaximumRedirects) return Abort("Too many redirects");
        if (!MayFollowRedirect(reply->url().scheme().toStdString(), next.scheme().toStdString()))
            return Abort("Insecure redirect");
        Release();
        reply->deleteLater();
        Request(next);
    }
    void OnFinished() {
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
        Release();
    }
    // The reply ends without a word to us.
    void Release() {
        QObject::disconnect(reply, nullptr, &context, nullptr);
        reply->abort();
    }

    QObject context; // the receiver of our connections to the reply
    QNetworkReply* reply = nullptr;
    long waitLimit;
    int redirects = 0; // followed so far
    QElapsedTimer quiet;
    bool answered = false;
    bool finished = false;
    std::string failure;
};

std::unique_ptr<PageConnection> Connect(const std::string& url, long waitLimit) {
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) return nullptr;
    return std::make_unique<QtPageConnection>(address, waitLimit);
}

void OpenInBrowser(const char* url) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(url), QUrl::StrictMode));
}

} // namespace

bool MayFollowRedirect(const std::string& fromScheme, const std::string& toScheme) {
    return toScheme == "https" || (toScheme == "http" && fromScheme == "http");
}

void InstallPlatformWebPages() {
    SetPageConnector(Connect);
    SetPageBrowser(OpenInBrowser);
}
