/*
 * Keeps the symbol names and their icon files in one constant array and offers two ways to read
 * it. symbolNames() hands out every row as a view, while symbolFile() searches the rows from the
 * top for one name. Both work from the same array, so a new row shows up in the listing and in the
 * lookup alike. Nothing here changes at run time, so calls may come in any order.
 */
#include "platform/desktop/SymbolNames.h"

namespace {

// A symbol should have one row only: the lookup stops at the first match, so a second row for it
// would never be reached. Files may repeat: "lock" and "lock.fill" both give lock.svg, so code
// that goes through the file names meets some of them more than once.
constexpr SymbolName table[] = {
    {"speaker.wave.2.fill", "volume.svg"},
    {"speaker.slash.fill", "volume-off.svg"},
    {"speaker.wave.1", "volume-2.svg"},
    {"film", "movie.svg"},
    {"waveform", "waveform.svg"},
    {"captions.bubble", "badge-cc.svg"},
    {"textformat", "typography.svg"},
    {"arrow.right.and.line.vertical.and.arrow.left", "magnet.svg"},
    {"lock", "lock.svg"},
    {"lock.fill", "lock.svg"},
    {"ellipsis.circle", "dots-circle-horizontal.svg"},
    {"eye", "eye.svg"},
    {"eye.slash", "eye-off.svg"},
    {"headphones", "headphones.svg"},
    {"circle.lefthalf.filled", "circle-half.svg"},
    {"plus", "plus.svg"},
    {"folder", "folder.svg"},
    {"questionmark.folder", "folder-question.svg"},
    {"xmark.circle.fill", "circle-x.svg"},
    {"star.fill", "star.svg"},
    {"backward.end.fill", "player-skip-back.svg"},
    {"backward.frame.fill", "player-track-prev.svg"},
    {"play.fill", "player-play.svg"},
    {"pause.fill", "player-pause.svg"},
    {"forward.frame.fill", "player-track-next.svg"},
    {"forward.end.fill", "player-skip-forward.svg"},
    {"stop.fill", "player-stop.svg"},
    {"scissors", "scissors.svg"},
    {"trash", "trash.svg"},
    {"minus.magnifyingglass", "zoom-out.svg"},
    {"plus.magnifyingglass", "zoom-in.svg"},
    {"arrow.left.and.right.square", "arrows-horizontal.svg"},
    {"xmark", "x.svg"},
    {"rectangle.dashed", "square-dashed.svg"},
    {"rectangle.dashed.badge.record", "square-dot.svg"},
    {"speaker.wave.1.fill", "volume-2.svg"},
    {"arrow.triangle.2.circlepath", "refresh.svg"},
    {"square.and.arrow.up", "upload.svg"},
    {"crop", "crop.svg"},
    {"waveform.badge.plus", "music-plus.svg"},
    {"books.vertical.fill", "books.svg"},
    {"film.stack", "slideshow.svg"},
    {"folder.badge.plus", "folder-plus.svg"},
    {"plus.square", "square-plus.svg"},
    {"sparkles.rectangle.stack", "sparkles.svg"},
    {"square.and.arrow.down", "download.svg"},
    {"exclamationmark.triangle.fill", "alert-triangle.svg"},
    {"square.stack.3d.up", "stack-2.svg"},
    {"checkmark.circle.fill", "circle-check.svg"},
    {"circle", "circle.svg"},
    {"photo", "photo.svg"},
    {"plus.rectangle.on.rectangle", "library-plus.svg"},
    {"music.note", "music.svg"},
    {"mic.fill", "microphone.svg"},
    {"stop.circle.fill", "circle-square.svg"},
    {"info.circle", "info-circle.svg"},
    {"minus", "minus.svg"},
    {"plus.square.on.square", "copy-plus.svg"},
    {"person.crop.circle", "user-circle.svg"},
    {"textformat.abc", "abc.svg"},
    {"sparkles", "sparkles.svg"},
    {"lock.open", "lock-open.svg"},
    {"arrow.up", "arrow-up.svg"},
    {"arrow.down", "arrow-down.svg"},
    {"arrow.clockwise", "rotate-clockwise.svg"},
    {"waveform.badge.magnifyingglass", "zoom-scan.svg"},
    {"paintpalette", "palette.svg"},
    {"sparkles.rectangle.stack.fill", "sparkles.svg"},
    {"link", "link.svg"},
    {"doc.on.clipboard", "clipboard.svg"},
    {"chevron.left", "chevron-left.svg"},
    {"chevron.right", "chevron-right.svg"},
    {"list.bullet", "list.svg"},
    {"square.grid.2x2", "layout-grid.svg"},
    {"doc", "file.svg"},
    {"desktopcomputer", "device-desktop.svg"},
    {"house", "home.svg"},
    {"chevron.right.2", "chevrons-right.svg"},
};

} // namespace

// The view points at static storage, so it stays valid after the call and copies no rows.
std::span<const SymbolName> symbolNames()
{
    return table;
}

std::optional<QString> symbolFile(QStringView symbol)
{
    // Whole names are compared, case included: "lock.fill" passes over the "lock" row and matches
    // the next one.
    for (const SymbolName &row : table) {
        // The row's text is compared in place; a QString is built only for the row that matches.
        if (symbol == QLatin1String(row.symbol))
            return QString::fromLatin1(row.file);
    }
    return std::nullopt;
}
