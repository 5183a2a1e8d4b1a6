#pragma once
// The settings file: one key, "state", holding the whole mapping document as XML.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NsT4a
{
namespace SettingsText
{
// A stored document of another version is kept beside the settings file under this name.
inline constexpr const char* keptNameSuffix = " version ";
// The previous good settings file is kept beside it under its name with this added.
inline constexpr const char* backupNameSuffix = " backup";
// The user's choices (not the mapping) are kept beside it, in a small file of their own.
inline constexpr const char* preferencesNameSuffix = " preferences";
inline constexpr const char* otherVersionKept =
    "The mapping stored by another version of T4-A Rivo cannot be used by this one, so the editor "
    "starts with the factory defaults. The stored mapping was kept as %FILE%: LOAD FILE loads it.";
inline constexpr const char* otherVersionLost =
    "The mapping stored by another version of T4-A Rivo cannot be used by this one, so the editor "
    "starts with the factory defaults. The stored mapping could not be kept as a file.";
inline constexpr const char* restoredFromBackup =
    "The settings file could not be read, so the mapping was restored from its backup of %DATE%.";
inline constexpr const char* unreadableWithoutBackup =
    "The settings file could not be read and there is no usable backup of it, so the editor starts "
    "with the factory defaults.";
} // namespace SettingsText

/** A file as it was at one moment: the file, its size and its modification time. Equal
    only while the file exists unchanged. */
struct FileStamp
{
    juce::File file;
    juce::int64 size = -1, modified = 0;

    static FileStamp of (const juce::File& file);
    bool operator== (const FileStamp& other) const;
};

class Settings : public juce::ApplicationProperties
{
public:
    Settings();

    /** The storage options: "T4A.conf" in "VexaLabs/T4A", common to all users, compressed. */
    static juce::PropertiesFile::Options storageOptions();

    /** The file every read and write goes to: the all-users one, or the per-user one when
        that cannot be written. */
    juce::File getSettingsFile() const;

    /** The previous good settings file, kept beside it. */
    juce::File getBackupFile() const;

    /** The user's choices beside the settings file, apart from the mapping so that a
        choice is written at once, whatever the document's writes are doing. */
    juce::File getPreferencesFile() const;
    bool getPreference (const juce::String& key, bool fallback) const;
    /** False when the file could not be written. */
    bool setPreference (const juce::String& key, bool value);

    /** Reads one value straight from the settings file, or from another file of its format
        (the framework's binary properties format, compressed or not). False when the file is
        missing or unreadable or lacks the key. The file's other keys are kept and written
        back by storeDurably. */
    bool readStoredValue (const juce::String& key, std::string& value);
    bool readStoredValue (const juce::String& key, std::string& value, const juce::File& from);

    /** The file's keys other than the one read, which storeDurably writes back unchanged. */
    using OtherValues = std::vector<std::pair<std::string, std::string>>;
    /** The same read without a Settings object, for any thread: the other keys go to
        `others` when the file's contents could be read (whether or not it holds the key). */
    static bool readStoredValue (const juce::String& key, std::string& value, const juce::File& from, OtherValues& others);
    /** The start of one stored value, for a look at it before the whole file is read:
        the value's text is inflated piece by piece, and `enough` is shown what has come of
        it each time that grows, until it says it holds what the caller wants; no more of
        the file is inflated. True, with that text in `start`, when `enough` was satisfied;
        false when the file is missing or unreadable, lacks the key, or the value ended
        first. Any thread. */
    static bool readStoredValueStart (const juce::String& key, const juce::File& from,
                                      const std::function<bool (std::string_view valueSoFar)>& enough, std::string& start);
    /** Takes the other keys of a read made without this object as its own. */
    void keepOtherValues (OtherValues others) { otherValues = std::move (others); }

    /** Notes that the settings file, as it stands, was read whole and is good: the next
        store keeps it as the backup. */
    void rememberGoodFile();

    /** Stores a value and writes the file so that a crash or a full disk never leaves a
        damaged file in place of the previous one; a good file it replaces becomes the backup.
        False when the file could not be written. */
    bool storeDurably (const juce::String& key, const std::string& value);
    bool storeDurably (const juce::String& key, const juce::String& value);

    /** Tests keep their settings in a folder of their own (an empty file: the real location). */
    static void setFolderForTesting (const juce::File& folder);

    /** The program's --settings option: this run reads and writes that file instead
        (an empty file: the real location). */
    static void setFileForThisRun (const juce::File& file);

    inline static const juce::Identifier stateKey { "state" };

    /** zlib level of the compressed file. Measured on the full 22 MB document: level 3
        gives 1.45 MB in about 110 ms, level 1 1.59 MB in as long, level 6 1.19 MB in 330 ms,
        level 9 1.09 MB in 890 ms. */
    static constexpr int compressionLevel = 3;

private:
    // Keys of the file other than the one last stored or read, written back unchanged.
    OtherValues otherValues;
    // The settings file as last read whole or written here.
    FileStamp goodFile;
};
} // namespace NsT4a
