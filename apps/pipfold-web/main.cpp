// pipfold in a browser: the module's entry point, started by the page once the module is loaded.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "Frontends/Web/WebFrontend.h"

// Whether the page's address asks for the frame-time log (`?frame-log`).
EM_JS(int, pipfold_page_wants_frame_log, (), { return /[?&]frame-log(=|&|$)/.test(location.search) ? 1 : 0; });

int main() {
    Frontends::Web::WebOptions options;
    options.frameLog = pipfold_page_wants_frame_log() != 0;
    std::string error;
    if (!Frontends::Web::Start(options, error)) {
        std::fprintf(stderr, "pipfold: %s\n", error.c_str());
        return 1;
    }
    // The game goes on in the browser's callbacks after main returns.
    return 0;
}
