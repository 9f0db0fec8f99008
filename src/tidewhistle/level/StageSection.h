#pragma once
#include "platform/scene/AnimationScheduler.h"

#include <cstddef>
#include <vector>

namespace platform::scene {
class DisplayObjectContainer;
class Event;
struct Point;
struct Rectangle;
}   // namespace platform::scene

namespace tidewhistle {

class BackgroundLayer;
class Rope;
class Time;
class Token;
class TokenGroup;

// One placed piece of the endless course: its type, place and size, the ground line and death zones of its build,
// its ropes, token groups and background layer. While enabled it follows the player's position, showing its ropes
// and tokens as the camera meets them, dropping them for good once they leave the view, and reporting every token
// the player meets. Pooled.
class StageSection {
public:
    StageSection();   // its point and rectangle from the numbered pools, zeroed
    StageSection(const StageSection&) = delete;
    StageSection& operator=(const StageSection&) = delete;
    ~StageSection();

    void reset();   // before each reuse

    int id() const { return _id; }   // the running number of the section in the run
    void setId(int id) { _id = id; }
    int buildId() const { return _buildId; }
    void setBuildId(int id) { _buildId = id; }
    int type() const { return _type; }   // a SECTION_TYPE_ code
    void setType(int type) { _type = type; }
    double width() const { return _width; }
    void setWidth(double width) { _width = width; }
    double height() const { return _height; }
    void setHeight(double height) { _height = height; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);   // follows the player's position events while true

    const platform::scene::Point& position() const { return *_position; }   // the top-left corner, world units
    void setPosition(double x, double y);                                   // moves the background layer with it
    void computeBoundingBox();   // its own rectangle united with every rope's box
    const platform::scene::Rectangle& boundingBox() const { return *_boundingBox; }

    const std::vector<Rope*>& ropes() const { return _ropes; }
    void addRope(Rope* rope);
    // The build's lists, relative to the position, shared with the build and never changed here.
    const std::vector<platform::scene::Point>& ground() const { return *_ground; }
    void setGround(const std::vector<platform::scene::Point>& ground) { _ground = &ground; }
    const std::vector<platform::scene::Rectangle>& deathZones() const { return *_deathZones; }
    void setDeathZones(const std::vector<platform::scene::Rectangle>& zones) { _deathZones = &zones; }
    BackgroundLayer* backgroundLayer() const { return _backgroundLayer; }
    void setBackgroundLayer(BackgroundLayer* layer) { _backgroundLayer = layer; }

    // Puts the group's tokens on the section's token animator with their glitter pulses; the group computes its box.
    void addTokenGroup(TokenGroup* group);
    const std::vector<TokenGroup*>& tokenGroups() const { return _tokenGroups; }

    // The background layer only: ropes and tokens join the action layer as they come into view.
    void addToContainer(platform::scene::DisplayObjectContainer& actionLayer,
                        platform::scene::DisplayObjectContainer& backgroundLayer);
    void removeFromContainer(platform::scene::DisplayObjectContainer& actionLayer,
                             platform::scene::DisplayObjectContainer& backgroundLayer);

    void onPlayerPositionChanged(platform::scene::Event& event);
    // Swings the shown ropes on the given (scaled) clock; the token animator runs on the gameplay clock.
    void update(double time, double deltaTime);
    // Forgets the background layer, returns the remaining ropes, empties the animator and stops listening. The
    // token groups have gone back to their pool with the factory beforehand.
    void dispose();

    static constexpr double GLITTER_START_SCALE = 0.001;
    static constexpr double GLITTER_PULSE_SECONDS = 0.5;   // plus up to a second more, drawn per token
    static constexpr double GLITTER_PULSE_SCALE = 1.3;     // plus up to 1 more, drawn per token

private:
    // One step of the position event's pass over the ropes or the groups; true when it showed the item.
    template <class Item>
    bool showOrDrop(std::vector<Item*>& items, std::size_t index, const platform::scene::Rectangle& view,
                    platform::scene::DisplayObjectContainer& layer);
    void testTokens(TokenGroup& group, const platform::scene::Rectangle& bounds);
    void startGlitter(Token& token);

    int _id = -1;
    int _buildId = -1;
    int _type = -1;
    bool _enabled = false;
    platform::scene::Point* _position;   // of the pool POOL_POINT
    double _width = 0;
    double _height = 0;
    platform::scene::Rectangle* _boundingBox;      // of the pool POOL_RECTANGLE
    BackgroundLayer* _backgroundLayer = nullptr;   // of its build's layer pool
    std::vector<Rope*> _ropes;
    const std::vector<platform::scene::Point>* _ground;
    const std::vector<platform::scene::Rectangle>* _deathZones;
    std::vector<TokenGroup*> _tokenGroups;
    platform::scene::AnimationScheduler _tokenAnimator;   // the clips and glitter pulses of its tokens
    Time* _gameplayTime;
};

}   // namespace tidewhistle
