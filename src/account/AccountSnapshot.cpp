#include "AccountSnapshot.h"

JSONValue JsonCodec<AccountSnapshot::User>::encode(const AccountSnapshot::User &user)
{
    return JSONValue::Object{
        {"id", toJson(user.id)}, {"email", toJson(user.email)}, {"name", toJson(user.name)}};
}

AccountSnapshot::User JsonCodec<AccountSnapshot::User>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    return {reader.required<QString>("id"), reader.required<QString>("email"),
            reader.required<QString>("name")};
}

JSONValue JsonCodec<AccountSnapshot::Device>::encode(const AccountSnapshot::Device &device)
{
    return JSONValue::Object{
        {"id", toJson(device.id)}, {"app", toJson(device.app)}, {"name", toJson(device.name)}};
}

AccountSnapshot::Device JsonCodec<AccountSnapshot::Device>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    return {reader.required<QString>("id"), reader.required<QString>("app"),
            reader.required<QString>("name")};
}

JSONValue JsonCodec<AccountSnapshot>::encode(const AccountSnapshot &snapshot)
{
    return JSONValue::Object{{"user", toJson(snapshot.user)},
                             {"app", toJson(snapshot.app)},
                             {"device", toJson(snapshot.device)}};
}

AccountSnapshot JsonCodec<AccountSnapshot>::decode(const JSONValue &value)
{
    const JsonObjectReader reader(value);
    return {reader.required<AccountSnapshot::User>("user"), reader.required<QString>("app"),
            reader.required<AccountSnapshot::Device>("device")};
}
