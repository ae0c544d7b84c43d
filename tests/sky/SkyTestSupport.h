#pragma once
// Shared fixture of the sky tests: local time is UTC, the settings file and the user data
// folder are fresh temporary ones, and the clock is the system's again afterwards.

#include "platform/core/Clock.h"
#include "sky/SkyState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

class SkyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        std::string pattern = (std::filesystem::temp_directory_path() / "skytest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        setenv("VELMO_CONFIG", (m_dir / "settings.conf").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    }

    void TearDown() override
    {
        SetClockForTesting({});
        unsetenv("VELMO_CONFIG");
        unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // A record at a place, for an entered local date and time.
    static CSkyState At(int year, int month, int day, int hour, int minute, int second, double longitude = 0.0,
                        double latitude = 0.0, double zone = 0.0, int dlsId = 0)
    {
        CSkyState sky;
        sky.SetEnteredTime(year, month, day, hour, minute, second);
        sky.m_dLongitude = longitude;
        sky.m_dLatitude = latitude;
        sky.m_dTimeZone = zone;
        sky.m_nDLSId = dlsId;
        return sky;
    }

    std::filesystem::path m_dir;
};
