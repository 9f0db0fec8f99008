/*
 * Builds a small animated scene from art painted in memory and connects it to the runtime's
 * callbacks. The constructor packs the art into an atlas, registers the font, fills the scene and
 * starts the tweens, which need the objects built before them. Each frame advances the scheduler
 * and the stage, rendering goes through a backend tied to the current renderer, and touches are
 * translated and passed to the stage, which brings them to the button's listener. The layout uses
 * fixed base coordinates, and scaling the root fits them to the screen.
 */
#include "SceneDemo.h"

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/FontRegistry.h"
#include "platform/scene/TouchEvent.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace scene_demo {

namespace {

using namespace platform::scene;

constexpr int ATLAS_WIDTH = 256;
constexpr int ATLAS_HEIGHT = 128;
constexpr int COIN_FRAMES = 4;

// Draws the demo's art into one atlas: a sun, a boat, the button bar and the coin's turning frames.
class ArtPainter {
public:
    // The painter owns this surface until its destructor frees it, hence the deleted copies.
    ArtPainter()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, ATLAS_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~ArtPainter() { SDL_FreeSurface(_surface); }
    ArtPainter(const ArtPainter&) = delete;
    ArtPainter& operator=(const ArtPainter&) = delete;

    void ellipse(int cx, int cy, int rx, int ry, std::uint32_t argb) {
        // Fills each pixel whose squared offsets, divided by the squared radii, add up to at most
        // 1, so the rim itself is included.
        for (int y = -ry; y <= ry; ++y)
            for (int x = -rx; x <= rx; ++x)
                if (rx > 0 && ry > 0 && double(x * x) / (rx * rx) + double(y * y) / (ry * ry) <= 1)
                    put(cx + x, cy + y, argb);
    }
    void rect(int left, int top, int w, int h, std::uint32_t argb) {
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x) put(x, y, argb);
    }
    void triangle(int left, int bottom, int w, int h, std::uint32_t argb) {   // right angle at bottom left
        // Rows go upward from the bottom and shrink in integer steps: with w 26 and h 34, row 0
        // has 26 pixels, row 17 has 13 and row 33 none.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * (h - y) / h; ++x) put(left + x, bottom - y, argb);
    }
    std::vector<std::uint8_t> png() const {
        // Room for the raw pixels, 256 * 128 * 4 = 131072 bytes, plus 4096 for the PNG's own
        // overhead; the buffer is cut to the written length below.
        std::vector<std::uint8_t> buffer(ATLAS_WIDTH * ATLAS_HEIGHT * 4 + 4096);
        SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        // The 0 keeps the stream open after saving, because its position is still needed as the
        // length of the PNG.
        IMG_SavePNG_RW(_surface, out, 0);
        buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
        SDL_RWclose(out);
        return buffer;
    }

private:
    void put(int x, int y, std::uint32_t argb) {
        // Clips to the whole atlas only, so a shape drawn too large would spill into the
        // neighbouring region.
        if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return;
        // The pitch is in bytes; dividing by 4 gives the pixels per row. The colour replaces what
        // was there, alpha included, so later shapes cover earlier ones.
        static_cast<std::uint32_t*>(_surface->pixels)[y * _surface->pitch / 4 + x] = argb;
    }

    SDL_Surface* _surface;
};

std::unique_ptr<TextureAtlas> makeAtlas() {
    ArtPainter art;
    art.ellipse(32, 32, 30, 30, 0xFF803A10);   // sun: 0..64, added onto the sky
    art.ellipse(32, 32, 22, 22, 0xFFB06A30);
    art.rect(70, 40, 56, 12, 0xFF7A3E1D);   // boat: 64..128 x 0..64
    art.triangle(92, 38, 26, 34, 0xFFF7F1E3);
    art.rect(90, 6, 2, 34, 0xFF4A2A10);
    art.rect(128, 0, 96, 32, 0xFFF2B134);   // button bar: 128..224 x 0..32, caps of 16
    art.rect(128, 0, 96, 4, 0xFFFFD98A);
    for (int f = 0; f < COIN_FRAMES; ++f) {   // coin frames: 32 x 32 each along y 64..96
        // The outer radius narrows by frame as 14, 10, 6, 2 and the inner one as 11, 7, 3, 1,
        // which makes the coin seem to turn edge-on.
        const int rx = std::max(2, 14 - f * 4);
        art.ellipse(f * 32 + 16, 80, rx, 14, 0xFFE0A800);
        art.ellipse(f * 32 + 16, 80, std::max(1, rx - 3), 11, 0xFFFFD23F);
    }
    std::string xml = "<TextureAtlas imagePath=\"demo.png\">"
                      "<SubTexture name=\"sun\" x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>"
                      "<SubTexture name=\"boat\" x=\"64\" y=\"0\" width=\"64\" height=\"64\"/>"
                      "<SubTexture name=\"button_bar\" x=\"128\" y=\"0\" width=\"96\" height=\"32\"/>";
    // These regions must match the cells painted above, and the shared prefix is what the coin
    // clip later asks the atlas for.
    for (int f = 0; f < COIN_FRAMES; ++f)
        xml += "<SubTexture name=\"coin_" + std::to_string(f) + "\" x=\"" + std::to_string(f * 32) +
               "\" y=\"64\" width=\"32\" height=\"32\"/>";
    xml += "</TextureAtlas>";
    return TextureAtlas::fromXml(Texture::fromPngBytes(art.png(), 1, "demo art"), xml, "demo atlas");
}

