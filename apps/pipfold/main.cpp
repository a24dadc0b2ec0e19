// pipfold: the game in a desktop window, or a screenshot of it (or the app's icon) drawn without a display.
#include <iostream>
#include <string>

#include "Engine/Log.h"
#include "Frontends/Sdl/CommandLine.h"
#include "Frontends/Sdl/IconFile.h"
#include "Frontends/Sdl/SdlFrontend.h"
#include "Sim/Screenshot.h"
#include "apps/cli/ProgramFlags.h"

int main(int argc, char** argv) {
    using Frontends::Sdl::CommandLine;
    const Apps::Program program{"pipfold", Frontends::Sdl::Usage()};
    if (const auto answered = Apps::AnswerHelpOrVersion(program, argc - 1, argv + 1, std::cout)) return *answered;
    CommandLine options;
    std::string error;
    if (!Frontends::Sdl::ParseCommandLine(argc - 1, argv + 1, options, error)) {
        return Apps::UsageError(program, error, std::cerr);
    }
    switch (options.mode) {
        case CommandLine::Mode::HELP:
        case CommandLine::Mode::VERSION:  // answered above
            return 0;
        case CommandLine::Mode::SCREENSHOT: return Sim::RunScreenshot(options, std::cout, std::cerr);
        case CommandLine::Mode::ICON: return Frontends::Sdl::RunIcon(options, std::cerr);
        case CommandLine::Mode::PLAY: break;
    }
    // A player's terminal gets warnings and errors only, unless asked for more.
    if (!options.verbose) Engine::Log::setMinimumLevel(Engine::LogLevel::WARNING);
    Frontends::Sdl::SdlFrontend frontend(options);
    return frontend.run(std::cerr);
}
