#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <mutex>
#include <sys/stat.h>

namespace velmo::audio {

namespace {

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mp3Decoder::Mp3Decoder()
{
    InitLibrary();
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (m_handle)
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
}

Mp3Decoder::~Mp3Decoder()
{
    Close();
    if (m_handle)
        mpg123_delete(m_handle);
}

bool Mp3Decoder::Open(const char* path)
{
    Close();
    if (!m_handle || !path)
        return false;
    // Only a regular file: a FIFO or a device in its place would block the open. Checked here
    // too so that a missing file is reported the same way on every libmpg123 version.
    struct stat info
    {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (mpg123_open_fixed(m_handle, path, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
        return false;
    m_open = true;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Reads up to the first valid frame; a file without one fails here.
    if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels != kChannels ||
        encoding != MPG123_ENC_SIGNED_16)
    {
        Close();
        return false;
    }
    m_rate = rate;
    return true;
}

void Mp3Decoder::Close()
{
    if (m_open)
        mpg123_close(m_handle);
    m_open = false;
    m_rate = 0;
}

Mp3Decoder::ReadResult Mp3Decoder::Read(unsigned char* pcm, std::size_t room, std::size_t* got)
{
    *got = 0;
    if (!m_open)
        return ReadResult::Error;
    const int rc = mpg123_read(m_handle, pcm, room, got);
    switch (rc)
    {
    case MPG123_OK:
    case MPG123_NEW_FORMAT:  // the format is fixed, so nothing changes for the caller
        return ReadResult::Data;
    case MPG123_DONE: return *got > 0 ? ReadResult::Data : ReadResult::End;
    default: return ReadResult::Error;
    }
}

bool Mp3Decoder::Rewind()
{
    return m_open && mpg123_seek(m_handle, 0, SEEK_SET) >= 0;
}

}  // namespace velmo::audio
