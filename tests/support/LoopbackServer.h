// A web server on 127.0.0.1 inside the test, served by the test's own event loop, so
// that web access is tested without leaving the machine. Each path answers as the test
// says: a page, an error status, a page cut short, or silence; every request's target
// (path and query) is recorded.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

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
    };
    struct Answer {
        Answer(int code = 200, std::string text = "", Manner how = Manner::Whole, std::string more = "")
            : status(code), body(std::move(text)), manner(how), headers(std::move(more)) {}
        int status;
        std::string body;
        Manner manner;
        std::string headers; // further header lines, each ending "\r\n"
    };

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
    // The request targets in order of arrival.
    const std::vector<std::string>& Requests() const { return requests; }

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
                if (!request->contains("\r\n\r\n")) return;
                Respond(socket, *request);
                request->clear();
            });
        }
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
        std::string sent =
            answer.manner == Manner::CutShort ? answer.body.substr(0, answer.body.size() / 2) : answer.body;
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                           (answer.status == 200 ? " OK" : " Not Found") +
                           "\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n" +
                           answer.headers + "\r\n";
        socket->write((head + sent).data(), static_cast<qint64>(head.size() + sent.size()));
        socket->disconnectFromHost();
    }

    QTcpServer server;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
};
