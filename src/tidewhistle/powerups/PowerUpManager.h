#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/powerups/PowerUp.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tidewhistle {

// Holds the four power-ups, made from the tuning data "dat11", and relays their events; it switches one on when
// its token is picked up and all of them off at the player's death, applies bought upgrades and consumables, and
// keeps the stocks and owned levels in the save under "powerUps".
class PowerUpManager final : public platform::scene::EventDispatcher,
                             public platform::runtime::Singleton<PowerUpManager> {
public:
    using Data = nlohmann::ordered_json;

    explicit PowerUpManager(Lock) {}
    ~PowerUpManager() override;

    void init();   // the power-ups from "dat11", the listeners, then the save
    // The listeners on the course, the run and the game, whose purchases are written into its save object.
    void init(platform::scene::EventDispatcher& game, Data& saveObject);
    // The power-ups of a decoded "dat11", each at the position of its id with its base level owned. An entry
    // with a fault, a class that is none of the four kinds or an id out of place is reported and left out.
    void load(const Data& table);
    void reset();   // every power-up off without events, before a run
    void erase();   // no stock, only the base levels owned
    void writeSave(Data& saveObject) const;
    void readSave(const Data& saveObject);

    PowerUp* getPowerUp(int id) const;   // none when no power-up has that id
    const std::vector<std::unique_ptr<PowerUp>>& powerUps() const { return _powerUps; }   // by id; gaps are null
    bool isPowerUpActive(int id) const;
    void update();   // one sub-step of every power-up, the highest id first

    static constexpr std::string_view NAME = "PowerUpManager";
    static constexpr std::string_view TABLE_NAME = "dat11";
    static constexpr std::string_view SAVE_KEY = "powerUps";
    static constexpr std::string_view CLASS_PACKAGE = "com.quorvane.tidewhistle.powerups.";

private:
    static std::unique_ptr<PowerUp> create(std::string_view className);
    static std::optional<std::unique_ptr<PowerUp>> read(const platform::codec::DataReader& entry);
    void adopt(PowerUp& powerUp);
    void relay(platform::scene::Event& event);
    void onTokenCollision(platform::scene::Event& event);
    void onPlayerDied(platform::scene::Event& event);
    void onUpgradePurchased(platform::scene::Event& event);
    void onUpgradePurchaseCancelled(platform::scene::Event& event);
    void onConsumablePurchased(platform::scene::Event& event);
    void onConsumablePurchaseCancelled(platform::scene::Event& event);
    void changeUpgrade(const platform::scene::Event& event, bool owned);
    void changeStock(const platform::scene::Event& event, int sign);
    PowerUp* rewardedPowerUp(const platform::scene::Event& event, std::string_view what) const;

    std::vector<std::unique_ptr<PowerUp>> _powerUps;   // at the positions of their ids
    Data* _saveObject = nullptr;                       // the game's, where purchases are written; not owned
};

}   // namespace tidewhistle
