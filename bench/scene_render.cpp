// Frame cost of the scene graph against a raw SDL_RenderGeometry replay of the same quads, on a software
// renderer: about 600 sprites from one atlas in six layers, some turned, scaled and faded. Also counts the
// allocations made while transforming and batching, which must be none after the first frame.
#include "support/AllocationCounter.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Image.h"
#include "platform/scene/NullRenderBackend.h"
#include "platform/scene/SdlRenderBackend.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextureAtlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::scene;
using tidewhistle::bench::AllocationCounter;

constexpr int WIDTH = 1136;
constexpr int HEIGHT = 640;
constexpr int LAYERS = 6;
constexpr int SPRITES_PER_LAYER = 100;
constexpr int CELL = 32;     // atlas cell size in pixels
constexpr int COLUMNS = 8;   // the atlas is 8 x 8 cells
constexpr double MAX_RATIO = 1.2;

std::vector<std::uint8_t> atlasPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, CELL * COLUMNS, CELL * COLUMNS, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            pixels[y * surface->pitch / 4 + x] = 0xFF000000u | static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | (x ^ y));
    SDL_RWops* out = SDL_RWFromFP(std::tmpfile(), SDL_TRUE);
    IMG_SavePNG_RW(surface, out, 0);
    SDL_FreeSurface(surface);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWseek(out, 0, RW_SEEK_SET);
    SDL_RWread(out, bytes.data(), 1, bytes.size());
    SDL_RWclose(out);
    return bytes;
}

std::string atlasXml() {
    std::string xml = "<TextureAtlas imagePath=\"bench.png\">";
    for (int i = 0; i < COLUMNS * COLUMNS; ++i)
        xml += "<SubTexture name=\"cell_" + std::to_string(i) + "\" x=\"" + std::to_string(i % COLUMNS * CELL) +
               "\" y=\"" + std::to_string(i / COLUMNS * CELL) + "\" width=\"32\" height=\"32\"/>";
    return xml + "</TextureAtlas>";
}

// The benchmark scene: a stage with six layers of sprites placed by a fixed pseudo-random sequence.
struct BenchScene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<TextureAtlas> atlas = TextureAtlas::fromXml(Texture::fromPngBytes(atlasPng(), 1, "bench.png"),
                                                                atlasXml(), "bench.xml");
    Stage stage{WIDTH, HEIGHT, 0x203040};
    std::vector<std::unique_ptr<Sprite>> layers;
    std::vector<std::unique_ptr<Image>> images;
    std::unique_ptr<SdlRenderBackend> backend = std::make_unique<SdlRenderBackend>(renderer);

    BenchScene() {
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
        };
        const auto textures = atlas->getTextures("cell_");
        for (int l = 0; l < LAYERS; ++l) {
            layers.push_back(std::make_unique<Sprite>());
            stage.addChild(layers.back().get());
            for (int s = 0; s < SPRITES_PER_LAYER; ++s) {
                images.push_back(std::make_unique<Image>(textures[next(static_cast<int>(textures.size()))]));
                Image& image = *images.back();
                image.setPivotX(16);
                image.setPivotY(16);
                image.setPosition(next(WIDTH), next(HEIGHT));
                image.setRotation(next(628) / 100.0);
                image.setScale(0.75 + next(50) / 100.0);
                image.setAlpha(0.6 + next(40) / 100.0);
                layers.back()->addChild(&image);
            }
        }
    }
    ~BenchScene() {
        backend.reset();   // GPU textures go before their renderer
        atlas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // One frame as a game would move it: every layer drifts a little before it is drawn.
    void sceneFrame(int frame) {
        for (int l = 0; l < LAYERS; ++l) layers[l]->setX((frame + l) % 7);
        stage.render(*backend);
        SDL_RenderFlush(renderer);
    }
};

// Replays the vertices of one scene frame straight into SDL_RenderGeometry, the way the backend batches.
struct RawReplay {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;

    RawReplay(BenchScene& scene) {
        scene.sceneFrame(0);
        vertices = scene.stage.lastFrame().vertices;
        for (int q = 0; q < static_cast<int>(vertices.size()) / 4; ++q)
            for (int corner : {0, 1, 2, 1, 3, 2}) indices.push_back(q * 4 + corner);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, CELL * COLUMNS, CELL * COLUMNS, 32, SDL_PIXELFORMAT_ARGB8888);
        texture = SDL_CreateTextureFromSurface(scene.renderer, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~RawReplay() { SDL_DestroyTexture(texture); }

    void frame(SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 0x20, 0x30, 0x40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
};

using Clock = std::chrono::steady_clock;

// Both paths in the same run, interleaved frame by frame, so that both see the same machine state.
void BM_SceneGraphVsRawReplay(benchmark::State& state) {
    BenchScene scene;
    RawReplay raw(scene);
    scene.sceneFrame(1);   // the first frame may grow buffers
    double sceneSeconds = 0, rawSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.sceneFrame(static_cast<int>(frames));
        const auto t1 = Clock::now();
        raw.frame(scene.renderer);
        const auto t2 = Clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    const double ratio = sceneSeconds / rawSeconds;
    state.counters["scene_ms"] = 1000 * sceneSeconds / static_cast<double>(frames);
    state.counters["raw_ms"] = 1000 * rawSeconds / static_cast<double>(frames);
    state.counters["ratio"] = ratio;
    state.counters["quads"] = static_cast<double>(scene.stage.lastFrame().quadCount());
    if (ratio > MAX_RATIO) state.SkipWithError("the scene graph costs more than 1.2x the raw replay");
}
BENCHMARK(BM_SceneGraphVsRawReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Transforming and batching alone (no pixels), with the allocations it makes per frame after the first.
void BM_TransformAndBatch(benchmark::State& state) {
    BenchScene scene;
    NullRenderBackend headless;
    scene.stage.render(headless);
    const long before = AllocationCounter::count();
    long frames = 0;
    for (auto _ : state) {
        for (int l = 0; l < LAYERS; ++l) scene.layers[l]->setX(static_cast<double>((frames + l) % 7));
        scene.stage.render(headless);
        ++frames;
    }
    const double perFrame = static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("transforming and batching allocated after the first frame");
}
BENCHMARK(BM_TransformAndBatch)->Unit(benchmark::kMicrosecond);

// The same with the SDL backend (pixels included), whose own part must not allocate either.
void BM_SceneFrameAllocations(benchmark::State& state) {
    BenchScene scene;
    scene.sceneFrame(0);
    const long before = AllocationCounter::count();
    long frames = 0;
    for (auto _ : state) scene.sceneFrame(static_cast<int>(frames++));
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SceneFrameAllocations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
