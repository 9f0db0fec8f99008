#pragma once
#include <vector>

namespace platform::scene {
class DisplayObjectContainer;
struct Rectangle;
}   // namespace platform::scene

namespace tidewhistle {

class Token;

// A bucket of nearby tokens of a section (one 400-unit column, or a lone goldfish) with one box around them all, so
// that the player is tested against a few group boxes and only inside a met group against its tokens. Pooled.
class TokenGroup {
public:
    TokenGroup();   // its box from the numbered pool, zeroed
    TokenGroup(const TokenGroup&) = delete;
    TokenGroup& operator=(const TokenGroup&) = delete;
    ~TokenGroup();

    bool enabled() const { return _enabled; }
    // Sets every member's flag too; switching on starts each hazard's clip at a frame of its own, so that hazards
    // do not animate in step.
    void setEnabled(bool enabled);

    void addToken(Token* token);      // appends it, makes this its group and has it compute its box
    void removeToken(Token* token);   // its last occurrence, clearing its group; the box stays as it was
    const std::vector<Token*>& tokens() const { return _tokens; }

    // The union of the members' boxes, written into the group's own rectangle; (0, 0, 0, 0) without members.
    void computeBoundingBox();
    const platform::scene::Rectangle& boundingBox() const { return *_boundingBox; }

    void addToContainer(platform::scene::DisplayObjectContainer& container);        // clips, and shown glitters
    void removeFromContainer(platform::scene::DisplayObjectContainer& container);   // the same, last first

    // Empties the list from the end, clearing each member's group, and zeroes the box; the tokens go back to their
    // pools beforehand, through the section factory.
    void dispose();

private:
    bool _enabled = false;
    std::vector<Token*> _tokens;
    platform::scene::Rectangle* _boundingBox;   // of the pool POOL_RECTANGLE
};

}   // namespace tidewhistle
