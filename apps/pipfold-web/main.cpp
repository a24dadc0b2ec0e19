// pipfold in a browser: the module's entry point, started by the page once the module is loaded.
#include <cstdio>
#include <string>

#include "Frontends/Web/WebFrontend.h"

int main() {
    std::string error;
    if (!Frontends::Web::Start(Frontends::Web::WebOptions::fromPage(), error)) {
        std::fprintf(stderr, "pipfold: %s\n", error.c_str());
        return 1;
    }
    // The game goes on in the browser's callbacks after main returns.
    return 0;
}
