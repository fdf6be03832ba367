#pragma once

#include <QByteArray>

// What arrived for an HTTP request: the status (0 when the answer is not HTTP) and the whole body.
struct WebAnswer
{
    int status = 0;
    QByteArray body;
};
