#pragma once
// Lookup of the image assets laid out in "Resources/Assets" beside the executable.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The folder the assets are read from: "Resources/Assets" beside the executable's folder,
    else "Assets" inside getExamplesDirectory(). */
juce::File getAssetsDirectory();

/** A new stream on the named asset (the name may hold subfolders), or null. */
std::unique_ptr<juce::InputStream> createAssetInputStream (const juce::String& assetName);

/** The decoded, cached image of an asset; a null image (never cached) when it cannot be read. */
juce::Image getImageFromAssets (const juce::String& assetName);

/** The "resources" folder beside or above the application's file. */
juce::File getExamplesDirectory();

/** getExamplesDirectory() for a given application file. */
juce::File examplesDirectoryFor (const juce::File& applicationFile);
/** getAssetsDirectory() for a given executable and application file. */
juce::File assetsDirectoryFor (const juce::File& executable, const juce::File& applicationFile);
