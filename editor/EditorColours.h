#pragma once
// The editor's colours (ARGB), shared by every view.

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace NsT4a
{
/** Buttons and page backgrounds. */
inline const juce::Colour buttonGrey { 0xFF484848 };
inline const juce::Colour outlineGrey { 0xFF484848 };
/** Section backgrounds. */
inline const juce::Colour bkgGrey { 0xFF252525 };
inline const juce::Colour buttonOnGrey { 0xFF5A5A5A };
inline const juce::Colour greyBlack { 0xFF2C3A42 };
inline const juce::Colour outlineBlack { 0xFF090909 };
inline const juce::Colour redOrange { 0xC8FA791E };
/** The grey of the buttons, fully transparent: controls laid over the unit's picture. */
inline const juce::Colour transparentGrey = buttonGrey.withAlpha (0.0f);
/** Covers the picture beside the eighth fader column. */
inline const juce::Colour masterAreaGrey { 0xFF232323 };

// The framework's named colours are objects of another translation unit, which may not be
// made yet when these are, so the named colours below are written as their ARGB values.

/** The five LCD blocks and knob layers: light sky blue, green, yellow, medium purple, red. */
inline const std::array<juce::Colour, 5> g_layerColors { juce::Colour { 0xFF87CEFA }, juce::Colour { 0xFF008000 },
                                                         juce::Colour { 0xFFFFFF00 }, juce::Colour { 0xFF9370DB },
                                                         juce::Colour { 0xFFFF0000 } };
/** Text in the colour of a layer (the knob-layer buttons, the knob captions): each layer's
    colour lightened until it reads on the buttons' grey, also under the mouse. */
inline const std::array<juce::Colour, 5> g_layerTextColors { juce::Colour { 0xFF87CEFA }, juce::Colour { 0xFF8CE68C },
                                                             juce::Colour { 0xFFFFFF00 }, juce::Colour { 0xFFCEBFEF },
                                                             juce::Colour { 0xFFFFB2B2 } };
/** The text of buttons, captions and pages on the greys above. */
inline const juce::Colour textWhite { 0xFFFFFFFF };

/** Page tabs (cadet blue); the selected page tab is sky blue. */
inline const juce::Colour commonTabColor { 0xFF5F9EA0 };

/** The smallest contrast ratio between a text and what it is drawn on. */
inline constexpr float minTextContrast = 4.5f;

/** The relative luminance of a colour (0 black .. 1 white), its alpha ignored. */
float relativeLuminance (juce::Colour colour);

/** The contrast ratio of two colours (1 .. 21), from their relative luminances. */
float contrastRatio (juce::Colour a, juce::Colour b);
} // namespace NsT4a
