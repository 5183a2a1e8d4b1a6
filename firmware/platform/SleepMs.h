#pragma once
// Waiting without freezing the window.

namespace vexa
{
/** Waits ms milliseconds while the message loop runs, in slices of at most
    100 ms (ms = 0 lets it handle what is pending once). Off the message thread,
    or without a message manager, it simply sleeps. */
void sleep_ms (int ms);

/** True once the program's message loop was told to stop (the program is ending): from
    then on the waits above sleep instead of running the loop, so work that may stop
    half way (a transfer of the mapping) asks this and stops rather than keep the
    process alive after its window has gone. */
bool quitRequested();

/** Tests shorten the program's fixed waits by this factor (1 in the program). */
void setWaitScaleForTesting (double factor);
} // namespace vexa
