#pragma once
#include "platform/scene/IAnimatable.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/mounts/MountGraphic.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {
class AudioInstance;
}

namespace platform::codec {
class DataReader;
}

namespace platform::scene {
class AnimationScheduler;
class DisplayObjectContainer;
class MovieClip;
}   // namespace platform::scene

namespace tidewhistle {

struct MountDefinition;

// The flying creature the player rides through fly sections: layers behind and in front of the rider that move,
// turn, show and fade together, the rider's clips while mounted, and an enter sound with a loop that fades.
class Mount : public platform::scene::IAnimatable {
public:
    Mount() = default;
    ~Mount() override;

    // Builds the back layers, then the front layers, the box around them and the sounds of the definition.
    void init(const MountDefinition& definition);

    void addToContainer(platform::scene::DisplayObjectContainer& container);          // back first, each bottom first
    void removeFromContainer(platform::scene::DisplayObjectContainer& container);     // back first, each top first
    bool contained(const platform::scene::DisplayObjectContainer& container) const;   // any layer, at any depth

    // Plays the enter sound and starts the loop silent, fading it in to full volume over `duration` seconds.
    void playEnterSound(double duration, platform::scene::AnimationScheduler& scheduler);
    // Fades a started loop out over `duration` seconds and stops it at the end of the fade.
    void playExitSound(double duration, platform::scene::AnimationScheduler& scheduler);
    void stopSounds(platform::scene::AnimationScheduler& scheduler);   // the loop stops at once

    void dispose();   // disposes every layer and forgets it; the sounds are left alone

    void advanceTime(double seconds) override;   // the layers' clips

    double x() const { return _x; }
    void setX(double value);
    double y() const { return _y; }
    void setY(double value);
    double rotation() const { return _rotation; }
    void setRotation(double value);   // each layer turns to its base rotation + this
    bool visible() const { return _visible; }
    void setVisible(bool value);
    double alpha() const { return _alpha; }
    void setAlpha(double value);

    double width() const { return _boundingBox ? _boundingBox->width : 0; }
    double height() const { return _boundingBox ? _boundingBox->height : 0; }

    const std::vector<MountGraphic>& back() const { return _back; }
    const std::vector<MountGraphic>& front() const { return _front; }
    const platform::scene::Point& boostPivot() const { return _boostPivot; }
    const std::string& mountAnimation() const { return _mountAnimation; }
    const std::string& mountLoopAnimation() const { return _mountLoopAnimation; }
    // The loop of the latest enter, while the mount holds it; none before one started and after stopSounds.
    const std::shared_ptr<ostrane::AudioInstance>& loopSound() const { return _loopSound; }

    static constexpr std::string_view CLASS_NAME = "com.quorvane.tidewhistle.mounts.Mount";

private:
    void buildLayers(const std::vector<nlohmann::ordered_json>& layers, std::vector<MountGraphic>& into);
    std::unique_ptr<platform::scene::DisplayObject> makeLayer(const platform::codec::DataReader& layer);
    void measure();
    void fadeLoop(double duration, double volume, platform::scene::AnimationScheduler& scheduler);
    template <class F>
    void forEachLayer(F f);

    double _x = 0;
    double _y = 0;
    double _rotation = 0;
    bool _visible = true;
    double _alpha = 1;
    std::optional<platform::scene::Rectangle> _boundingBox;   // none without layers
    std::vector<MountGraphic> _back;
    std::vector<MountGraphic> _front;
    std::vector<platform::scene::MovieClip*> _clips;   // among the layers, back layers first; owned by them
    platform::scene::Point _boostPivot;
    std::string _mountAnimation;
    std::string _mountLoopAnimation;
    int _enterSoundId = -1;
    int _loopSoundId = -1;
    std::unique_ptr<platform::scene::Tween> _loopSoundTween;   // made by init when there is a loop sound
    std::shared_ptr<ostrane::AudioInstance> _loopSound;        // the tween's target
};

}   // namespace tidewhistle
