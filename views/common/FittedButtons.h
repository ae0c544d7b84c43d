#pragma once
// The push buttons of a form placed for the form's size as ArrangeButtons places them, with the
// room their captions need, each button's shaded face rendered again whenever its size changes.

#include <functional>
#include <vector>

#include "controls/ShadedButton.h"
#include "platform/ui/Wnd.h"
#include "views/common/FormFit.h"

class CFittedButtons
{
public:
    // Renders the face of button `index` at the button's present size.
    using FaceStyle = std::function<void(std::size_t index, CShadedButton& button)>;

    // The info forms' faces: blue for the first `demoButtons` (the demonstrations), red for the
    // web links after them.
    static FaceStyle DemoAndLinkFaces(std::size_t demoButtons);

    // Takes the buttons where the form's template put them, once the form's controls exist.
    void Take(CWnd& form, std::vector<CShadedButton*> buttons, FaceStyle style);
    // Places the buttons for the form's client size and renders the faces that changed size.
    void Fit(CWnd& form);

private:
    std::vector<CShadedButton*> m_buttons;
    std::vector<CRect> m_rcTemplate;
    CaptionNeed m_captions;
    FaceStyle m_style;
    bool m_bFacesMade = false;
};
