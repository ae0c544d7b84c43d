#pragma once
// Wave output through libout123: opens the sound device (or a file, or nothing) and plays
// interleaved signed 16-bit samples into it.
//
// Which output: WWaveOut::SetOutput, else the environment variable VELMO_AUDIO_OUT, else "null"
// when VELMO_TESTING is set (the test programs), else the system's default device. The text is "null" (output into the void), "wav:FILE", "raw:FILE",
// or a driver list with an optional device ("pulse,alsa", "alsa:hw:0").

#include <cstddef>
#include <string>

struct out123_struct;

class WWaveOut
{
public:
    WWaveOut() = default;
    ~WWaveOut();
    WWaveOut(const WWaveOut&) = delete;
    WWaveOut& operator=(const WWaveOut&) = delete;

    // Opens the output for `rate` samples per second of `channels` channels with about
    // `bufferMs` milliseconds of device buffer. False when no output could be opened.
    bool Open(long rate, int channels, int bufferMs);
    bool IsOpen() const { return m_out != nullptr; }

    // Plays the bytes, blocking while the device buffer is full; false on a device error.
    bool Play(const void* data, std::size_t bytes);

    // Waits until the device has played what it holds.
    void Drain();

    // Drops what is buffered and closes the output.
    void Close();

    // Chooses the output for every later Open; an empty text returns to VELMO_AUDIO_OUT.
    static void SetOutput(const std::string& spec);
    static std::string Output();

private:
    out123_struct* m_out = nullptr;
};
