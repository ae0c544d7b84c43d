#pragma once
// The one way a sky pane opens the object-detail dialog, which belongs to the application
// shell above the views: the shell installs the opener, a pane's click calls OpenObjectDetail.

#include <functional>

// Installs what OpenObjectDetail runs (the shell: the modal detail dialog); an empty function
// removes it.
void SetObjectDetailOpener(std::function<void()> opener);

// Shows the details of the object selected in theState (m_nSelStar, m_nSelMessier or m_nSelBody
// with its stored azimuth and altitude); nothing while no opener is installed.
void OpenObjectDetail();
