#include "platform/packages/store_ledger.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"
#include "platform/engine/save_writer.h"

namespace sl {
namespace {

constexpr std::string_view kMagic = "STLLEDGR";
constexpr const char* kHeader = "stuntline-store-ledger";
constexpr int kVersion = 3;

// Whether the newest write done has reached `snapshot`, and whether it did so successfully.
void advance(std::atomic<uint64_t>& value, uint64_t to) {
    uint64_t seen = value.load();
    // A failed exchange reloads `seen`, so the loop ends once the value is at `to` or beyond. The
    // value can only rise: 5 stays 5 when asked to advance to 3.
    while (seen < to && !value.compare_exchange_weak(seen, to)) {
    }
}

}  // namespace

StoreLedger::StoreLedger(SaveWriter* writer, std::string dataDir) : writer_(writer) {
    // Drawn before loading, so a ledger that is memory only, new or unusable has a series too; a
    // series read from the file replaces it.
    newSeries();
    if (writer_ && !dataDir.empty()) {
        path_ = dataDir + "/store_ledger.dat";
        load();
    }
}

void StoreLedger::newSeries() {
    std::random_device rd;
    // Eight hex digits, padded with zeros, and the terminator.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(rd()));
    series_ = text;
}

// A ledger that cannot be used is kept aside (never overwritten) so its purchases can still be
// recovered; this one starts empty.
void StoreLedger::fail(const std::string& what) {
    std::string error;
    auto kept = durable::setAside(path_, &error);
    error_ = path_ + ": " + what + "; " +
             (kept ? "kept as " + *kept : "could not be set aside (" + error + ")") +
             "; its purchases are not delivered";
}

void StoreLedger::load() {
    durable::ReadResult file = durable::read(path_, kMaxBytes);
    // No file is the normal first start, not an error: the ledger stays empty and `loadError`
    // blank.
    if (file.status == durable::ReadStatus::Missing) return;
    if (file.status != durable::ReadStatus::Ok) return fail(file.problem);
    std::string text = std::move(file.bytes);
    // The magic tells a framed file from bare text. The frame's version, checked here, is separate
    // from the version in the text's first line, which parse() checks.
    if (text.compare(0, kMagic.size(), kMagic) == 0) {
        std::string problem;
        auto framed = durable::unframe(text, kMagic, &problem);
        if (!framed) return fail(problem);
        if (framed->version != 1)
            return fail("is in an unknown format (version " + std::to_string(framed->version) + ")");
        text = std::string(framed->payload);
    }
    parse(text);
}

bool StoreLedger::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ended = false;
    long long next = 1;
    std::string series;
    std::vector<StoreTransaction> pending, granted;
    auto bad = [&](const std::string& what) {
        fail("line " + std::to_string(number) + ": " + what);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (number == 1) {
            int version = 0;
            if (word != kHeader || !(words >> version) || version < 1 || version > kVersion)
                return bad("not a store ledger (expected \"stuntline-store-ledger " +
                           std::to_string(kVersion) + "\")");
        } else if (word == "series") {
            if (!(words >> series)) return bad("\"series\" needs a name");
        } else if (word == "next") {
            if (!(words >> next) || next < 1) return bad("\"next\" needs a positive transaction number");
        } else if (word == "pending" || word == "granted") {
            StoreTransaction t;
            if (!(words >> t.id >> t.productId))
                return bad("\"" + word + "\" needs a transaction id and a product id");
            (word == "pending" ? pending : granted).push_back(t);
        } else if (word == "end") {
            ended = true;
            break;
        } else {
            return bad("unknown entry \"" + word + "\"");
        }
    }
    if (!ended) return bad("the file is cut short (no \"end\" line)");
    next_ = next;
    if (!series.empty()) series_ = series;
    pending_ = std::move(pending);
    granted_ = std::move(granted);
    return true;
}

void StoreLedger::save() {
    if (path_.empty()) return;
    std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\nseries " + series_ +
                       "\nnext " + std::to_string(next_) + "\n";
    for (const auto& t : pending_) text += "pending " + t.id + " " + t.productId + "\n";
    for (const auto& t : granted_) text += "granted " + t.id + " " + t.productId + "\n";
    text += "end\n";
    uint64_t snapshot = ++snapshots_;
    writer_->submit(path_, [status = status_, path = path_, text = std::move(text), snapshot] {
        durable::WriteResult r = durable::write(path, durable::frame(kMagic, 1, text));
        if (r.ok) advance(status->onDisk, snapshot);
        advance(status->written, snapshot);
        if (!r.ok) log::error("store: ", r.error);
        return r.ok;
    });
}

StoreTransaction StoreLedger::complete(const std::string& productId) {
    // `snapshots_ + 1` is the number the save() below will take, so no other save may come
    // between. With `next_` 7, series "1a2b3c4d" and 4 snapshots so far, the id is "T7-1a2b3c4d"
    // and the snapshot 5.
    StoreTransaction t{"T" + std::to_string(next_++) + "-" + series_, productId, snapshots_ + 1};
    pending_.push_back(t);
    save();
    return t;
}

namespace {

// Moves the transaction `id` from one list to the end of the other (or out of both with `to` null);
// false when `from` does not hold it.
bool move(std::vector<StoreTransaction>& from, std::vector<StoreTransaction>* to, const std::string& id) {
    auto it = std::find_if(from.begin(), from.end(), [&](const StoreTransaction& t) { return t.id == id; });
    if (it == from.end()) return false;
    if (to) {
        to->push_back(*it);
        to->back().snapshot = 0;  // the file holds it already, under its other name
    }
    from.erase(it);
    return true;
}

}  // namespace

void StoreLedger::confirm(const std::string& transactionId) {
    if (move(pending_, &granted_, transactionId)) save();
}

void StoreLedger::reopen(const std::string& transactionId) {
    if (move(granted_, &pending_, transactionId)) save();
}

void StoreLedger::drop(const std::string& transactionId) {
    bool dropped = move(pending_, nullptr, transactionId);
    dropped = move(granted_, nullptr, transactionId) || dropped;
    if (dropped) save();
}

bool StoreLedger::onDisk(uint64_t snapshot) const {
    return path_.empty() || status_->onDisk.load() >= snapshot;
}

StoreLedger::Record StoreLedger::record(const StoreTransaction& t) const {
    if (path_.empty()) return Record::OnDisk;
    // `written` first: a write stores its success before it counts as done, so once it is seen
    // done, whether it reached the disk is known too.
    if (status_->written.load() < t.snapshot) return Record::Writing;
    // For snapshot 5: `written` 5 with `onDisk` 4 is Failed. If write 6 then succeeds while still
    // holding the transaction, it becomes OnDisk, since each write carries the whole ledger.
    return onDisk(t.snapshot) ? Record::OnDisk : Record::Failed;
}

}  // namespace sl
