/* t4a_xwin: a small X11 helper for the process tests.
 *
 *   t4a_xwin wait  TITLE TIMEOUT_MS   print "x y width height" of the window, exit 1 on timeout
 *   (a TITLE ending in '*' stands for every title that begins with the rest)
 *   t4a_xwin shown TITLE TIMEOUT_MS  wait, without polling, for the window to show (mapped, with the
 *                                     title); print the wall-clock time it showed at, in microseconds
 *                                     since the epoch, or exit 1 on timeout
 *   t4a_xwin count TITLE              print how many windows carry the title
 *   t4a_xwin key   TITLE KEYSYM       send a key press and release (e.g. Escape) to the window
 *   t4a_xwin close TITLE              ask the window to close, as a title-bar close button does
 *   t4a_xwin screen -                 print "width height" of the screen
 *   t4a_xwin activate CLASS TITLE     make a window of that class and title and name it the
 *                                     active window on the root (_NET_ACTIVE_WINDOW), as a window
 *                                     manager does; prints its id, keeps it until killed
 *
 * With --pid PID first, only the windows of that process count (_NET_WM_PID), so
 * a test never mistakes a window of another test on the same display for its own.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <sys/time.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Compares the raw bytes of WM_NAME, whatever its encoding (the tests use ASCII titles);
   a title ending in '*' matches every title that begins with the rest. */
static int titleIs (Display* d, Window w, const char* title)
{
    XTextProperty prop;
    int same = 0;
    if (XGetWMName (d, w, &prop) && prop.value != NULL)
    {
        const size_t length = strlen (title);
        if (length > 0 && title[length - 1] == '*')
            same = prop.nitems >= length - 1 && memcmp (prop.value, title, length - 1) == 0;
        else
            same = prop.nitems == length && memcmp (prop.value, title, prop.nitems) == 0;
        XFree (prop.value);
    }
    return same;
}

/* The process whose windows count; 0: every process. */
static long ownerPid = 0;

static int ownedByPid (Display* d, Window w)
{
    if (ownerPid == 0)
        return 1;

    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* value = NULL;
    int same = 0;
    if (XGetWindowProperty (d, w, XInternAtom (d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &n,
                            &after, &value) == Success && value != NULL)
    {
        same = n == 1 && format == 32 && *(unsigned long*) value == (unsigned long) ownerPid;
        XFree (value);
    }
    return same;
}

/* Depth-first search below root; returns the number of matches and the first match. */
static int findWindows (Display* d, Window w, const char* title, Window* first)
{
    int found = 0;
    XWindowAttributes attrs;
    if (titleIs (d, w, title) && ownedByPid (d, w) && XGetWindowAttributes (d, w, &attrs) && attrs.map_state == IsViewable)
    {
        if (*first == None)
            *first = w;
        ++found;
    }

    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree (d, w, &root, &parent, &children, &n))
    {
        for (unsigned int i = 0; i < n; ++i)
            found += findWindows (d, children[i], title, first);
        if (children)
            XFree (children);
    }
    return found;
}

/* Other programs' windows come and go on the shared display while the tree is walked; a
   request about a window that is gone fails, and Xlib's default handler would end this
   program for it. Such a window is simply not a match. */
static int ignoreError (Display* d, XErrorEvent* e)
{
    (void) d;
    (void) e;
    return 0;
}

static void sleepMs (int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep (&ts, NULL);
}

static Window waitFor (Display* d, const char* title, int timeoutMs)
{
    for (int waited = 0;; waited += 100)
    {
        Window w = None;
        findWindows (d, DefaultRootWindow (d), title, &w);
        if (w != None || waited >= timeoutMs)
            return w;
        sleepMs (100);
    }
}

/* Events of a window and of the windows made inside it: creation, mapping, properties. */
static void watchWindow (Display* d, Window w)
{
    XSelectInput (d, w, SubstructureNotifyMask | StructureNotifyMask | PropertyChangeMask);
}

static void watchTree (Display* d, Window w)
{
    watchWindow (d, w);
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree (d, w, &root, &parent, &children, &n))
    {
        for (unsigned int i = 0; i < n; ++i)
            watchTree (d, children[i]);
        if (children)
            XFree (children);
    }
}

static long long microsecondsNow (void)
{
    struct timeval now;
    gettimeofday (&now, NULL);
    return (long long) now.tv_sec * 1000000 + now.tv_usec;
}

/* Waits on the display's events, not by polling: a measurement must not take the processor
   from the program it measures. The tree is searched again after every batch of events. */
