#pragma once

namespace platform::scene {
class Image;
class Texture;
}   // namespace platform::scene

namespace tidewhistle {

class Token;

// A marker at the right edge of the screen at the height of a power-up or hazard that lies ahead, beyond the view.
// Each belongs to the pool of one token id and marks one token of that id while it is active.
class AheadAlert final {
public:
    // Its marker: an image of the image pool with the texture, pivoted at the middle of its right edge, at (0, 0).
    void init(int tokenId, platform::scene::Texture* texture);

    int targetType() const { return _targetType; }   // the token id of its pool
    Token* target() const { return _target; }        // none while it waits in its pool
    void setTarget(Token* target) { _target = target; }
    platform::scene::Image& graphic() const { return *_graphic; }   // kept for good

    double x() const;
    void setX(double x);
    double y() const;
    void setY(double y);

private:
    int _targetType = -1;
    Token* _target = nullptr;                     // not owned
    platform::scene::Image* _graphic = nullptr;   // of the image pool
};

}   // namespace tidewhistle
