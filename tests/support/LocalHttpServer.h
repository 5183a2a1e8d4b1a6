#pragma once
// A small HTTP server on 127.0.0.1 for the firmware catalogue and download tests:
// Python's http.server serving a folder the test fills, on a port picked at run
// time, stopped with this object. Paths under /truncated/ announce more bytes than
// they send and then close the connection.

#include <juce_core/juce_core.h>

namespace t4atest
{
class LocalHttpServer
{
public:
    /** Serves the folder; isRunning() tells whether the server came up. */
    explicit LocalHttpServer (const juce::File& folder);
    ~LocalHttpServer();

    bool isRunning() const { return port > 0; }
    /** "http://127.0.0.1:<port>" */
    juce::String getRoot() const;

    /** A root on 127.0.0.1 where nothing listens. */
    static juce::String closedRoot();

private:
    juce::File folder;
    juce::ChildProcess process;
    int port = 0;
};
} // namespace t4atest
