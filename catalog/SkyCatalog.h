#pragma once
// The sky catalogue: stars, constellation rows, figure lines, Messier objects and star
// dedications as parallel arrays addressed by index, filled once at start-up from the compiled
// tables in catalog/data/.
//
// The object is large (some megabytes): it lives in static storage (or on the heap in tests),
// never on the stack. It is never copied.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

constexpr int MAX_STARS = 15000;
constexpr int MAX_CONSTELLATIONS = 100;
constexpr int MAX_FIGURE_ROWS = 200;
constexpr int FIGURE_ROW_LEN = 20;
constexpr int MAX_MESSIER = 111;
constexpr int STAR_ALWAYS_SHOWN = 11042;  // the last star: shown at every magnitude limit

class CSkyCatalog
{
public:
    CSkyCatalog();
    virtual ~CSkyCatalog();
    CSkyCatalog(const CSkyCatalog&) = delete;
    CSkyCatalog& operator=(const CSkyCatalog&) = delete;

    // Writes constellations, stars, Messier objects and figure rows, in that order; only the
    // first call of the object's life does anything.
    void Fill();
    // Every star below m_nStars gets an empty dedication name and the message "<index>", then
    // the fixed dedication list overwrites its stars. Gives the same result however often called.
    void FillDedications();
    // Marks the stars with magnitude <= limit shown and the others hidden; STAR_ALWAYS_SHOWN is
    // always marked shown. Answers the number of stars that passed the test.
    int SetMagnitudeLimit(double limit);
    // The localised full name of the constellation row whose first three characters equal
    // `abbreviation` exactly (case-sensitive; the last matching row wins), or "".
    CString GetConstellationName(CString abbreviation) const;
    // A copy of the star's hit rectangle; an empty rectangle for an index outside the stars.
    CRect GetStarRect(int index) const;

    // Bounds checks for indices that come from settings, files or user input.
    bool IsStarIndex(int index) const { return index >= 0 && index < m_nStars; }
    bool IsConstellationIndex(int index) const { return index >= 0 && index < m_nConstellations; }
    bool IsMessierIndex(int index) const { return index >= 0 && index < m_nMessier; }

    int m_bFilled;
    int m_nGeneration = 0;  // counts fills and magnitude limits; caches of star data compare it
    CString m_strSpectrum[MAX_STARS];
    CString m_strDesignation[MAX_STARS];
    CString m_strProperName[MAX_STARS];
    CString m_strConstellation[MAX_CONSTELLATIONS];  // "And Andromeda - the Chained Maiden"
    double m_dRA[MAX_STARS];                         // hours, J2000
    double m_dDec[MAX_STARS];                        // degrees, J2000
    double m_dMag[MAX_STARS];                        // visual magnitude
    int m_nSAO[MAX_STARS];                           // Henry Draper number shown as "SAO"; 0 = none
    int m_bShown[MAX_STARS];                         // 1 when drawn at the current magnitude limit
    CString m_strDedName[MAX_STARS];
    CString m_strDedMessage[MAX_STARS];
    int m_nFigure[MAX_FIGURE_ROWS][FIGURE_ROW_LEN];  // star indices, 0 = no star
    int m_nStars;
    int m_nConstellations;
    int m_nFigureRows;
    int m_nMessier;
    CRect m_rcStar[MAX_STARS];          // written by the sky panes as they draw
    CRect m_rcMessier[MAX_MESSIER];     // written by the sky panes as they draw
    double m_dMessierRA[MAX_MESSIER];   // hours, J2000
    double m_dMessierDec[MAX_MESSIER];  // degrees, J2000
    double m_dMessierMag[MAX_MESSIER];
    double m_dMessierDist[MAX_MESSIER];  // thousands of light years
    CString m_strMessierType[MAX_MESSIER];
    CString m_strMessierSize[MAX_MESSIER];  // arc minutes, no unit
    CString m_strMessierNGC[MAX_MESSIER];   // digits only

private:
    void FillConstellations();
    void FillStars();
    void FillMessier();
    void FillFigures();
};
