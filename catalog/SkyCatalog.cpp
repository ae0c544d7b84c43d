/*
 * Fills the catalogue's fixed arrays from the compiled tables and answers lookups on them. Fill
 * runs the four table copies, and each copy sets its count only after its rows are written, so the
 * Is*Index checks reject indices into a table that is not yet filled. FillDedications reads
 * m_nStars, so it must follow Fill; before Fill its reset loop does nothing. SetMagnitudeLimit
 * rewrites the m_bShown flags that FillStars first sets, and both Fill and SetMagnitudeLimit bump
 * m_nGeneration.
 */
#include "catalog/SkyCatalog.h"

#include "catalog/data/Constellations.h"
#include "catalog/data/Dedications.h"
#include "catalog/data/Messier.h"
#include "catalog/data/StarTable.h"
#include "platform/la/La.h"

// The fill loops run to the table row counts, not the array sizes, so each table must fit its
// array.
static_assert(STAR_TABLE_ROWS <= MAX_STARS && STAR_ALWAYS_SHOWN == STAR_TABLE_ROWS - 1);
static_assert(CONSTELLATION_ROWS <= MAX_CONSTELLATIONS && MESSIER_ROWS <= MAX_MESSIER);
// FillFigures copies FIGURE_ROW_LEN columns out of rows declared FIGURE_TABLE_ROW_LEN wide, so the
// two widths must match.
static_assert(FIGURE_TABLE_ROWS <= MAX_FIGURE_ROWS && FIGURE_TABLE_ROW_LEN == FIGURE_ROW_LEN);

CSkyCatalog::CSkyCatalog()
    : m_bFilled(0),
      m_dRA{},
      m_dDec{},
      m_dMag{},
      m_nSAO{},
      m_bShown{},
      m_nFigure{},
      m_nStars(0),
      m_nConstellations(0),
      m_nFigureRows(0),
      m_nMessier(0),
      m_dMessierRA{},
      m_dMessierDec{},
      m_dMessierMag{},
      m_dMessierDist{}
{}

CSkyCatalog::~CSkyCatalog() = default;

void CSkyCatalog::Fill()
{
    if (m_bFilled != 0)
        return;
    m_bFilled = 1;
    ++m_nGeneration;
    m_nConstellations = 0;
    m_nStars = 0;
    m_nMessier = 0;

    FillConstellations();
    FillStars();
    FillMessier();
    FillFigures();
}

void CSkyCatalog::FillConstellations()
{
    for (int i = 0; i < CONSTELLATION_ROWS; ++i)
    {
        const ConstellationRow& row = g_constellations[i];
        CString& text = m_strConstellation[i];
        text = row.pszAbbrev;
        text += ' ';
        text += LaGetStr(row.pszEnglishName);  // translated once, at fill time
    }
    m_nConstellations = CONSTELLATION_ROWS;
}

void CSkyCatalog::FillStars()
{
    for (int i = 0; i < STAR_TABLE_ROWS; ++i)
    {
        const StarRow& row = g_starTable[i];
        m_dRA[i] = row.dRA;
        m_dDec[i] = row.dDec;
        m_dMag[i] = row.dMag;
        m_nSAO[i] = row.nHD;
        m_strSpectrum[i] = row.pszSpectrum;
        m_strDesignation[i] = row.pszDesignation;
        m_strProperName[i] = row.pszProperName;
        // Until SetMagnitudeLimit runs, only the always-shown star is flagged.
        m_bShown[i] = (i == STAR_ALWAYS_SHOWN) ? 1 : 0;
    }
    m_nStars = STAR_TABLE_ROWS;
}

void CSkyCatalog::FillMessier()
{
    for (int i = 0; i < MESSIER_ROWS; ++i)
    {
        const MessierRow& row = g_messier[i];
        m_dMessierRA[i] = row.dRA;
        m_dMessierDec[i] = row.dDec;
        m_dMessierMag[i] = row.dMag;
        m_dMessierDist[i] = row.dDist;
        m_strMessierType[i] = LaGetStr(row.pszKind);
        m_strMessierSize[i] = row.pszSize;
        m_strMessierNGC[i] = row.pszNGC;
    }
    m_nMessier = MESSIER_ROWS;
}

void CSkyCatalog::FillFigures()
{
    for (int r = 0; r < FIGURE_TABLE_ROWS; ++r)
        for (int c = 0; c < FIGURE_ROW_LEN; ++c)
            m_nFigure[r][c] = g_figureRows[r][c];
    m_nFigureRows = FIGURE_TABLE_ROWS;
}

void CSkyCatalog::FillDedications()
{
    for (int i = 0; i < m_nStars; ++i)
    {
        m_strDedName[i].Empty();
        // For example, star 7 gets "<7>" unless a dedication row names it.
        m_strDedMessage[i].Format("<%d>", i);
    }
    for (const DedicationRow& row : g_dedications)
    {
        m_strDedName[row.nStar] = row.pszName;
        m_strDedMessage[row.nStar] = row.pszMessage;
    }
}

int CSkyCatalog::SetMagnitudeLimit(double limit)
{
    ++m_nGeneration;
    int count = 0;
    for (int i = 0; i < m_nStars; ++i)
    {
        // The test is inclusive: with a limit of 6.0, a star of magnitude 6.0 is shown and one of
        // 6.1 is hidden.
        if (m_dMag[i] <= limit)
        {
            m_bShown[i] = 1;
            ++count;
        }
        else
        {
            m_bShown[i] = 0;
        }
    }
    m_bShown[STAR_ALWAYS_SHOWN] = 1;  // even before the fill; not counted
    return count;
}

CString CSkyCatalog::GetConstellationName(CString abbreviation) const
{
    CString result;
    for (int i = 0; i < m_nConstellations; ++i)
    {
        // Each stored text starts with its three-letter abbreviation and a space, so Mid(4) is the
        // name alone: "CVn" gives the text after "CVn ".
        if (m_strConstellation[i].Left(3) == abbreviation)
            result = m_strConstellation[i].Mid(4);
    }
    return result;
}

CRect CSkyCatalog::GetStarRect(int index) const
{
    // Before Fill, m_nStars is 0, so every index answers an empty rectangle.
    if (!IsStarIndex(index))
        return CRect();
    return m_rcStar[index];
}
