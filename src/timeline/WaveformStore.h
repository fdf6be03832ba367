#pragma once

// Waveform peaks of the project's sound, made over the editor state's asset store. This first
// form holds no peaks.

class AssetStore;

class WaveformStore
{
public:
    explicit WaveformStore(AssetStore &assets)
        : m_assets(assets)
    {
    }
    WaveformStore(const WaveformStore &) = delete;
    WaveformStore &operator=(const WaveformStore &) = delete;

    AssetStore &assets() const { return m_assets; }

private:
    AssetStore &m_assets;
};