// Inside this function the plain name TouchPhase means the runtime's enum, so the scene's values
// are written out in full. Phases without a case become HOVER.
TouchPhase scenePhase(platform::runtime::TouchPhase phase) {
    using platform::runtime::TouchPhase;
    switch (phase) {
    case TouchPhase::Began: return platform::scene::TouchPhase::BEGAN;
    case TouchPhase::Moved: return platform::scene::TouchPhase::MOVED;
    case TouchPhase::Stationary: return platform::scene::TouchPhase::STATIONARY;
    case TouchPhase::Ended: return platform::scene::TouchPhase::ENDED;
    default: return platform::scene::TouchPhase::HOVER;
    }
}

}   // namespace

SceneDemo::SceneDemo() : _atlas(makeAtlas()) {
    FontRegistry::instance().registerFont("Demo", _fontSource.makeFont());
    _stage.addChild(&_root);
    buildBackdrop();
    buildBoatStrip();
    buildCoinAndButton();
    startTweens();
}

SceneDemo::~SceneDemo() {
    // The registered font draws from the page that _fontSource owns, so it must leave the registry
    // before that member is destroyed.
    FontRegistry::instance().unregisterFont("Demo");
}

void SceneDemo::buildBackdrop() {
    _sky.setVertexColor(0, 0x2A5F9E);
    _sky.setVertexColor(1, 0x2A5F9E);
    _sky.setVertexColor(2, 0xF4A259);
    _sky.setVertexColor(3, 0xF08A4B);
    _root.addChild(&_sky);

    _sun = std::make_unique<Image>(_atlas->getTexture("sun"));
    // Half of the 64-pixel texture, so the pulse grows the sun around its centre.
    _sun->setPivotX(32);
    _sun->setPivotY(32);
    _sun->setPosition(900, 150);
    _sun->setScale(1.6);
    _sun->setBlendMode(BlendMode::ADD);
    _sun->setTouchable(false);
    _root.addChild(_sun.get());

    // 440 plus the quad's height of 200 reaches the base height of 640.
    _sea.setY(440);
    _sea.setColor(0x1B4F72);
    _sea.setVertexAlpha(0, 0.85);
    _sea.setVertexAlpha(1, 0.85);
    _root.addChild(&_sea);

    _title.setY(20);
    _title.setFontSize(42);
    _title.setTouchable(false);
    _root.addChild(&_title);
}

void SceneDemo::buildBoatStrip() {
    // The window is 800 wide, so 168 on each side centres it in the base width of 1136.
    _window.setPosition(168, 130);
    _root.addChild(&_window);
    _window.addChild(&_windowBack);
    _window.addChild(&_strip);
    _window.setMask(&_windowMask);   // detached, so it stays put in the window's space while the strip moves
    for (int i = 0; i < 14; ++i) {
        // The strip is given plain pointers to the boats; holding each by unique_ptr keeps those
        // addresses valid while the vector grows.
        _boats.push_back(std::make_unique<Image>(_atlas->getTexture("boat")));
        Image& boat = *_boats.back();
        boat.setPosition(20 + i * 100, 60 + (i % 3) * 30);
        boat.setScale(1.4);
        // This must follow setScale, which would overwrite the negative factor. Mirroring happens
        // around the boat's left edge and throws it about 64 * 1.4 = 90 to the left, which the
        // shift on the next line makes up for.
        if (i % 2) boat.setScaleX(-1.4);   // mirrored boats sail the other way
        if (i % 2) boat.setX(boat.x() + 90);
        boat.setColor(i % 3 == 0 ? 0xFFFFFF : i % 3 == 1 ? 0xC8E6FF : 0xFFD0C0);
        _strip.addChild(&boat);
    }
}

