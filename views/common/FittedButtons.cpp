#include "views/common/FittedButtons.h"

#include <utility>

CFittedButtons::FaceStyle CFittedButtons::DemoAndLinkFaces(std::size_t demoButtons)
{
    return [demoButtons](std::size_t index, CShadedButton& button) {
        if (index < demoButtons)
            button.SetFaceStyle(8, 8, 16, 30, RGB(0, 0, 255));
        else
            button.SetFaceStyle(8, 8, 16, 20, RGB(255, 0, 0));
    };
}

void CFittedButtons::Take(CWnd& form, std::vector<CShadedButton*> buttons, FaceStyle style)
{
    m_buttons = std::move(buttons);
    m_style = std::move(style);
    m_bFacesMade = false;
    m_rcTemplate.clear();
    std::vector<CString> captions;
    for (CShadedButton* button : m_buttons)
    {
        CRect rc;
        button->GetWindowRect(&rc);
        form.ScreenToClient(&rc);
        m_rcTemplate.push_back(rc);
        CString caption;
        button->GetWindowText(caption);
        captions.push_back(caption);
    }
    // The buttons draw their captions in their own font, the form's.
    LOGFONT font{};
    if (CFont* own = m_buttons.empty() ? nullptr : m_buttons.front()->GetFont())
        own->GetLogFont(&font);
    m_captions = MeasureCaptions(std::move(captions), font);
    Fit(form);
}

void CFittedButtons::Fit(CWnd& form)
{
    if (m_rcTemplate.empty())
        return;
    CRect client;
    form.GetClientRect(&client);
    const std::vector<CRect> placed = ArrangeButtons(m_rcTemplate, client.Size(), m_captions);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
    {
        CRect now;
        m_buttons[i]->GetClientRect(&now);
        m_buttons[i]->MoveWindow(&placed[i]);
        // The faces are rendered at the button's size: again whenever it changes.
        if (!m_bFacesMade || now.Size() != placed[i].Size())
            m_style(i, *m_buttons[i]);
    }
    m_bFacesMade = true;
}
