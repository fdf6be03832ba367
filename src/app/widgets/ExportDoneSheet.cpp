/*
 * Builds the dialog that reports a finished export and carries out what the user picks next. The
 * constructor reads the result once from the export state's exportDone and keeps the file's path,
 * which Play and Reveal then use. Play, Make Another and a plain dismissal each clear exportDone
 * before closing, so the state does not go on announcing a sheet that has gone. Reveal does
 * neither and leaves the sheet open. The desktop calls come in as functions, with systemDesktop()
 * supplying the real ones.
 */
#include "ExportDoneSheet.h"

#include "SheetText.h"
#include "editor/AppState.h"
#include "editor/ExportState.h"
#include "editor/ProjectFiles.h"
#include "model/TimeFormat.h"
#include "platform/Async.h"
#include "platform/FileReveal.h"
#include "styles/SymbolImage.h"
#include "workspace/ShownPaths.h"
#include "workspace/widgets/WelcomeLook.h"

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

constexpr int rowSpacing = 14, lineSpacing = 6, margin = 22, sheetWidth = 460;
constexpr int titleSize = 17, nameSize = 13, detailSize = 11, folderSize = 10, linkSize = 12;
constexpr double thumbnailWidth = 64, corner = 6;
constexpr QSizeF filmPoints {22, 22};

// The saved thumbnail on black in a rounded box, or the film symbol when there is none.
class ThumbnailBox : public QWidget
{
public:
    ThumbnailBox(QSizeF size, QImage picture)
        : m_size(size)
        , m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("ExportThumbnail"));
        // Rounded up to whole pixels so that a fractional height is not cut off; painting still
        // uses the exact size.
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
        shape.addRoundedRect(box, corner, corner);
        painter.setClipPath(shape);
        painter.fillPath(shape, Qt::black);
        if (!m_picture.isNull()) {
            // The whole picture is kept and the black fill shows around it: 1920 × 1080 in a 64 ×
            // 64 box becomes 64 × 36, centred with 14 above and below.
            QRectF fitted(QPointF(), m_picture.size().scaled(m_size.toSize(), Qt::KeepAspectRatio));
            fitted.moveCenter(box.center());
            painter.drawImage(fitted, m_picture);
        } else {
            // The symbol is requested for the screen's pixel ratio but drawn into a rectangle of
            // 22 × 22 logical points, so it stays the same size on a dense screen.
            const double scale = devicePixelRatioF();
            const QImage film = symbolImage(u"film", filmPoints, scale);
            QRectF place(QPointF(), filmPoints);
            place.moveCenter(box.center());
            painter.setOpacity(0.3);
            painter.drawImage(place, film);
            painter.setOpacity(1);
        }
        painter.setClipping(false);
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12f), 1));
        painter.setBrush(Qt::NoBrush);
        // The inset of half a pixel keeps the one-pixel line inside the box: at width 64 its
        // centre runs from 0.5 to 63.5 and the stroke covers 0 to 64.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    }

private:
    QSizeF m_size;
    QImage m_picture;
};

// A project without a folder and a file that is missing or unreadable both give a null image,
// which ThumbnailBox shows as the film symbol.
QImage savedThumbnail(const AppState &state)
{
    const std::optional<QUrl> folder = projectFolder(state);
    if (!folder)
        return {};
    QImageReader reader(QDir(folder->toLocalFile()).filePath(QStringLiteral("thumbnail.png")));
    return reader.read();
}

// Holds only a reference to the state, which must therefore live until newVideo() has completed.
QCoro::Task<> startNewVideo(AppState &state)
{
    co_await newVideo(state);
}

// Measures with the label's current font, so the font must be set before this call. The text is
// cut once for a given width, which suffices because the sheet's width is fixed; the tooltip keeps
// the full text.
QLabel *elidedLine(QLabel *label, const QString &text, int width)
{
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
    label->setToolTip(text);
    return label;
}

} // namespace

