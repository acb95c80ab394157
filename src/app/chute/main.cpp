// The game: a window by default, or headless for simulation, screenshots and benchmarks.
#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"

#include <iostream>
#include <span>

int main(int argc, char** argv) {
    Chute::ChuteOptions options;
    std::string error;
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    if (!Chute::ParseOptions(arguments, options, error)) {
        std::cerr << error << '\n' << Chute::Usage();
        return 2;
    }
    return Chute::Run(options, std::cout, std::cerr);
}
