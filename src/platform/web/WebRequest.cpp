/*
 * Sets header fields by name whatever their case: the first match keeps its place and its spelling
 * and takes the new value, and an unmatched name goes to the end.
 */
#include "platform/web/WebRequest.h"

#include <algorithm>

namespace {

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void WebRequest::setRawHeader(const QByteArray &name, const QByteArray &value)
{
    const auto existing = std::find_if(headers.begin(), headers.end(),
                                       [&](const auto &field) { return sameName(field.first, name); });
    if (existing == headers.end())
        headers.append({name, value});
    else
        existing->second = value;
}