static long long waitUntilShown (Display* d, const char* title, int timeoutMs)
{
    const long long deadline = microsecondsNow() + (long long) timeoutMs * 1000;
    watchTree (d, DefaultRootWindow (d));
    XSync (d, False);
    for (;;)
    {
        Window w = None;
        findWindows (d, DefaultRootWindow (d), title, &w);
        if (w != None)
            return microsecondsNow();

        while (XPending (d) == 0)
        {
            const long long left = deadline - microsecondsNow();
            if (left <= 0)
                return -1;
            fd_set readable;
            FD_ZERO (&readable);
            FD_SET (ConnectionNumber (d), &readable);
            struct timeval wait = { (time_t) (left / 1000000), (suseconds_t) (left % 1000000) };
            select (ConnectionNumber (d) + 1, &readable, NULL, NULL, &wait);
        }
        while (XPending (d) > 0)
        {
            XEvent event;
            XNextEvent (d, &event);
            if (event.type == CreateNotify)
                watchWindow (d, event.xcreatewindow.window);
        }
    }
}

int main (int argc, char** argv)
{
    if (argc >= 3 && strcmp (argv[1], "--pid") == 0)
    {
        ownerPid = atol (argv[2]);
        argv += 2;
        argc -= 2;
    }

    if (argc < 3)
    {
        fprintf (stderr, "usage: t4a_xwin [--pid PID] wait|shown|count|key|close TITLE [ARG], t4a_xwin activate CLASS TITLE\n");
        return 2;
    }

    Display* d = XOpenDisplay (NULL);
    if (d == NULL)
    {
        fprintf (stderr, "t4a_xwin: cannot open display\n");
        return 2;
    }
    XSetErrorHandler (ignoreError);

    const char* cmd = argv[1];
    const char* title = argv[2];
    int rc = 0;

    if (strcmp (cmd, "screen") == 0)
    {
        XWindowAttributes attrs;
        XGetWindowAttributes (d, DefaultRootWindow (d), &attrs);
        printf ("%d %d\n", attrs.width, attrs.height);
    }
    else if (strcmp (cmd, "count") == 0)
    {
        Window first = None;
        printf ("%d\n", findWindows (d, DefaultRootWindow (d), title, &first));
    }
    else if (strcmp (cmd, "wait") == 0 && argc == 4)
    {
        Window w = waitFor (d, title, atoi (argv[3]));
        if (w == None)
            rc = 1;
        else
        {
            XWindowAttributes attrs;
            Window child;
            int x = 0, y = 0;
            XGetWindowAttributes (d, w, &attrs);
            XTranslateCoordinates (d, w, DefaultRootWindow (d), 0, 0, &x, &y, &child);
            printf ("%d %d %d %d\n", x, y, attrs.width, attrs.height);
        }
    }
    else if (strcmp (cmd, "shown") == 0 && argc == 4)
    {
        const long long at = waitUntilShown (d, title, atoi (argv[3]));
        if (at < 0)
            rc = 1;
        else
            printf ("%lld\n", at);
    }
    else if ((strcmp (cmd, "key") == 0 && argc == 4) || strcmp (cmd, "close") == 0)
    {
        Window w = waitFor (d, title, 0);
        if (w == None)
            rc = 1;
        else if (strcmp (cmd, "close") == 0)
        {
            XEvent ev;
            memset (&ev, 0, sizeof ev);
            ev.xclient.type = ClientMessage;
            ev.xclient.window = w;
            ev.xclient.message_type = XInternAtom (d, "WM_PROTOCOLS", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = (long) XInternAtom (d, "WM_DELETE_WINDOW", False);
            ev.xclient.data.l[1] = CurrentTime;
            XSendEvent (d, w, False, NoEventMask, &ev);
        }
        else
        {
            XKeyEvent ke;
            memset (&ke, 0, sizeof ke);
            ke.display = d;
            ke.window = w;
            ke.root = DefaultRootWindow (d);
            ke.subwindow = None;
            ke.time = CurrentTime;
            ke.same_screen = True;
            ke.keycode = XKeysymToKeycode (d, XStringToKeysym (argv[3]));
            ke.type = KeyPress;
            XSendEvent (d, w, True, KeyPressMask, (XEvent*) &ke);
            ke.type = KeyRelease;
            XSendEvent (d, w, True, KeyReleaseMask, (XEvent*) &ke);
        }
        XFlush (d);
    }
    else if (strcmp (cmd, "activate") == 0 && argc == 4)
    {
        /* title holds the class here: WM_CLASS gets it as instance and class. */
        Window w = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, 200, 100, 0, 0, 0);
        XClassHint hint;
        hint.res_name = (char*) title;
        hint.res_class = (char*) title;
        XSetClassHint (d, w, &hint);
        XStoreName (d, w, argv[3]);
        XChangeProperty (d, DefaultRootWindow (d), XInternAtom (d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                         PropModeReplace, (const unsigned char*) &w, 1);
        XSync (d, False);
        printf ("%lu\n", (unsigned long) w);
        fflush (stdout);
        for (;;)
            sleepMs (1000);
    }
    else
    {
        fprintf (stderr, "t4a_xwin: unknown command %s\n", cmd);
        rc = 2;
    }

    XCloseDisplay (d);
    return rc;
}
