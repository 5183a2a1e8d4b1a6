#include "FirmwareCatalogue.h"

#include "Bootloader.h"
#include "firmware/product/Product.h"
#include "firmware/product/ProductMaps.h"
#include "firmware/platform/SleepMs.h"

#include "model/DocumentXml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vexa
{
namespace
{
constexpr int connectAttempts = 3;
constexpr int connectTimeoutMs = 3000;
constexpr int maxRedirects = 5;
constexpr int connectRetryWaitMs = 50;
constexpr int downloadPollMs = 32;
constexpr int versionTextLength = 5;
constexpr int firstOkStatus = 200, lastCanConnectStatus = 304, lastDownloadStatus = 299;
constexpr std::array<int, 2> specialCataloguePids { 94, 130 };

juce::String& rootOverride()
{
    static juce::String root;
    return root;
}

// The framework opens libcurl at the first web request and closes it at exit (it is not
// linked: loading it took 12 ms of every start). Unloaded at exit, it would leave what it
// and its TLS library keep for the process to the sanitizers' leak check with no name to
// tell them by, so it is opened here too, under the framework's names, and never closed.
// False when the system has none of them: then nothing can be fetched.
bool keepTheWebLibraryLoaded()
{
#if JUCE_LINUX
    static auto* const library = [] {
        auto* opened = new juce::DynamicLibrary();
        for (const auto* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
            if (opened->open (name))
                break;
        return opened;
    }();
    return library->getNativeHandle() != nullptr;
#else
    return true;
#endif
}
} // namespace

bool FirmwareServer::isServerUrl (const juce::String& text)
{
    return text.containsIgnoreCase ("://") && juce::URL (text).isWellFormed();
}

juce::String FirmwareServer::getRoot()
{
    return rootOverride().isNotEmpty() ? rootOverride() : juce::String (defaultRoot);
}

void FirmwareServer::setRoot (const juce::String& root)
{
    rootOverride() = root.trimCharactersAtEnd ("/");
}

juce::URL FirmwareServer::catalogueUrl (int queryPid)
{
    const auto special = std::find (specialCataloguePids.begin(), specialCataloguePids.end(), queryPid)
                         != specialCataloguePids.end();
    return juce::URL (getRoot() + "/" + (special ? CatalogueTags::specialCatalogueFile : CatalogueTags::catalogueFile));
}

bool Network::canConnectToWebsite (const juce::URL& url)
{
    juce::String why;
    return canConnectToWebsite (url, why);
}

bool Network::canConnectToWebsite (const juce::URL& url, juce::String& why)
{
    if (! keepTheWebLibraryLoaded())
    {
        why = CatalogueText::noWebLibrary;
        return false;
    }
    for (int attempt = 0; attempt < connectAttempts; ++attempt)
    {
        int status = 0;
        const auto stream = url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                       .withConnectionTimeoutMs (connectTimeoutMs)
                                                       .withNumRedirectsToFollow (maxRedirects)
                                                       .withStatusCode (&status));
        if (stream != nullptr && juce::isPositiveAndNotGreaterThan (status - firstOkStatus, lastCanConnectStatus - firstOkStatus))
            return true;
        why = status > 0 ? juce::String (CatalogueText::httpStatus).replace ("%STATUS%", juce::String (status))
                         : juce::String (CatalogueText::noAnswer);
        sleep_ms (connectRetryWaitMs);
    }
    return false;
}

juce::Result Product::fetchAvailableFirmwares (int pid, juce::ValueTree& tree)
{
    if (pid < 0 || pid == unknown)
        return juce::Result::fail (CatalogueText::unknownProduct);

    const auto url = FirmwareServer::catalogueUrl (pid);
    if (juce::String why; ! Network::canConnectToWebsite (url, why))
        return juce::Result::fail (juce::String (CatalogueText::unavailable) + "\n"
                                   + juce::String (CatalogueText::unavailableWhy).replace ("%URL%", url.toString (false)).replace ("%WHY%", why));

    return parseFirmwareCatalogue (url.readEntireTextStream(), pid, tree);
}

juce::Result parseFirmwareCatalogue (const juce::String& xmlText, int pid, juce::ValueTree& tree)
{
    // A catalogue holds no processing instruction past its declaration: a text that does
    // is not one.
    auto body = xmlText.trimStart();
    if (body.startsWith ("<?xml"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);
    if (body.contains ("<?"))
        return juce::Result::fail (CatalogueText::unreadable);

    // Read as mapping files are: without recursion, so a deeply nested answer cannot
    // exhaust the stack, and refused beyond the depth a document may have.
    auto text = xmlText.toStdString();
    juce::ValueTree catalogue;
    if (! NsT4a::parseDocumentXml (text, nullptr, catalogue))
        return juce::Result::fail (CatalogueText::noConnection);

    tree = catalogue;
    for (int i = tree.getNumChildren(); --i >= 0;)
        if ((int) tree.getChild (i).getProperty (CatalogueTags::pid) != pid)
            tree.removeChild (i, nullptr);

    return tree.getNumChildren() > 0 ? juce::Result::ok() : juce::Result::fail (CatalogueText::noMatch);
}

float getNameStringVersionFloat (const juce::String& text)
{
    const auto dot = text.indexOfChar ('.');
    if (dot < 1)
        return 0.0f;
    return text.substring (dot - 1, dot - 1 + versionTextLength).getFloatValue();
}

int getFirstMaxVerIndex (const juce::ValueTree& tree)
{
    // Any version beats none (a negative one too); one that is no number ranks lowest.
    int best = -1;
    float bestVersion = 0.0f;
    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        auto version = getNameStringVersionFloat (tree.getChild (i).getProperty (CatalogueTags::version).toString());
        if (std::isnan (version))
            version = -std::numeric_limits<float>::infinity();
        if (best < 0 || version > bestVersion)
        {
            bestVersion = version;
            best = i;
        }
    }
    return best;
}

juce::String getFirstMaxVerFwNameFromVtree (const juce::ValueTree& tree)
{
    const auto index = getFirstMaxVerIndex (tree);
    return index >= 0 ? tree.getChild (index).getProperty (CatalogueTags::fw).toString() : juce::String();
}

bool newestIsNewerThan (const juce::ValueTree& tree, const juce::String& portName)
{
    return tree.getNumChildren() > 0
           && getNameStringVersionFloat (portName) < getNameStringVersionFloat (getFirstMaxVerFwNameFromVtree (tree));
}

int cataloguePidFor (int pid) { return blhostP (pid) ? pid2QueryPid (pid) : pid; }

juce::String firmwareEntryText (const juce::ValueTree& entry)
{
    return entry.getProperty (CatalogueTags::name).toString() + " V" + entry.getProperty (CatalogueTags::version).toString();
}

juce::URL getDownloadUrl (const juce::ValueTree& tree, int index)
{
    if (! juce::isPositiveAndBelow (index, tree.getNumChildren()))
        return {};
    return juce::URL (FirmwareServer::getRoot() + "/" + tree.getChild (index).getProperty (CatalogueTags::fw).toString());
}

juce::File downloadTargetFor (const juce::URL& url)
{
    // The name comes from the server's catalogue: only its last part, and only a
    // plain file name, may name a file in the cache folder.
    const auto name = url.getFileName();
    if (name.isEmpty() || name == "." || name == ".." || name != juce::File::createLegalFileName (name))
        return {};
    return cacheRoot().getChildFile (name);
}

juce::Result downloadFirmwareFile (const juce::URL& url, const juce::File& target, int attempts, int retryWaitMs,
                                   const std::function<bool()>& shouldStop)
{
    const auto stopped = [&shouldStop] { return shouldStop != nullptr && shouldStop(); };

    if (url.isEmpty() || target == juce::File() || ! target.getParentDirectory().createDirectory())
        return juce::Result::fail (CatalogueText::downloadFailed);

    if (! keepTheWebLibraryLoaded())
        return juce::Result::fail (juce::String (CatalogueText::downloadFailed) + ": " + CatalogueText::noWebLibrary);
    for (int attempt = 0; attempt < attempts && ! stopped(); ++attempt)
    {
        if (attempt > 0)
            sleep_ms (retryWaitMs);

        // Written beside the target and moved into place only when complete.
        juce::TemporaryFile partial (target);
        auto task = juce::URL (url).downloadToFile (partial.getFile(), juce::URL::DownloadTaskOptions());
        if (task == nullptr)
            continue;

        while (! task->isFinished() && ! stopped())
            sleep_ms (downloadPollMs);

        if (! task->isFinished())
            break; // stopped: the task is cancelled and its file removed with it

        const auto status = task->statusCode();
        const auto complete = ! task->hadError()
                              && juce::isPositiveAndNotGreaterThan (status - firstOkStatus, lastDownloadStatus - firstOkStatus)
                              && (task->getTotalLength() < 0 || task->getLengthDownloaded() == task->getTotalLength());
        task.reset();

        if (complete && partial.overwriteTargetFileWithTemporary())
            return juce::Result::ok();
    }
    return juce::Result::fail (CatalogueText::downloadFailed);
}
} // namespace vexa
