#pragma once

// One row of the styles list, drawn by this delegate from the store: the 45 x 80 thumbnail, then a
// column of up to three single lines (the name; the font label, after "Default · " on the default
// style; the feature summary when there is one) and, on the default style alone, the accent check
// mark with the help "Default style". Favourite rows show "Aa" in the style three times larger,
// centred; caption rows show "Your caption" near the bottom.
//
// Threads: main thread. The store must outlive the delegate.

#include "model/overlays/CaptionStyle.h"

#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class StyleStore;

class StyleRow : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr QSize thumbnailSize {45, 80};

    // What a row shows of a style.
    struct Content
    {
        CaptionStyle thumbnailStyle;
        QString sample;
        QString name;
        QString fontLine;
        QString summary; // empty: no third line
        bool marked;

        bool operator==(const Content &) const = default;
    };
    static Content content(const CaptionStyle &style, bool isDefault, bool centered);

    StyleRow(const StyleStore &styles, bool centered, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    std::optional<Content> contentAt(const QModelIndex &index) const;

    const StyleStore &m_styles;
    bool m_centered;
};
