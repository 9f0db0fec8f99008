/*
 * Draws one frame of the main menu, then times each of its quads alone, printing the slow ones and
 * a total. It takes the vertices from the menu's last frame but makes its own textures from the
 * decoded pixels, on the same renderer. The figures come from printf; the benchmark loop itself is
 * empty.
 */
#include "support/MenuScreen.h"
#include "platform/scene/ConcreteTexture.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
using namespace tidewhistle::bench;
static void BM_X(benchmark::State& state) {
    MenuScreen menu(getenv("DEV") ? getenv("DEV") : "ipad");
    menu.frame(); menu.render();
    const auto& f = menu.lastFrame();
    SDL_Renderer* r = menu.renderer();
    std::map<const void*, SDL_Texture*> tex;
    // One texture per distinct source pointer, however many batches share it.
    for (const auto& b : f.batches) if (b.texture && !tex.count(b.texture)) { auto* s = b.texture->decodePixels(); tex[b.texture] = SDL_CreateTextureFromSurface(r, s); SDL_FreeSurface(s);
       Uint32 fmt; SDL_QueryTexture(tex[b.texture], &fmt, 0,0,0); printf("tex fmt %s\n", SDL_GetPixelFormatName(fmt)); }
    // Both orders split a quad into two triangles: images along the diagonal 0-3, fills along 1-2.
    static const int idxImg[] = {0,1,3,0,3,2}; static const int idxFill[] = {0,1,2,1,3,2};
    double total = 0;
    for (const auto& b : f.batches) {
        // Four vertices make a quad: a batch with first vertex 8 and count 8 gives quads at 8 and
        // 12.
        for (int v = b.firstVertex; v < b.firstVertex + b.vertexCount; v += 4) {
            const SDL_Vertex* q = &f.vertices[v];
            SDL_Texture* t = b.texture ? tex[b.texture] : nullptr;
            SDL_BlendMode m = b.blendMode == platform::scene::BlendMode::NONE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            if (t) { SDL_SetTextureBlendMode(t, m); SDL_SetTextureScaleMode(t, (SDL_ScaleMode)(getenv("NEAREST") ? 0 : 1)); } else SDL_SetRenderDrawBlendMode(r, m);
            const int N = 20;
            auto t0 = std::chrono::steady_clock::now();
            // SDL may queue draw calls, so the flush makes the work happen inside the timed span.
            for (int k = 0; k < N; ++k) { SDL_RenderGeometry(r, t, q, 4, t ? idxImg : idxFill, 6); SDL_RenderFlush(r); }
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / N;
            // Adds the average of the 20 draws, so the total stands for drawing each quad once.
            total += ms;
            if (ms > 0.2) printf("%.2f ms blend=%d tex=%d (%.1f,%.1f)-(%.1f,%.1f) a=%d\n", ms, (int)b.blendMode, t != nullptr, q[0].position.x,q[0].position.y,q[3].position.x,q[3].position.y, q[0].color.a);
        }
    }
    printf("total %.2f ms\n", total);
    for (auto _ : state) { }
}
BENCHMARK(BM_X)->Iterations(1);
BENCHMARK_MAIN();
