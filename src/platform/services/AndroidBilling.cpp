/*
 * Plays the Android store from scripted outcomes. Purchases and restores are recorded, then either
 * refused through emitLater when the service is not ready, or answered through the hub, whose
 * outcome leads to changes in _owned and to events. startBillingService has to succeed before
 * either can, and stopBillingService takes that away again. _lifeline is handed over with each
 * queued answer.
 */
#include "platform/services/AndroidBilling.h"

#include "platform/services/ProductCatalog.h"
#include "platform/services/ServiceHub.h"

#include <array>
#include <utility>

namespace platform::services {

using Type = AndroidBillingEvent::Type;

AndroidBilling::AndroidBilling(Lock)
    : _supported(ServiceHub::instance().script().next("billing.supported").is("yes")) {}

BillingErrorReason AndroidBilling::reasonNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, BillingErrorReason>, 6> REASONS{{
        {"billing-unavailable", BillingErrorReason::BillingUnavailable},
        {"developer-error", BillingErrorReason::DeveloperError},
        {"error", BillingErrorReason::Error},
        {"item-unavailable", BillingErrorReason::ItemUnavailable},
        {"service-unavailable", BillingErrorReason::ServiceUnavailable},
        {"user-cancelled", BillingErrorReason::UserCancelled},
    }};
    for (const auto& [text, reason] : REASONS)
        if (text == name) return reason;
    // A name outside the table counts as the general error.
    return BillingErrorReason::Error;
}

void AndroidBilling::startBillingService(std::string_view publicKey) {
    auto& hub = ServiceHub::instance();
    hub.secrets().add(publicKey);
    hub.log().record("billing.startBillingService", {std::string(publicKey)});
    if (!_supported) return hub.emitLater(_lifeline, _events, AndroidBillingEvent{Type::ServiceNotSupported});
    hub.answer("billing.start", {}, _lifeline, [this](const ServiceOutcome& outcome) {
        // A word other than "succeed" also clears the readiness an earlier start had gained.
        _ready = outcome.is("succeed");
        _events.emit({_ready ? Type::ServiceReady : Type::ServiceNotSupported});
    });
}

void AndroidBilling::purchase(std::string_view itemId) {
    auto& hub = ServiceHub::instance();
    hub.log().record("billing.purchase", {std::string(itemId)});
    if (!_ready)
        return hub.emitLater(
            _lifeline, _events,
            AndroidBillingEvent{Type::PurchaseFailed, std::string(itemId), BillingErrorReason::ServiceUnavailable});
    // The id is copied into the callback, since the caller's view may be gone when the answer
    // comes.
    hub.answer("billing.purchase", ProductCatalog::purchasePrompt(itemId, "cancel"), _lifeline,
               [this, id = std::string(itemId)](const ServiceOutcome& outcome) { completePurchase(outcome, id); });
}

void AndroidBilling::completePurchase(const ServiceOutcome& outcome, const std::string& itemId) {
    const auto kind = ProductCatalog::kind(itemId);
    if (outcome.is("cancel")) return _events.emit({Type::UserCancelled, itemId});
    if (outcome.is("expire")) return _events.emit({Type::SubscriptionExpired, itemId});
    if (outcome.is("fail")) return _events.emit({Type::PurchaseFailed, itemId, reasonNamed(outcome.arg(0))});
    // The catalogue is consulted only after the scripted refusals, so cancelling an unknown item
    // still reports UserCancelled. An unknown item scripted as "refund" stops here and is never
    // refunded.
    if (kind == ProductCatalog::Kind::Invalid)
        return _events.emit({Type::PurchaseFailed, itemId, BillingErrorReason::ItemUnavailable});
    // Only managed items are remembered, so only they come back in a restore. Adding comes before
    // the event, so a listener already finds the item in owned().
    if (kind == ProductCatalog::Kind::Managed) _owned.add(itemId);
    _events.emit({Type::PurchaseSucceeded, itemId});
    if (outcome.is("refund")) refundLater(itemId);
}

// A refunded purchase goes through first; the store takes it back on the following frame.
void AndroidBilling::refundLater(const std::string& itemId) {
    ServiceHub::instance().post(_lifeline, [this, itemId] {
        // Removed before the event, so a listener no longer finds the item among the owned ones.
        _owned.remove(itemId);
        _events.emit({Type::PurchaseRefunded, itemId});
    });
}

void AndroidBilling::restoreTransactions() {
    auto& hub = ServiceHub::instance();
    hub.log().record("billing.restoreTransactions");
    if (!_ready) return hub.emitLater(_lifeline, _events, AndroidBillingEvent{Type::RestoreFailed});
    hub.answer("billing.restore", {}, _lifeline,
               [this](const ServiceOutcome& outcome) { completeRestore(outcome.is("succeed")); });
}

void AndroidBilling::completeRestore(bool restored) {
    if (!restored) return _events.emit({Type::RestoreFailed});
    // Restored items look like purchases to a listener: two owned items give two PurchaseSucceeded
    // events and then TransactionsRestored, and none gives just the last.
    for (const auto& id : _owned.ids()) _events.emit({Type::PurchaseSucceeded, id});
    _events.emit({Type::TransactionsRestored});
}

void AndroidBilling::stopBillingService() {
    ServiceHub::instance().log().record("billing.stopBillingService");
    // Readiness is checked when a request is made, so a purchase already waiting for its answer
    // still completes.
    _ready = false;
}

}   // namespace platform::services
