#pragma once
// MPEG audio decoding through libmpg123, always to interleaved signed 16-bit stereo at the
// stream's own rate.

#include <cstddef>

struct mpg123_handle_struct;

namespace velmo::audio {

class Mp3Decoder
{
public:
    enum class ReadResult
    {
        Data,
        End,
        Error
    };

    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // False when libmpg123 could not make a decoder.
    bool IsReady() const { return m_handle != nullptr; }

    // Opens the file and finds its first valid frame; false for a missing file or one with no
    // MPEG audio frame. Closes any file opened before.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_open; }

    long Rate() const { return m_rate; }  // samples per second
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = 2 * kChannels;  // one sample of every channel

    // Decodes up to `room` bytes into `pcm`; `got` receives the count. End at the end of the
    // stream, Error on a stream that cannot go on.
    ReadResult Read(unsigned char* pcm, std::size_t room, std::size_t* got);

    // Back to the first frame.
    bool Rewind();

private:
    mpg123_handle_struct* m_handle = nullptr;
    bool m_open = false;
    long m_rate = 0;
};

}  // namespace velmo::audio
