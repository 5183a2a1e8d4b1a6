// Draws the images the program shows and writes them as PNG files into the
// folder given on the command line (normally Resources/Assets of the source
// tree, where the output is committed).
//
//   t4a_assetgen <assets-folder>

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>

namespace
{
const juce::Colour vexaOrange (0xFFFA791E);
const juce::Colour panelDark (0xFF2C3A42);
const juce::Colour bodyGrey (0xFF3A3A3A);

// The maker's mark: a bold "V" as one outline (so it can also be cut out of a shape).
juce::Path vexaMark (juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto arm = w * 0.22f;
    juce::Path p;
    p.startNewSubPath (x + w * 0.08f, y + h * 0.15f);
    p.lineTo (x + w * 0.08f + arm, y + h * 0.15f);
    p.lineTo (x + w * 0.5f, y + h * 0.62f);
    p.lineTo (x + w * 0.92f - arm, y + h * 0.15f);
    p.lineTo (x + w * 0.92f, y + h * 0.15f);
    p.lineTo (x + w * 0.58f, y + h * 0.88f);
    p.lineTo (x + w * 0.42f, y + h * 0.88f);
    p.closeSubPath();
    return p;
}

juce::Image drawLogo()
{
    juce::Image img (juce::Image::ARGB, 200, 56, true);
    juce::Graphics g (img);
    const juce::Rectangle<float> mark (4.0f, 4.0f, 48.0f, 48.0f);
    g.setColour (vexaOrange);
    g.fillRoundedRectangle (mark, 8.0f);
    g.setColour (juce::Colours::white);
    g.fillPath (vexaMark (mark.reduced (6.0f)));
    g.setColour (panelDark);
    g.setFont (juce::Font (38.0f, juce::Font::bold));
    g.drawText ("VEXA", juce::Rectangle<int> (60, 0, 140, 56), juce::Justification::centredLeft);
    return img;
}

juce::Image drawMenuBarIcon (bool monochrome)
{
    juce::Image img (juce::Image::ARGB, 256, 256, true);
    juce::Graphics g (img);
    const juce::Rectangle<float> r (16.0f, 16.0f, 224.0f, 224.0f);
    if (monochrome)
    {
        // Template form: black with alpha; the mark is cut out of the square.
        juce::Path square;
        square.addRoundedRectangle (r, 40.0f);
        auto mark = vexaMark (r.reduced (28.0f));
        square.addPath (mark);
        square.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black);
        g.fillPath (square);
    }
    else
    {
        g.setColour (vexaOrange);
        g.fillRoundedRectangle (r, 40.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (vexaMark (r.reduced (28.0f)));
    }
    return img;
}

// A front view of a unit: body, eight channel strips with faders and knobs;
// the master unit adds the LCD button bank and the transport section.
juce::Image drawUnit (bool master, int width, int height)
{
    juce::Image img (juce::Image::ARGB, width, height, true);
    juce::Graphics g (img);
    const auto w = (float) width, h = (float) height;

    g.setColour (bodyGrey);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.06f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, h * 0.06f, 2.0f);

    const float stripsWidth = master ? w * 0.5f : w * 0.9f;
    const float left = master ? w * 0.04f : w * 0.05f;
    const float stripW = stripsWidth / 8.0f;

    for (int i = 0; i < 8; ++i)
    {
        const auto x = left + stripW * (float) i;
        // knob
        g.setColour (juce::Colours::darkgrey.brighter (0.3f));
        g.fillEllipse (x + stripW * 0.2f, h * 0.1f, stripW * 0.6f, stripW * 0.6f);
        // buttons
        g.setColour (juce::Colours::lightgrey.withAlpha (0.8f));
        for (int b = 0; b < 3; ++b)
            g.fillRect (x + stripW * 0.15f, h * (0.28f + 0.07f * (float) b), stripW * 0.7f, h * 0.045f);
        // fader slot and cap
        g.setColour (juce::Colours::black);
        g.fillRect (x + stripW * 0.45f, h * 0.52f, stripW * 0.1f, h * 0.4f);
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        g.fillRect (x + stripW * 0.2f, h * (0.6f + 0.03f * (float) (i % 3)), stripW * 0.6f, h * 0.06f);
    }

    if (master)
    {
        // LCD button bank: 5 blocks of 16 buttons in the layer colours.
        const juce::Colour layers[] = { juce::Colours::lightskyblue, juce::Colours::green, juce::Colours::yellow,
                                        juce::Colours::mediumpurple, juce::Colours::red };
        const float bankX = w * 0.58f, bankW = w * 0.38f, cell = bankW / 8.0f;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 8; ++col)
            {
                g.setColour (layers[row / 2].withAlpha (0.85f));
                g.fillRect (bankX + cell * (float) col + 1.0f, h * 0.08f + (h * 0.6f / 10.0f) * (float) row + 1.0f,
                            cell - 2.0f, h * 0.6f / 10.0f - 2.0f);
            }
        // jog wheel and transport
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillEllipse (bankX + bankW * 0.55f, h * 0.72f, h * 0.24f, h * 0.24f);
        g.setColour (panelDark);
        for (int t = 0; t < 6; ++t)
            g.fillRect (bankX + (bankW * 0.08f) * (float) t, h * 0.8f, bankW * 0.07f, h * 0.08f);
    }
    return img;
}

bool writePng (const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    const auto file = folder.getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << "wrote " << file.getFullPathName() << "\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: t4a_assetgen <assets-folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    bool ok = true;
    ok &= writePng (folder, "Vexa Logo.png", drawLogo());
    ok &= writePng (folder, "Vexa-big256.png", drawMenuBarIcon (false));
    ok &= writePng (folder, "Vexa-big256-template.png", drawMenuBarIcon (true));
    ok &= writePng (folder, "t4-a.png", drawUnit (true, 360, 120));
    ok &= writePng (folder, "t4-b.png", drawUnit (false, 120, 40));
    return ok ? 0 : 1;
}
