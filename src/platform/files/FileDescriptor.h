#pragma once

// A POSIX file descriptor owned by one scope: closed when the scope ends, never copied.

#include <unistd.h>

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    // Below 0 when the open failed.
    int get() const { return m_fd; }

private:
    int m_fd;
};
