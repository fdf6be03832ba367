#include "platform/av/pictures/OutputFrame.h"

#include "platform/av/libraries/FFmpeg.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
}

namespace av {

namespace {

// Free buffers kept for the next frames: enough for the frames of an export in flight at once and
// the layer pictures of those mixed from two.
constexpr size_t kKeptBuffers = 16;

struct PixelsDeleter
{
    void operator()(uchar *pixels) const { ffmpeg().av_free(pixels); }
};
// The pixels of an SDR frame, from av_malloc.
using Pixels = std::unique_ptr<uchar, PixelsDeleter>;

QString transferTag(DynamicRange range)
{
    switch (range) {
    case DynamicRange::hlg:
        return QStringLiteral("ITU_R_2100_HLG");
    case DynamicRange::pq:
        return QStringLiteral("SMPTE_ST_2084_PQ");
    case DynamicRange::sdr:
        break;
    }
    return QStringLiteral("ITU_R_709_2");
}

// Planes of `size` for `range`. SDR planes, which swscale writes into, get rows padded by 64 bytes
// and a spare row.
Frame makePlanes(QSize size, DynamicRange range)
{
    Frame frame = makeFrame();
    if (!frame)
        return frame;
    const bool sdr = range == DynamicRange::sdr;
    frame->format = sdr ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV420P10LE;
    frame->width = size.width() + (sdr ? 64 : 0);
    frame->height = size.height() + (sdr ? 2 : 0);
    frame->color_range = AVCOL_RANGE_MPEG;
    frame->color_primaries = sdr ? AVCOL_PRI_BT709 : AVCOL_PRI_BT2020;
    frame->colorspace = sdr ? AVCOL_SPC_BT709 : AVCOL_SPC_BT2020_NCL;
    frame->color_trc = AVCOL_TRC_BT709;
    if (ffmpeg().av_frame_get_buffer(frame.get(), 64) < 0)
        frame.reset();
    else
        std::tie(frame->width, frame->height) = std::pair(size.width(), size.height());
    return frame;
}

QString formatName(DynamicRange range, OutputLayout layout)
{
    if (range != DynamicRange::sdr)
        return QStringLiteral("x420");
    return layout == OutputLayout::planes ? QStringLiteral("420v") : QStringLiteral("BGRA");
}

} // namespace

VideoColor OutputFrame::color() const
{
    switch (m_range) {
    case DynamicRange::hlg:
        return VideoColor::hlg();
    case DynamicRange::pq:
        return {ColorPrimaries::bt2020, ColorTransfer::pq, YCbCrMatrix::bt2020};
    case DynamicRange::sdr:
        break;
    }
    return VideoColor::sdr();
}

QString OutputFrame::description() const
{
    const QString format = formatName(m_range, m_planes ? OutputLayout::planes : OutputLayout::picture);
    return QStringLiteral("%1x%2 %3 %4")
        .arg(m_size.width())
        .arg(m_size.height())
        .arg(format, transferTag(m_range));
}

// The free buffers of one size and format. Frames out of the pool hold it weakly: a buffer coming
// back to a pool that is gone, or that changed its key since, is freed.
struct OutputFramePool::Shelf
{
    std::mutex mutex;
    QString key;
    int generation = 0;
    int poolsMade = 0;
    std::vector<Pixels> pixels;
    std::vector<Frame> planes;

    void clear()
    {
        pixels.clear();
        planes.clear();
    }

    // The last free buffer of `from`, or none.
    template<typename Buffer> static Buffer reuse(std::vector<Buffer> &from)
    {
        if (from.empty())
            return {};
        Buffer buffer = std::move(from.back());
        from.pop_back();
        return buffer;
    }

    // The last free planes whose buffers nobody else references (an encoder may still hold a
    // reference a while after the frame came back), or none.
    static Frame reusePlanes(std::vector<Frame> &from)
    {
        const auto free = std::find_if(from.rbegin(), from.rend(), [](const Frame &planes) {
            return ffmpeg().av_frame_is_writable(planes.get());
        });
        if (free == from.rend())
            return {};
        Frame planes = std::move(*free);
        from.erase(std::next(free).base());
        return planes;
    }

