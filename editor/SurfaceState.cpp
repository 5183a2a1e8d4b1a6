/*
 * Defines the editor's shared view variables and two resets: the full one runs the drag reset,
 * then clears what that leaves standing, dropping button pointers without deleting the buttons.
 */
#include "SurfaceState.h"

NsT4a::MappableButton* g_lastMappable = nullptr;
bool g_dragging = false;
bool g_dragged = true;
juce::Point<int> g_lastPoint;
juce::Point<int> g_lastMouseUpPosition;
NsT4a::MappableDragButton* g_lastBtn = nullptr;
int g_currBtn = 0;
std::array<NsT4a::MappableDragButton*, NsT4a::numLcdButtons> g_LcdMappable {};
juce::MessageManager* msgman = nullptr;

void resetDragState()
{
    g_dragging = false;
    g_dragged = true;
    g_lastBtn = nullptr;
    g_currBtn = 0;
    g_lastMouseUpPosition = {};
}

void resetSurfaceState()
{
    resetDragState();
    g_lastMappable = nullptr;
    g_lastPoint = {};
    g_LcdMappable.fill (nullptr);
    msgman = nullptr;
}
