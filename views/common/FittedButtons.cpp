#include "views/common/FittedButtons.h"

#include <utility>

#include "views/common/FormFit.h"

void CFittedButtons::Take(CWnd& form, std::vector<CShadedButton*> buttons, int lineHeight, FaceStyle style)
{
    m_buttons = std::move(buttons);
    m_nLineHeight = lineHeight;
    m_style = std::move(style);
    m_bFacesMade = false;
    m_rcTemplate.clear();
    for (CShadedButton* button : m_buttons)
    {
        CRect rc;
        button->GetWindowRect(&rc);
        form.ScreenToClient(&rc);
        m_rcTemplate.push_back(rc);
    }
    Fit(form);
}

void CFittedButtons::Fit(CWnd& form)
{
    if (m_rcTemplate.empty())
        return;
    CRect client;
    form.GetClientRect(&client);
    const std::vector<CRect> placed = ArrangeButtons(m_rcTemplate, client.Size(), CaptionButtonHeight(m_nLineHeight));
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
