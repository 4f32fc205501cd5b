#pragma once
// The store's record of completed transactions, kept in `store_ledger.dat` in the data folder and
// rewritten through the save writer on every change. A transaction is pending until the game has
// received it, so a purchase completed just before the app closed is delivered on the next launch;
// then it is kept as granted, with the product it granted, until both progress files hold its
// grant, so progress restored from the backup can be given what the backup lacks. Without a data
// folder the ledger lives in memory.
//
// Transaction ids are unique across ledgers: a number and the ledger's series, drawn at random when
// a ledger is started, so a ledger started afresh (after damage) never reuses an id the game has
// already granted.
//
// File: a frame ("STLLEDGR", version 1, with a checksum) around the text: a line
// "stuntline-store-ledger 3", a line "series S", a line "next N" (the next transaction number), one
// line "pending ID PRODUCT" or "granted ID PRODUCT" per transaction and a line "end". Ledgers of
// version 2 (no granted lines) load as they are; unframed version 1 text (no series) too.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class SaveWriter;

struct StoreTransaction {
    std::string id;
    std::string productId;
    uint64_t snapshot = 0;  // the ledger write that first holds it; 0 when the file holds it already
};

class StoreLedger {
public:
    static constexpr size_t kMaxBytes = 1u << 20;

    // Reads the ledger of `dataDir` (none, and memory only, when `writer` is null or the folder
    // ""). A file that cannot be used is reported in `loadError` (naming the file and, for a damaged
    // one, the line), set aside as `store_ledger.dat.damaged` (never overwritten) and the ledger
    // starts empty.
    StoreLedger(SaveWriter* writer, std::string dataDir);

    const std::string& loadError() const { return error_; }
    const std::vector<StoreTransaction>& pending() const { return pending_; }
    // Transactions the game has received whose record is still kept (oldest first).
    const std::vector<StoreTransaction>& granted() const { return granted_; }
    // Records a completed purchase and returns it; the file is written in the background.
    StoreTransaction complete(const std::string& productId);
    // The game has received a pending transaction (its grant is on disk): it is kept as granted.
    void confirm(const std::string& transactionId);
    // A granted transaction is to be delivered once more (the progress that held it was lost).
    void reopen(const std::string& transactionId);
    // Removes a transaction for good: the store gave it up, or no progress file can lose its grant.
    void drop(const std::string& transactionId);

    enum class Record { Writing, OnDisk, Failed };
    // Whether the file holds `t` yet, or the write that should have put it there failed.
    Record record(const StoreTransaction& t) const;
    // The newest write handed over (0: none yet), and whether the file holds that write or a later one.
    uint64_t lastSnapshot() const { return snapshots_; }
    bool onDisk(uint64_t snapshot) const;
    const std::string& path() const { return path_; }
    // Transactions completed since this ledger was started.
    long long completedCount() const { return next_ - 1; }

private:
    struct Status {
        std::atomic<uint64_t> written{0}, onDisk{0};  // the newest write done, the newest that succeeded
    };
    void save();
    void load();
    bool parse(const std::string& text);
    void fail(const std::string& what);
    void newSeries();

    SaveWriter* writer_;
    std::string path_;
    std::string error_;
    std::string series_;
    long long next_ = 1;
    uint64_t snapshots_ = 0;
    std::vector<StoreTransaction> pending_, granted_;
    std::shared_ptr<Status> status_ = std::make_shared<Status>();
};

}  // namespace sl
