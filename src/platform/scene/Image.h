#pragma once
#include "platform/scene/Point.h"
#include "platform/scene/Quad.h"

#include <array>

namespace platform::scene {

class Texture;

// A quad that shows a texture, tinted by its vertex colours (white: untinted). Its size follows the
// texture when made and on `readjustSize`; texture coordinates per corner crop the texture.
class Image : public Quad {
public:
    explicit Image(Texture* texture);   // not owned; must outlive the image or be replaced

    Texture* texture() const { return _texture; }
    void setTexture(Texture* texture);   // keeps the present size and crop
    void readjustSize();                 // size back to the texture's

    // Texture coordinates of a corner in the texture's own 0..1 space (default: the corners).
    Point getTexCoords(int vertex) const;
    void setTexCoords(int vertex, double u, double v);

    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }   // linear (true) or nearest filtering

protected:
    const ConcreteTexture* drawTexture() const override;
    bool drawSmoothing() const override { return _smoothing; }

private:
    void updateGeometry();

    Texture* _texture;
    std::array<Point, 4> _texCoords{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
    bool _smoothing = true;
};

}   // namespace platform::scene
