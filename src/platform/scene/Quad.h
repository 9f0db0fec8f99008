#pragma once
#include "platform/scene/DisplayObject.h"

#include <SDL_render.h>

#include <array>
#include <cstdint>

namespace platform::scene {

class ConcreteTexture;

// A rectangle of colour with a colour and an alpha per corner (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right), drawn untextured. Images build on it.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return getVertexColor(0); }
    void setColor(std::uint32_t rgb);                 // every corner
    std::uint32_t getVertexColor(int vertex) const;   // 0xRRGGBB
    void setVertexColor(int vertex, std::uint32_t rgb);
    double getVertexAlpha(int vertex) const;
    void setVertexAlpha(int vertex, double alpha);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    void draw(Painter& painter, const RenderState& state) override;
    DisplayObject* hitTestContent(Point local) override;

    virtual const ConcreteTexture* drawTexture() const { return nullptr; }
    virtual bool drawSmoothing() const { return true; }

    // Local size (before scaling) and where the drawn corners sit inside it.
    double localWidth() const { return _localWidth; }
    double localHeight() const { return _localHeight; }
    void setLocalSize(double width, double height);
    void setCornerPositions(double left, double top, double right, double bottom);
    void setCornerTexCoords(int vertex, float u, float v);

private:
    std::array<SDL_Vertex, 4> _vertices{};
    double _localWidth;
    double _localHeight;
};

}   // namespace platform::scene
