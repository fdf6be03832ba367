/*
 * Builds a painted card with two alternative parts, an install command and a request to sign in,
 * and shows at most one of them at a time. The constructor creates both parts once and
 * setMissing() afterwards just switches visibility, so the button pointers stay the same for the
 * card's life. No button is connected here: the card's user wires them up and feeds results back
 * through setMissing() and setCopied().
 */
#include "CloneSetupNotice.h"

#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

WrappingText *explanation(const QString &text, QWidget *parent)
{
    auto *shown = new WrappingText(kit::font(kit::TextRole::subheadline), parent);
    shown->setText(text);
    shown->setColour(kit::colour(kit::Colour::textSecondary));
    shown->setAlignment(Qt::AlignHCenter);
    return shown;
}

QPushButton *smallButton(const QString &text, QWidget *parent)
{
    QPushButton *button = kit::makeButton(text, kit::ButtonRole::bordered, parent);
    button->setFont(kit::font(kit::TextRole::subheadline));
    return button;
}

// The command in monospace on a faint rounded plate.
class CommandPlate : public QLabel
{
public:
    CommandPlate(const QString &command, QWidget *parent)
        : QLabel(command, parent)
    {
        setFont(kit::monoDigits(kit::TextRole::subheadline));
        setContentsMargins(8, 3, 8, 3);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        kit::setTone(*this, kit::Colour::text);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent() opens its own, because
            // a widget can have just one active painter at a time. The plate goes first so that
            // the text lands on top of it.
            QPainter painter(this);
            kit::paintCard(painter, rect(), kit::Spacing::radiusSmall, kit::colour(kit::Colour::fill));
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

// The make functions run in the initialiser list and also fill m_copy, m_checkAgain and
// m_openSettings. That works because those three are declared before m_tool and m_signIn: were
// they declared later, their nullptr initialisers would run afterwards and wipe the pointers.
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
    // The card starts hidden and takes no room in a parent's layout until a call names something
    // missing.
    setMissing(Missing::nothing);
}

QWidget *CloneSetupNotice::makeToolPart()
{
    auto *part = new QWidget(this);
    m_copy = smallButton(QStringLiteral("Copy"), part);
    m_checkAgain = smallButton(QStringLiteral("Check Again"), part);
    // The command on one line with its Copy beside it, the way to look again under them: with
    // all three on one row the command broke onto two lines in the sheet's width.
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The stretches at both ends keep the command and its button together in the middle.
    row->addStretch();
    row->addWidget(new CommandPlate(QString::fromLatin1(installCommand), part));
    row->addWidget(m_copy);
    row->addStretch();
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(explanation(QStringLiteral("Cloning fetches the reel with a small helper that isn't "
                                                 "installed yet. Install it once with apt:"),
                                  part));
    layout->addLayout(row);
    layout->addWidget(m_checkAgain, 0, Qt::AlignHCenter);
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

// Nothing here turns the label back after a while: it reads "Copied" until a call with false.
void CloneSetupNotice::setCopied(bool copied)
{
    m_copy->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy"));
}

void CloneSetupNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::paintCard(painter, rect(), kit::Spacing::radiusCard, kit::colour(kit::Colour::insertion, 0.08));
}
