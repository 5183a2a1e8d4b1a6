#include "CheatSheetRender.h"

#include "link/platform/AtomicFile.h"

#if T4A_HAVE_CAIRO
 #include <cairo-pdf.h>
 #include <cairo.h>
#endif

#include <memory>

namespace NsT4a
{
#if T4A_HAVE_CAIRO
namespace
{
// cairo is opened when the first sheet is drawn rather than linked: linked, it and the
// X11, font and image libraries it brings took about 4 ms of every start of the editor
// and of the command-line tool, which mostly never draw a sheet. These are the functions
// the drawing uses, each under its name without the "cairo_" in front.
#define T4A_CAIRO_FUNCTIONS(X) \
    X (arc) X (clip) X (close_path) X (create) X (destroy) X (font_extents) \
    X (image_surface_create) X (line_to) X (move_to) X (new_path) X (new_sub_path) X (paint) \
    X (pdf_surface_create_for_stream) X (rectangle) X (restore) X (save) X (scale) \
    X (select_font_face) X (set_font_size) X (set_line_width) X (set_source_rgb) X (show_page) \
    X (show_text) X (status) X (status_to_string) X (stroke) X (surface_destroy) \
    X (surface_finish) X (surface_flush) X (surface_write_to_png_stream) X (text_extents)

struct CairoLibrary
{
#define T4A_CAIRO_MEMBER(name) decltype (&::cairo_##name) name = nullptr;
    T4A_CAIRO_FUNCTIONS (T4A_CAIRO_MEMBER)
#undef T4A_CAIRO_MEMBER
    /** Why the library cannot be used; empty when every function was found. */
    juce::String problem;
};

/** What every failure to draw the sheet starts with. */
constexpr const char* cannotDraw = "cannot draw the sheet: ";

const CairoLibrary& cairo()
{
    // Never closed: unloaded at exit, the library would leave the caches it keeps to the
    // sanitizers' leak check with no name to tell them by.
    static auto* const library = new juce::DynamicLibrary();
    static const CairoLibrary functions = [] {
        CairoLibrary f;
        if (! library->open (T4A_CAIRO_LIBRARY))
        {
            f.problem = juce::String (cannotDraw) + "the cairo library (" T4A_CAIRO_LIBRARY ") cannot be opened";
            return f;
        }
#define T4A_CAIRO_FIND(name)                                                                        \
        f.name = reinterpret_cast<decltype (f.name)> (library->getFunction ("cairo_" #name));       \
        if (f.name == nullptr && f.problem.isEmpty())                                               \
            f.problem = juce::String (cannotDraw) + "the cairo library (" T4A_CAIRO_LIBRARY ") has no cairo_" #name;
        T4A_CAIRO_FUNCTIONS (T4A_CAIRO_FIND)
#undef T4A_CAIRO_FIND
        return f;
    }();
    return functions;
}

using TextKind = CheatSheet::TextKind;
using ShapeKind = CheatSheet::ShapeKind;

constexpr const char* sansFamily = "DejaVu Sans";
constexpr const char* monoFamily = "DejaVu Sans Mono";
/** No text is set smaller than this (points), so that it stays readable in print. */
constexpr double smallestSize = 4.2;
constexpr double lineSpacing = 1.12;

struct SurfaceCloser { void operator() (cairo_surface_t* s) const { cairo().surface_destroy (s); } };
struct ContextCloser { void operator() (cairo_t* c) const { cairo().destroy (c); } };
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using ContextPtr = std::unique_ptr<cairo_t, ContextCloser>;

cairo_status_t appendToStream (void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<juce::MemoryOutputStream*> (closure)->write (data, length);
    return CAIRO_STATUS_SUCCESS;
}

void selectFont (cairo_t* cr, TextKind kind, double size)
{
    const bool bold = kind == TextKind::title || kind == TextKind::heading;
    cairo().select_font_face (cr, kind == TextKind::lcdLine ? monoFamily : sansFamily, CAIRO_FONT_SLANT_NORMAL,
                              bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo().set_font_size (cr, size);
}

double advanceOf (cairo_t* cr, const juce::String& text)
{
    cairo_text_extents_t e;
    cairo().text_extents (cr, text.toRawUTF8(), &e);
    return e.x_advance;
}

/** The text as one line, or split at the blank that makes the wider of two lines narrowest. */
juce::StringArray bestLines (cairo_t* cr, const juce::String& text, bool mayWrap)
{
    juce::StringArray best { text };
    if (! mayWrap)
        return best;
    double widest = advanceOf (cr, text);
    for (int i = text.indexOfChar (' '); i > 0; i = text.indexOfChar (i + 1, ' '))
    {
        const auto first = text.substring (0, i).trimEnd(), second = text.substring (i + 1).trimStart();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const double w = juce::jmax (advanceOf (cr, first), advanceOf (cr, second));
        if (w < widest)
            best = { first, second }, widest = w;
    }
    return best;
}

/** Sets a text inside its area: at its size when it fits, else on two lines (controls)
    or smaller, never below the smallest size; centred except the title and the lists. */
void drawText (cairo_t* cr, const CheatSheet::Text& t)
{
    if (t.text.trim().isEmpty() && t.kind != TextKind::lcdLine)
        return;
    const auto& a = t.area;
    const bool centred = t.kind != TextKind::title && t.kind != TextKind::heading && t.kind != TextKind::listEntry;

    double size = t.size;
    selectFont (cr, t.kind, size);
    juce::StringArray lines { t.text };
    double widest = advanceOf (cr, t.text);
    if (widest > a.w)
    {
        // Two lines when the area is tall enough for them at a readable size.
        const bool mayWrap = t.kind == TextKind::control && a.h >= 2 * smallestSize * lineSpacing;
        lines = bestLines (cr, t.text, mayWrap);
        widest = 0;
        for (const auto& line : lines)
            widest = juce::jmax (widest, advanceOf (cr, line));
        size = juce::jmin (size, size * a.w / widest, a.h / (lines.size() * lineSpacing));
    }
    size = juce::jmax (smallestSize, size);
    selectFont (cr, t.kind, size);

    cairo_font_extents_t fe;
    cairo().font_extents (cr, &fe);
    const double lineHeight = size * lineSpacing;
    const double blockTop = a.y + (a.h - lineHeight * lines.size()) / 2;

    cairo().save (cr);
    cairo().rectangle (cr, a.x, a.y, a.w, a.h);
    cairo().clip (cr);
    cairo().set_source_rgb (cr, 0, 0, 0);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const double w = advanceOf (cr, line);
        const double x = centred ? a.x + (a.w - w) / 2 : a.x;
        // The baseline sits so that ascent and descent are centred in the line.
        const double baseline = blockTop + lineHeight * i + (lineHeight + fe.ascent - fe.descent) / 2;
        cairo().move_to (cr, x, baseline);
        cairo().show_text (cr, line.toRawUTF8());
    }
    cairo().restore (cr);
}

void drawShape (cairo_t* cr, const CheatSheet::Shape& s)
{
    const auto& a = s.area;
    cairo().set_source_rgb (cr, s.grey, s.grey, s.grey);
    cairo().set_line_width (cr, s.lineWidth);
    cairo().new_path (cr);
    switch (s.kind)
    {
        case ShapeKind::frame:
            cairo().rectangle (cr, a.x, a.y, a.w, a.h);
            break;
        case ShapeKind::roundedFrame:
        {
            const double r = juce::jmin (4.0, a.w / 4.0, a.h / 4.0);
            cairo().new_sub_path (cr);
            cairo().arc (cr, a.x + a.w - r, a.y + r, r, -juce::MathConstants<double>::halfPi, 0);
            cairo().arc (cr, a.x + a.w - r, a.y + a.h - r, r, 0, juce::MathConstants<double>::halfPi);
            cairo().arc (cr, a.x + r, a.y + a.h - r, r, juce::MathConstants<double>::halfPi, juce::MathConstants<double>::pi);
            cairo().arc (cr, a.x + r, a.y + r, r, juce::MathConstants<double>::pi, 1.5 * juce::MathConstants<double>::pi);
            cairo().close_path (cr);
            break;
        }
        case ShapeKind::circle:
            cairo().arc (cr, a.x + a.w / 2, a.y + a.h / 2, juce::jmin (a.w, a.h) / 2, 0, juce::MathConstants<double>::twoPi);
            break;
        case ShapeKind::rule:
            cairo().move_to (cr, a.x, a.y);
            cairo().line_to (cr, a.x + a.w, a.y + a.h);
            break;
    }
    cairo().stroke (cr);
}

/** The one drawing routine: the page in points, white, then the shapes, then the texts. */
void drawSheet (cairo_t* cr, const CheatSheet& sheet)
{
    cairo().set_source_rgb (cr, 1, 1, 1);
    cairo().paint (cr);
    for (const auto& s : sheet.shapes)
        drawShape (cr, s);
    for (const auto& t : sheet.texts)
        drawText (cr, t);
}

juce::Result finish (cairo_t* cr, cairo_surface_t* surface)
{
    cairo().surface_flush (surface);
    if (const auto status = cairo().status (cr); status != CAIRO_STATUS_SUCCESS)
        return juce::Result::fail (juce::String (cannotDraw) + cairo().status_to_string (status));
    return juce::Result::ok();
}

juce::Result drawPng (const CheatSheet& sheet, juce::MemoryOutputStream& out)
{
    if (cairo().problem.isNotEmpty())
        return juce::Result::fail (cairo().problem);
    SurfacePtr surface (cairo().image_surface_create (CAIRO_FORMAT_RGB24, sheetPixelWidth, sheetPixelHeight));
    ContextPtr cr (cairo().create (surface.get()));
    cairo().scale (cr.get(), (double) sheetPixelWidth / CheatSheet::pageWidth, (double) sheetPixelHeight / CheatSheet::pageHeight);
    drawSheet (cr.get(), sheet);
    if (auto r = finish (cr.get(), surface.get()); r.failed())
        return r;
    if (cairo().surface_write_to_png_stream (surface.get(), appendToStream, &out) != CAIRO_STATUS_SUCCESS)
        return juce::Result::fail ("cannot encode the sheet as PNG");
    return juce::Result::ok();
}

juce::Result drawPdf (const CheatSheet& sheet, juce::MemoryOutputStream& out)
{
    if (cairo().problem.isNotEmpty())
        return juce::Result::fail (cairo().problem);
    SurfacePtr surface (cairo().pdf_surface_create_for_stream (appendToStream, &out, CheatSheet::pageWidth, CheatSheet::pageHeight));
    ContextPtr cr (cairo().create (surface.get()));
    drawSheet (cr.get(), sheet);
    cairo().show_page (cr.get());
    auto r = finish (cr.get(), surface.get());
    cairo().surface_finish (surface.get()); // writes the rest of the document to the stream
    return r;
}
} // namespace
#else
namespace
{
juce::Result notDrawnHere (const CheatSheet&, juce::MemoryOutputStream&)
{
    return juce::Result::fail ("this build of T4-A Rivo cannot draw the printable sheet (it is drawn with cairo, "
                               "which the Windows build does not have yet)");
}
constexpr auto drawPng = notDrawnHere;
constexpr auto drawPdf = notDrawnHere;
} // namespace
#endif

juce::Result writeCheatSheet (const CheatSheet& sheet, const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    juce::MemoryOutputStream bytes;
    juce::Result drawn = juce::Result::ok();
    if (extension == ".png")
        drawn = drawPng (sheet, bytes);
    else if (extension == ".pdf")
        drawn = drawPdf (sheet, bytes);
    else
        return juce::Result::fail ("the sheet is written as .png or .pdf, not \"" + extension + "\": " + file.getFullPathName());
    if (drawn.failed())
        return drawn;

    if (! file.getParentDirectory().isDirectory())
        return juce::Result::fail ("no such folder: " + file.getParentDirectory().getFullPathName());
    if (! writeFileAtomically (file, [&bytes] (juce::OutputStream& out) { return out.write (bytes.getData(), bytes.getDataSize()); }))
        return juce::Result::fail ("cannot write " + file.getFullPathName());
    return juce::Result::ok();
}
} // namespace NsT4a
