#pragma once
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/EnterFrameEvent.h"
#include "platform/scene/Touch.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::scene {

class RenderBackend;

// The root of the display tree, sized in stage pixels: it advances frames (enter-frame to every listener),
// draws the tree through a render backend, and turns single-touch input into touch events on the object
// under the finger. The layer above feeds it the runtime's frames, renders and touches.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0x000000);
    ~Stage() override;

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setSize(double width, double height);   // sends Event::RESIZE when it changes
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }

    // Sends Event::ENTER_FRAME to every object on the stage that listens for it.
    void advanceTime(double seconds);
    // Draws the tree; the backend keeps or draws the frame's geometry.
    void render(RenderBackend& backend);
    // A touch at stage pixel coordinates. A press picks the target; moves and the release go to it.
    void handleTouch(TouchPhase phase, double x, double y);
    // Centre, in stage coordinates, of the first visible, touchable object of that name on the stage.
    std::optional<Point> findTouchableByName(std::string_view name);

    const DrawList& lastFrame() const { return _frame; }
    Stage* asStage() override { return this; }

protected:
    DisplayObject* hitTestContent(Point local) override;

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;

    // Objects that events are being delivered to; leaving the stage blanks an object's entries.
    std::size_t pushTargets() const { return _targets.size(); }
    void popTargets(std::size_t begin) { _targets.resize(begin); }
    void forget(DisplayObject* object);
    void forgetSubtree(DisplayObject& object);
    void collectListeners(DisplayObject& object, std::string_view type);
    void broadcastEvent(DisplayObject& subtree, const Event& prototype);   // a copy to every listener

    DisplayObject* touchTarget(TouchPhase phase);
    void dispatchTouch(DisplayObject* target);
    bool reachable(const DisplayObject& object) const;

    double _width;
    double _height;
    std::uint32_t _color;
    DrawList _frame;
    EnterFrameEvent _enterFrame;
    std::vector<DisplayObject*> _targets;
    Touch _touch;
    bool _touchDown = false;
    DisplayObject* _pressTarget = nullptr;   // blanked when it leaves the stage
    DisplayObject* _hoverTarget = nullptr;
};

}   // namespace platform::scene
