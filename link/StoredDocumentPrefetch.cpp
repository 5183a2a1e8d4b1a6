#include "link/StoredDocumentPrefetch.h"

#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "model/StartupPhases.h"
#include "model/Tags.h"

#include <thread>

namespace NsT4a
{
StoredDocumentRead readStoredDocument (const juce::File& file)
{
    StoredDocumentRead read;
    std::string text;
    Settings::OtherValues others;
    const bool found = Settings::readStoredValue (Settings::stateKey.toString(), text, file, others);
    // Other keys come only from a file whose contents could be read; a read that gives
    // none leaves the host's (none yet) as they are.
    if (found || ! others.empty())
        read.otherValues = std::move (others);
    if (! found)
        return read;
    ControlsAsRead asRead;
    read.readable = parseMappingDocument (text, read.document, &asRead).wasOk();
    std::string().swap (text); // gives its buffer back (an assignment keeps it)
    if (read.readable && read.document.getProperty (Tags::version).toString() == MyConf::confVersion)
    {
        read.repairs = completeDocument (read.document, asRead);
        startupPhases().mark (StartupPhase::repaired);
    }
    return read;
}

namespace StoredDocumentPrefetch
{
namespace
{
// Used from the message thread only; the worker writes `result`, read after the join.
struct Prefetch
{
    std::thread worker;
    juce::File file;
    StoredDocumentRead result;

    void join()
    {
        if (worker.joinable())
            worker.join();
    }

    ~Prefetch() { join(); }
};

Prefetch& prefetch()
{
    static Prefetch instance;
    return instance;
}
} // namespace

void start (const juce::File& settingsFile)
{
    auto& p = prefetch();
    p.join();
    p.file = settingsFile;
    p.result = {};
    // The defaults depend on the edited unit and the slots' send settings, which nothing
    // changes before the restore has taken this read (and joined this thread).
    p.worker = std::thread ([&p, settingsFile]
    {
        p.result = readStoredDocument (settingsFile);
        const bool restoreUsesDefaults = p.result.readable ? ! p.result.repairs.has_value()
                                                           : ! settingsFile.existsAsFile();
        if (restoreUsesDefaults)
            p.result.defaults = CtlStore().getState();
    });
}

std::optional<StoredDocumentRead> take (const juce::File& file)
{
    auto& p = prefetch();
    if (p.file == juce::File() || p.file != file)
        return std::nullopt;
    p.join();
    p.file = juce::File();
    return std::exchange (p.result, {});
}

void discard()
{
    auto& p = prefetch();
    p.join();
    p.file = juce::File();
    p.result = {};
}
} // namespace StoredDocumentPrefetch
} // namespace NsT4a
