#pragma once

// A small HTTP/1.1 server on 127.0.0.1 that stands in for the maker's service: it records every
// request and answers each with what the test's handler says, including the failures of a real
// network (a connection closed mid-answer, an answer that never comes).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <utility>

struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QList<std::pair<QByteArray, QByteArray>> headers; // in the order sent, values untrimmed
    QByteArray body;

    QString path() const;
    // The decoded query items in their order.
    QList<std::pair<QString, QString>> queryItems() const;
    // The first header of that name (any case), with its value exactly as sent.
    std::optional<QByteArray> header(const QByteArray &name) const;
};

struct HttpAnswer
{
    enum class Behaviour { answer, closeMidBody, stall };

    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    Behaviour behaviour = Behaviour::answer;

    static HttpAnswer json(int status, const QByteArray &body) { return {status, body, {{"Content-Type", "application/json"}}}; }
};

class FakeRelay : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpAnswer(const HttpRequest &)>;

    FakeRelay();
    ~FakeRelay() override;
    bool listen();
    // http://127.0.0.1:<port>/relay: a base with a path and no trailing slash.
    QString base() const;

    // Answers every request from now on; clears the recorded requests.
    void answerWith(Handler handler);
    const QList<HttpRequest> &requests() const { return m_requests; }

private:
    void accept();
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    QList<HttpRequest> m_requests;
    QHash<class QTcpSocket *, QByteArray> m_buffers;
};
