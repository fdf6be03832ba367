/*
 * Builds the sheet that reports a finished export and carries out its three actions. The
 * constructor copies exportDone once, draws the thumbnail, name, figures, advice and folder from
 * that copy, and keeps the file's path in m_path for the buttons. Reject, play and makeAnother all
 * clear exportDone before the dialog closes, while revealing the file leaves it set. Playing and
 * revealing go through the Desktop functions passed in, so the sheet itself knows only the path.
 */
#include "app/widgets/export/ExportDoneSheet.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "export/ExportState.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/text/TimeFormat.h"
#include "platform/desktop/FileReveal.h"
#include "platform/process/Async.h"
#include "workspace/folder/ShownPaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int rowSpacing = 14, doneSheetWidth = 460;
constexpr double thumbnailWidth = 64, corner = kit::Spacing::radiusControl;
constexpr QSizeF filmPoints {22, 22};

// The saved thumbnail on black in a rounded box, or the film symbol when there is none.
class ThumbnailBox : public QWidget
{
public:
    // Rounds a fractional size up so the whole box fits in the widget: 64 by 113.78 gives a widget
    // of 64 by 114. Painting still uses the exact m_size. A null picture is allowed and selects
    // the film symbol.
    ThumbnailBox(QSizeF size, QImage picture)
        : m_size(size)
        , m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("ExportThumbnail"));
        setFixedSize(qCeil(size.width()), qCeil(size.height()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(), m_size);
        QPainterPath shape;
        // The rounded shape serves as both clip and fill, so the picture's square corners are cut
        // to match the black behind them.
        shape.addRoundedRect(box, corner, corner);
        painter.setClipPath(shape);
        painter.fillPath(shape, kit::colour(kit::Colour::shadow));
        if (!m_picture.isNull()) {
            // The picture is scaled whole, not cropped, and the black shows where its shape
            // differs from the box. A square picture in a box of 64 by 36 becomes 36 by 36, with
            // 14 points of black on each side.
            QRectF fitted(QPointF(), m_picture.size().scaled(m_size.toSize(), Qt::KeepAspectRatio));
            fitted.moveCenter(box.center());
            painter.drawImage(fitted, m_picture);
        } else {
            // The symbol is requested for the screen's pixel ratio but drawn into a rectangle in
            // logical points, so it keeps its 22 by 22 size on a dense screen.
            const double scale = devicePixelRatioF();
            const QImage film = kit::Icons::shape(u"film", filmPoints, scale);
            QRectF place(QPointF(), filmPoints);
            place.moveCenter(box.center());
            painter.setOpacity(0.3);
            painter.drawImage(place, film);
            // The border below must not inherit the symbol's 0.3 opacity.
            painter.setOpacity(1);
        }
        painter.setClipping(false);
        painter.setPen(QPen(kit::colour(kit::Colour::border, 0.75), 1));
        painter.setBrush(Qt::NoBrush);
        // Moving the path in by half the pen's width keeps the one-point stroke inside the box; on
        // the edge itself, half of it would fall outside.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    }

private:
    QSizeF m_size;
    QImage m_picture;
};

// Gives a null image both when the project has no folder and when the read fails, which is the
// case ThumbnailBox draws as the film symbol.
QImage savedThumbnail(const AppState &state)
{
    const std::optional<QUrl> folder = projectFolder(state);
    if (!folder)
        return {};
    QImageReader reader(QDir(folder->toLocalFile()).filePath(QStringLiteral("thumbnail.png")));
    return reader.read();
}

// Whether `file` lies in `folder` or in a folder of it, compared as the paths name them.
bool inFolder(const QFileInfo &file, const QString &folder)
{
    const QString path = QDir::cleanPath(file.absoluteFilePath());
    // The closing slash makes the match stop at a folder's name: /videos/trip holds
    // /videos/trip/a.mp4 but not /videos/trip2/a.mp4. Cleaning first removes a trailing slash and
    // any "..", so both sides have one form. Links are not resolved.
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return path.startsWith(root);
}

// A project without a folder gets the same text as a file outside it, since there is no folder the
// export could lie in.
QString whereExportsLive(const AppState &state, const QFileInfo &file)
{
    const std::optional<QUrl> folder = projectFolder(state);
    if (folder && inFolder(file, folder->toLocalFile()))
        return QStringLiteral("Exports live in this video's folder, next to the project. Drag one anywhere, "
                              "or find them all under Reveal Workspace.");
    return QStringLiteral("This export went where you chose, outside this video's folder. Drag it anywhere, "
                          "or show it with Reveal in File Manager.");
}

// Drops whatever newVideo yields and leaves a plain task for makeAnother to detach. The coroutine
// holds a reference, so the state must outlive it.
QCoro::Task<> startNewVideo(AppState &state)
{
    co_await newVideo(state);
}

// One line cut in the middle when too long, so a long name or folder keeps both its ends.
kit::ElidedText *elidedLine(const QFont &font, kit::Colour tone, const QString &text)
{
    auto *line = new kit::ElidedText(font, Qt::ElideMiddle);
    kit::setTone(*line, tone);
    line->setText(text);
    return line;
}

} // namespace

