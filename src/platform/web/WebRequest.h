#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <utility>

// An HTTP request's address, header fields and time-out; its method and body are given with it
// when it is sent (HttpTransport.h). A plain value.
struct WebRequest
{
    QUrl url;
    // Sent in this order, after the fields the transport adds itself.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Seconds without a byte moving after which the request fails.
    double timeout = 60;

    // Sets the field `name`, replacing one of that name in any case.
    void setRawHeader(const QByteArray &name, const QByteArray &value);
};
