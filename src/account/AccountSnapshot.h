#pragma once

// The account identity the service answers to GET v1/me, and the "snapshot" of the account cache.
// Every member is required; members the service adds are ignored.

#include "model/json/JsonCodec.h"

#include <QString>

struct AccountSnapshot
{
    struct User
    {
        QString id;
        QString email;
        QString name;

        bool operator==(const User &) const = default;
    };
    // This computer as the service knows it.
    struct Device
    {
        QString id;
        QString app;
        QString name;

        bool operator==(const Device &) const = default;
    };

    User user;
    QString app;
    Device device;

    bool operator==(const AccountSnapshot &) const = default;
};

template<> struct JsonCodec<AccountSnapshot::User>
{
    static JSONValue encode(const AccountSnapshot::User &user);
    static AccountSnapshot::User decode(const JSONValue &value);
};

template<> struct JsonCodec<AccountSnapshot::Device>
{
    static JSONValue encode(const AccountSnapshot::Device &device);
    static AccountSnapshot::Device decode(const JSONValue &value);
};

template<> struct JsonCodec<AccountSnapshot>
{
    static JSONValue encode(const AccountSnapshot &snapshot);
    static AccountSnapshot decode(const JSONValue &value);
};
