#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/OwnedProducts.h"
#include "platform/services/ServiceOutcome.h"
#include "platform/services/Signal.h"

#include <string>
#include <string_view>

namespace platform::services {

// Why the Android billing service turned a purchase down.
enum class BillingErrorReason {
    None,
    BillingUnavailable,
    DeveloperError,
    Error,
    ItemUnavailable,
    ServiceUnavailable,
    UserCancelled
};

// A notification of the Android billing service, with the item it concerns and, for a failure, the reason.
struct AndroidBillingEvent {
    enum class Type {
        ServiceReady,
        ServiceNotSupported,
        PurchaseSucceeded,
        PurchaseRefunded,
        SubscriptionExpired,
        UserCancelled,
        PurchaseFailed,
        TransactionsRestored,
        RestoreFailed
    };

    Type type;
    std::string itemId{};
    BillingErrorReason reason = BillingErrorReason::None;
};

// The Android in-app billing package of both Android stores: one shared instance, a billing service started
// with the store's public key, purchases answered by success, refund, expiry, cancellation or a failure reason,
// and the restore of managed items, which persist under the data dir as owned.
class AndroidBilling : public runtime::Singleton<AndroidBilling> {
public:
    explicit AndroidBilling(Lock);

    static AndroidBilling& sharedInstance() { return instance(); }

    bool isSupported() const { return _supported; }         // "billing.supported", read at creation
    void startBillingService(std::string_view publicKey);   // by "billing.start"
    void purchase(std::string_view itemId);                 // by "billing.purchase"
    void restoreTransactions();                             // by "billing.restore"
    void stopBillingService();

    const OwnedProducts& owned() const { return _owned; }
    Signal<AndroidBillingEvent>& events() { return _events; }

    static BillingErrorReason reasonNamed(std::string_view name);

private:
    void completePurchase(const ServiceOutcome& outcome, const std::string& itemId);
    void refundLater(const std::string& itemId);
    void completeRestore(bool restored);

    bool _supported;
    bool _ready = false;
    OwnedProducts _owned{"billing.json"};
    Signal<AndroidBillingEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
