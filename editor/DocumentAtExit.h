#pragma once
// Keeping the document when the editor closes.

namespace NsT4a
{
/** Stores the document in the settings file. When that cannot be written (a read-only
    folder, a full disk), tells the user and offers to save a mapping file, until one is
    written or the user closes without it. True when the document was kept somewhere. */
bool keepDocumentAtExit();
} // namespace NsT4a
