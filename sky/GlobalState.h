#pragma once
// CGlobalState: the one state block every pane, form, dialog, print page, the main frame and
// the start-up sequence share (display preferences, layout sizes, the shared current date, the
// selection, the catalogue and the usage record). theState is its only instance; it is large
// (the catalogue) and lives in static storage. Members are used directly by name.

#include "catalog/SkyCatalog.h"
#include "codec/UsageRecord.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Time.h"
#include "platform/core/WinTypes.h"

#include <atomic>

// Views of the main frame (CGlobalState::m_nViewMode).
inline constexpr int VIEW_HELIO = 1;
inline constexpr int VIEW_GEO = 2;
inline constexpr int VIEW_HORI = 3;
inline constexpr int VIEW_INTRO = 7;

class CGlobalState
{
public:
    CGlobalState() = default;
    CGlobalState(const CGlobalState&) = delete;
    CGlobalState& operator=(const CGlobalState&) = delete;

    std::atomic<BYTE> m_bWebOpened{0};  // a page of the maker's site was opened (worker thread)
    BYTE m_bNoMusic = 0;                // Preferences PLAYMUSIC as 0/1
    BYTE m_bMusicOn = 0;
    BYTE m_bEquGrid = 0;       // Preferences EQUGRID as 0/1
    BYTE m_bAziGrid = 0;       // Preferences AZIGRID as 0/1
    BYTE m_bEcliptic = 0;      // Preferences ECLIPTIC as 0/1
    WORD m_wLangId = 0;        // Config/Language
    COleDateTime m_dtCurrent;  // shared current local date and time (0.0, valid)
    BYTE m_bDedicationMode = 0;
    int m_nHoriNavIDD = 0;  // dialog templates of the forms
    int m_nHelioNavIDD = 0;
    int m_nGeoNavIDD = 0;
    int m_nHoriInfoIDD = 0;
    int m_nHelioInfoIDD = 0;
    int m_nHelioColWidth = 0;  // heliocentric window's left column, pixels
    int m_nGeoRowHeight = 0;   // geocentric window's lower row, pixels
    int m_nVisibleStars = 0;   // stars shown at the magnitude limit
    int m_nMagLimit = 0;       // Preferences MAGLIMIT step
    BYTE m_bSmallMode = 0;     // client area under 900 x 610
    BYTE m_bInitDone = 0;
    int m_nSmallDialog = 0;      // Preferences SMALLDIALOG
    int m_nOldKeyNav = 0;        // Preferences OLDKEYNAV
    int m_bHoriRunning = 0;      // horizontal fast run on
    int m_nEquGridAnim = 0;      // Preferences EQUGRIDA
    int m_nAziGridAnim = 0;      // Preferences AZIGRIDA
    int m_nEclipticAnim = 0;     // Preferences ECLIA
    int m_nHoriPane[5] = {};     // left column width; navigation, Moon, data, info heights
    int m_nHelioPane[4] = {};    // navigation, Moon, data, demo heights
    int m_nGeoPane[3] = {};      // data, navigation, Moon widths
    CString m_strConstellation;  // abbreviation of the selected star's constellation
    double m_dStarAz = 0.0;      // degrees, at the moment of picking
    double m_dStarAlt = 0.0;
    double m_dMessierAz = 0.0;
    double m_dMessierAlt = 0.0;
    int m_nViewMode = 0;         // VIEW_*
    int m_nHelioZoom = 0;        // pixels per AU
    int m_nHoriRunInterval = 0;  // ms
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    int m_nReserved1 = 0;
    int m_nNS = 0;  // Preferences NS as 0/1; 1 = azimuth shown from the north
    int m_nReserved2 = 0;
    std::atomic<int> m_bNoUpdatePending{0};  // written by the version-check worker
    int m_nSelStar = 0;                      // star index, -1 none
    int m_nSelMessier = 0;                   // Messier row, -1 none
    int m_nSelBody = -1;                     // body index (BODY_*) picked in a sky pane, -1 none
    double m_dBodyAz = 0.0;                  // degrees, at the moment of picking
    double m_dBodyAlt = 0.0;
    int m_nEW = 0;            // Preferences EW as +1 / -1
    int m_nPlanetMode = 0;    // Preferences PLANETMODE
    int m_nStarsVisible = 0;  // Preferences STARSVISIBLE
    int m_nShowConst = 0;     // Preferences SHOWCONST
    int m_nNoStars = 0;       // Preferences NOSTARS
    int m_nStarColor = 0;     // Preferences STARCOLOR
    int m_nReserved3 = 0;
    CTime m_timeReserved;
    CString m_strVersion;
    int m_nBuildNumber = 0;
    CSkyCatalog m_catalog;
    CUsageData m_usage;
    CUsageRecord m_usageCodec;  // seeds the random generator when constructed
};

// The global state block; constructed after theSky, destroyed before it.
extern CGlobalState theState;
