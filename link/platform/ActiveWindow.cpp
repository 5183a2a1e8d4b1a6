#include "ActiveWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if JUCE_LINUX
 #include <xcb/xcb.h>
 #include <xcb/xproto.h>
#endif

namespace vexa
{
namespace
{
constexpr const char* notOnThisSystem = "Following the DAW in front works on Linux (X11) only.";
constexpr const char* noDisplay = "Following the DAW in front needs an X11 display, and none could be opened.";

#if JUCE_LINUX
/** Its own connection to the display, read with XCB: a request that fails (a window gone
    between two questions) comes back as an error value, never through the process-wide
    error handler that the window code owns. */
class X11FocusSource final : public FocusSource
{
public:
    X11FocusSource()
    {
        int screenIndex = 0;
        connection = xcb_connect (nullptr, &screenIndex);
        if (xcb_connection_has_error (connection) != 0)
            return;

        auto it = xcb_setup_roots_iterator (xcb_get_setup (connection));
        for (int i = 0; i < screenIndex && it.rem > 0; ++i)
            xcb_screen_next (&it);
        if (it.rem > 0)
            root = it.data->root;

        activeAtom = atom ("_NET_ACTIVE_WINDOW");
        netNameAtom = atom ("_NET_WM_NAME");
        utf8Atom = atom ("UTF8_STRING");
    }

    ~X11FocusSource() override
    {
        if (connection != nullptr)
            xcb_disconnect (connection);
    }

    std::optional<ActiveWindowInfo> activeWindow() override
    {
        if (! unavailableWhy().isEmpty() || activeAtom == XCB_ATOM_NONE)
            return std::nullopt;

        const auto value = property (root, activeAtom, XCB_ATOM_WINDOW);
        if (value.getSize() < 4)
            return std::nullopt;
        const auto window = (xcb_window_t) *static_cast<const juce::uint32*> (value.getData());
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;

        ActiveWindowInfo info;
        info.id = window;
        // WM_CLASS holds two NUL-terminated strings: the instance, then the class.
        const auto classes = property (window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        const auto* bytes = static_cast<const char*> (classes.getData());
        const auto size = classes.getSize();
        const auto firstEnd = std::find (bytes, bytes + size, '\0');
        info.instance = juce::String::fromUTF8 (bytes, (int) (firstEnd - bytes));
        if (firstEnd < bytes + size)
        {
            const auto secondEnd = std::find (firstEnd + 1, bytes + size, '\0');
            info.windowClass = juce::String::fromUTF8 (firstEnd + 1, (int) (secondEnd - firstEnd - 1));
        }

        auto title = property (window, netNameAtom, utf8Atom);
        if (title.getSize() == 0)
            title = property (window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        info.title = juce::String::fromUTF8 (static_cast<const char*> (title.getData()), (int) title.getSize());
        return info;
    }

    juce::String unavailableWhy() const override
    {
        return connection == nullptr || xcb_connection_has_error (connection) != 0 || root == XCB_WINDOW_NONE ? noDisplay : "";
    }

private:
    /** The atom of a name, made when no client has used the name yet (a window manager
        that starts after us still uses the same atom). */
    xcb_atom_t atom (const char* name)
    {
        auto* reply = xcb_intern_atom_reply (connection, xcb_intern_atom (connection, 0, (juce::uint16) std::strlen (name), name), nullptr);
        const auto result = reply != nullptr ? reply->atom : (xcb_atom_t) XCB_ATOM_NONE;
        std::free (reply);
        return result;
    }

    /** The bytes of a property (at most 4 KB), empty when it is missing, of another type
        or the window is gone. */
    juce::MemoryBlock property (xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        juce::MemoryBlock bytes;
        if (name == XCB_ATOM_NONE)
            return bytes;
        xcb_generic_error_t* error = nullptr;
        auto* reply = xcb_get_property_reply (connection, xcb_get_property (connection, 0, window, name, type, 0, 1024), &error);
        if (reply != nullptr && error == nullptr && reply->type == type)
            bytes.append (xcb_get_property_value (reply), (size_t) xcb_get_property_value_length (reply));
        std::free (error);
        std::free (reply);
        return bytes;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t activeAtom = XCB_ATOM_NONE, netNameAtom = XCB_ATOM_NONE, utf8Atom = XCB_ATOM_NONE;
};
#endif

class UnavailableFocusSource final : public FocusSource
{
public:
    std::optional<ActiveWindowInfo> activeWindow() override { return std::nullopt; }
    juce::String unavailableWhy() const override { return notOnThisSystem; }
};
} // namespace

std::unique_ptr<FocusSource> makeSystemFocusSource()
{
#if JUCE_LINUX
    return std::make_unique<X11FocusSource>();
#else
    return std::make_unique<UnavailableFocusSource>();
#endif
}
} // namespace vexa
