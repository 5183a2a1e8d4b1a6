#pragma once
// Finding one's way through an XML text without parsing it: the document reader cuts a
// large text between elements with it, and the read-ahead of the stored document cuts out
// what the editor does not show at first.

#include <string>
#include <string_view>

namespace NsT4a
{
/** Walks the markup of a text without parsing it: where each tag, comment and the like
    ends. Every step returns npos where the text stops making sense. */
class MarkupWalker
{
public:
    static constexpr size_t npos = std::string::npos;

    explicit MarkupWalker (std::string_view textToWalk) : text (textToWalk) {}

    /** Past the white space, comments, processing instructions and a DTD without an
        internal subset from pos: the '<' of the next element or end tag, or the text's end. */
    size_t skipMisc (size_t pos) const
    {
        for (;;)
        {
            while (pos < text.size() && isSpace (text[pos]))
                ++pos;
            if (pos == text.size() || text[pos] != '<')
                return pos == text.size() ? pos : npos;
            if (startsWith (pos, "<?"))
                pos = after (pos, "?>");
            else if (startsWith (pos, "<!--"))
                pos = after (pos, "-->");
            else if (startsWith (pos, "<!DOCTYPE"))
            {
                const auto end = text.find ('>', pos);
                pos = end == npos || text.substr (pos, end - pos).find ('[') != npos ? npos : end + 1;
            }
            else
                return pos;
            if (pos == npos)
                return npos;
        }
    }

    /** Past the start tag at pos (its '<'), attribute values included; selfClosing tells
        whether it ends in "/>". */
    size_t skipStartTag (size_t pos, bool& selfClosing) const
    {
        for (char quote = 0; ++pos < text.size();)
        {
            const char c = text[pos];
            if (quote != 0)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '<')
                return npos;
            else if (c == '>')
            {
                selfClosing = text[pos - 1] == '/';
                return pos + 1;
            }
        }
        return npos;
    }

    /** Past the element content from pos to the next end tag at the same level: each
        boundary between elements at that level (after the end of one) goes to boundary.
        Returns the position of that end tag's '<'. */
    template <typename Boundary>
    size_t walkContent (size_t pos, Boundary&& boundary) const
    {
        int depth = 0;
        while ((pos = text.find ('<', pos)) != npos)
        {
            if (startsWith (pos, "<!--"))
                pos = after (pos, "-->");
            else if (startsWith (pos, "<![CDATA["))
                pos = after (pos, "]]>");
            else if (startsWith (pos, "<?"))
                pos = after (pos, "?>");
            else if (startsWith (pos, "<!"))
                return npos;
            else if (startsWith (pos, "</"))
            {
                if (depth == 0)
                    return pos;
                const auto end = text.find ('>', pos);
                pos = end == npos ? npos : end + 1;
                if (--depth == 0 && pos != npos)
                    boundary (pos);
            }
            else
            {
                bool selfClosing = false;
                pos = skipStartTag (pos, selfClosing);
                if (! selfClosing)
                    ++depth;
                else if (depth == 0 && pos != npos)
                    boundary (pos);
            }
            if (pos == npos)
                return npos;
        }
        return npos;
    }

    bool startsWith (size_t pos, std::string_view what) const { return text.compare (pos, what.size(), what) == 0; }

    /** At pos, the start tag (or, with closing, the end tag) of an element of that name. */
    bool tagAt (size_t pos, std::string_view name, bool closing = false) const
    {
        const auto nameAt = pos + (closing ? 2 : 1);
        const auto after = nameAt + name.size();
        if (after >= text.size() || ! startsWith (pos, closing ? "</" : "<") || text.compare (nameAt, name.size(), name) != 0)
            return false;
        return isSpace (text[after]) || text[after] == '>' || (! closing && text[after] == '/');
    }

    /** XML's white space. */
    static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

private:
    size_t after (size_t pos, std::string_view end) const
    {
        const auto found = text.find (end, pos);
        return found == npos ? npos : found + end.size();
    }

    std::string_view text;
};
} // namespace NsT4a
