// The firmware catalogue on the command line: what the server offers a product,
// which entry is newest, whether it is newer than a unit's firmware, and the
// download of that entry, all through the wizard's own catalogue code.

#include "CliCommon.h"

#include "firmware/FirmwareCatalogue.h"
#include "firmware/product/Product.h"

namespace cli
{
namespace
{
const char* const usage = "usage: t4a-rivo-cli firmware-list [--server URL] [--pid P | --port-name NAME] [--download -o FILE]";

/** A product id in decimal or with 0x in hexadecimal. */
bool parsePid (const std::string& text, int& pid)
{
    // A value with the 0x prefix is read as hexadecimal and anything else as decimal, so 0x10
    // gives 16 and 10 gives 10. A refused hexadecimal text leaves pid untouched, but parseIntIn
    // may already have written pid when it refuses a number, so callers must not use pid after a
    // false return.
    const juce::String s (text);
    if (s.startsWithIgnoreCase ("0x"))
    {
        const auto digits = s.substring (2);
        // The digits are checked before the conversion because getHexValue32 skips characters that
        // are not hexadecimal instead of reporting them. Four digits at most keep the value within
        // 0xffff.
        if (digits.isEmpty() || digits.length() > 4 || ! digits.containsOnly ("0123456789abcdefABCDEF"))
            return false;
        pid = digits.getHexValue32();
        return true;
    }
    return parseIntIn (text, 0, 16383, pid);
}

// Two decimals are always printed, so 1.1 appears as 1.10.
juce::String versionText (float version) { return juce::String (version, 2); }

// Settles all options but the target folder check before the catalogue is fetched, then prints the
// list, then the comparison with the unit, and downloads last. Bad options end with exitUsage, a
// failed fetch or download with exitFailed.
int runFirmwareList (const Args& allArgs)
{
    // The copy is needed because takeFlag erases from the list it is given. The flag must be gone
    // before Options::parse, which does not know --download and would expect a value after it.
    Args args = allArgs;
    const bool download = takeFlag (args, "--download");

    Options options;
    juce::String error;
    // The error text is empty when parsing went well but a positional argument is left over, hence
    // the substitute text.
    if (! options.parse (args, { "--server", "--pid", "--port-name", "-o" }, error) || ! options.positional.empty())
        return fail ((error.isNotEmpty() ? error : juce::String ("unexpected argument")) + "\n" + usage, exitUsage);

    const auto* pidOption = options.get ("--pid");
    const auto* portOption = options.get ("--port-name");
    const auto* outOption = options.get ("-o");
    if (pidOption != nullptr && portOption != nullptr)
        return fail (juce::String ("give either --pid or --port-name, not both\n") + usage, exitUsage);
    // The two must be given together or not at all. Past this check, download being true means
    // outOption is not null, which the dereference further down relies on.
    if (download != (outOption != nullptr))
        return fail (juce::String (download ? "--download needs -o FILE" : "-o FILE goes with --download") + "\n" + usage, exitUsage);

    // The product: given, read from a port name as the wizard reads it, or the master unit.
    int pid = vexa::Product::t4a;
    // Stays empty unless --port-name is given; the comparison with the unit's version below is
    // printed only when it is filled.
    juce::String portName;
    if (pidOption != nullptr && ! parsePid (*pidOption, pid))
        return fail ("not a product id: " + juce::String (*pidOption), exitUsage);
    if (portOption != nullptr)
    {
        portName = *portOption;
        const auto product = vexa::Product::pidFromDeviceName (portName);
        if (product.isUnknown())
            return fail ("no product of the family is named by the port name " + portName.quoted(), exitUsage);
        pid = (int) static_cast<vexa::Product::PID> (product);
    }

    if (const auto* server = options.get ("--server"))
    {
        // The root is changed before the catalogue URL is built and fetched below; set later, it
        // would come too late for both.
        if (! vexa::FirmwareServer::isServerUrl (*server))
            return fail ("not a server URL: " + juce::String (*server), exitUsage);
        vexa::FirmwareServer::setRoot (*server);
    }

    // A product may be listed under another product's id. The catalogue is asked with queryPid,
    // while pid remains the product the user named and is the one printed.
    const auto queryPid = vexa::cataloguePidFor (pid);
    const auto catalogueUrl = vexa::FirmwareServer::catalogueUrl (queryPid).toString (false);
    juce::ValueTree firmwares (vexa::CatalogueTags::firmwares);
    const auto fetched = vexa::Product::fetchAvailableFirmwares (queryPid, firmwares);
    if (fetched.failed())
        return fail (fetched.getErrorMessage() + " (" + catalogueUrl + ")", exitFailed);

    // This one index marks the starred line and also picks the download, so the entry shown as
    // newest is the entry fetched.
    const auto newest = vexa::getFirstMaxVerIndex (firmwares);
    std::cout << "Firmware for " << vexa::Product::getName (pid) << " (product id " << pid;
    if (queryPid != pid)
        std::cout << ", listed under " << queryPid;
    std::cout << ") in " << catalogueUrl << ":\n";
    for (int i = 0; i < firmwares.getNumChildren(); ++i)
    {
        const auto entry = firmwares.getChild (i);
        std::cout << (i == newest ? "* " : "  ") << vexa::firmwareEntryText (entry) << "  "
                  << entry.getProperty (vexa::CatalogueTags::fw).toString() << (i == newest ? "  (newest)" : "") << "\n";
    }

    if (portName.isNotEmpty())
    {
        // Both versions are read out of names by the same function: the unit's from its port name,
        // the other from the name of the newest firmware.
        const auto unitVersion = vexa::getNameStringVersionFloat (portName);
        const auto newestVersion = vexa::getNameStringVersionFloat (vexa::getFirstMaxVerFwNameFromVtree (firmwares));
        std::cout << "The unit " << portName.quoted() << " runs version " << versionText (unitVersion) << "; the newest firmware ("
                  << versionText (newestVersion) << ") "
                  << (vexa::newestIsNewerThan (firmwares, portName) ? "is newer." : "is not newer: Your device is up-to-date.") << "\n";
    }

    // The listing alone counts as success, whether or not a newer firmware was found.
    if (! download)
        return exitOk;

    const auto url = vexa::getDownloadUrl (firmwares, newest);
    // A relative path is resolved against the working directory, and an absolute one is taken as
    // it is.
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (*outOption));
    if (target.isDirectory())
        return fail ("-o names a folder, not a file: " + target.getFullPathName(), exitUsage);
    const auto downloaded = vexa::downloadFirmwareFile (url, target);
    if (downloaded.failed())
        return fail (downloaded.getErrorMessage() + " (" + url.toString (false) + ")", exitFailed);

    std::cout << "Downloaded " << url.toString (false) << " (" << target.getSize() << " bytes) to " << target.getFullPathName() << "\n";
    return exitOk;
}
} // namespace

void addCatalogueCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "firmware-list", "firmware-list [--server URL] [--pid P | --port-name NAME] [--download -o FILE]",
                          "list the firmware the server's catalogue offers a product (default T4-A; P in decimal or 0x hex, "
                          "or the product of a unit's port name) with their versions, mark the newest and, with --port-name, "
                          "say whether it is newer than the version in the name; --download fetches the newest into FILE "
                          "(only a complete file is ever placed there)",
                          runFirmwareList });
}
} // namespace cli
