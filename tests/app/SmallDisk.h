#pragma once

// A small file system of the test's own, mounted in its temporary folder: a place that is
// read-only or fills up even for the superuser the suite runs as, whom file permissions do not
// stop. Mounting needs the superuser; where it is refused, refusal() says why and the test skips.

#include <QString>

class SmallDisk
{
public:
    // Mounts an empty 256 KiB memory file system at `folder`, making the folder first.
    explicit SmallDisk(QString folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why no disk could be mounted; empty once it is.
    const QString &refusal() const { return m_refusal; }

    // Mounts it again read-only; what was written stays readable.
    void makeReadOnly();
    // Takes all the space left with one file, "filler".
    void fill();

private:
    QString m_folder;
    QString m_refusal;
};