ExportDoneSheet::Desktop ExportDoneSheet::systemDesktop()
{
    return {[](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
            [](const QString &path) { FileReveal::reveal(path); }};
}

// The width is fixed and the height follows: a ratio of 9/16 gives 64 / 0.5625, about 113.8, which
// the box rounds up to 114.
QSizeF ExportDoneSheet::thumbnailSize(AspectPreset aspect)
{
    return {thumbnailWidth, thumbnailWidth / Aspect::ratio(aspect)};
}

// A negative size counts as zero. SI units step by 1000, so 12,345,678 bytes reads as 12.3 MB in
// an English locale.
QString ExportDoneSheet::lengthAndSize(double duration, qint64 size)
{
    return TimeFormat::timecode(duration) + QStringLiteral(" · ")
        + QLocale().formattedDataSize(std::max<qint64>(size, 0), 1, QLocale::DataSizeSIFormat);
}

ExportDoneSheet::ExportDoneSheet(AppState &state, QWidget *window, Desktop desktop)
    : QDialog(window)
    , m_state(state)
    , m_desktop(std::move(desktop))
{
    setObjectName(QStringLiteral("ExportDoneSheet"));
    setWindowTitle(QStringLiteral("Exported"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    // With no result in the state the sheet still builds, from a default ExportDone, rather than
    // failing on an empty optional.
    const ExportDone done = exportState(state).exportDone().value_or(ExportDone {});
    m_path = done.url.toLocalFile();
    const QFileInfo file(m_path);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(rowSpacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(SheetText::label(QStringLiteral("Exported"), titleSize, QFont::Bold));

    auto *row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    // The box takes its shape from the project's present aspect, not from the exported file.
    row->addWidget(new ThumbnailBox(thumbnailSize(state.project().aspect), savedThumbnail(state)), 0,
                   Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(lineSpacing);
    // What is left beside the thumbnail: 460 − 2 × 22 − 64 − 14 = 338.
    const int textWidth = sheetWidth - 2 * margin - qCeil(thumbnailWidth) - rowSpacing;
    QLabel *name = elidedLine(SheetText::label({}, nameSize, QFont::DemiBold), file.fileName(), textWidth);
    name->setObjectName(QStringLiteral("fileName"));
    QLabel *details = SheetText::secondary(lengthAndSize(done.duration, done.size), detailSize);
    details->setObjectName(QStringLiteral("lengthAndSize"));
    QLabel *advice = SheetText::secondary(
        QStringLiteral("Exports live in this video's folder, next to the project. Drag one anywhere, or find "
                       "them all under Reveal Workspace."),
        detailSize);
    advice->setWordWrap(true);
    QLabel *folder = elidedLine(SheetText::tertiary({}, folderSize),
                                Workspace::shownPath(file.absolutePath()), textWidth);
    folder->setObjectName(QStringLiteral("folder"));
    for (QLabel *line : {name, details, advice, folder})
        lines->addWidget(line);
    // Takes up the spare height beside a tall thumbnail, so the lines stay together at the top.
    lines->addStretch(1);
    row->addLayout(lines, 1);
    layout->addLayout(row);

    auto *actions = new QHBoxLayout;
    auto *another = new QPushButton(QStringLiteral("Make Another"));
    another->setFlat(true);
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would take
    // Enter away from Play.
    another->setAutoDefault(false);
    another->setCursor(Qt::PointingHandCursor);
    QFont linkFont = another->font();
    linkFont.setPixelSize(linkSize);
    another->setFont(linkFont);
    QPalette linkColours = another->palette();
    linkColours.setColor(QPalette::ButtonText, linkColours.color(QPalette::Link));
    another->setPalette(linkColours);
    auto *reveal = new QPushButton(QStringLiteral("Reveal in File Manager"));
    reveal->setAutoDefault(false);
    reveal->setStyleSheet(WelcomeLook::borderedButtonStyle());
    auto *play = new QPushButton(QStringLiteral("Play"));
    play->setDefault(true);
    play->setStyleSheet(WelcomeLook::prominentButtonStyle());
    actions->addWidget(another);
    actions->addStretch(1);
    actions->addWidget(reveal);
    actions->addWidget(play);
    layout->addLayout(actions);

    connect(another, &QPushButton::clicked, this, &ExportDoneSheet::makeAnother);
    connect(reveal, &QPushButton::clicked, this, [this] { m_desktop.reveal(m_path); });
    connect(play, &QPushButton::clicked, this, &ExportDoneSheet::play);
}

// Escape and the window's close button arrive here. Play and Make Another end in accept(), which
// does not pass through this method, so they clear the result themselves.
void ExportDoneSheet::reject()
{
    exportState(m_state).exportDone.set(std::nullopt);
    QDialog::reject();
}

void ExportDoneSheet::play()
{
    m_desktop.play(m_path);
    exportState(m_state).exportDone.set(std::nullopt);
    accept();
}

// The queued call captures the state and not the sheet, which may be gone by the time it runs. The
// state is also its context object, so Qt drops the call if the state is destroyed first.
void ExportDoneSheet::makeAnother()
{
    exportState(m_state).exportDone.set(std::nullopt);
    accept();
    // The new video's flow starts once the sheet's dismissal has gone through.
    QMetaObject::invokeMethod(
        &m_state, [state = &m_state] { Async::detach(startNewVideo(*state)); }, Qt::QueuedConnection);
}
