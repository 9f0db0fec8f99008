#pragma once
#include "SceneDemoFont.h"

#include "platform/runtime/ApplicationListener.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Quad.h"
#include "platform/scene/SdlRenderBackend.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "platform/scene/TextureAtlas.h"
#include "platform/scene/ThreeSliceImage.h"
#include "platform/scene/Tween.h"

#include <memory>
#include <vector>

namespace scene_demo {

// A small scene that puts the scene graph through its paces on the runtime: a sunset sky, a pulsing sun,
// a strip of boats gliding behind a rectangle mask, a spinning coin clip and a labelled button that counts
// taps. It forwards the runtime's frames, renders and touches to its stage; all art is made in code.
class SceneDemo : public platform::runtime::ApplicationListener {
public:
    SceneDemo();
    ~SceneDemo() override;

    void onResize(int width, int height) override;
    void onFrame(double elapsedSeconds) override;
    void onRender(SDL_Renderer* renderer) override;
    void onTouch(platform::runtime::TouchPhase phase, float x, float y) override;
    std::optional<SDL_FPoint> locateTouchable(std::string_view name) override;
    void onQuit() override;

    platform::scene::Stage& stage() { return _stage; }
    int taps() const { return _taps; }

    static constexpr double BASE_WIDTH = 1136;
    static constexpr double BASE_HEIGHT = 640;

private:
    void buildBackdrop();
    void buildBoatStrip();
    void buildCoinAndButton();
    void startTweens();
    void onButtonTouch(platform::scene::Event& event);

    SceneDemoFont _fontSource;
    std::unique_ptr<platform::scene::TextureAtlas> _atlas;
    platform::scene::Stage _stage{BASE_WIDTH, BASE_HEIGHT, 0x102030};
    platform::scene::Sprite _root;
    platform::scene::Quad _sky{BASE_WIDTH, BASE_HEIGHT};
    platform::scene::Quad _sea{BASE_WIDTH, 200};
    std::unique_ptr<platform::scene::Image> _sun;
    platform::scene::TextField _title{BASE_WIDTH, 80, "TIDE WHISTLE SCENE DEMO", "Demo", 0, 0xFFFFFF};

    platform::scene::Sprite _window;
    platform::scene::Quad _windowMask{800, 200};
    platform::scene::Quad _windowBack{800, 200, 0x0B2A40};
    platform::scene::Sprite _strip;
    std::vector<std::unique_ptr<platform::scene::Image>> _boats;

    std::unique_ptr<platform::scene::MovieClip> _coin;
    platform::scene::Sprite _button;
    std::unique_ptr<platform::scene::ThreeSliceImage> _buttonSkin;
    platform::scene::TextField _buttonLabel{260, 60, "TAP ME", "Demo", 0, 0x3A1A00};
    platform::scene::TextField _tapCount{400, 40, "TAPS: 0", "Demo", 0, 0xFFE9A0};
    int _taps = 0;

    platform::scene::AnimationScheduler _scheduler;
    platform::scene::Tween _sunPulse, _stripGlide, _buttonPop;
    std::unique_ptr<platform::scene::SdlRenderBackend> _backend;
};

}   // namespace scene_demo
