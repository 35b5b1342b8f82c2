// A web server on 127.0.0.1 inside the test, served by the test's own event loop, so
// that web access is tested without leaving the machine. Each path answers as the test
// says: a page, an error status or a redirect, a page cut short, silence, a page sent a
// byte at a time, or a body without end; every request's target (path and query) is
// recorded.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LoopbackServer {
  public:
    enum class Manner {
        Whole,    // the page with its length
        CutShort, // a longer length announced, half the page sent, the connection closed
        Silent,   // the request taken, nothing ever sent
        Trickle,  // the page with its length, one byte at a time, a few milliseconds apart
        Endless,  // no length announced, the page sent over and over until the client closes
    };
    struct Answer {
        Answer(int code = 200, std::string text = "", Manner how = Manner::Whole, std::string more = "")
            : status(code), body(std::move(text)), manner(how), headers(std::move(more)) {}
        int status;
        std::string body;
        Manner manner;
        // Further header lines, each ending "\r\n"; with "Connection: keep-alive" among
        // them the connection stays open after the page.
        std::string headers;
    };
    // A request that was the opening of an encrypted connection is recorded as this.
    static constexpr const char* EncryptedRequest = "(TLS)";

    LoopbackServer() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] { Accept(); });
    }

    // The address of a path on this server.
    std::string Address(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(server.serverPort()) + path;
    }
    // How a target answers: the path with its query, else the path alone; an unknown
    // one answers 404.
    void Serve(const std::string& path, Answer answer) { answers[path] = std::move(answer); }
    void Serve(const std::string& path, const std::string& body) { Serve(path, Answer{200, body}); }
    // A redirect to another address (a path of this server, or a whole address).
    void Redirect(const std::string& path, const std::string& to, int status = 302) {
        Serve(path, Answer{status, "<html>Moved</html>", Manner::Whole, "Location: " + to + "\r\n"});
    }
    // The request targets in order of arrival.
    const std::vector<std::string>& Requests() const { return requests; }
    // The bytes of body sent without end so far, and whether the client has closed that
    // connection.
    long long EndlessBytesSent() const { return endlessSent; }
    bool EndlessClosed() const { return endlessClosed; }

  private:
    void Accept() {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* request = new QByteArray;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
                delete request;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                // The first byte of a TLS handshake record.
                if (request->startsWith('\x16')) {
                    requests.push_back(EncryptedRequest);
                    request->clear();
                    socket->abort();
                    return;
                }
                if (!request->contains("\r\n\r\n")) return;
                Respond(socket, *request);
                request->clear();
            });
        }
    }
    static std::string Reason(int status) {
        static const std::map<int, std::string> reasons = {{200, "OK"},
                                                           {300, "Multiple Choices"},
                                                           {301, "Moved Permanently"},
                                                           {302, "Found"},
                                                           {303, "See Other"},
                                                           {305, "Use Proxy"},
                                                           {307, "Temporary Redirect"},
                                                           {308, "Permanent Redirect"},
                                                           {404, "Not Found"},
                                                           {500, "Internal Server Error"}};
        auto found = reasons.find(status);
        return found != reasons.end() ? found->second : "Not Found";
    }
    void Respond(QTcpSocket* socket, const QByteArray& request) {
        QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        std::string target = words.size() > 1 ? words[1].toStdString() : "";
        requests.push_back(target);
        auto found = answers.find(target);
        if (found == answers.end()) found = answers.find(target.substr(0, target.find('?')));
        Answer answer = found != answers.end() ? found->second : Answer{404, "<html>Not Found</html>"};
        if (answer.manner == Manner::Silent) return;
        size_t announced = answer.body.size() + (answer.manner == Manner::CutShort ? 100 : 0);
        std::string length =
            answer.manner == Manner::Endless ? "" : "Content-Length: " + std::to_string(announced) + "\r\n";
        bool keepAlive = answer.headers.find("Connection: keep-alive") != std::string::npos;
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                           "\r\n" + length + (keepAlive ? "" : "Connection: close\r\n") + answer.headers +
                           "\r\n";
        socket->write(head.data(), static_cast<qint64>(head.size()));
        if (answer.manner == Manner::Trickle) return Trickle(socket, answer.body);
        if (answer.manner == Manner::Endless) return SendWithoutEnd(socket, answer.body);
        std::string sent =
            answer.manner == Manner::CutShort ? answer.body.substr(0, answer.body.size() / 2) : answer.body;
        socket->write(sent.data(), static_cast<qint64>(sent.size()));
        if (!keepAlive) socket->disconnectFromHost();
    }
    static void Trickle(QTcpSocket* socket, const std::string& body) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<size_t>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
            if (*sent == body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.data() + (*sent)++, 1);
        });
        timer->start(5);
    }
    // Keeps a few blocks of the body in the socket's queue until the client closes.
    void SendWithoutEnd(QTcpSocket* socket, const std::string& text) {
        QByteArray piece =
            text.empty() ? QByteArray("x") : QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        QByteArray block;
        while (block.size() < (1 << 16))
            block.append(piece);
        endlessSent = 0;
        endlessClosed = false;
        auto refill = [this, socket, block] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * block.size()) {
                socket->write(block);
                endlessSent += block.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { endlessClosed = true; });
        refill();
    }

    QTcpServer server;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    long long endlessSent = 0;
    bool endlessClosed = false;
};
