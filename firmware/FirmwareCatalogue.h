#pragma once
// The maker's firmware server: the catalogue of firmware files per product, the
// version rules that compare a unit with the catalogue, and the download of a
// firmware file into the cache folder. All waits keep the message loop running.

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace vexa
{
/** Texts of the catalogue and the download, shown to the user as they are. */
namespace CatalogueText
{
inline constexpr const char* unknownProduct = "Cannot fetch firmware details for Unknown product";
inline constexpr const char* unavailable = "The firmware server is currently unavailable.";
/** After unavailable: why (%URL% the catalogue's address, %WHY% what came back). */
inline constexpr const char* unavailableWhy = "%URL%: %WHY%";
inline constexpr const char* noAnswer = "no answer";
inline constexpr const char* httpStatus = "HTTP status %STATUS%";
/** Why nothing could be fetched when the system lacks the library the program fetches with. */
inline constexpr const char* noWebLibrary = "the web library (libcurl) is not installed";
/** Step 4, when the catalogue cannot be read: said before the file chooser opens. */
inline constexpr const char* chooseLocalInstead = "Choose a firmware file on this computer instead.";
inline constexpr const char* noConnection = "Error connecting to server";
inline constexpr const char* unreadable = "Could not read server response";
inline constexpr const char* noMatch = "No firmware matches in the server, please try again manually!";
inline constexpr const char* downloadFailed = "Could not download firmware file";
} // namespace CatalogueText

/** Names and attributes of the catalogue. */
namespace CatalogueTags
{
inline constexpr const char* catalogueFile = "firmware.xml";
inline constexpr const char* specialCatalogueFile = "firmware-special.xml";
inline constexpr const char* firmwares = "firmwares"; // type of the tree before a catalogue replaces it
inline constexpr const char* pid = "pid";
inline constexpr const char* name = "name";
inline constexpr const char* version = "version";
inline constexpr const char* fw = "fw";
} // namespace CatalogueTags

namespace FirmwareServer
{
/** The maker's firmware server. */
inline constexpr const char* defaultRoot = "https://firmware.vexalabs.com";

/** The root every catalogue and download URL starts from: defaultRoot unless set
    (tests, the editor's --firmware-server and the command-line tool's --server). An
    empty root restores it. */
juce::String getRoot();
void setRoot (const juce::String& root);

/** A text the options accept as a server root: a well-formed URL with a scheme. */
bool isServerUrl (const juce::String& text);

/** The catalogue for a product: firmware-special.xml for the ids 94 and 130. */
juce::URL catalogueUrl (int queryPid);
} // namespace FirmwareServer

struct Network
{
    /** Up to three attempts to open the URL (3000 ms connection time-out, 5 redirects);
        true when one answers with an HTTP status of 200..304. */
    static bool canConnectToWebsite (const juce::URL& url);
    /** As above; on failure why says what the last attempt got. */
    static bool canConnectToWebsite (const juce::URL& url, juce::String& why);
};

/** Reads a catalogue text into tree, keeping the entries of the product: fails with
    noConnection for a text that is no XML or nests deeper than any catalogue, and
    unreadable for one that holds a processing instruction past its declaration (tree
    unchanged then), with noMatch when no entry is the product's. */
juce::Result parseFirmwareCatalogue (const juce::String& xmlText, int pid, juce::ValueTree& tree);

/** The version number in a text: the five characters from one before the first "."
    read as a number (1.05 in "T4-A V1.05"); 0 without a "." after the first character. */
float getNameStringVersionFloat (const juce::String& text);

/** The position of the entry with the highest "version" (the first on a tie); -1
    for a tree without entries. */
int getFirstMaxVerIndex (const juce::ValueTree& tree);

/** The "fw" of the entry with the highest "version" (the first on a tie); empty
    for a tree without entries. */
juce::String getFirstMaxVerFwNameFromVtree (const juce::ValueTree& tree);

/** Whether the newest entry's file (getFirstMaxVerFwNameFromVtree) carries a higher
    version number than the unit's port name; false without entries. */
bool newestIsNewerThan (const juce::ValueTree& tree, const juce::String& portName);

/** The product id the catalogue lists a product's firmware under: the query id for
    products of the bootloader tool, the id itself for those written over MIDI. */
int cataloguePidFor (int pid);

/** The text a catalogue entry shows in the firmware choice: name, " V", version. */
juce::String firmwareEntryText (const juce::ValueTree& entry);

/** The server root, "/" and the entry's "fw"; an empty URL for an index outside the tree. */
juce::URL getDownloadUrl (const juce::ValueTree& tree, int index);

/** The file a download of the URL goes to: the cache root and the last part of the
    URL's path; a non-existent file when that part is no usable file name. */
juce::File downloadTargetFor (const juce::URL& url);

/** Downloads the URL to the target: up to `attempts` attempts, each polled every
    32 ms with the message loop running, waiting retryWaitMs between them. The file
    is written beside the target and moved into place only when the server answered
    200..299 and every byte of the announced length arrived, so a failed download
    never leaves a file where the target was. shouldStop ends the waiting early. */
juce::Result downloadFirmwareFile (const juce::URL& url, const juce::File& target, int attempts = 1,
                                   int retryWaitMs = 300, const std::function<bool()>& shouldStop = {});
} // namespace vexa
