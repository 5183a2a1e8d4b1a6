// The memory baseline of scripts/measure-ratios.sh: a program that holds a mapping
// document as a plain juce::ValueTree built with care (CarefulTree.h) from the same file
// the editor reads, and nothing else. It prints "ready" once the tree is built and then
// holds it until it is ended.
//   t4a_hold_document FILE   (a settings file or a mapping file)

#include "CarefulTree.h"

#include "link/platform/HugePages.h"
#include "model/ParseMemory.h"

#include <chrono>
#include <iostream>
#include <thread>

int main (int argc, char** argv)
{
    // The heap and the parser's memory the editor has.
    useHugePagesForTheHeap();
    NsT4a::parseInRegionsOfItsOwn();
    if (argc != 2)
    {
        std::cerr << "usage: t4a_hold_document FILE\n";
        return 2;
    }
    const char* path = argv[1];

    std::string text;
    if (! bench::readDocumentText (juce::File::getCurrentWorkingDirectory().getChildFile (path), text))
    {
        std::cerr << "t4a_hold_document: cannot read " << path << "\n";
        return 1;
    }
    juce::StringPool values;
    const auto document = bench::buildCarefulTree (text, values);
    std::string().swap (text); // gives its buffer back (an assignment may keep it)
    giveBackFreedHeapMemory(); // as the editor does once its document is read
    if (! document.isValid())
    {
        std::cerr << "t4a_hold_document: " << path << " holds no XML document\n";
        return 1;
    }

    std::cout << "ready" << std::endl;
    for (;;)
        std::this_thread::sleep_for (std::chrono::hours (1));
}
