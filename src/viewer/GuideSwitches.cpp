#include "GuideSwitches.h"

#include "platform/preferences/AppDefaults.h"

namespace GuideSwitches {

QString key(ReelSurface surface)
{
    return QStringLiteral("guides.") + ReelSurfaces::rawValue(surface);
}

bool isOn(ReelSurface surface)
{
    // The settings file keeps a Boolean as the text "true"; what a person typed there otherwise
    // ("1", "yes", a number) is not a Boolean and leaves the switch off.
    const QVariant value = AppDefaults::standard().value(key(surface));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

void set(ReelSurface surface, bool on)
{
    AppDefaults::standard().setValue(key(surface), on);
    emit notifier().changed();
}

void setAll(bool on)
{
    for (ReelSurface surface : ReelSurfaces::all)
        AppDefaults::standard().setValue(key(surface), on);
    emit notifier().changed();
}

GuideOptions options()
{
    GuideOptions options;
    for (ReelSurface surface : ReelSurfaces::all) {
        if (isOn(surface))
            options.enabled.append(surface);
    }
    return options;
}

Notifier &notifier()
{
    static Notifier instance;
    return instance;
}

} // namespace GuideSwitches

GuideOptionsReader::GuideOptionsReader(std::function<void(const GuideOptions &)> content, QObject *context)
    : QObject(context)
    , m_content(std::move(content))
{
    connect(&GuideSwitches::notifier(), &GuideSwitches::Notifier::changed, this,
            [this] { m_content(GuideSwitches::options()); });
    m_content(GuideSwitches::options());
}
