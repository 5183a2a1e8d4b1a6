#pragma once
// Pictures that tests render for people to look at: build/<folder>/<name>.png.

#include <juce_graphics/juce_graphics.h>

namespace t4atest
{
/** Writes an image as build/<folder>/<name>.png (beside the bin folder) and returns it. */
juce::Image writePicture (const juce::Image& image, const juce::String& folder, const juce::String& name);
} // namespace t4atest
