#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace tidewhistle {

// Holds the player's two in-game currencies and runs the purchases of the store: it pays for items, buys the
// currency packs through the store's billing, and keeps the balances in the save under "billing".
class BillingManager final : public platform::scene::EventDispatcher,
                             public platform::runtime::Singleton<BillingManager> {
public:
    // Payload of EVENT_BALANCE_CHANGED: the balances after the change.
    struct Balances {
        int standardCurrencyCredits = 0;
        int premiumCurrencyCredits = 0;
    };

    explicit BillingManager(Lock) {}

    void init();         // balances 0, then its save sub-object and its state listeners
    void finalize() {}   // the store's billing stops here once there is one

    int standardCurrencyCredits() const { return _balances.standardCurrencyCredits; }
    int premiumCurrencyCredits() const { return _balances.premiumCurrencyCredits; }
    // Each assignment announces EVENT_BALANCE_CHANGED.
    void setStandardCurrencyCredits(int credits);
    void setPremiumCurrencyCredits(int credits);

    void erase() { _balances = {}; }   // no event, nothing stored
    void readSave(const nlohmann::ordered_json& saveObject);
    void writeSave(nlohmann::ordered_json& saveObject) const;

    static constexpr std::string_view NAME = "BillingManager";
    static constexpr std::string_view SAVE_KEY = "billing";

private:
    void onEvent(platform::scene::Event& event);
    void announceBalances();

    Balances _balances;
};

}   // namespace tidewhistle
