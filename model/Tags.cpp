/*
 * Maps a stroke index to its six property names; any index but 1 or 2 gives the unsuffixed set.
 */
#include "Tags.h"

Tags::StrokeTags Tags::stroke (int index)
{
    switch (index)
    {
        case 1:  return { ctrl2, shift2, alt2, cmd2, key2, keyname2 };
        case 2:  return { ctrl3, shift3, alt3, cmd3, key3, keyname3 };
        default: return { ctrl, shift, alt, cmd, key, keyname };
    }
}
