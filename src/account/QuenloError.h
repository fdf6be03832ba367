#pragma once

// The errors of the service client. Their descriptions are the sentences the user reads.

#include "model/Result.h"

#include <QString>

struct QuenloError
{
    enum class Kind {
        provider, // status 502: the AI provider behind the gateway failed
        http, // any other status outside 200 to 299
        network, // no answer arrived; the message describes the transport failure
        notConnected, // there is no token; callers fail with it before sending anything
        invalidToken, // status 401
    };

    Kind kind = Kind::network;
    int status = 0;
    QString message;

    static QuenloError provider(int status, QString message)
    {
        return {Kind::provider, status, std::move(message)};
    }
    static QuenloError http(int status, QString message) { return {Kind::http, status, std::move(message)}; }
    static QuenloError network(QString message) { return {Kind::network, 0, std::move(message)}; }
    static QuenloError notConnected() { return {Kind::notConnected, 0, {}}; }
    static QuenloError invalidToken() { return {Kind::invalidToken, 0, {}}; }

    QString errorDescription() const;
    Error error() const { return Error {errorDescription()}; }

    bool operator==(const QuenloError &) const = default;
};
