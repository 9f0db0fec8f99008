#pragma once
#include "platform/runtime/Timer.h"
#include "platform/scene/Sprite.h"

#include <memory>
#include <string_view>

namespace platform::scene {
class ConcreteTexture;
class Event;
class Image;
class Quad;
}   // namespace platform::scene

namespace tidewhistle {

// The start-up screen: a background, the logo, the legal notice and a progress bar drawn from bitmaps built into
// the program, shown before any library is loaded. It follows one library queue's progress frame by frame and,
// once told to stop, reports that it has finished 100 ms after the next frame.
class SplashLoadingScreen final : public platform::scene::Sprite {
public:
    static constexpr std::string_view EVENT_READY = "EVENT_READY";
    static constexpr std::string_view EVENT_FINISHED = "EVENT_FINISHED";

    SplashLoadingScreen();
    ~SplashLoadingScreen() override;

    // Builds and lays out the screen at progress 0, shows it and sends EVENT_READY before returning.
    void load();
    void adjustContent();                // fits everything to the full-screen size
    void setProgress(double fraction);   // 0 to 1: the share of the bar shown from its left edge
    void startListening(int queueId);    // shows that library queue's progress on every frame from now on
    void stopListening();                // fills the bar; EVENT_FINISHED follows, once
    void dispose() override;

    static constexpr double FINISH_DELAY = 100;   // ms after the first frame that follows stopListening

private:
    struct Bitmap {
        std::unique_ptr<platform::scene::ConcreteTexture> texture;
        std::unique_ptr<platform::scene::Image> image;
    };

    static Bitmap makeBitmap(std::string_view name, bool smoothing);
    static double diagonal(const Bitmap& bitmap);
    void onEnterFrame(platform::scene::Event& event);
    void onFinishTimer();

    static constexpr double MASK_SIZE = 16;

    Bitmap _background;
    Bitmap _logo;
    Bitmap _legal;
    Bitmap _progressBack;
    Bitmap _progressFill;
    std::unique_ptr<platform::scene::Quad> _progressMask;
    double _f = 1;   // the scale of the logo and the notice at the last layout
    int _queueId = -1;
    bool _stopListening = false;
    platform::runtime::Timer _finishTimer{FINISH_DELAY, 1};
};

}   // namespace tidewhistle
