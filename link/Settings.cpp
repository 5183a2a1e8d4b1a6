#include "Settings.h"

#include "link/platform/AtomicFile.h"
#include "model/StartupPhases.h"

#include <zlib.h>
#if T4A_HAVE_LIBDEFLATE
 #include <libdeflate.h>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace NsT4a
{
namespace
{
juce::File& testFolder()
{
    static juce::File folder;
    return folder;
}

juce::File& fileForThisRun()
{
    static juce::File file;
    return file;
}

// The framework's binary properties format: a magic number, then (compressed with zlib
// or not) the number of keys and each key and value as a null-terminated UTF-8 string.
constexpr auto compressedMagicNumber = juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');
constexpr auto plainMagicNumber = juce::ByteOrder::makeInt ('P', 'R', 'O', 'P');

// The document is about 27 MB as text; a file that inflates to far more is not ours.
constexpr size_t maxInflatedSize = size_t { 1 } << 28;

// An inflated payload: room given in advance and not filled before it is written (pages
// of it are taken only as they are written), and how much of it was written.
struct Inflated
{
    std::unique_ptr<char[]> bytes;
    size_t size = 0;

    std::string_view text() const { return { bytes.get(), size }; }
};

// Room for what a document typically inflates to; more when it is short.
size_t firstRoomFor (size_t compressedSize)
{
    return std::min (maxInflatedSize, std::max<size_t> (compressedSize * 32, 1 << 16));
}

size_t moreRoomThan (size_t room)
{
    return std::min (maxInflatedSize, room * 4);
}

// Inflates with zlib, a piece at a time, into room given once (and more when it fills).
// After each piece, `enough` (when given) sees all inflated so far and may stop it there.
// True when the stream ended or `enough` stopped it; false when the data is damaged or cut
// short, or inflates to more than a document can be.
bool inflateInPieces (const char* data, size_t size, Inflated& out, const std::function<bool (std::string_view)>& enough)
{
    z_stream stream {};
    if (inflateInit (&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*> (const_cast<char*> (data));
    stream.avail_in = (uInt) size;
    auto room = firstRoomFor (size);
    out.bytes.reset (new char[room]);
    out.size = 0;
    constexpr size_t piece = 256 * 1024;
    bool ended = false;
    for (;;)
    {
        if (out.size == room)
        {
            if (room == maxInflatedSize)
                break;
            room = moreRoomThan (room);
            std::unique_ptr<char[]> larger (new char[room]);
            std::memcpy (larger.get(), out.bytes.get(), out.size);
            out.bytes = std::move (larger);
        }
        const auto given = std::min (piece, room - out.size);
        stream.next_out = reinterpret_cast<Bytef*> (out.bytes.get() + out.size);
        stream.avail_out = (uInt) given;
        const auto status = inflate (&stream, Z_NO_FLUSH);
        out.size += given - stream.avail_out;
        // Anything else is damage, or input cut short (no progress possible).
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        if ((enough != nullptr && enough (out.text())) || status == Z_STREAM_END)
        {
            ended = true;
            break;
        }
    }
    inflateEnd (&stream);
    return ended;
}

#if T4A_HAVE_LIBDEFLATE
// libdeflate inflates a whole stream in one call, four to five times as fast as zlib
// (3.8 against 17.6 ms for a full document's text).
bool inflateAll (const char* data, size_t size, Inflated& out)
{
    const std::unique_ptr<libdeflate_decompressor, void (*) (libdeflate_decompressor*)> inflater (libdeflate_alloc_decompressor(),
                                                                                                  libdeflate_free_decompressor);
    if (inflater == nullptr)
        return false;
    for (auto room = firstRoomFor (size);; room = moreRoomThan (room))
    {
        out.bytes.reset (new char[room]);
        size_t read = 0; // what follows the stream is left alone, as zlib leaves it
        const auto result = libdeflate_zlib_decompress_ex (inflater.get(), data, size, out.bytes.get(), room, &read, &out.size);
        if (result == LIBDEFLATE_SUCCESS)
            return true;
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == maxInflatedSize)
            return false;
    }
}
#else
bool inflateAll (const char* data, size_t size, Inflated& out)
{
    return inflateInPieces (data, size, out, nullptr);
}
#endif

bool deflateAll (const std::string& in, int level, std::string& out)
{
    auto bound = compressBound ((uLong) in.size());
    out.resize (bound);
    const auto status = compress2 (reinterpret_cast<Bytef*> (out.data()), &bound,
                                   reinterpret_cast<const Bytef*> (in.data()), (uLong) in.size(), level);
    out.resize (bound);
    return status == Z_OK;
}

void appendInt (std::string& out, int value)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian ((juce::uint32) value);
    out.append (reinterpret_cast<const char*> (&littleEndian), sizeof (littleEndian));
}

void appendString (std::string& out, const std::string& text)
{
    out.append (text.c_str()); // as the framework writes a string: up to its first null
    out.push_back ('\0');
}

/** Splits the key/value payload into views of its bytes; false when it is cut short. */
bool readPayload (std::string_view payload, std::vector<std::pair<std::string_view, std::string_view>>& values)
{
    if (payload.size() < 4)
        return false;
    auto count = (int) juce::ByteOrder::littleEndianInt (payload.data());
    size_t pos = 4;
    auto nextString = [&payload, &pos] (std::string_view& text) {
        const auto end = payload.find ('\0', pos);
        if (end == std::string_view::npos)
            return false;
        text = payload.substr (pos, end - pos);
        pos = end + 1;
        return true;
    };
    for (; count > 0; --count)
    {
        std::pair<std::string_view, std::string_view> entry;
        if (! nextString (entry.first) || ! nextString (entry.second))
            return false;
        if (! entry.first.empty())
            values.push_back (entry);
    }
    return true;
}
} // namespace

Settings::Settings()
{
    setStorageParameters (storageOptions());
}

juce::PropertiesFile::Options Settings::storageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "T4A";
    options.filenameSuffix = ".conf";
    options.folderName = "VexaLabs/T4A";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;

    // An absolute folder name is taken as it is.
    if (testFolder() != juce::File())
        options.folderName = testFolder().getFullPathName();
    if (const auto& file = fileForThisRun(); file != juce::File())
    {
        options.folderName = file.getParentDirectory().getFullPathName();
        options.applicationName = file.getFileNameWithoutExtension();
        options.filenameSuffix = file.getFileExtension();
    }
    return options;
}

