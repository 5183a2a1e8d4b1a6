#pragma once

namespace t4atest
{
/** Puts every process-wide variable of the program back to its start value. */
void resetProcessWideState();
} // namespace t4atest
