#include "platform/audio/WMp3.h"

#include <vector>

namespace {

constexpr int kMinBufferMs = 200;
constexpr int kMaxBufferMs = 2000;
constexpr int kChunkMs = 20;  // decoded per step, so a stop request is seen within this time

}  // namespace

WMp3::WMp3() = default;

WMp3::~WMp3()
{
    Stop();
}

int WMp3::LoadDecoder()
{
    if (!m_decoder)
        m_decoder = std::make_unique<velmo::audio::Mp3Decoder>();
    return m_decoder->IsReady() ? 1 : 0;
}

int WMp3::OpenMp3File(const char* fileName)
{
    if (!m_decoder || !m_decoder->IsReady())
        return 0;
    Stop();
    return m_decoder->Open(fileName) ? 1 : 0;
}

int WMp3::Initialize(int bufferMs)
{
    if (!m_decoder || !m_decoder->IsOpen() || m_bufferMs != 0 || bufferMs < kMinBufferMs || bufferMs > kMaxBufferMs)
        return 0;
    m_bufferMs = bufferMs;
    return 1;
}

int WMp3::Play()
{
    if (m_playing.load())
        return 1;
    if (m_bufferMs == 0)
        return 0;
    JoinFinished();
    if (!m_waveOut.Open(m_decoder->Rate(), velmo::audio::Mp3Decoder::kChannels, m_bufferMs))
        return 0;
    m_stopRequested.store(false);
    m_playing.store(true);
    m_thread = std::thread(&WMp3::PlaybackLoop, this);
    return 1;
}

void WMp3::Stop()
{
    m_stopRequested.store(true);
    JoinFinished();
    m_waveOut.Close();
    if (m_decoder)
        m_decoder->Rewind();
    m_playing.store(false);
    m_stopRequested.store(false);
}

int WMp3::IsPlaying() const
{
    return m_playing.load() ? 1 : 0;
}

void WMp3::JoinFinished()
{
    if (m_thread.joinable())
        m_thread.join();
}

// Runs on the playback thread. The decoder and the output are this thread's until it ends;
// the caller touches them again only after joining it.
void WMp3::PlaybackLoop()
{
    using Result = velmo::audio::Mp3Decoder::ReadResult;
    const std::size_t chunkBytes =
        std::size_t(m_decoder->Rate()) * velmo::audio::Mp3Decoder::kBytesPerFrame * kChunkMs / 1000;
    std::vector<unsigned char> pcm(std::max<std::size_t>(chunkBytes, 4096));
    bool reachedEnd = false;
    while (!m_stopRequested.load())
    {
        std::size_t got = 0;
        const Result r = m_decoder->Read(pcm.data(), pcm.size(), &got);
        if (got > 0 && !m_waveOut.Play(pcm.data(), got))
            break;
        if (r == Result::End)
        {
            reachedEnd = true;
            break;
        }
        if (r == Result::Error)
            break;
    }
    if (reachedEnd && !m_stopRequested.load())
        m_waveOut.Drain();
    // The end of the song or an error: stop and rewind by ourselves.
    m_waveOut.Close();
    m_decoder->Rewind();
    m_playing.store(false);
}
