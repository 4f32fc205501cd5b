#pragma once
// The in-app store in test mode. A product button (IAPButton beside a Button) opens the store's
// sheet for its product ("StoreBuy", "StoreCancel"); while the sheet shows the game is suspended.
//
// A bought product becomes a transaction in the ledger. Once the ledger holds it on disk it is
// delivered to a button of that product (after the scene's start steps, so first-run defaults come
// before it); the grant and the transaction's id go into the prefs together, and only when that
// save is on disk is the transaction confirmed. A kill at any moment therefore neither loses a
// purchase nor delivers it twice: a pending transaction whose id the prefs already hold is
// confirmed, not delivered again. A purchase the ledger could not record fails (the player is not
// charged); one whose grant could not be saved stays pending, to be delivered on a later start.
//
// A confirmed transaction stays in the ledger, and its id in the prefs, until the backup of the
// prefs holds its grant too. When progress had to come from the backup (or start afresh after
// damage), each one whose id the restored prefs lack is delivered once more.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/packages/app_suspension.h"
#include "platform/packages/store_ledger.h"

namespace sl {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string price;  // as the store shows it, "$0.99"
};

enum class PurchaseFailureReason {
    UserCancelled,
    PaymentDeclined,
    ProductUnavailable,
    ExistingPurchasePending,
    PurchasingUnavailable  // the store could not record the purchase
};

// Sits on a product button's object; the scene binds its two events.
class IAPButton : public Component {
public:
    std::string productId;
    Event<const StoreProduct&> onPurchaseComplete;
    Event<const StoreProduct&, PurchaseFailureReason> onPurchaseFailed;

    void Awake() override;  // a press of the object's Button starts the purchase
};

enum class StoreAnswer { Buy, Cancel, Fail };

class InAppStore {
public:
    InAppStore(Engine& engine, AppSuspension& suspension, const std::string& dataDir);

    void addProduct(StoreProduct product);
    const StoreProduct* product(const std::string& id) const;
    // Opens the sheet for `productId` (or answers it at once when an answer was set).
    void purchase(const std::string& productId, IAPButton* from);
    // What the sheet does next: answers the open sheet now, or the next one when none is open.
    void setNextAnswer(StoreAnswer answer);
    bool sheetShowing() const { return static_cast<bool>(sheet_); }
    // The sheet's buttons.
    void answer(StoreAnswer answer);
    // Delivers recorded transactions to a button of their product and confirms those whose grant
    // is on disk (called every frame).
    void deliverPending();
    const StoreLedger& ledger() const { return ledger_; }
    // Purchases granted in this run whose grant is not on disk because its save failed: they stay
    // in the ledger and arrive for good once the game can save.
    size_t grantsWhoseSaveFailed() const;
    // Transactions waiting for a file: to be recorded, delivered or confirmed.
    bool busy() const { return !ledger_.pending().empty() || !confirming_.empty(); }

private:
    void openSheet(const StoreProduct& product);
    void closeSheet();
    void fail(const std::string& productId, Ref<IAPButton> to, PurchaseFailureReason reason);
    IAPButton* receiverFor(const StoreTransaction& t);
    void deliver(const StoreTransaction& t, IAPButton& receiver);
    void confirmIfSaved(const StoreTransaction& t);
    void giveUp(const StoreTransaction& t);
    void forgetGrantsTheLedgerLacks();
    void grantAgainWhatTheProgressLost();
    void settleConfirmations();
    void dropWhatBothSavesHold();

    Engine& engine_;
    AppSuspension& suspension_;
    StoreLedger ledger_;
    std::vector<StoreProduct> products_;
    std::optional<StoreAnswer> nextAnswer_;
    std::string sheetProduct_;
    Ref<IAPButton> sheetButton_;
    Ref<GameObject> sheet_;
    std::map<std::string, Ref<IAPButton>> pressedBy_;  // transaction id -> the button that bought it
    // Transaction id -> the prefs version holding its grant, until that is on disk.
    std::map<std::string, uint64_t> grantedAt_;
    // Transaction id -> a prefs version from which on the prefs hold its grant, while it is granted.
    std::map<std::string, uint64_t> heldSince_;
    // Transaction id -> the ledger write that confirms it, and the one that drops it.
    std::map<std::string, uint64_t> confirming_, dropping_;
};

}  // namespace sl
