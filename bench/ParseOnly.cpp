// The whole-process baseline of `t4a-rivo-cli check` in scripts/measure-ratios.sh: a
// program that only reads and parses a file with pugixml, with the heap and the parser's
// memory the tool has.
//   t4a_parse_only FILE

#include "link/platform/HugePages.h"
#include "model/ParseMemory.h"

#include <pugixml.hpp>

#include <iostream>

int main (int argc, char** argv)
{
    useHugePagesForTheHeap();
    NsT4a::parseInRegionsOfItsOwn();
    if (argc != 2)
    {
        std::cerr << "usage: t4a_parse_only FILE\n";
        return 2;
    }
    pugi::xml_document parsed;
    const auto result = parsed.load_file (argv[1], pugi::parse_escapes);
    std::cout << argv[1] << ": " << result.description() << "\n";
    return result ? 0 : 1;
}
