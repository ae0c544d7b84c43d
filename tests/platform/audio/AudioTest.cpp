// The MP3 kit: decoding the music file to PCM, playing it into file and null outputs, stopping a
// player mid-song, and bad files and missing devices.

#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/WMp3.h"
#include "platform/audio/WWaveOut.h"
#include "tests/platform/files/FifoTrap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmo::audio::Mp3Decoder;

const char* const kMusic = VELMO_SOURCE_DIR "/res/music/dsh.dat";
constexpr double kMusicSeconds = 30.8;  // as tools/music_make.sh composes it

// A file in this process's own temporary folder. Every test runs as a process of its own,
// often beside others from this program and from other build trees: a shared fixed name let
// one test's player open another's pipe and wait for output that never came.
std::string Temp(const char* name)
{
    static const struct Folder
    {
        std::string path;
        Folder()
        {
            std::string pattern = std::string(::testing::TempDir()) + "velmo-audio-XXXXXX";
            path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string(::testing::TempDir());
        }
        ~Folder()
        {
            std::error_code ignored;
            if (path != ::testing::TempDir())
                fs::remove_all(path, ignored);
        }
    } folder;
    return folder.path + name;
}

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Decodes the whole file; the PCM bytes, or nothing when it does not open.
std::vector<std::int16_t> DecodeAll(const char* path, long* rate = nullptr)
{
    Mp3Decoder decoder;
    std::vector<std::int16_t> samples;
    if (!decoder.Open(path))
        return samples;
    if (rate)
        *rate = decoder.Rate();
    std::vector<unsigned char> chunk(16384);
    for (int steps = 0; steps < 100000; ++steps)
    {
        std::size_t got = 0;
        const auto r = decoder.Read(chunk.data(), chunk.size(), &got);
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk.data());
        samples.insert(samples.end(), s, s + got / 2);
        if (r != Mp3Decoder::ReadResult::Data)
            break;
    }
    return samples;
}

// Waits for a condition that another thread makes true; fails the test after 20 s.
template <class F>
bool Eventually(F condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class Audio : public ::testing::Test
{
protected:
    void TearDown() override { WWaveOut::SetOutput(""); }
};

TEST_F(Audio, MusicDecodesToItsLengthAndIsNotSilent)
{
    long rate = 0;
    const std::vector<std::int16_t> pcm = DecodeAll(kMusic, &rate);
    ASSERT_GT(rate, 0);
    const double seconds = double(pcm.size()) / Mp3Decoder::kChannels / double(rate);
    EXPECT_NEAR(seconds, kMusicSeconds, 0.1) << "want the composed length, tolerance 0.1 s";
    double sum = 0;
    for (std::int16_t s : pcm)
        sum += double(s) * s;
    const double rms = std::sqrt(sum / double(pcm.size())) / 32768.0;
    EXPECT_GT(rms, 0.05) << "full-scale RMS";
    EXPECT_LT(rms, 0.5);
}

TEST_F(Audio, BadFilesDoNotOpenOrEndQuietly)
{
    const std::vector<char> music = ReadAll(kMusic);
    ASSERT_GT(music.size(), 10000u);
    const std::string text = Temp("audio_text.dat");
    WriteAll(text, std::vector<char>(5000, 'x'));
    const std::string empty = Temp("audio_empty.dat");
    WriteAll(empty, {});
    EXPECT_TRUE(DecodeAll("/nonexistent/dsh.dat").empty());
    EXPECT_TRUE(DecodeAll(text.c_str()).empty());
    EXPECT_TRUE(DecodeAll(empty.c_str()).empty());
    // A FIFO in place of the music is never waited on.
    const std::string fifo = Temp("audio_fifo.dat");
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(fifo, [&] { EXPECT_TRUE(DecodeAll(fifo.c_str()).empty()); }));

    // Half a file, and a file with its middle overwritten: decoding stops or resyncs, no crash.
    const std::string half = Temp("audio_half.dat");
    WriteAll(half, {music.begin(), music.begin() + std::ptrdiff_t(music.size() / 2)});
    std::vector<char> scrambled = music;
    for (std::size_t i = scrambled.size() / 3; i < scrambled.size() / 3 + 20000; ++i)
        scrambled[i] = char(i * 7919 % 251);
    const std::string broken = Temp("audio_broken.dat");
    WriteAll(broken, scrambled);
    for (const std::string& path : {half, broken})
    {
        long rate = 0;
        const auto pcm = DecodeAll(path.c_str(), &rate);
        EXPECT_GT(pcm.size(), 0u) << path;
        EXPECT_LE(double(pcm.size()) / 2 / double(rate), kMusicSeconds + 0.1) << path;
    }
}

