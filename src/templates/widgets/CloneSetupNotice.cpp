#include "CloneSetupNotice.h"

#include "account/widgets/WrappingText.h"
#include "workspace/widgets/WelcomeLook.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor yellow(0xff, 0xd6, 0x0a);

WrappingText *explanation(const QString &text, QWidget *parent)
{
    auto *shown = new WrappingText(WelcomeLook::font(11), parent);
    shown->setText(text);
    shown->setColour(WelcomeLook::secondary());
    shown->setAlignment(Qt::AlignHCenter);
    return shown;
}

QPushButton *smallButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(WelcomeLook::font(11));
    button->setStyleSheet(WelcomeLook::borderedButtonStyle());
    return button;
}

// The command in monospace on a faint rounded plate.
class CommandPlate : public QLabel
{
public:
    CommandPlate(const QString &command, QWidget *parent)
        : QLabel(command, parent)
    {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(11);
        setFont(mono);
        setContentsMargins(8, 3, 8, 3);
        // "sudo apt install …" is longer than the command it stands for; in the sheet's fixed
        // width it breaks onto a second line rather than widen the window.
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        WelcomeLook::setTextColour(*this, WelcomeLook::grey(0.91));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            WelcomeLook::paintCard(painter, rect(), 5, WelcomeLook::grey(1.0, 0.07));
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

CloneSetupNotice::CloneSetupNotice(QWidget *parent)
    : QWidget(parent)
    , m_tool(makeToolPart())
    , m_signIn(makeSignInPart())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(m_tool);
    layout->addWidget(m_signIn);
    setMissing(Missing::nothing);
}

QWidget *CloneSetupNotice::makeToolPart()
{
    auto *part = new QWidget(this);
    m_copy = smallButton(QStringLiteral("Copy"), part);
    m_checkAgain = smallButton(QStringLiteral("Check Again"), part);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(new CommandPlate(QString::fromLatin1(installCommand), part));
    row->addWidget(m_copy);
    row->addWidget(m_checkAgain);
    row->addStretch();
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(explanation(QStringLiteral("Cloning fetches the reel with a small helper that isn't "
                                                 "installed yet. Install it once with apt:"),
                                  part));
    layout->addLayout(row);
    return part;
}

QWidget *CloneSetupNotice::makeSignInPart()
{
    auto *part = new QWidget(this);
    m_openSettings = smallButton(QString::fromUtf8("Open Settings…"), part);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(
        explanation(QStringLiteral("Cloning runs through your Quenlo account. Sign in first."), part));
    layout->addWidget(m_openSettings, 0, Qt::AlignHCenter);
    return part;
}

void CloneSetupNotice::setMissing(Missing missing)
{
    m_tool->setVisible(missing == Missing::tool);
    m_signIn->setVisible(missing == Missing::signIn);
    setVisible(missing != Missing::nothing);
}

void CloneSetupNotice::setCopied(bool copied)
{
    m_copy->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy"));
}

void CloneSetupNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = yellow;
    fill.setAlphaF(0.08);
    WelcomeLook::paintCard(painter, rect(), 8, fill);
}
