#pragma once

// The gateway client that drafts templates, as the AI settings hand it out: the bearer token it
// sends (empty when signed out, which the templates subsystem refuses before sending) and the
// gateway model it asks. Its requests belong to the templates subsystem.

#include <QString>

struct TemplateClient
{
    QString token;
    QString model;

    bool operator==(const TemplateClient &) const = default;
};
