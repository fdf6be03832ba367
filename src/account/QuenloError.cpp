/*
 * Picks the user's sentence by the error's kind; the two account kinds ignore status and message
 * and say where to connect.
 */
#include "QuenloError.h"

QString QuenloError::errorDescription() const
{
    switch (kind) {
    case Kind::provider:
        // The message goes in last, so a "%1" inside it is not taken for a placeholder.
        return QStringLiteral("The AI service answered %1: %2").arg(status).arg(message);
    case Kind::http:
        return QStringLiteral("Quenlo answered %1: %2").arg(status).arg(message);
    case Kind::network:
        return QStringLiteral("Quenlo could not be reached: ") + message;
    case Kind::notConnected:
        return QStringLiteral(
            "Connect Vistrel to your Quenlo account in Settings › Account to use AI features.");
    case Kind::invalidToken:
        return QStringLiteral("This computer's connection to your Quenlo account was revoked. "
                              "Connect again in Settings › Account.");
    }
    return {};
}
