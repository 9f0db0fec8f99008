#pragma once
#include <cstddef>
#include <numbers>
#include <vector>

namespace platform::scene {
class EventDispatcher;
struct Rectangle;
}   // namespace platform::scene

namespace tidewhistle {

class StageSection;
class Token;
class TokenGroup;

// The tokens a magnet has taken off the course: each homes in on the player, faster at every step, and is collected
// as it arrives, as a touched one is. They keep coming after the magnet has gone off, also after the death.
class MagnetPull {
public:
    static constexpr double TOKEN_CHASE_ACCELERATION = 600;   // world units per second squared, at half strength
    static constexpr double HIT_DISTANCE = 90 * 90;           // squared: closer than this a token has arrived
    static constexpr double TOKEN_ROTATION_SPEED = -std::numbers::pi;   // radians per second while pulled

    // Arriving gold coins are announced on the magnet.
    explicit MagnetPull(platform::scene::EventDispatcher& magnet);

    // Takes the coins, gems and pearls of the section's groups whose boxes meet the box, goldfish and parrots left.
    void capture(const StageSection& section, const platform::scene::Rectangle& box);
    // One step of dt seconds of the scaled clock towards the player at (x, y).
    void chase(double x, double y, double dt);
    void release();   // every pulled token back to its pool

    const std::vector<Token*>& tokens() const { return _tokens; }   // in the order taken

private:
    static bool pullable(const Token& token);
    void take(TokenGroup& group, Token& token);
    bool step(Token& token, double x, double y, double dt);   // true when the token has arrived
    void arrive(std::size_t index);

    platform::scene::EventDispatcher& _magnet;
    std::vector<Token*> _tokens;   // of the token pools
};

}   // namespace tidewhistle
