#pragma once
// Which window has the keyboard focus: the window manager's active window, with its
// class and title. The editor's "follow the DAW in front" reads it through this seam,
// so tests can hand it a window of their choosing.

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace vexa
{
/** The window in front. id tells one window from another (0 when the system has none);
    instance and windowClass are the two names of the X11 class (or the program's name
    where a system has one name only); title is the window's title. */
struct ActiveWindowInfo
{
    juce::uint64 id = 0;
    juce::String instance, windowClass, title;

    bool operator== (const ActiveWindowInfo& other) const
    {
        return id == other.id && instance == other.instance && windowClass == other.windowClass && title == other.title;
    }
};

class FocusSource
{
public:
    virtual ~FocusSource() = default;

    /** The window in front now; nothing when no window has the focus or the system does
        not say. Cheap enough to be called a few times a second on the message thread. */
    virtual std::optional<ActiveWindowInfo> activeWindow() = 0;

    /** Empty when the source can tell the window in front; else why it cannot, in words
        for the user. */
    virtual juce::String unavailableWhy() const = 0;
};

/** The system's source: the X11 display's _NET_ACTIVE_WINDOW on Linux; elsewhere a
    source that says the feature is not available on that system. */
std::unique_ptr<FocusSource> makeSystemFocusSource();
} // namespace vexa
