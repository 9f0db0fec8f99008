#pragma once
#include "platform/services/ServicePrompt.h"

#include <string>
#include <string_view>

namespace platform::services {

// The stores' own list of what they sell, from the rules' "store.product" declarations: managed products are
// kept by the store and restored, consumables are bought again and again, invalid ids are not sold. An id that no
// rule names is a consumable at DEFAULT_PRICE.
class ProductCatalog {
public:
    enum class Kind { Consumable, Managed, Invalid };

    static constexpr double DEFAULT_PRICE = 0.99;

    static Kind kind(std::string_view productId);
    static double price(std::string_view productId);
    static std::string priceText(std::string_view productId);   // localised, "$0.99"
    // The store's confirmation: "Cancel" (cancelOutcome) or "Buy" (succeed).
    static ServicePrompt purchasePrompt(std::string_view productId, std::string_view cancelOutcome);
};

}   // namespace platform::services
