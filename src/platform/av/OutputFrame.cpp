/*
 * Hands out output frames with recycled buffers: a BGRA QImage for SDR, 10-bit 4:2:0 planes for
 * HLG and PQ. OutputFramePool::take pops a free buffer from the shelf or allocates one, and the
 * deleter attached to the frame brings it back when the last copy goes, on whichever thread that
 * happens. The shelf's mutex guards the lists, the key and the generation that tells whether a
 * returning buffer still fits. PlanesWriter fills the planes of an HLG or PQ frame from a 64-bit
 * RGBA image.
 */
#include "OutputFrame.h"

#include "FFmpeg.h"

#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
}

namespace av {

namespace {

// Free buffers kept for the next frames: enough for the frames of an export in flight at once.
constexpr size_t kKeptBuffers = 12;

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

AVFrame *makePlanes(QSize size)
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P10LE;
    frame->width = size.width();
    frame->height = size.height();
    // These tags match the limited-range BT.2020 values that PlanesWriter produces. The transfer
    // is left to take, as HLG and PQ frames share these buffers.
    frame->color_range = AVCOL_RANGE_MPEG;
    frame->color_primaries = AVCOL_PRI_BT2020;
    frame->colorspace = AVCOL_SPC_BT2020_NCL;
    // av_frame_free also sets the pointer to null, so a failed allocation returns null.
    if (av_frame_get_buffer(frame, 64) < 0)
        av_frame_free(&frame);
    return frame;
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
    const QString format = m_range == DynamicRange::sdr ? QStringLiteral("BGRA") : QStringLiteral("x420");
    return QStringLiteral("%1x%2 %3 %4").arg(m_size.width()).arg(m_size.height()).arg(format, transferTag(m_range));
}

// The free buffers of one size and format. Frames out of the pool hold it weakly: a buffer coming
// back to a pool that is gone, or that changed its key since, is freed.
struct OutputFramePool::Shelf
{
    std::mutex mutex;
    QString key;
    // Goes up with each change of key and each drop, which marks the buffers still out as
    // outdated.
    int generation = 0;
    int poolsMade = 0;
    std::vector<uchar *> pixels;
    std::vector<AVFrame *> planes;

    ~Shelf() { clear(); }

    void clear()
    {
        for (uchar *free : pixels)
            av_free(free);
        for (AVFrame *free : planes)
            av_frame_free(&free);
        // The loops free through copies of the pointers, so the lists must be emptied or they
        // would keep dangling ones.
        pixels.clear();
        planes.clear();
    }

    // Whether a buffer of `fromGeneration` coming back is kept; the caller frees it otherwise.
    template<typename T>
    static bool keep(const std::weak_ptr<Shelf> &owner, int fromGeneration, T *buffer, std::vector<T *> Shelf::*into)
    {
        const std::shared_ptr<Shelf> shelf = owner.lock();
        if (!shelf)
            return false;
        // Declared after `shelf`, so the mutex is released before this reference, perhaps the
        // last, lets the shelf go.
        std::lock_guard lock(shelf->mutex);
        std::vector<T *> &free = (*shelf).*into;
        // A 1920x1080 buffer taken at generation 1 comes back after a 3840x2160 request has raised
        // it to 2: it is refused, as it would be too small for the new frames.
        if (shelf->generation != fromGeneration || free.size() >= kKeptBuffers)
            return false;
        free.push_back(buffer);
        return true;
    }

    // What an SDR frame's QImage gives back when its last copy goes.
    struct PixelsOut
    {
        std::weak_ptr<Shelf> shelf;
        int generation = 0;
        uchar *pixels = nullptr;
    };

