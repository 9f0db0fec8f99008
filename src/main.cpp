#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Tide Whistle: swing, run and fly over the sea"};
    app.set_version_flag("--version", "Tide Whistle 1.0.0");
    CLI11_PARSE(app, argc, argv);
    std::puts("Tide Whistle 1.0.0");
    return 0;
}
