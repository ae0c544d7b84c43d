#pragma once

// One named daylight-saving query and its answer, a row of the table-driven tests.

#include "platform/core/OleDateTime.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

struct DlsCase
{
    const char* name;
    int nDLSId;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    int nWant;

    COleDateTime Local() const { return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond); }
};

inline void PrintTo(const DlsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The row's name as a test name: every character but letters and digits becomes '_'.
inline std::string DlsCaseName(const testing::TestParamInfo<DlsCase>& info)
{
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}
