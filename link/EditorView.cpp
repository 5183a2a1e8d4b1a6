/*
 * Forwards the session's requests to whichever editor view is registered in g_app, and drops them
 * while that pointer is null.
 */
#include "EditorView.h"

EditorView* g_app = nullptr;

void stabilizeControls()
{
    if (g_app != nullptr)
        g_app->stabilizeControls();
}

void mainUpdate()
{
    if (g_app != nullptr)
        g_app->mainUpdate();
}

void setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    if (g_app != nullptr && funcName.isNotEmpty())
        g_app->setEnaForFuncBtn (funcName, enabled);
}

void showMenu()
{
    if (g_app != nullptr)
        g_app->showMenu();
}
