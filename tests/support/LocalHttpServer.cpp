/*
 * Runs a Python web server as a child process and learns its port through a file. The constructor
 * writes the script, starts it and polls for that file; if the file never comes, the port stays 0,
 * which is how callers see that the server is not up. The destructor ends the child.
 */
#include "LocalHttpServer.h"

#include "TestProcess.h"

namespace t4atest
{
namespace
{
// Binding to port 0 lets the system choose a free port. The number goes to a temporary file that
// is then renamed, so the waiting constructor never reads a half-written one. For a truncated
// path, a file of 1000 bytes is announced as 5096 and 500 are sent.
const char* const serverScript = R"PY(import http.server, os, sys
root, port_file = sys.argv[1], sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, *a):
        pass
    def do_GET(self):
        if self.path.startswith("/truncated/"):
            path = os.path.join(root, self.path[len("/truncated/"):])
            data = open(path, "rb").read() if os.path.isfile(path) else b""
            self.send_response(200)
            self.send_header("Content-Length", str(len(data) + 4096))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
)PY";
} // namespace

LocalHttpServer::LocalHttpServer (const juce::File& servedFolder) : folder (servedFolder)
{
    folder.createDirectory();
#if ! JUCE_WINDOWS // a Windows program cannot start the build machine's Python (the tests skip there)
    // Both files lie beside the served folder, not in it, so they don't appear among the served
    // files.
    const auto script = folder.getSiblingFile (folder.getFileName() + "-server.py");
    const auto portFile = folder.getSiblingFile (folder.getFileName() + "-server.port");
    script.replaceWithText (serverScript);
    // A port file left from an earlier server would end the wait below at once, with the wrong
    // port.
    portFile.deleteFile();

    if (! process.start (juce::StringArray { python(), script.getFullPathName(), folder.getFullPathName(), portFile.getFullPathName() }, 0))
        return;

    // The server writes its port once it listens.
    for (int i = 0; i < 500 && ! portFile.existsAsFile() && process.isRunning(); ++i)
        juce::Thread::sleep (10);
    port = portFile.loadFileAsString().getIntValue();
#endif
}

LocalHttpServer::~LocalHttpServer()
{
    if (process.isRunning())
        process.kill();
    process.waitForProcessToFinish (2000);
}

juce::String LocalHttpServer::getRoot() const { return "http://127.0.0.1:" + juce::String (port); }

juce::String LocalHttpServer::closedRoot()
{
    juce::StreamingSocket socket;
    socket.createListener (0, "127.0.0.1");
    const auto freePort = socket.getBoundPort();
    socket.close();
    return "http://127.0.0.1:" + juce::String (freePort);
}
} // namespace t4atest
