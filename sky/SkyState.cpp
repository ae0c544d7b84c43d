#include "sky/SkyState.h"

int ValidLocationSlot(int slot)
{
    return slot >= 0 && slot < MAX_LOCATIONS ? slot : 0;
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

void CSkyState::SetEnteredTime(const COleDateTime& local)
{
    m_nYear = local.GetYear();
    m_nMonth = local.GetMonth();
    m_nDay = local.GetDay();
    m_nHour = local.GetHour();
    m_nMinute = local.GetMinute();
    m_dSecond = local.GetSecond();
}