void SceneDemo::buildCoinAndButton() {
    _coin = std::make_unique<MovieClip>(_atlas->getTextures("coin_"), 8);
    _coin->setPivotX(16);
    _coin->setPivotY(16);
    _coin->setScale(2.5);
    _coin->setPosition(160, 520);
    _root.addChild(_coin.get());
    _scheduler.add(_coin.get());

    // The two caps of 16 and the middle of 64 add up to the region's width of 96.
    _buttonSkin = std::make_unique<ThreeSliceImage>(ThreeSliceTextures{_atlas->getTexture("button_bar"), 16, 64});
    _buttonSkin->setWidth(260);
    _buttonSkin->setHeight(60);
    _button.addChild(_buttonSkin.get());
    _buttonLabel.setTouchable(false);
    _buttonLabel.setFontSize(32);
    _button.addChild(&_buttonLabel);
    _button.setName("tapButton");
    // Half of the 260 by 60 skin, so the button sits centred on its position, 568 being half the
    // base width, and pops around its middle.
    _button.setPivotX(130);
    _button.setPivotY(30);
    _button.setPosition(568, 520);
    _button.addEventListener(Event::TOUCH, this, &SceneDemo::onButtonTouch);
    _root.addChild(&_button);

    _tapCount.setPosition(736, 500);
    _tapCount.setHAlign(HAlign::LEFT);
    _tapCount.setTouchable(false);
    _root.addChild(&_tapCount);
}

void SceneDemo::startTweens() {
    _sunPulse.reset(_sun.get(), 1.5, &Transitions::easeInOut);
    _sunPulse.scaleTo(1.9);
    _sunPulse.setRepeatCount(0);
    _sunPulse.setReverse(true);
    _scheduler.add(&_sunPulse);

    _stripGlide.reset(&_strip, 6, &Transitions::easeInOut);
    // At -600 the window shows the strip from 600 to 1400, still filled by boats, as the last one
    // starts at 1320 before its mirror shift.
    _stripGlide.animate(&DisplayObject::x, &DisplayObject::setX, -600);
    _stripGlide.setRepeatCount(0);
    _stripGlide.setReverse(true);
    _stripGlide.setRepeatDelay(0.5);
    _scheduler.add(&_stripGlide);
}

void SceneDemo::onButtonTouch(Event& event) {
    // The listener hears every touch phase, but only a touch that ends on the button counts as a
    // tap.
    if (!event.data<TouchEvent>()->getTouch(&_button, TouchPhase::ENDED)) return;
    ++_taps;
    _tapCount.setText("TAPS: " + std::to_string(_taps));
    // The jump to 1.2 gives the tween below its starting size, from which it springs back to 1.
    // Later taps reuse the same tween.
    _button.setScale(1.2);
    _buttonPop.reset(&_button, 0.6, &Transitions::easeOutElastic);
    _buttonPop.scaleTo(1);
    _scheduler.add(&_buttonPop);
}

void SceneDemo::onResize(int width, int height) {
    _stage.setSize(width, height);
    // The smaller ratio keeps the whole base area visible, and the rest is split evenly on both
    // sides. A 2272 by 1480 screen gives ratios 2 and 2.3125, so the scale is 2 and the root moves
    // to (0, 100).
    const double scale = std::min(width / BASE_WIDTH, height / BASE_HEIGHT);
    _root.setScale(scale);
    _root.setPosition((width - BASE_WIDTH * scale) / 2, (height - BASE_HEIGHT * scale) / 2);
}

void SceneDemo::onFrame(double elapsedSeconds) {
    _scheduler.advanceTime(elapsedSeconds);
    _stage.advanceTime(elapsedSeconds);
}

void SceneDemo::onRender(SDL_Renderer* renderer) {
    // Created at the first render, since no renderer is known earlier, and made anew if the
    // runtime passes a different one.
    if (!_backend || _backend->renderer() != renderer) _backend = std::make_unique<SdlRenderBackend>(renderer);
    _stage.render(*_backend);
}

void SceneDemo::onTouch(platform::runtime::TouchPhase phase, float x, float y) {
    _stage.handleTouch(scenePhase(phase), x, y);
}

std::optional<SDL_FPoint> SceneDemo::locateTouchable(std::string_view name) {
    const auto centre = _stage.findTouchableByName(name);
    if (!centre) return std::nullopt;
    return SDL_FPoint{static_cast<float>(centre->x), static_cast<float>(centre->y)};
}

void SceneDemo::onQuit() {
    _backend.reset();
}   // GPU textures go while their renderer still exists

}   // namespace scene_demo

#ifdef TW_SCENE_DEMO_MAIN
int main(int argc, char** argv) {
    using namespace platform::runtime;
    const CommandLine::Outcome outcome = CommandLine::parse(argc, argv);
    // Without options there is nothing to run, and the parser has already chosen the exit status.
    if (!outcome.options) return outcome.exitStatus;
    int status = 1;
    if (Runtime::instance().init(*outcome.options)) {
        // The inner scope destroys the demo before destroyAll, because its destructor still uses
        // the font registry.
        scene_demo::SceneDemo demo;
        status = Runtime::instance().run(demo);
    }
    Singletons::destroyAll();
    return status;
}
#endif
