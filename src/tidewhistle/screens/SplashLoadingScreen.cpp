/*
 * Draws the start-up screen from embedded bitmaps and reveals its progress bar through a mask that
 * grows from the left. load builds everything and must come before the bar can show progress.
 * startListening then polls the asset queue on each frame, and stopListening switches the same
 * frame handler to its ending: it unhooks itself and starts the timer whose tick sends
 * EVENT_FINISHED. Each Bitmap owns a texture together with the image that draws it.
 */
#include "tidewhistle/screens/SplashLoadingScreen.h"

#include "SplashBitmaps.h"
#include "ostrane/AssetManager.h"
#include "platform/codec/Report.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Event.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"

#include <cmath>
#include <vector>

namespace tidewhistle {

using platform::scene::Event;

SplashLoadingScreen::SplashLoadingScreen() {
    _finishTimer.onTick([this] { onFinishTimer(); });
}

SplashLoadingScreen::~SplashLoadingScreen() = default;

// A bitmap that is missing from the program is reported and shows as nothing, so the start-up goes on.
SplashLoadingScreen::Bitmap SplashLoadingScreen::makeBitmap(std::string_view name, bool smoothing) {
    const EmbeddedBitmap embedded = splashBitmap(name);
    std::unique_ptr<platform::scene::ConcreteTexture> texture;
    if (embedded.data)
        texture = platform::scene::Texture::fromPngBytes(
            std::vector<std::uint8_t>(embedded.data, embedded.data + embedded.size), 1, name);
    // Reached both when no data is embedded and when the decoder returns null. The 1 x 1
    // substitute keeps the image and its texture non-null, and the divisions by texture size in
    // adjustContent nonzero.
    if (!texture) {
        platform::codec::report("splash", "the bitmap \"{}\" is not built into the program", name);
        texture = platform::scene::Texture::empty(1, 1);
    }
    auto image = std::make_unique<platform::scene::Image>(texture.get());
    image->setSmoothing(smoothing);
    return {std::move(texture), std::move(image)};
}

// Scaling by diagonals lets a bitmap keep a steady share of the screen in portrait and landscape
// alike.
double SplashLoadingScreen::diagonal(const Bitmap& bitmap) {
    return std::hypot(bitmap.texture->pixelWidth(), bitmap.texture->pixelHeight());
}

void SplashLoadingScreen::load() {
    setVisible(false);
    _f = 1;
    _queueId = -1;
    _background = makeBitmap("background", false);
    _logo = makeBitmap("logo", true);
    _legal = makeBitmap("legal", true);
    _progressBack = makeBitmap("progress_back", true);
    _progressFill = makeBitmap("progress_fill", true);
    _progressMask = std::make_unique<platform::scene::Quad>(MASK_SIZE, MASK_SIZE, 0xFFFFFF);
    // Later children are drawn on top, so the fill lies over the bar's back and both over the
    // background.
    for (Bitmap* bitmap : {&_background, &_logo, &_legal, &_progressBack, &_progressFill})
        addChild(bitmap->image.get());
    addChild(_progressMask.get());
    _progressFill.image->setMask(_progressMask.get());
    // Layout precedes setProgress, which measures the scaled fill, and the screen turns visible
    // only once both are done.
    adjustContent();
    setProgress(0);
    setVisible(true);
    dispatchEventWith(EVENT_READY);
}

void SplashLoadingScreen::adjustContent() {
    if (!_progressMask) return;
    const auto& runtime = platform::runtime::Runtime::instance();
    const double w = runtime.fullScreenWidth();
    const double h = runtime.fullScreenHeight();
    const double d = std::hypot(w, h);

    platform::scene::Image& background = *_background.image;
    background.setScaleX(w / _background.texture->width());
    background.setScaleY(h / _background.texture->height());
    background.setPosition(0, 0);

    // The logo's diagonal becomes 35% of the screen's. On a 1200 x 1600 screen d is 2000, so a
    // logo with a diagonal of 500 gets 700 / 500 = 1.4. The legal notice reuses this factor and
    // keeps its size relative to the logo.
    _f = 0.35 * d / diagonal(_logo);
    platform::scene::Image& logo = *_logo.image;
    logo.setScale(_f);
    logo.setPosition((w - logo.width()) / 2, (h - logo.height()) / 2 - 0.12 * h);
    platform::scene::Image& legal = *_legal.image;
    legal.setScale(_f);
    legal.setPosition((w - legal.width()) / 2, h - legal.height() - 0.03 * h);

    const double g = 0.4 * d / diagonal(_progressBack);
    platform::scene::Image& back = *_progressBack.image;
    back.setScale(g);
    back.setPosition((w - back.width()) / 2, h - back.height() - 0.17 * h);
    platform::scene::Image& fill = *_progressFill.image;
    fill.setScale(g);
    // Centred on the back rather than on the screen, so a fill smaller than the back has an even
    // border.
    fill.setPosition(back.x() + (back.width() - fill.width()) / 2, back.y() + (back.height() - fill.height()) / 2);

    // Each layout closes the mask; the next setProgress opens it again. Only the height and
    // position are settled here.
    _progressMask->setScaleX(0);
    _progressMask->setScaleY(fill.height() / MASK_SIZE);
    _progressMask->setPosition(fill.x(), fill.y());
}

void SplashLoadingScreen::setProgress(double fraction) {
    // Converts a share of the fill's width into a scale of the 16 unit quad: for a fill 400 wide
    // at 0.5, 200 / 16 = 12.5. The fraction is not clamped.
    if (_progressMask) _progressMask->setScaleX(_progressFill.image->width() * fraction / MASK_SIZE);
}

void SplashLoadingScreen::startListening(int queueId) {
    _queueId = queueId;
    addEventListener(Event::ENTER_FRAME, this, &SplashLoadingScreen::onEnterFrame);
}

void SplashLoadingScreen::stopListening() {
    // Repeated calls are ignored, so the ending is not started again.
    if (_stopListening) return;
    _queueId = -1;
    setProgress(1);
    // With the flag set, onEnterFrame no longer asks the queue, which would overwrite the full
    // bar.
    _stopListening = true;
    // Hooked here as well, so the ending is also reached when startListening was never called.
    addEventListener(Event::ENTER_FRAME, this, &SplashLoadingScreen::onEnterFrame);
}

void SplashLoadingScreen::onEnterFrame(Event&) {
    if (!_stopListening) {
        setProgress(ostrane::AssetManager::instance().getLibraryQueueProgress(_queueId));
        return;
    }
    // Unhooked before the timer starts, as another frame would start it again.
    removeEventListener(Event::ENTER_FRAME, this, &SplashLoadingScreen::onEnterFrame);
    _finishTimer.start();
}

// The listener may release the splash; nothing of it is touched afterwards.
void SplashLoadingScreen::onFinishTimer() {
    dispatchEventWith(EVENT_FINISHED);
}

void SplashLoadingScreen::dispose() {
    removeEventListener(Event::ENTER_FRAME, this, &SplashLoadingScreen::onEnterFrame);
    _finishTimer.reset();
    // The tree was given raw pointers, so the children leave it before their owners are cleared.
    removeChildren();
    // The fill still points at the mask quad, so it lets go before the quad is destroyed. The
    // check allows a dispose without a load.
    if (_progressFill.image) _progressFill.image->setMask(nullptr);
    for (Bitmap* bitmap : {&_background, &_logo, &_legal, &_progressBack, &_progressFill}) *bitmap = {};
    _progressMask.reset();
    Sprite::dispose();
}

}   // namespace tidewhistle
