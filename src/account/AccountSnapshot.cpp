/*
 * Converts the account identity to and from JSON, one codec for each struct. The outer codec
 * passes the nested user and device objects on to their own codecs. Each key is spelled once for
 * writing and once for reading, and the two must match or a saved cache no longer reads back.
 */
#include "AccountSnapshot.h"

using namespace Qt::StringLiterals;

JSONValue JsonCodec<AccountSnapshot::User>::encode(const AccountSnapshot::User &user)
{
    return JSONValue::Object {
        {u"id"_s, toJson(user.id)}, {u"email"_s, toJson(user.email)}, {u"name"_s, toJson(user.name)}};
}

AccountSnapshot::User JsonCodec<AccountSnapshot::User>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    // The braces fill User by position, so this order must follow its declaration; with three
    // QString members a swap would still compile.
    return {reader.required<QString>("id"), reader.required<QString>("email"),
            reader.required<QString>("name")};
}

JSONValue JsonCodec<AccountSnapshot::Device>::encode(const AccountSnapshot::Device &device)
{
    return JSONValue::Object {
        {u"id"_s, toJson(device.id)}, {u"app"_s, toJson(device.app)}, {u"name"_s, toJson(device.name)}};
}

AccountSnapshot::Device JsonCodec<AccountSnapshot::Device>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    // Same rule as for User: the order is that of Device's declaration.
    return {reader.required<QString>("id"), reader.required<QString>("app"),
            reader.required<QString>("name")};
}

JSONValue JsonCodec<AccountSnapshot>::encode(const AccountSnapshot &snapshot)
{
    return JSONValue::Object {{u"user"_s, toJson(snapshot.user)},
                              {u"app"_s, toJson(snapshot.app)},
                              {u"device"_s, toJson(snapshot.device)}};
}

AccountSnapshot JsonCodec<AccountSnapshot>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    return {reader.required<AccountSnapshot::User>("user"), reader.required<QString>("app"),
            reader.required<AccountSnapshot::Device>("device")};
}