    // Keeps a buffer of `fromGeneration` coming back, or lets it be freed.
    template<typename Buffer>
    static void keep(const std::weak_ptr<Shelf> &owner, int fromGeneration, Buffer buffer,
                     std::vector<Buffer> Shelf::*into)
    {
        const std::shared_ptr<Shelf> shelf = owner.lock();
        if (!shelf)
            return;
        std::lock_guard lock(shelf->mutex);
        std::vector<Buffer> &free = (*shelf).*into;
        if (shelf->generation == fromGeneration && free.size() < kKeptBuffers)
            free.push_back(std::move(buffer));
    }

    // What an SDR frame's QImage gives back when its last copy goes.
    struct PixelsOut
    {
        std::weak_ptr<Shelf> shelf;
        int generation = 0;
        Pixels pixels;
    };

    static void returnPixels(void *info)
    {
        std::unique_ptr<PixelsOut> out(static_cast<PixelsOut *>(info));
        keep(out->shelf, out->generation, std::move(out->pixels), &Shelf::pixels);
    }
};

OutputFramePool::OutputFramePool()
    : m_shelf(std::make_shared<Shelf>())
{
}

OutputFramePool::~OutputFramePool() = default;

void OutputFramePool::drop()
{
    std::lock_guard lock(m_shelf->mutex);
    m_shelf->clear();
    m_shelf->key.clear();
    ++m_shelf->generation;
}

QString OutputFramePool::key() const
{
    std::lock_guard lock(m_shelf->mutex);
    return m_shelf->key;
}

int OutputFramePool::poolsMade() const
{
    std::lock_guard lock(m_shelf->mutex);
    return m_shelf->poolsMade;
}

Result<OutputFrame> OutputFramePool::take(QSize size, DynamicRange range, OutputLayout layout)
{
    const Error noBuffer {QStringLiteral("The frame compositor could not get an output buffer.")};
    if (size.width() < 1 || size.height() < 1)
        return noBuffer;
    const bool picture = range == DynamicRange::sdr && layout == OutputLayout::picture;
    const QString key
        = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(formatName(range, layout));
    std::unique_lock lock(m_shelf->mutex);
    if (key != m_shelf->key) {
        m_shelf->clear();
        m_shelf->key = key;
        ++m_shelf->generation;
        ++m_shelf->poolsMade;
    }
    const int generation = m_shelf->generation;
    OutputFrame frame;
    frame.m_range = range;
    frame.m_size = size;
    if (picture) {
        // Rows padded to 64 bytes and a spare row, as swscale's vector code writes past a row's end:
        // sources may convert straight into the frame.
        const qsizetype stride = FFALIGN(qsizetype(size.width()) * 4, 64);
        Pixels pixels = Shelf::reuse(m_shelf->pixels);
        lock.unlock();
        if (!pixels)
            pixels.reset(
                static_cast<uchar *>(ffmpeg().av_malloc(size_t(stride) * size_t(size.height() + 1))));
        if (!pixels)
            return noBuffer;
        uchar *bits = pixels.get();
        frame.m_image
            = QImage(bits, size.width(), size.height(), stride, QImage::Format_ARGB32_Premultiplied,
                     &Shelf::returnPixels, new Shelf::PixelsOut {m_shelf, generation, std::move(pixels)});
        return frame;
    }
    Frame planes = Shelf::reusePlanes(m_shelf->planes);
    lock.unlock();
    if (!planes)
        planes = makePlanes(size, range);
    if (!planes)
        return noBuffer;
    if (range != DynamicRange::sdr)
        planes->color_trc = range == DynamicRange::pq ? AVCOL_TRC_SMPTE2084 : AVCOL_TRC_ARIB_STD_B67;
    const std::weak_ptr<Shelf> owner = m_shelf;
    frame.m_planes = std::shared_ptr<AVFrame>(planes.release(), [owner, generation](AVFrame *back) {
        Shelf::keep(owner, generation, Frame(back), &Shelf::planes);
    });
    return frame;
}

} // namespace av
