#pragma once

// Writes a built composition to an MP4 or M4A file. The editor state owns one, created with no
// export running. Until the export pipeline lands it holds no session and exports nothing.

class Exporter
{
public:
    Exporter() = default;
    Exporter(const Exporter &) = delete;
    Exporter &operator=(const Exporter &) = delete;

    bool isExporting() const { return false; }
};
