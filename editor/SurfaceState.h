#pragma once
// The editor's process-wide view state: the selected control, the drag state of the
// LCD buttons and the table of LCD buttons. Message thread only.

#include "model/ControlIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace NsT4a
{
class MappableButton;
class MappableDragButton;
} // namespace NsT4a

/** The control last selected for editing (not owned), null at start. */
extern NsT4a::MappableButton* g_lastMappable;

/** A drag of an LCD button is under way. */
extern bool g_dragging;
/** A drag has just been released and waits for the mouse-enter of the button under the pointer. */
extern bool g_dragged;
/** The dragged button's position in its parent before the drag. */
extern juce::Point<int> g_lastPoint;
/** The mouse's screen position at the last release. */
extern juce::Point<int> g_lastMouseUpPosition;
/** The LCD button last pressed. */
extern NsT4a::MappableDragButton* g_lastBtn;
extern int g_currBtn;

/** The 80 LCD buttons of the button-function view: cid i + 1 at entry i (null while there is none). */
extern std::array<NsT4a::MappableDragButton*, NsT4a::numLcdButtons> g_LcdMappable;

/** The message manager, taken by the surface view at start. */
extern juce::MessageManager* msgman;

/** The drag state as the editor starts it: not dragging, a release pending, no button. */
void resetDragState();
/** Puts every variable above back to its start value. */
void resetSurfaceState();
