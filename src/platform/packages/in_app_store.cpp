#include "platform/packages/in_app_store.h"

#include <algorithm>

#include "platform/engine/engine_host.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "platform/packages/overlay_ui.h"
#include "platform/packages/packages.h"

namespace sl {

void IAPButton::Awake() {
    Button* button = gameObject().get<Button>();
    if (!button) return;
    // The handler checks this reference, so a click after the component is gone does nothing. The
    // product id is read at the click, not here.
    Ref<IAPButton> self(this);
    button->onClick.add([self] {
        if (self) Packages::of(self->engine()).store().purchase(self->productId, self.get());
    });
}

InAppStore::InAppStore(Engine& engine, AppSuspension& suspension, const std::string& dataDir)
    : engine_(engine), suspension_(suspension), ledger_(engine.saveWriter(), dataDir) {
    if (!ledger_.loadError().empty()) log::error(ledger_.loadError());
    forgetGrantsTheLedgerLacks();
    grantAgainWhatTheProgressLost();
    // The progress file just loaded holds the grant of every transaction still granted.
    for (const StoreTransaction& t : ledger_.granted()) heldSince_[t.id] = engine_.prefs().version();
}

// A granted transaction the ledger no longer holds can never be delivered again.
void InAppStore::forgetGrantsTheLedgerLacks() {
    PrefsStore& prefs = engine_.prefs();
    auto holds = [](const std::vector<StoreTransaction>& list, const std::string& id) {
        return std::any_of(list.begin(), list.end(), [&](const StoreTransaction& t) { return t.id == id; });
    };
    std::vector<std::string> done;
    for (const std::string& id : prefs.grants())
        if (!holds(ledger_.pending(), id) && !holds(ledger_.granted(), id)) done.push_back(id);
    for (const std::string& id : done) prefs.forgetGrant(id);
}

void InAppStore::grantAgainWhatTheProgressLost() {
    const PrefsFile* file = engine_.prefsFile();
    if (!file || (file->loadOutcome() != PrefsLoadOutcome::LoadedBackup &&
                  file->loadOutcome() != PrefsLoadOutcome::DamagedStartedFresh))
        return;
    std::vector<StoreTransaction> lost;
    for (const StoreTransaction& t : ledger_.granted())
        if (!engine_.prefs().granted(t.id)) lost.push_back(t);
    for (const StoreTransaction& t : lost) {
        log::warn("store: the progress did not come from an intact save and lacks the purchase of ",
                  t.productId, " (", t.id, "); it is delivered again");
        ledger_.reopen(t.id);
    }
}

// Ids stay unique: a product with a known id replaces the old entry in its place.
void InAppStore::addProduct(StoreProduct product) {
    for (auto& p : products_)
        if (p.id == product.id) {
            p = std::move(product);
            return;
        }
    products_.push_back(std::move(product));
}

// The pointer leads into products_, so it must not be kept across addProduct. Null means an
// unknown id.
const StoreProduct* InAppStore::product(const std::string& id) const {
    for (auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

// The button may be null; a failure is then raised to nobody, and a bought product goes to another
// button for the same id. A purchase made while a sheet is open fails and leaves that sheet as it
// is.
void InAppStore::purchase(const std::string& productId, IAPButton* from) {
    Ref<IAPButton> button(from);
    if (sheet_) return fail(productId, button, PurchaseFailureReason::ExistingPurchasePending);
    const StoreProduct* p = product(productId);
    if (!p) return fail(productId, button, PurchaseFailureReason::ProductUnavailable);
    sheetProduct_ = productId;
    sheetButton_ = button;
    openSheet(*p);
    // The sheet has to be open before a preset answer is used, because answer() does nothing
    // without one.
    if (nextAnswer_) {
        StoreAnswer a = *nextAnswer_;
        nextAnswer_.reset();
        answer(a);
    }
}

void InAppStore::setNextAnswer(StoreAnswer a) {
    if (sheet_)
        answer(a);
    else
        nextAnswer_ = a;
}

void InAppStore::openSheet(const StoreProduct& product) {
    GameObject& canvas = overlay::canvas(engine_);
    GameObject& shade =
        overlay::box(canvas, "StoreSheet", Anchor::Stretch, Vec2(0.f), Vec2(0.f), Color::hex(0x000000, 0.6f));
    GameObject& card = overlay::box(shade, "StoreCard", Anchor::Bottom, Vec2(0.f, 200.f), Vec2(760.f, 360.f),
                                    Color::hex(0xFFFFFF));
    overlay::text(card, "StoreHeading", "Test store", Anchor::Top, Vec2(0.f, -40.f), Vec2(700.f, 44.f), 26.f,
                  Color::hex(0x5A5A6A));
    overlay::text(card, "StoreProductTitle", product.title, Anchor::Top, Vec2(0.f, -100.f), Vec2(700.f, 56.f),
                  38.f, Color::hex(0x1B2A4A))
        .bold = true;
    overlay::text(card, "StorePrice", product.price, Anchor::Top, Vec2(0.f, -160.f), Vec2(700.f, 48.f), 32.f,
                  Color::hex(0x1B7A3E));
    overlay::button(card, "StoreBuy", "Buy", Anchor::Bottom, Vec2(150.f, 70.f), Vec2(260.f, 80.f),
                    Color::hex(0x1B7A3E))
        .onClick.add([this] { answer(StoreAnswer::Buy); });
    overlay::button(card, "StoreCancel", "Cancel", Anchor::Bottom, Vec2(-150.f, 70.f), Vec2(260.f, 80.f),
                    Color::hex(0x8A8A9A))
        .onClick.add([this] { answer(StoreAnswer::Cancel); });
    sheet_ = Ref<GameObject>(shade);
    suspension_.hold();
}

void InAppStore::closeSheet() {
    if (sheet_) engine_.Destroy(*sheet_);
    sheet_.reset();
    suspension_.release();
}

void InAppStore::answer(StoreAnswer a) {
    if (!sheet_) return;
    // Copied out and the sheet closed before any event is raised, since a failure handler may
    // start another purchase, which would overwrite these fields or be refused while the sheet is
    // open.
    std::string productId = sheetProduct_;
    Ref<IAPButton> button = sheetButton_;
    closeSheet();
    if (a == StoreAnswer::Buy) {
        // Nothing is granted yet; the button is remembered by transaction id for deliverPending.
        pressedBy_[ledger_.complete(productId).id] = button;
        return;
    }
    fail(productId, button,
         a == StoreAnswer::Cancel ? PurchaseFailureReason::UserCancelled
                                  : PurchaseFailureReason::PaymentDeclined);
}

void InAppStore::fail(const std::string& productId, Ref<IAPButton> to, PurchaseFailureReason reason) {
    const StoreProduct* p = product(productId);
    // A product not in the list is described by its id alone, so the handler still gets something
    // to show.
    StoreProduct unknown{productId, productId, ""};
    if (to) to->onPurchaseFailed.raise(p ? *p : unknown, reason);
}

// Prefers the button that was pressed, if it still exists, then one with the same product id. A
// purchase left from an earlier run has only the second way. Null leaves the transaction pending
// for a later call.
IAPButton* InAppStore::receiverFor(const StoreTransaction& t) {
    if (auto it = pressedBy_.find(t.id); it != pressedBy_.end() && it->second) return it->second.get();
    for (IAPButton* b : engine_.FindObjectsOfType<IAPButton>(true))
        if (b->productId == t.productId) return b;
    return nullptr;
}

void InAppStore::deliverPending() {
    settleConfirmations();
    dropWhatBothSavesHold();
    if (ledger_.pending().empty()) return;
    std::vector<StoreTransaction> pending = ledger_.pending();
    for (const StoreTransaction& t : pending) {
        if (engine_.prefs().granted(t.id)) {
            confirmIfSaved(t);
            continue;
        }
        StoreLedger::Record record = ledger_.record(t);
        if (record == StoreLedger::Record::Failed) giveUp(t);
        if (record != StoreLedger::Record::OnDisk) continue;
        if (IAPButton* receiver = receiverFor(t)) deliver(t, *receiver);
    }
}

void InAppStore::deliver(const StoreTransaction& t, IAPButton& receiver) {
    const StoreProduct* p = product(t.productId);
    StoreProduct delivered = p ? *p : StoreProduct{t.productId, t.productId, ""};
    pressedBy_.erase(t.id);
    receiver.onPurchaseComplete.raise(delivered);
    // The grant and the record of it go to disk in one save; the transaction is confirmed after.
    PrefsStore& prefs = engine_.prefs();
    prefs.recordGrant(t.id);
    grantedAt_[t.id] = heldSince_[t.id] = prefs.version();
    EngineHost::of(engine_).SavePrefsSoon();
    confirmIfSaved(t);
}

void InAppStore::confirmIfSaved(const StoreTransaction& t) {
    auto at = grantedAt_.find(t.id);
    if (at != grantedAt_.end() && !EngineHost::of(engine_).prefsOnDisk(at->second)) return;
    if (at != grantedAt_.end()) grantedAt_.erase(at);
    // Granted before the game stopped: the prefs as loaded hold it.
    heldSince_.emplace(t.id, engine_.prefs().version());
    ledger_.confirm(t.id);
    confirming_[t.id] = ledger_.lastSnapshot();
}

void InAppStore::settleConfirmations() {
    std::erase_if(confirming_, [&](const auto& entry) { return ledger_.onDisk(entry.second); });
}

// Once the backup holds a grant, no progress file the game may load lacks it: the ledger drops the
// transaction, and once that is on disk the prefs drop its id.
void InAppStore::dropWhatBothSavesHold() {
    const PrefsFile* file = engine_.prefsFile();
    std::vector<std::string> held;
    for (const StoreTransaction& t : ledger_.granted())
        if (auto since = heldSince_.find(t.id);
            since != heldSince_.end() && (!file || file->backupHolds(since->second)))
            held.push_back(t.id);
    for (const std::string& id : held) {
        ledger_.drop(id);
        heldSince_.erase(id);
        dropping_[id] = ledger_.lastSnapshot();
    }
    for (auto it = dropping_.begin(); it != dropping_.end();) {
        if (!ledger_.onDisk(it->second)) {
            ++it;
            continue;
        }
        engine_.prefs().forgetGrant(it->first);
        it = dropping_.erase(it);
    }
}

void InAppStore::giveUp(const StoreTransaction& t) {
    log::error("store: the purchase of ", t.productId, " could not be recorded; it did not go through");
    Ref<IAPButton> button;
    if (auto it = pressedBy_.find(t.id); it != pressedBy_.end()) button = it->second;
    pressedBy_.erase(t.id);
    ledger_.drop(t.id);
    fail(t.productId, button, PurchaseFailureReason::PurchasingUnavailable);
}

size_t InAppStore::grantsWhoseSaveFailed() const {
    const PrefsFile* file = engine_.prefsFile();
    size_t n = 0;
    for (const auto& [id, version] : grantedAt_)
        if (file && file->failedVersion() >= version && !EngineHost::of(engine_).prefsOnDisk(version)) ++n;
    return n;
}

}  // namespace sl
