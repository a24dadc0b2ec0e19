// pipfold: the game in a desktop window, or a screenshot of it (or the app's icon) drawn without a display.
#include <iostream>
#include <string>

#include "Engine/Log.h"
#include "Frontends/Sdl/CommandLine.h"
#include "Frontends/Sdl/IconFile.h"
#include "Frontends/Sdl/SdlFrontend.h"
#include "Sim/Screenshot.h"

int main(int argc, char** argv) {
    using Frontends::Sdl::CommandLine;
    CommandLine options;
    std::string error;
    if (!Frontends::Sdl::ParseCommandLine(argc - 1, argv + 1, options, error)) {
        std::cerr << "pipfold: " << error << "\n\n" << Frontends::Sdl::Usage();
        return Frontends::Sdl::kUsageStatus;
    }
    switch (options.mode) {
        case CommandLine::Mode::HELP:
            std::cout << Frontends::Sdl::Usage();
            return 0;
        case CommandLine::Mode::VERSION:
            std::cout << "pipfold " << PIPFOLD_VERSION << '\n';
            return 0;
        case CommandLine::Mode::SCREENSHOT:
            return Sim::RunScreenshot(options, std::cout, std::cerr);
        case CommandLine::Mode::ICON:
            return Frontends::Sdl::RunIcon(options, std::cerr);
        case CommandLine::Mode::PLAY:
            break;
    }
    // A player's terminal gets warnings and errors only, unless asked for more.
    if (!options.verbose) Engine::Log::setMinimumLevel(Engine::LogLevel::WARNING);
    Frontends::Sdl::SdlFrontend frontend(options);
    return frontend.run(std::cerr);
}
