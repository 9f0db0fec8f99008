/*
 * Plays the iOS store from scripted outcomes. createStore settles whether the store is available,
 * and product details, purchases and restores check that when called: without a store they fail
 * through emitLater, with one the hub's answer decides the event. The flag starts false, so
 * createStore has to come first, and again after disposeStore.
 */
#include "platform/services/AppStoreBilling.h"

#include "platform/services/ProductCatalog.h"
#include "platform/services/ServiceHub.h"

namespace platform::services {

using Type = AppStoreEvent::Type;

AppStoreBilling::AppStoreBilling(Lock)
    : _supported(ServiceHub::instance().script().next("appstore.supported").is("yes")) {}

void AppStoreBilling::createStore() {
    auto& hub = ServiceHub::instance();
    hub.log().record("appstore.createStore");
    // On an unsupported device the script is not asked for "appstore.available" at all.
    _available = _supported && hub.script().next("appstore.available").is("yes");
}

void AppStoreBilling::loadProductDetails(const std::vector<std::string>& productIds) {
    auto& hub = ServiceHub::instance();
    std::string ids;
    // The separator goes before each id but the first: "a" and "b" become "a,b".
    for (const auto& id : productIds) ids += (ids.empty() ? "" : ",") + id;
    hub.log().record("appstore.loadProductDetails", {ids});
    if (!_available)
        return hub.emitLater(_lifeline, _events,
                             AppStoreEvent{Type::ProductDetailsFailed, {}, {}, "store not available"});
    // The list is copied into the callback because the answer may come after the caller's vector
    // is gone.
    hub.answer("appstore.products", {}, _lifeline, [this, productIds](const ServiceOutcome& outcome) {
        if (!outcome.is("succeed")) return _events.emit({Type::ProductDetailsFailed, {}, {}, "network error"});
        AppStoreEvent loaded{Type::ProductDetailsLoaded};
        // Unknown ids are left out without an error: of two ids with one unknown, one product is
        // listed, and if none is known the event still arrives with an empty list.
        for (const auto& id : productIds)
            if (ProductCatalog::kind(id) != ProductCatalog::Kind::Invalid)
                loaded.products.push_back({id, ProductCatalog::price(id), ProductCatalog::priceText(id)});
        _events.emit(loaded);
    });
}

void AppStoreBilling::purchase(std::string_view productId, int quantity) {
    auto& hub = ServiceHub::instance();
    // The quantity goes only into the log; a purchase of 3 is answered by the same single event as
    // a purchase of 1.
    hub.log().record("appstore.purchase", {std::string(productId), std::to_string(quantity)});
    if (!_available)
        return hub.emitLater(_lifeline, _events,
                             AppStoreEvent{Type::PurchaseFailed, std::string(productId), {}, "store not available"});
    hub.answer(
        "appstore.purchase", ProductCatalog::purchasePrompt(productId, "cancel"), _lifeline,
        [this, id = std::string(productId)](const ServiceOutcome& outcome) { completePurchase(outcome.word, id); });
}

void AppStoreBilling::completePurchase(const std::string& outcome, const std::string& productId) {
    // Cancelling is tested before the catalogue, so it is reported as such even for an unknown
    // product.
    if (outcome == "cancel") return _events.emit({Type::PurchaseCancelled, productId});
    const auto kind = ProductCatalog::kind(productId);
    if (outcome != "succeed" || kind == ProductCatalog::Kind::Invalid)
        return _events.emit({Type::PurchaseFailed, productId, {}, "payment failed"});
    // Products of other kinds succeed without being stored, so a later restore does not name them.
    if (kind == ProductCatalog::Kind::Managed) _owned.add(productId);
    _events.emit({Type::PurchaseSucceeded, productId});
}

void AppStoreBilling::restoreTransactions() {
    auto& hub = ServiceHub::instance();
    hub.log().record("appstore.restoreTransactions");
    if (!_available)
        return hub.emitLater(_lifeline, _events, AppStoreEvent{Type::RestoreFailed, {}, {}, "store not available"});
    hub.answer("appstore.restore", {}, _lifeline,
               [this](const ServiceOutcome& outcome) { completeRestore(outcome.is("succeed")); });
}

void AppStoreBilling::completeRestore(bool restored) {
    if (!restored) return _events.emit({Type::RestoreFailed, {}, {}, "restore failed"});
    // Each owned product is announced as a purchase, and the closing event tells a listener that
    // the list is finished.
    for (const auto& id : _owned.ids()) _events.emit({Type::PurchaseSucceeded, id});
    _events.emit({Type::TransactionsRestored});
}

void AppStoreBilling::disposeStore() {
    ServiceHub::instance().log().record("appstore.disposeStore");
    // Only the flag changes: owned products stay, and requests already waiting are still answered.
    _available = false;
}

}   // namespace platform::services
