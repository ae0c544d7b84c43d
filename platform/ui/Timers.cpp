#include "platform/ui/Timers.h"

#include <QObject>
#include <QTimer>
#include <algorithm>

#include "platform/ui/WndImpl.h"

using namespace velmo::ui;

namespace {
// Timers below the system minimum run at the minimum, as the system does.
UINT ClampInterval(UINT ms)
{
    return std::clamp<UINT>(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
}

class CQtTimerSource : public CTimerSource
{
public:
    void Arm(HWND hWnd, UINT_PTR id, UINT ms) override
    {
        QTimer*& timer = m_timers[{hWnd, id}];
        if (!timer)
        {
            timer = new QTimer;
            QObject::connect(timer, &QTimer::timeout, [hWnd, id] { AfxFireTimer(hWnd, id); });
        }
        timer->start(static_cast<int>(ClampInterval(ms)));
    }
    bool Kill(HWND hWnd, UINT_PTR id) override
    {
        auto it = m_timers.find({hWnd, id});
        if (it == m_timers.end())
            return false;
        it->second->stop();
        it->second->deleteLater();
        m_timers.erase(it);
        return true;
    }
    void KillAll(HWND hWnd) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end();)
        {
            if (it->first.first == hWnd)
            {
                it->second->stop();
                it->second->deleteLater();
                it = m_timers.erase(it);
            }
            else
                ++it;
        }
    }

private:
    std::map<std::pair<HWND, UINT_PTR>, QTimer*> m_timers;
};

CTimerSource* g_source = nullptr;

CQtTimerSource& QtSource()
{
    static CQtTimerSource source;
    return source;
}
}  // namespace

CTimerSource& AfxTimerSource()
{
    return g_source ? *g_source : QtSource();
}

void AfxSetTimerSource(CTimerSource* source)
{
    g_source = source;
}

void AfxFireTimer(HWND hWnd, UINT_PTR id)
{
    if (!LiveHandle(hWnd))
    {
        AfxTimerSource().KillAll(hWnd);
        return;
    }
    MSG msg{hWnd, WM_TIMER, id, 0, GetTickCount(), {0, 0}};
    AfxDispatchQueuedMessage(msg);
}

void CManualTimerSource::Arm(HWND hWnd, UINT_PTR id, UINT ms)
{
    const UINT interval = ClampInterval(ms);
    m_timers[{hWnd, id}] = Timer{interval, m_now + interval, m_order++};
}

bool CManualTimerSource::Kill(HWND hWnd, UINT_PTR id)
{
    return m_timers.erase({hWnd, id}) > 0;
}

void CManualTimerSource::KillAll(HWND hWnd)
{
    for (auto it = m_timers.begin(); it != m_timers.end();)
        it = it->first.first == hWnd ? m_timers.erase(it) : std::next(it);
}

void CManualTimerSource::Advance(UINT ms)
{
    const unsigned long long end = m_now + ms;
    for (;;)
    {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= end &&
                (next == m_timers.end() || it->second.due < next->second.due ||
                 (it->second.due == next->second.due && it->second.order < next->second.order)))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        next->second.due += next->second.interval;
        const auto key = next->first;
        AfxFireTimer(key.first, key.second);
    }
    m_now = end;
}

bool CManualTimerSource::IsArmed(HWND hWnd, UINT_PTR id) const
{
    return m_timers.count({hWnd, id}) > 0;
}

UINT CManualTimerSource::Interval(HWND hWnd, UINT_PTR id) const
{
    auto it = m_timers.find({hWnd, id});
    return it == m_timers.end() ? 0 : it->second.interval;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC)
{
    if (!LiveHandle(hWnd))
        return 0;
    AfxTimerSource().Arm(hWnd, nIDEvent, uElapse);
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent)
{
    return LiveHandle(hWnd) && AfxTimerSource().Kill(hWnd, nIDEvent);
}
