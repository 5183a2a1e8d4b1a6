// t4a-rivo-cli: the command-line front end on the editor's core.

#include "CliCommon.h"
#include "EncodeCommands.h"

#include "link/platform/HugePages.h"
#include "model/ProjectInfo.h"

using cli::Subcommand;

namespace
{
// The caller picks the stream: standard output when help was asked for, standard error when the
// command is missing or unknown. The result is 0 either way, so the error paths ignore it and
// return exitUsage.
int printHelp (const std::vector<Subcommand>& commands, std::ostream& out)
{
    out << "usage: t4a-rivo-cli <command> [arguments]\n"
           "       t4a-rivo-cli --version\n\n"
           "commands:\n";
    for (const auto& c : commands)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    return 0;
}

// The order of the calls is the order in which the help lists the commands.
std::vector<Subcommand> makeCommands()
{
    std::vector<Subcommand> commands;
    // Has no function to run: the entry is there for the printed list, and main answers "help"
    // itself before it searches the commands.
    commands.push_back ({ "help", "help", "show this list of commands", nullptr });
    cli::addModelCommands (commands);
    cli::addFileCommands (commands);
    cli::addFirmwareCommands (commands);
    cli::addCatalogueCommands (commands);
    cli::addEncodeCommands (commands);
    cli::addPortCommands (commands);
    cli::addSendCommands (commands);
    cli::addDawFileCommands (commands);
    cli::addImportCommands (commands);
    return commands;
}
} // namespace

int main (int argc, char* argv[])
{
    useHugePagesForTheHeap();
    // Leaves out argv[0], the program's own name, so the first element is the command.
    const std::vector<std::string> args (argv + 1, argv + argc);
    auto commands = makeCommands();

    if (args.empty())
    {
        printHelp (commands, std::cerr);
        return cli::exitUsage;
    }

    const auto& name = args.front();
    if (name == "--version" || name == "-V")
    {
        std::cout << ProjectInfo::projectName << " command-line tool " << ProjectInfo::versionString << "\n";
        return 0;
    }
    if (name == "help" || name == "--help" || name == "-h")
        return printHelp (commands, std::cout);

    // The first entry with this name that has a function gets the arguments after the name, and
    // its result becomes the exit code of the process.
    for (const auto& c : commands)
        if (name == c.name && c.run)
            return c.run ({ args.begin() + 1, args.end() });

    std::cerr << "t4a-rivo-cli: unknown command '" << name << "'\n\n";
    printHelp (commands, std::cerr);
    return cli::exitUsage;
}
