#pragma once
// The store's record of completed transactions not yet delivered to the game, kept in
// `store_ledger.dat` in the data folder and rewritten durably on every change, so a purchase
// completed just before the app closed is delivered on the next launch, and a delivered one never
// again. Without a data folder the ledger lives in memory.
//
// File: a line "stuntline-store-ledger 1", a line "next N" (the next transaction number), one line
// "pending ID PRODUCT" per transaction, and a line "end" closing the file.
#include <string>
#include <vector>

namespace sl {

struct StoreTransaction {
    std::string id;
    std::string productId;
};

class StoreLedger {
public:
    // Reads the ledger of `dataDir` ("" for memory only). A damaged file is reported in `error`
    // (naming the file and the line), the file is moved aside to `store_ledger.dat.damaged` and the
    // ledger starts empty.
    explicit StoreLedger(std::string dataDir);

    const std::string& loadError() const { return error_; }
    const std::vector<StoreTransaction>& pending() const { return pending_; }
    // Records a completed purchase and returns it; false in `saved` when the file could not be written.
    StoreTransaction complete(const std::string& productId, bool* saved = nullptr);
    // The game has received the transaction: it is removed for good.
    void confirm(const std::string& transactionId);
    std::string path() const { return path_; }

private:
    bool save() const;
    void load();

    std::string path_;
    std::string error_;
    long long next_ = 1;
    std::vector<StoreTransaction> pending_;
};

}  // namespace sl
