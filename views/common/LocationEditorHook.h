#pragma once
// How a navigation form reaches the location editor, which lives above the views: the
// application installs the runner; without one, opening the editor does nothing.

#include <functional>

// Runs the editor modally on copies of theSky's slots; it writes only the settings.
using LocationEditorRunner = std::function<void()>;

void SetLocationEditorRunner(LocationEditorRunner runner);
void RunLocationEditor();
