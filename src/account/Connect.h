#pragma once

// The browser half of the sign-in: a PKCE session (RFC 7636, S256) whose page on the dashboard the
// user signs in on, and the exchange of the one-time code the dashboard sends back through the
// "vistrel:" link for the account's bearer token. The verifier never leaves this process except in
// the exchange; the page carries only its challenge.
//
// Threads: begin() anywhere; exchange() resumes on the thread that started it. Failure: exchange()
// gives a QuenloError whose sentence the sign-in shows; its status table is its own, the body of
// a refusal is not read.

#include "QuenloResult.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

namespace Connect {

enum class Mode {
    start, // the connect page in its default form
    signIn, // sign in to an existing account
    switchAccount, // sign out here and on the dashboard, then sign in
};

struct Session
{
    QString verifier;
    QUrl url; // invalid when the dashboard's address is
};

// Base64url of the bytes, without padding.
QString base64url(const QByteArray &bytes);
// The S256 challenge of a verifier.
QString challenge(const QString &verifier);
// The host's name, or "This computer" when it has none.
QString deviceName();

// A fresh verifier and the page for `mode`, naming this computer as `device`.
Session begin(Mode mode, const QString &device = deviceName());

// POST v1/auth/exchange with the code and verifier, no bearer token. The token when the service
// answers 200 with a non-empty "token" text, else the refusal's sentence.
QCoro::Task<QuenloResult<QString>> exchange(QString code, QString verifier, double timeout = 30);

} // namespace Connect
