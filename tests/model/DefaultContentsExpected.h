/*
 * Expected LCD button entries per DAW, against which the factory mapping is checked.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

struct ExpectedLcdDefaults
{
    std::string daw;                     // mode slug
    std::array<std::string, 80> entries; // cid 1..80
};

extern const std::vector<ExpectedLcdDefaults> expectedLcdDefaults;
