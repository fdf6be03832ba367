#include "fixtures/MediaFixtures.h"
#include "platform/av/reading/AudioRangeReader.h"
#include "platform/av/reading/ExactFrameReader.h"

#include <QFile>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace av;

namespace {

// Serves the first bytes of a file to every connection on the loopback interface. A connection
// given the whole file is closed, a plain end of stream; one given part of it stalls, held open
// until the server goes, and the reading side's timeout turns the wait into a read error.
class CutServer
{
public:
    CutServer(QByteArray bytes, bool whole)
        : m_listener(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, bytes, whole] { serve(bytes, whole); });
    }

    ~CutServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
        for (int connection : m_stalled)
            ::close(connection);
    }

    // The address with a read timeout of half a second.
    QString url() const { return QStringLiteral("tcp://%1").arg(name()); }
    QString name() const { return QStringLiteral("127.0.0.1:%1?timeout=500000").arg(m_port); }

private:
    void serve(const QByteArray &bytes, bool whole)
    {
        for (int connection; (connection = ::accept(m_listener, nullptr, nullptr)) >= 0;) {
            for (qsizetype sent = 0; sent < bytes.size();) {
                const ssize_t written
                    = ::send(connection, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (written <= 0)
                    break;
                sent += written;
            }
            if (whole)
                ::close(connection);
            else
                m_stalled.push_back(connection);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_stalled; // the serving thread's until it ends
    std::thread m_thread;
};

// Reads the whole track through the reader of its kind; the error that stopped it, if any.
std::optional<Error> readThrough(const Asset &asset, const AssetTrack &track)
{
    if (track.type == TrackType::video) {
        Result<std::unique_ptr<ExactFrameReader>> reader = ExactFrameReader::open(asset, track, {});
        if (!reader)
            return reader.error();
        for (;;) {
            Result<const AVFrame *> frame = reader.value()->nextFrame();
            if (!frame)
                return frame.error();
            if (!frame.value())
                return std::nullopt;
        }
    }
    Result<std::unique_ptr<AudioRangeReader>> reader
        = AudioRangeReader::open(asset, track, MediaTime(), MediaTime(2, 1), {});
    if (!reader)
        return reader.error();
    for (;;) {
        Result<Frame> block = reader.value()->next();
        if (!block)
            return block.error();
        if (!block.value())
            return std::nullopt;
    }
}

// One rule for every reader: the end of the file ends the track; a read error fails the read with
// the file's sentence instead of passing the file off as a shorter one.
TEST(TrackInputTest, aReadErrorMidStreamFailsTheReadAndTheEndOfTheFileEndsTheTrack)
{
    struct Row
    {
        const char *file;
        TrackType type;
        qsizetype bytes; // served before the connection stalls; -1 for the whole file
    };
    // Cuts between whole pieces: 40 packets of damaged.ts, before its damaged middle; the 78-byte
    // header of tone.wav and its first second (16-bit mono).
    const Row rows[] = {
        {"damaged.ts", TrackType::video, 40 * 188},
        {"damaged.ts", TrackType::video, -1},
        {"tone.wav", TrackType::audio, 78 + 48000 * 2},
        {"tone.wav", TrackType::audio, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.file << " " << row.bytes);
        QFile file(fixtures::media(QString::fromLatin1(row.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool whole = row.bytes < 0;
        CutServer server(whole ? bytes : bytes.left(row.bytes), whole);
        const Result<std::shared_ptr<const Asset>> asset = Asset::open(server.url());
        ASSERT_TRUE(asset.ok()) << asset.error().message.toStdString();
        const std::optional<AssetTrack> track = asset.value()->firstTrack(row.type);
        ASSERT_TRUE(track);
        const std::optional<Error> stopped = readThrough(*asset.value(), *track);
        if (whole) {
            EXPECT_FALSE(stopped) << stopped->message.toStdString();
            continue;
        }
        ASSERT_TRUE(stopped);
        EXPECT_EQ(stopped->message,
                  QStringLiteral("Could not read %1: Connection timed out.").arg(server.name()));
    }
}

TEST(TrackInputTest, aTrackOfAnotherKindOrAMissingStreamIsRefused)
{
    const auto movie = Asset::open(fixtures::media(QStringLiteral("landscape.mp4"))).value();
    AssetTrack sound = *movie->firstTrack(TrackType::audio);
    sound.type = TrackType::video;
    AssetTrack missing = *movie->firstTrack(TrackType::video);
    missing.streamIndex = 7;
    for (const AssetTrack &track : {sound, missing}) {
        Result<TrackInput> input = TrackInput::open(*movie, track, {});
        ASSERT_FALSE(input.ok());
        EXPECT_EQ(input.error().message, QStringLiteral("Could not read landscape.mp4: Stream not found."));
    }
}

} // namespace
