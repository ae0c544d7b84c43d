#include "platform/audio/WWaveOut.h"

#include <out123.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_outputMutex;
std::string g_output;

}  // namespace

WWaveOut::~WWaveOut()
{
    Close();
}

bool WWaveOut::Open(long rate, int channels, int bufferMs)
{
    Close();
    m_out = out123_new();
    if (!m_out)
        return false;
    out123_param(m_out, OUT123_FLAGS, OUT123_QUIET, 0.0, nullptr);
    out123_param(m_out, OUT123_DEVICEBUFFER, 0, bufferMs / 1000.0, nullptr);

    // "null" is the built-in driver that discards; "driver:device" names a device or a file.
    const std::string spec = Output();
    std::string driver = spec == "null" ? std::string("test") : spec;
    std::string device;
    if (const auto colon = driver.find(':'); colon != std::string::npos)
    {
        device = driver.substr(colon + 1);
        driver.resize(colon);
    }
    if (out123_open(m_out, driver.empty() ? nullptr : driver.c_str(), device.empty() ? nullptr : device.c_str()) !=
            OUT123_OK ||
        out123_start(m_out, rate, channels, MPG123_ENC_SIGNED_16) != OUT123_OK)
    {
        Close();
        return false;
    }
    return true;
}

bool WWaveOut::Play(const void* data, std::size_t bytes)
{
    if (!m_out)
        return false;
    return out123_play(m_out, const_cast<void*>(data), bytes) == bytes;
}

void WWaveOut::Drain()
{
    if (m_out)
        out123_drain(m_out);
}

void WWaveOut::Close()
{
    if (!m_out)
        return;
    out123_drop(m_out);
    out123_close(m_out);
    out123_del(m_out);
    m_out = nullptr;
}

void WWaveOut::SetOutput(const std::string& spec)
{
    std::lock_guard lock(g_outputMutex);
    g_output = spec;
}

std::string WWaveOut::Output()
{
    {
        std::lock_guard lock(g_outputMutex);
        if (!g_output.empty())
            return g_output;
    }
    if (const char* env = std::getenv("VELMO_AUDIO_OUT"))
        return env;
    // Test programs never reach a real sound device unless they ask for one.
    return std::getenv("VELMO_TESTING") ? "null" : "";
}
