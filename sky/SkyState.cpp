#include "sky/SkyState.h"

int ValidLocationSlot(int slot)
{
    return slot >= 0 && slot < MAX_LOCATIONS ? slot : 0;
}

void CSkyState::SetEnteredTime(int year, int month, int day, int hour, int minute, double second)
{
    m_nYear = year;
    m_nMonth = month;
    m_nDay = day;
    m_nHour = hour;
    m_nMinute = minute;
    m_dSecond = second;
}

void CSkyState::SetEnteredTime(const COleDateTime& local)
{
    SetEnteredTime(local.GetYear(), local.GetMonth(), local.GetDay(), local.GetHour(), local.GetMinute(),
                   local.GetSecond());
}

bool CSkyState::IsListedLocation(int slot) const
{
    return slot >= 0 && slot < MAX_LOCATIONS && slot <= m_nLastLocation && m_strLocName[slot] != EMPTY_LOCATION_NAME &&
           m_dLocLatitude[slot] != 0.0;
}

int CSkyState::FirstListedLocation() const
{
    for (int slot = 0; slot < MAX_LOCATIONS; ++slot)
        if (IsListedLocation(slot))
            return slot;
    return -1;
}

void CSkyState::SelectLocation(int slot)
{
    const int index = ValidLocationSlot(slot);
    m_dLongitude = m_dLocLongitude[index];
    m_dLatitude = m_dLocLatitude[index];
    m_strLocation = m_strLocName[index];
    m_dTimeZone = m_dLocTimeZone[index];
    m_nDLSId = m_nLocDLSId[index];
}
