#pragma once
// Waiting without freezing the window.

namespace vexa
{
/** Waits ms milliseconds while the message loop runs, in slices of at most
    100 ms (ms = 0 lets it handle what is pending once). Off the message thread,
    or without a message manager, it simply sleeps. */
void sleep_ms (int ms);
} // namespace vexa
