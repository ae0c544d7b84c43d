// Per-thread memory of the last result of a pure function of a Julian day.
#pragma once

#include "astro/AstroBuild.h"

#include <cstring>

/*
**  The sky computation asks for the nutation and the Earth's position several times
**  for the same instant (directly, and through the Sun and the Moon).  These
**  functions are pure, so the last result per thread is handed back when the same
**  Julian day (bit for bit) comes again: the values are exactly those of a fresh
**  evaluation, and threads never share the memory.
*/
template <typename T>
class CLastResult
{
public:
    template <typename Compute>
    const T& Get(double dJD, Compute compute)
    {
        if (!m_bValid || std::memcmp(&m_dJD, &dJD, sizeof dJD) != 0)
        {
            m_value = compute(dJD);
            m_dJD = dJD;
            m_bValid = true;
        }
        return m_value;
    }

private:
    bool m_bValid = false;
    double m_dJD = 0.0;
    T m_value{};
};