TEST_F(Audio, PlayerLifecycleRules)
{
    WWaveOut::SetOutput("null");
    WMp3 player;
    EXPECT_EQ(player.OpenMp3File(kMusic), 0) << "no decoder loaded yet";
    EXPECT_EQ(player.Initialize(1000), 0) << "no file open";
    EXPECT_EQ(player.Play(), 0) << "not initialised";
    ASSERT_NE(player.LoadDecoder(), 0);
    EXPECT_EQ(player.OpenMp3File("/nonexistent/dsh.dat"), 0);
    ASSERT_NE(player.OpenMp3File(kMusic), 0);
    EXPECT_EQ(player.Initialize(199), 0);
    EXPECT_EQ(player.Initialize(2001), 0);
    EXPECT_NE(player.Initialize(200), 0);
    EXPECT_EQ(player.Initialize(1000), 0) << "initialised already";
    EXPECT_EQ(player.IsPlaying(), 0);
    player.Stop();  // stopping a player that does not play is harmless
}

TEST_F(Audio, MusicPlaysIntoAWaveFileToTheEndAndAgainAfterARewind)
{
    const std::string wav = Temp("audio_out.wav");
    WWaveOut::SetOutput("wav:" + wav);
    WMp3 player;
    ASSERT_NE(player.LoadDecoder(), 0);
    ASSERT_NE(player.OpenMp3File(kMusic), 0);
    ASSERT_NE(player.Initialize(1000), 0);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        fs::remove(wav);
        ASSERT_NE(player.Play(), 0);
        // The file output takes data as fast as it comes, so the song ends by itself soon.
        ASSERT_TRUE(Eventually([&] { return player.IsPlaying() == 0; }));
        const auto bytes = fs::file_size(wav);
        const std::vector<std::int16_t> pcm = DecodeAll(kMusic);
        EXPECT_EQ(bytes, 44 + pcm.size() * 2) << "a RIFF header and every decoded sample";
    }
}

TEST_F(Audio, NoDeviceMeansSilenceNotFailure)
{
    WWaveOut::SetOutput("no-such-driver");
    WMp3 player;
    ASSERT_NE(player.LoadDecoder(), 0);
    ASSERT_NE(player.OpenMp3File(kMusic), 0);
    ASSERT_NE(player.Initialize(1000), 0);
    EXPECT_EQ(player.Play(), 0);
    EXPECT_EQ(player.IsPlaying(), 0);
    player.Stop();
}

// A named pipe as the output, drained by a reader thread: playback runs only as fast as the test
// lets it, so the player can be stopped or destroyed in the middle of the song.
class PacedOutput
{
public:
    PacedOutput() : m_path(Temp("audio_fifo")), m_fd(-1)
    {
        ::unlink(m_path.c_str());
        EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_fd, 0);
        WWaveOut::SetOutput("raw:" + m_path);
    }
    ~PacedOutput()
    {
        m_flowing = true;
        if (m_reader.joinable())
            m_reader.join();
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }

    // Reads until `first` bytes came, then waits for Flow() and reads to the end.
    void Start(std::size_t first)
    {
        m_reader = std::thread([this, first] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            char buf[4096];
            bool writerSeen = false;
            while (std::chrono::steady_clock::now() < end)
            {
                if (m_total >= first && !m_flowing)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                pollfd p{m_fd, POLLIN, 0};
                ::poll(&p, 1, 50);
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n > 0)
                {
                    writerSeen = true;
                    m_total += std::size_t(n);
                }
                else if (n == 0 && writerSeen)
                {
                    break;  // the player closed its output
                }
            }
            m_done = true;
        });
    }
    void Flow() { m_flowing = true; }
    std::size_t Total() const { return m_total; }
    bool Done() const { return m_done; }

private:
    std::string m_path;
    int m_fd;
    std::thread m_reader;
    std::atomic<std::size_t> m_total{0};
    std::atomic<bool> m_flowing{false};
    std::atomic<bool> m_done{false};
};

TEST_F(Audio, StopInTheMiddleJoinsThePlaybackThread)
{
    PacedOutput out;
    WMp3 player;
    ASSERT_NE(player.LoadDecoder(), 0);
    ASSERT_NE(player.OpenMp3File(kMusic), 0);
    ASSERT_NE(player.Initialize(500), 0);
    out.Start(100000);
    ASSERT_NE(player.Play(), 0);
    ASSERT_TRUE(Eventually([&] { return out.Total() >= 100000; }));
    EXPECT_EQ(player.IsPlaying(), 1) << "the pipe is full, the song is far from its end";
    EXPECT_EQ(player.Play(), 1) << "Play while playing changes nothing";
    out.Flow();  // lets the blocked write return, so the thread can see the stop
    player.Stop();
    EXPECT_EQ(player.IsPlaying(), 0);
    ASSERT_TRUE(Eventually([&] { return out.Done(); }));
    EXPECT_LT(out.Total(), DecodeAll(kMusic).size() * 2) << "stopped before the end";
}

TEST_F(Audio, DestroyingAPlayingPlayerEndsItsThread)
{
    PacedOutput out;
    auto player = std::make_unique<WMp3>();
    ASSERT_NE(player->LoadDecoder(), 0);
    ASSERT_NE(player->OpenMp3File(kMusic), 0);
    ASSERT_NE(player->Initialize(2000), 0);
    out.Start(50000);
    ASSERT_NE(player->Play(), 0);
    ASSERT_TRUE(Eventually([&] { return out.Total() >= 50000; }));
    out.Flow();
    player.reset();
    ASSERT_TRUE(Eventually([&] { return out.Done(); }));
}

}  // namespace