    static void returnPixels(void *info)
    {
        // Takes over the record made in take, so it is deleted whether or not the pixels are kept.
        std::unique_ptr<PixelsOut> out(static_cast<PixelsOut *>(info));
        if (!keep(out->shelf, out->generation, out->pixels, &Shelf::pixels))
            av_free(out->pixels);
    }
};

OutputFramePool::OutputFramePool()
    : m_shelf(std::make_shared<Shelf>())
{
}

// Frames still out stay usable; their buffers are freed when they find the shelf gone.
OutputFramePool::~OutputFramePool() = default;

void OutputFramePool::drop()
{
    std::lock_guard lock(m_shelf->mutex);
    m_shelf->clear();
    // With the key empty, the next take starts a new pool even for the size used before.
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

// The contents of the frame are undefined: a recycled buffer still holds its former picture, so
// the caller has to fill all of it.
Result<OutputFrame> OutputFramePool::take(QSize size, DynamicRange range)
{
    const Error noBuffer {QStringLiteral("The frame compositor could not get an output buffer.")};
    if (size.width() < 1 || size.height() < 1)
        return noBuffer;
    const bool sdr = range == DynamicRange::sdr;
    // HLG and PQ give the same key, so switching between them keeps the pool.
    const QString key = QStringLiteral("%1x%2/%3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(sdr ? QStringLiteral("BGRA") : QStringLiteral("x420"));
    std::unique_lock lock(m_shelf->mutex);
    if (key != m_shelf->key) {
        m_shelf->clear();
        m_shelf->key = key;
        ++m_shelf->generation;
        ++m_shelf->poolsMade;
    }
    // Copied while the lock is held, as the deleters are set up after it is released.
    const int generation = m_shelf->generation;
    OutputFrame frame;
    frame.m_range = range;
    frame.m_size = size;
    // A width of 1918 takes 7672 bytes, padded to 7680.
    if (sdr) {
        // Rows padded to 64 bytes and a spare row, as swscale's vector code writes past a row's end:
        // sources may convert straight into the frame.
        const qsizetype stride = FFALIGN(qsizetype(size.width()) * 4, 64);
        uchar *pixels = nullptr;
        if (!m_shelf->pixels.empty()) {
            pixels = m_shelf->pixels.back();
            m_shelf->pixels.pop_back();
        }
        // Allocation happens outside the lock, so threads returning buffers need not wait for it.
        lock.unlock();
        if (!pixels)
            pixels = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(size.height() + 1)));
        if (!pixels)
            return noBuffer;
        // From here the image owns the pixels, and Qt calls returnPixels when the last copy
        // sharing them is destroyed.
        frame.m_image = QImage(pixels, size.width(), size.height(), stride, QImage::Format_ARGB32_Premultiplied,
                               &Shelf::returnPixels, new Shelf::PixelsOut {m_shelf, generation, pixels});
        return frame;
    }
    AVFrame *planes = nullptr;
    if (!m_shelf->planes.empty()) {
        planes = m_shelf->planes.back();
        m_shelf->planes.pop_back();
    }
    lock.unlock();
    if (!planes)
        planes = makePlanes(size);
    if (!planes)
        return noBuffer;
    // Set on every take, since a recycled buffer may have carried the other curve last time.
    planes->color_trc = range == DynamicRange::pq ? AVCOL_TRC_SMPTE2084 : AVCOL_TRC_ARIB_STD_B67;
    const std::weak_ptr<Shelf> owner = m_shelf;
    frame.m_planes = std::shared_ptr<AVFrame>(planes, [owner, generation](AVFrame *back) {
        if (!Shelf::keep(owner, generation, back, &Shelf::planes))
            av_frame_free(&back);
    });
    return frame;
}

PlanesWriter::~PlanesWriter()
{
    // Does nothing for a writer that never made a scaler, as the function accepts null.
    sws_freeContext(m_scaler);
}

void PlanesWriter::write(const QImage &rgba64, OutputFrame &frame)
{
    AVFrame *planes = frame.m_planes.get();
    // SDR frames have no planes; they and images of another size are left unwritten.
    if (!planes || rgba64.size() != frame.m_size)
        return;
    // Returns the same scaler while the sizes stay the same, and otherwise replaces it and frees
    // the old one.
    m_scaler = sws_getCachedContext(m_scaler, rgba64.width(), rgba64.height(), AV_PIX_FMT_RGBA64LE, planes->width,
                                    planes->height, AV_PIX_FMT_YUV420P10LE, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr,
                                    nullptr, nullptr);
    if (!m_scaler)
        return;
    const int *bt2020 = sws_getCoefficients(SWS_CS_BT2020);
    // Full-range RGB goes in and limited-range YCbCr comes out, with neutral brightness, contrast
    // and saturation. No transfer curve is applied, so the image must already be coded in the
    // frame's own curve.
    sws_setColorspaceDetails(m_scaler, bt2020, 1, bt2020, 0, 0, 1 << 16, 1 << 16);
    const uint8_t *source[] = {rgba64.constBits()};
    const int strides[] = {int(rgba64.bytesPerLine())};
    sws_scale(m_scaler, source, strides, 0, rgba64.height(), planes->data, planes->linesize);
}

} // namespace av
