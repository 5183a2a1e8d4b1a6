#pragma once

namespace t4atest
{
/** Puts the views' process-wide state back to its start value. */
void resetViewState();
} // namespace t4atest