juce::File Settings::getSettingsFile() const
{
    // The all-users file when its folder can be written, else the per-user one. Decided
    // from the folder's permissions, without opening either file.
    auto where = storageOptions();
    const auto common = where.getDefaultFile();
    auto existing = common;
    while (! existing.exists() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    if (existing.hasWriteAccess())
        return common;

    where.commonToAllUsers = false;
    return where.getDefaultFile();
}

FileStamp FileStamp::of (const juce::File& file)
{
    return { file, file.getSize(), file.getLastModificationTime().toMilliseconds() };
}

bool FileStamp::operator== (const FileStamp& other) const
{
    return file == other.file && size == other.size && modified == other.modified && file.existsAsFile();
}

juce::File Settings::getBackupFile() const
{
    const auto file = getSettingsFile();
    return file.getSiblingFile (file.getFileNameWithoutExtension() + SettingsText::backupNameSuffix + file.getFileExtension());
}

juce::File Settings::getPreferencesFile() const
{
    const auto file = getSettingsFile();
    return file.getSiblingFile (file.getFileNameWithoutExtension() + SettingsText::preferencesNameSuffix + ".xml");
}

namespace
{
juce::PropertiesFile::Options preferencesFormat()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1; // written by the call that changes it
    return options;
}
} // namespace

bool Settings::getPreference (const juce::String& key, bool fallback) const
{
    return juce::PropertiesFile (getPreferencesFile(), preferencesFormat()).getBoolValue (key, fallback);
}

bool Settings::setPreference (const juce::String& key, bool value)
{
    const auto file = getPreferencesFile();
    if (! file.getParentDirectory().createDirectory())
        return false;
    juce::PropertiesFile preferences (file, preferencesFormat());
    preferences.setValue (key, value);
    return preferences.save();
}

void Settings::rememberGoodFile()
{
    goodFile = FileStamp::of (getSettingsFile());
}

bool Settings::readStoredValue (const juce::String& key, std::string& value)
{
    return readStoredValue (key, value, getSettingsFile());
}

bool Settings::readStoredValue (const juce::String& key, std::string& value, const juce::File& from)
{
    return readStoredValue (key, value, from, otherValues);
}

bool Settings::readStoredValue (const juce::String& key, std::string& value, const juce::File& from, OtherValues& others)
{
    std::string bytes;
    if (! readWholeFile (from, bytes) || bytes.size() < 4)
        return false;
    startupPhases().mark (StartupPhase::settingsRead);

    const auto magic = juce::ByteOrder::littleEndianInt (bytes.data());
    Inflated inflated;
    std::string_view payload;
    if (magic == compressedMagicNumber)
    {
        if (! inflateAll (bytes.data() + 4, bytes.size() - 4, inflated))
            return false;
        startupPhases().mark (StartupPhase::inflated);
        bytes = {};
        payload = inflated.text();
    }
    else if (magic == plainMagicNumber)
    {
        payload = std::string_view (bytes).substr (4);
    }
    else
    {
        return false;
    }

    std::vector<std::pair<std::string_view, std::string_view>> values;
    if (! readPayload (payload, values))
        return false;

    const std::string wanted (key.toRawUTF8());
    others.clear();
    std::optional<std::string_view> found;
    for (const auto& [name, text] : values)
    {
        if (name == wanted && ! found)
            found = text;
        else if (name != wanted)
            others.emplace_back (std::string (name), std::string (text));
    }
    if (! found)
        return false;

    value.assign (found->data(), found->size());
    return true;
}

namespace
{
// Where one key's value lies in a payload that is still growing: the entries before it
// are passed over as they become whole; then `value` views what has come of the value.
class ValueInGrowingPayload
{
public:
    explicit ValueInGrowingPayload (std::string wantedKey) : wanted (std::move (wantedKey)) {}