ExportDoneSheet::Desktop ExportDoneSheet::systemDesktop()
{
    // openUrl needs a URL, so the plain path is turned into a file URL first; reveal takes the
    // path as it is.
    return {[](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
            [](const QString &path) { FileReveal::reveal(path); }};
}

QSizeF ExportDoneSheet::thumbnailSize(AspectPreset aspect)
{
    // The width is fixed and the height follows from the ratio of width to height: 16/9 gives 64
    // by 36, and 1 gives 64 by 64.
    return {thumbnailWidth, thumbnailWidth / Aspect::ratio(aspect)};
}

QString ExportDoneSheet::lengthAndSize(double duration, qint64 size)
{
    // The size is held at 0 or more before formatting, so -1 reads as zero bytes. SI units count
    // in thousands: 9,700,000 bytes is 9.7 MB. The decimal sign follows the default locale.
    return TimeFormat::timecode(duration) + QStringLiteral(" · ")
        + QLocale().formattedDataSize(std::max<qint64>(size, 0), 1, QLocale::DataSizeSIFormat);
}

ExportDoneSheet::ExportDoneSheet(AppState &state, QWidget *window, Desktop desktop)
    : kit::SheetFrame(QStringLiteral("Exported"), window)
    , m_state(state)
    , m_desktop(std::move(desktop))
{
    setObjectName(QStringLiteral("ExportDoneSheet"));
    setFixedWidth(doneSheetWidth);
    // With exportDone cleared, a default value stands in, so the sheet can still be built. This is
    // a copy: later changes of the field do not reach the labels.
    const ExportDone done = exportState(state).exportDone().value_or(ExportDone {});
    m_path = done.url.toLocalFile();
    const QFileInfo file(m_path);
    QVBoxLayout *layout = content();
    layout->setSpacing(kit::Spacing::section);

    auto *row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    row->addWidget(
        new ThumbnailBox(thumbnailSize(documentState(state).project().aspect), savedThumbnail(state)), 0,
        Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(kit::Spacing::small);
    kit::ElidedText *name
        = elidedLine(kit::font(kit::TextRole::headline), kit::Colour::text, file.fileName());
    name->setObjectName(QStringLiteral("fileName"));
    QLabel *details = kit::makeLabel(lengthAndSize(done.duration, done.size), kit::TextRole::subheadline,
                                     kit::Colour::textSecondary);
    details->setObjectName(QStringLiteral("lengthAndSize"));
    QLabel *advice = kit::makeNote(whereExportsLive(state, file), kit::TextRole::subheadline);
    advice->setObjectName(QStringLiteral("advice"));
    kit::ElidedText *folder = elidedLine(kit::font(kit::TextRole::caption), kit::Colour::textTertiary,
                                         Workspace::shownPath(file.absolutePath()));
    folder->setObjectName(QStringLiteral("folder"));
    for (QWidget *line : std::initializer_list<QWidget *> {name, details, advice, folder})
        lines->addWidget(line);
    // The stretch takes the spare height when the thumbnail is taller than the text, keeping the
    // lines together at the top.
    lines->addStretch(1);
    row->addLayout(lines, 1);
    layout->addLayout(row);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(kit::Spacing::medium);
    QPushButton *another = kit::makeButton(QStringLiteral("Make Another"), kit::ButtonRole::link);
    another->setFont(kit::font(kit::TextRole::callout));
    QPushButton *reveal
        = kit::makeButton(QStringLiteral("Reveal in File Manager"), kit::ButtonRole::bordered);
    QPushButton *play = kit::makeButton(QStringLiteral("Play"), kit::ButtonRole::prominent);
    actions->addWidget(another);
    actions->addStretch(1);
    actions->addWidget(reveal);
    actions->addWidget(play);
    layout->addLayout(actions);

    connect(another, &QPushButton::clicked, this, &ExportDoneSheet::makeAnother);
    connect(reveal, &QPushButton::clicked, this, [this] { m_desktop.reveal(m_path); });
    connect(play, &QPushButton::clicked, this, &ExportDoneSheet::play);
}

// Clears the field before the base class closes the dialog, so dismissing the sheet leaves the
// same state as its closing buttons do.
void ExportDoneSheet::reject()
{
    exportState(m_state).exportDone.set(std::nullopt);
    kit::SheetFrame::reject();
}

void ExportDoneSheet::play()
{
    // The file is handed to the desktop before the state changes. The field is cleared here
    // because accept() does not pass through reject().
    m_desktop.play(m_path);
    exportState(m_state).exportDone.set(std::nullopt);
    accept();
}

void ExportDoneSheet::makeAnother()
{
    // The queued call is tied to the document state and captures a pointer to the application
    // state, not the sheet, so it still runs if the sheet is deleted before the event loop reaches
    // it.
    exportState(m_state).exportDone.set(std::nullopt);
    accept();
    // The new video's flow starts once the sheet's dismissal has gone through.
    QMetaObject::invokeMethod(
        &documentState(m_state), [state = &m_state] { Async::detach(startNewVideo(*state)); },
        Qt::QueuedConnection);
}
