/*
 * Answers questions about a product by looking up its declaration in the script anew on each call,
 * so nothing is cached here. Kind and price both come from that one lookup, and the price feeds
 * the text and the purchase prompt.
 */
#include "platform/services/ProductCatalog.h"

#include "platform/runtime/NumberFormatter.h"
#include "platform/services/ServiceHub.h"

#include <optional>

namespace platform::services {

namespace {

// For a rule with the words "gem managed 4.99", the outcome's word is "gem", argument 0 is
// "managed" and argument 1 is 4.99.
std::optional<ServiceOutcome> declaration(std::string_view productId) {
    const auto products = ServiceHub::instance().script().declarations("store.product");
    // Searching from the back lets the last declaration of an id win over earlier ones.
    for (auto product = products.rbegin(); product != products.rend(); ++product)
        if (product->word == productId) return *product;
    return std::nullopt;
}

}   // namespace

ProductCatalog::Kind ProductCatalog::kind(std::string_view productId) {
    const auto product = declaration(productId);
    if (!product) return Kind::Consumable;
    const auto kind = product->arg(0);
    return kind == "managed" ? Kind::Managed : kind == "invalid" ? Kind::Invalid : Kind::Consumable;
}

double ProductCatalog::price(std::string_view productId) {
    const auto product = declaration(productId);
    return product ? product->numberArg(1, DEFAULT_PRICE) : DEFAULT_PRICE;
}

std::string ProductCatalog::priceText(std::string_view productId) {
    return runtime::NumberFormatter("en").formatCurrency(price(productId), "USD");
}

ServicePrompt ProductCatalog::purchasePrompt(std::string_view productId, std::string_view cancelOutcome) {
    return {ServicePrompt::Kind::Question,
            "Confirm Your In-App Purchase",
            "Do you want to buy one " + std::string(productId) + " for " + priceText(productId) + "?",
            {{"Cancel", std::string(cancelOutcome)}, {"Buy", "succeed"}}};
}

}   // namespace platform::services
