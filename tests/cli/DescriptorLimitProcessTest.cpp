// A real editor child under `ulimit -n 256` with 300 idle connections held open against it: the
// command server keeps to its share of the descriptors, so new clients are answered and the
// editor's own work (media, frames, saves) still gets the descriptors it needs.
#include "EditorChild.h"
#include "client/CLISocket.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Connects, waiting at most a few seconds for the editor to accept.
int connectOrGiveUp(const QString &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval patience {5, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const CLISocket::Address address(path.toStdString());
    if (::connect(fd, address.get(), address.size()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct FewDescriptors : EditorChild
{
    void SetUp() override
    {
        editor.setDescriptorLimit(256);
        EditorChild::SetUp();
    }

    void TearDown() override
    {
        for (const int fd : idle)
            ::close(fd);
    }

    std::vector<int> idle;
};

TEST_F(FewDescriptors, threeHundredIdleConnectionsLeaveTheEditorAnsweringAndSaving)
{
    for (int i = 0; i < 300; ++i) {
        const int fd = connectOrGiveUp(editor.socketPath());
        ASSERT_GE(fd, 0) << "connection " << i << " was not accepted";
        idle.push_back(fd);
    }

    ok({"status"});
    ok({"clip-add", "v1", "--path", "ten-seconds.mp4"});
    const QString still = editor.path(QStringLiteral("still.png"));
    ok({"frame", "2", "--out", still});
    EXPECT_TRUE(QFileInfo(still).size() > 0);
    ok({"project-save", "~/cut"});
    EXPECT_TRUE(QFileInfo::exists(editor.path(QStringLiteral("cut.vsl"))));
    EXPECT_TRUE(editor.running());
}

} // namespace
