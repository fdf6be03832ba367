#pragma once

// A menu style whose items may carry a subtitle: an item whose text is "Title\nSubtitle" draws the
// title on its first line and the subtitle under it, smaller and in the secondary tone, so a long
// subtitle widens the menu only as far as its own line instead of opening a shortcut column
// beside every title. Other items draw as the application's style draws them. Main thread.

#include <QProxyStyle>

namespace kit {

class SubtitledMenuStyle : public QProxyStyle
{
public:
    // Over the theme's style (ThemeStyle.h).
    SubtitledMenuStyle();

    // "Title\nSubtitle", with an ampersand of the title kept as one rather than a mnemonic.
    static QString itemText(const QString &title, const QString &subtitle);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace kit
