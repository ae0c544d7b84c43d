#pragma once
// Sizes the sky views give their forms: a form template's size in pixels, and where a form of
// buttons puts them when its pane is lower than the template (in one column pressed together, or
// side by side in rows when the pane is a wide band).

#include <vector>

#include "platform/core/Geometry.h"

// Room kept below and right of a form's template, pixels, so that its last controls stand clear
// of the pane's edge.
inline constexpr int FORM_MARGIN = 4;

// A dialog template's size in pixels as its form is created; 0 x 0 for an unknown id.
CSize FormTemplateSize(unsigned int idd);
// The rectangles of a template's visible controls, pixels, in template order.
std::vector<CRect> FormTemplateControls(unsigned int idd);
// The cell height of a template's font, pixels: the height one caption line takes.
int FormTemplateLineHeight(unsigned int idd);

// The lowest a button shows its caption whole at: a caption line and room above and below it.
int CaptionButtonHeight(int lineHeight);

// Where a form of buttons at `templateRects` places them in a client area of `client`:
// - as the template places them where they fit;
// - else, in a band wider than one column of buttons, side by side in rows, left to right,
//   each as high as the rows leave room for (not above the template's buttons);
// - else in one column pressed together, each at least `minHeight` high while the form holds
//   them; never overlapping.
std::vector<CRect> ArrangeButtons(const std::vector<CRect>& templateRects, CSize client, int minHeight);

// The lowest client area of width `width` that shows every button at least `minHeight` high,
// arranged as ArrangeButtons does.
int ButtonFormMinHeight(const std::vector<CRect>& templateRects, int width, int minHeight);
