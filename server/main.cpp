// velmo-server: the maker's web server of the program, for running on this machine
// (server/CommandLine.h).

#include "server/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmo::server::RunServerCommand(args, std::cin, std::cout, std::cerr);
}
