#pragma once
// The MP3 player of the background music: decodes with libmpg123 and plays through WWaveOut on
// a thread of its own. All calls come from one thread (the user-interface thread); none of them
// waits for the sound device longer than opening it takes.

#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/WWaveOut.h"

#include <atomic>
#include <memory>
#include <thread>

class WMp3
{
public:
    WMp3();
    ~WMp3();  // stops and joins the playback thread before anything is freed
    WMp3(const WMp3&) = delete;
    WMp3& operator=(const WMp3&) = delete;

    // Prepares the decoder. Nonzero on success.
    int LoadDecoder();

    // Opens the file and finds its first valid MPEG audio frame. Nonzero on success; 0 without
    // a decoder, for a missing file or one with no valid frame.
    int OpenMp3File(const char* fileName);

    // Sets the device buffer to `bufferMs` milliseconds (200 to 2000). Nonzero on success; 0
    // when no file is open, the time is out of range, or it was initialised already.
    int Initialize(int bufferMs);

    // Opens the output and starts playing from the current position on the playback thread.
    // Nonzero when playback started; nonzero and nothing else while already playing; 0 when not
    // initialised or no output could be opened (the player then stays silent).
    int Play();

    // Stops playback, waits for the playback thread, closes the output and rewinds to the first
    // frame. Does nothing to a player that is not playing except the rewind.
    void Stop();

    // Nonzero from Play until Stop or the end of the file, where the player stops and rewinds by
    // itself. Also 0 after a device or decoding error ended playback.
    int IsPlaying() const;

private:
    void PlaybackLoop();
    void JoinFinished();

    std::unique_ptr<velmo::audio::Mp3Decoder> m_decoder;
    WWaveOut m_waveOut;
    int m_bufferMs = 0;    // 0 until Initialize
    std::thread m_thread;  // runs PlaybackLoop; owns decoder and output while it runs
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_stopRequested{false};
};
