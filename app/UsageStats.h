#pragma once
// The usage statistics the main frame keeps: seconds counted per sky view, the periodic save
// and the exit sequence's work after the animations have stopped.

#include "codec/UsageRecord.h"
#include "platform/core/WinTypes.h"

class WMp3;

// Counts one second for the view on screen (VIEW_HELIO, VIEW_GEO, VIEW_HORI); other modes
// (the intro view, no view yet) count nowhere.
void CountViewSecond(CUsageData& usage, int nViewMode);

// Encodes theState's usage record and stores its text in Installed/Data.
void SaveUsageRecord();

// Whether the exit of a run with this start count runs the forced version check.
bool IsExitVersionCheckStart(int startCount);

// Whether the exit opens the maker's home page.
bool IsExitHomePageStart(int startCount, int webOpened);

// The exit's work once the animations have stopped: save the usage record, the forced version
// check on the first and fourth start (waiting at most its time-out), the home page on a first
// start that opened no page, and the end of the socket layer.
void RunExitSequence();

// A player of the music file with its decoder and buffers ready, or null when one of the steps
// fails (no music for this run).
WMp3* PrepareMusicPlayer(const char* fileName);

// Whether `player` exists and plays.
bool IsMusicPlaying(const WMp3* player);
