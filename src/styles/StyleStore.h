#pragma once

// A persisted list of named styles with a default: the editor state's caption styles and text
// favourites. This first form only keeps the keys it will be stored under and the presets it
// will be seeded from; it loads, stores and offers no styles until the style store lands.

#include "model/CaptionStyle.h"

#include <QList>
#include <QString>

class StyleStore
{
public:
    StyleStore(QString stylesKey, QString defaultKey, QString seedKey, QList<CaptionStyle> presets)
        : m_stylesKey(std::move(stylesKey))
        , m_defaultKey(std::move(defaultKey))
        , m_seedKey(std::move(seedKey))
        , m_presets(std::move(presets))
    {
    }
    StyleStore(const StyleStore &) = delete;
    StyleStore &operator=(const StyleStore &) = delete;

    const QString &stylesKey() const { return m_stylesKey; }
    const QString &defaultKey() const { return m_defaultKey; }
    const QString &seedKey() const { return m_seedKey; }
    const QList<CaptionStyle> &presets() const { return m_presets; }

private:
    QString m_stylesKey;
    QString m_defaultKey;
    QString m_seedKey;
    QList<CaptionStyle> m_presets;
};