    enum class State
    {
        incomplete, // the value has not ended, or has not been reached yet
        ended,      // the whole value is in view
        absent,     // every entry passed without the key, or the payload is not of this format
    };

    State lookAt (std::string_view payload)
    {
        if (valueStart == std::string_view::npos && ! findValueStart (payload))
            return entriesLeft == 0 ? State::absent : State::incomplete;
        const auto end = payload.find ('\0', std::max (valueStart, valueSearched));
        valueSearched = payload.size();
        value = payload.substr (valueStart, (end == std::string_view::npos ? payload.size() : end) - valueStart);
        return end == std::string_view::npos ? State::incomplete : State::ended;
    }

    std::string_view value;

private:
    // As readPayload reads entries: the first entry with the key is the one read.
    bool findValueStart (std::string_view payload)
    {
        if (entriesLeft < 0)
        {
            if (payload.size() < 4)
                return false;
            entriesLeft = std::max (0, (int) juce::ByteOrder::littleEndianInt (payload.data()));
        }
        while (entriesLeft > 0)
        {
            const auto nameEnd = payload.find ('\0', next);
            if (nameEnd == std::string_view::npos)
                return false;
            if (payload.substr (next, nameEnd - next) == wanted)
            {
                valueStart = nameEnd + 1;
                return true;
            }
            const auto valueEnd = payload.find ('\0', nameEnd + 1);
            if (valueEnd == std::string_view::npos)
                return false;
            next = valueEnd + 1;
            --entriesLeft;
        }
        return false;
    }

    std::string wanted;
    int entriesLeft = -1;
    size_t next = 4;
    size_t valueStart = std::string_view::npos;
    size_t valueSearched = 0;
};
} // namespace

bool Settings::readStoredValueStart (const juce::String& key, const juce::File& from,
                                     const std::function<bool (std::string_view)>& enough, std::string& start)
{
    start.clear();
    std::string bytes;
    if (! readWholeFile (from, bytes) || bytes.size() < 4)
        return false;
    startupPhases().mark (StartupPhase::settingsRead);

    ValueInGrowingPayload scan (key.toStdString());
    // Whether what is in view of the value is enough, or can never be.
    auto decided = [&scan, &enough, &start] (std::string_view payload, bool& found) {
        const auto state = scan.lookAt (payload);
        if (state != ValueInGrowingPayload::State::absent && enough (scan.value))
        {
            start.assign (scan.value);
            found = true;
            return true;
        }
        return state != ValueInGrowingPayload::State::incomplete;
    };

    bool found = false;
    const auto magic = juce::ByteOrder::littleEndianInt (bytes.data());
    if (magic == plainMagicNumber)
    {
        decided (std::string_view (bytes).substr (4), found);
        return found;
    }
    if (magic != compressedMagicNumber)
        return false;

    // Inflated piece by piece, so no more of it is inflated than needed.
    Inflated payload;
    inflateInPieces (bytes.data() + 4, bytes.size() - 4, payload, [&decided, &found] (std::string_view soFar) {
        return decided (soFar, found);
    });
    if (found)
        startupPhases().mark (StartupPhase::inflated);
    return found;
}

bool Settings::storeDurably (const juce::String& key, const std::string& value)
{
    const auto file = getSettingsFile();
    if (! file.getParentDirectory().createDirectory())
        return false;

    const std::string name (key.toRawUTF8());
    std::string payload;
    payload.reserve (value.size() + 64);
    appendInt (payload, 1 + (int) std::count_if (otherValues.begin(), otherValues.end(),
                                                 [&name] (const auto& entry) { return entry.first != name; }));
    for (const auto& [otherName, text] : otherValues)
    {
        if (otherName == name)
            continue;
        appendString (payload, otherName);
        appendString (payload, text);
    }
    appendString (payload, name);
    appendString (payload, value);

    std::string compressed;
    if (! deflateAll (payload, compressionLevel, compressed))
        return false;

    // A good file about to be replaced becomes the backup; a damaged one never does.
    if (goodFile == FileStamp::of (file))
    {
        std::string previous;
        if (readWholeFile (file, previous))
            writeFileAtomically (getBackupFile(), [&previous] (juce::OutputStream& out) {
                return out.write (previous.data(), previous.size());
            });
    }

    const bool written = writeFileAtomically (file, [&compressed] (juce::OutputStream& out) {
        return out.writeInt ((int) compressedMagicNumber) && out.write (compressed.data(), compressed.size());
    });
    if (written)
        goodFile = FileStamp::of (file);
    return written;
}

bool Settings::storeDurably (const juce::String& key, const juce::String& value)
{
    return storeDurably (key, std::string (value.toRawUTF8(), value.getNumBytesAsUTF8()));
}

void Settings::setFolderForTesting (const juce::File& folder)
{
    testFolder() = folder;
}

void Settings::setFileForThisRun (const juce::File& file)
{
    fileForThisRun() = file;
}
} // namespace NsT4a
