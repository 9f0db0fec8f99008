#pragma once
#include "platform/scene/EventDispatcher.h"

#include <memory>
#include <span>

namespace platform::scene {
class AnimationScheduler;
class Image;
class MovieClip;
class Tween;
struct Point;
struct Rectangle;
}   // namespace platform::scene

namespace tidewhistle {

class TokenGroup;

// One thing on the course that the player can meet: a coin, gem, pearl, goldfish or parrot, a power-up pickup or a
// hazard. It shows its clip, in some uses with a pulsing glitter above it, and has a collision box; it sends no events.
class Token : public platform::scene::EventDispatcher {
public:
    Token();   // its velocity and its box come from the numbered pools
    ~Token() override;

    int id() const { return _id; }   // its token definition's id
    void setId(int id) { _id = id; }
    bool enabled() const { return _enabled; }   // takes part in collisions
    void setEnabled(bool enabled) { _enabled = enabled; }
    int targetType() const { return _targetType; }   // a TOKEN_TYPE_ code
    void setTargetType(int type) { _targetType = type; }
    int targetId() const { return _targetId; }   // the coin id or power-up id it stands for
    void setTargetId(int id) { _targetId = id; }

    platform::scene::MovieClip* graphic() const { return _graphic.get(); }   // its position is the token's
    void setGraphic(std::unique_ptr<platform::scene::MovieClip> graphic);
    bool doGlitter() const { return _doGlitter; }   // this use of the token shows its glitter
    void setDoGlitter(bool doGlitter) { _doGlitter = doGlitter; }
    platform::scene::Image* glitter() const { return _glitter.get(); }
    void setGlitter(std::unique_ptr<platform::scene::Image> glitter);
    platform::scene::Tween* glitterTween() const { return _glitterTween.get(); }
    void setGlitterTween(std::unique_ptr<platform::scene::Tween> tween);

    bool visible() const { return _visible; }
    void setVisible(bool visible);   // shows or hides the clip, and the glitter when this use glitters

    const platform::scene::Rectangle& boundingBox() const { return *_boundingBox; }
    const platform::scene::Point& velocity() const { return *_velocity; }
    void setVelocity(double x, double y);

    TokenGroup* group() const { return _group; }
    void setGroup(TokenGroup* group) { _group = group; }
    // The scheduler that runs its clip and its glitter's pulse: its section's token animator.
    platform::scene::AnimationScheduler* animator() const { return _animator; }
    void setAnimator(platform::scene::AnimationScheduler* animator) { _animator = animator; }

    double x() const;   // the clip's position
    double y() const;
    void setX(double x);   // the glitter, when shown, follows
    void setY(double y);   // the glitter, when shown, sits half the clip's drawn height higher
    double rotation() const;
    void setRotation(double radians);

    // Audio item ids of its pick-up sounds: its definition's one list, which outlives the token.
    std::span<const int> sounds() const { return _sounds; }
    void setSounds(std::span<const int> sounds) { _sounds = sounds; }

    // The collision box from the clip's position, pivot, scale and drawn size (see the source).
    void computeBoundingBox();
    // Disposes the clip and gives the point and the rectangle back to their pools; the token is not used after.
    void dispose();

private:
    int _id = -1;
    bool _enabled = false;
    bool _visible = false;
    int _targetType = -1;
    int _targetId = -1;
    std::unique_ptr<platform::scene::MovieClip> _graphic;
    bool _doGlitter = false;
    std::unique_ptr<platform::scene::Image> _glitter;
    std::unique_ptr<platform::scene::Tween> _glitterTween;
    platform::scene::Rectangle* _boundingBox;   // of the pool POOL_RECTANGLE
    platform::scene::Point* _velocity;          // of the pool POOL_POINT
    TokenGroup* _group = nullptr;
    platform::scene::AnimationScheduler* _animator = nullptr;
    std::span<const int> _sounds;
};

}   // namespace tidewhistle
