#pragma once
// Sizes the sky views give their forms: a form template's size in pixels, and where a form of
// buttons puts them when its pane is lower than the template (in one column pressed together, or
// side by side in rows when the pane is a wide band), each button as high as its caption needs.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/Gdi.h"

// Room kept below and right of a form's template, pixels, so that its last controls stand clear
// of the pane's edge.
inline constexpr int FORM_MARGIN = 4;

// A dialog template's size in pixels as its form is created; 0 x 0 for an unknown id.
CSize FormTemplateSize(unsigned int idd);
// The rectangles of a template's visible controls, pixels, in template order.
std::vector<CRect> FormTemplateControls(unsigned int idd);
// The captions of a template's visible controls in the current language, in template order.
std::vector<CString> FormTemplateCaptions(unsigned int idd);
// The font a template's controls are made with; a zero-filled one for an unknown id.
LOGFONT FormTemplateFont(unsigned int idd);

// The height button `index` needs to show its caption whole when it is `width` pixels wide.
using CaptionNeed = std::function<int(std::size_t index, int width)>;
// The need of `captions` as a button draws them in `font`: broken into lines between words where
// the button is narrower than a caption, with room around them.
CaptionNeed MeasureCaptions(std::vector<CString> captions, const LOGFONT& font);

// Where a form of buttons at `templateRects` places them in a client area of `client`:
// - as the template places them where they fit;
// - else, in a band wider than one column of buttons, side by side in rows, left to right, the
//   band's width shared out among them, each row as high as its captions need and the rows
//   spread over the band (not above the template's buttons);
// - else in one column pressed together, each as high as its caption needs and the column
//   spread over the form (not above the template's buttons); never overlapping.
std::vector<CRect> ArrangeButtons(const std::vector<CRect>& templateRects, CSize client, const CaptionNeed& need);

// The lowest client area of width `width` that shows every button's caption whole, arranged as
// ArrangeButtons does; and how many rows of buttons that is.
int ButtonFormMinHeight(const std::vector<CRect>& templateRects, int width, const CaptionNeed& need);
int ButtonFormRows(const std::vector<CRect>& templateRects, int width);
