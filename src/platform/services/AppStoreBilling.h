#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/OwnedProducts.h"
#include "platform/services/Signal.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// One product as the iOS store describes it.
struct AppStoreProduct {
    std::string productId;
    double price = 0;
    std::string localizedPrice;
};

// A notification of the iOS store: details of the valid products asked for, or the product a purchase concerns.
struct AppStoreEvent {
    enum class Type {
        ProductDetailsLoaded,
        ProductDetailsFailed,
        PurchaseSucceeded,
        PurchaseCancelled,
        PurchaseFailed,
        TransactionsRestored,
        RestoreFailed
    };

    Type type;
    std::string productId{};
    std::vector<AppStoreProduct> products{};
    std::string error{};
};

// The iOS store-billing package: a device check, a store object that may be unavailable, product details with
// localised prices, purchases of a quantity, and the restore of managed products, which persist under the data
// dir as owned.
class AppStoreBilling : public runtime::Singleton<AppStoreBilling> {
public:
    explicit AppStoreBilling(Lock);

    bool isSupported() const { return _supported; }   // "appstore.supported", read at creation
    void createStore();
    bool isStoreAvailable() const { return _available; }                   // "appstore.available", read by createStore
    void loadProductDetails(const std::vector<std::string>& productIds);   // by "appstore.products"
    void purchase(std::string_view productId, int quantity);               // by "appstore.purchase"
    void restoreTransactions();                                            // by "appstore.restore"
    void disposeStore();

    const OwnedProducts& owned() const { return _owned; }
    Signal<AppStoreEvent>& events() { return _events; }

private:
    void completePurchase(const std::string& outcome, const std::string& productId);
    void completeRestore(bool restored);

    bool _supported;
    bool _available = false;
    OwnedProducts _owned{"appstore.json"};
    Signal<AppStoreEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
