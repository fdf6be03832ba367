#include "NewVideoSheet.h"

#include "WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NewVideoSheet::NewVideoSheet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewVideoSheet"));
    setWindowTitle(QStringLiteral("New Video"));
    setFixedSize(540, 320);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->addWidget(WelcomeLook::label(QStringLiteral("New Video"), 17, QFont::Bold,
                                         palette().color(QPalette::WindowText), this));
    column->addStretch();
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}
