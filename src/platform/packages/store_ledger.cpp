#include "platform/packages/store_ledger.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/packages/durable_file.h"

namespace sl {

StoreLedger::StoreLedger(std::string dataDir) {
    if (!dataDir.empty()) {
        path_ = dataDir + "/store_ledger.dat";
        load();
    }
}

void StoreLedger::load() {
    auto bytes = readWholeFile(path_);
    if (!bytes) return;
    std::istringstream in(*bytes);
    std::string line;
    int number = 0;
    bool ended = false;
    long long next = 1;
    std::vector<StoreTransaction> pending;
    // A damaged ledger is kept aside (never overwritten) so its purchases can still be recovered.
    auto fail = [&](const std::string& what) {
        error_ = path_ + ": line " + std::to_string(number) + ": " + what + "; kept as " + path_ + ".damaged";
        std::rename(path_.c_str(), (path_ + ".damaged").c_str());
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (number == 1) {
            int version = 0;
            if (word != "stuntline-store-ledger" || !(words >> version) || version != 1)
                return fail("not a store ledger (expected \"stuntline-store-ledger 1\")");
        } else if (word == "next") {
            if (!(words >> next) || next < 1) return fail("\"next\" needs a positive transaction number");
        } else if (word == "pending") {
            StoreTransaction t;
            if (!(words >> t.id >> t.productId))
                return fail("\"pending\" needs a transaction id and a product id");
            pending.push_back(t);
        } else if (word == "end") {
            ended = true;
            break;
        } else {
            return fail("unknown entry \"" + word + "\"");
        }
    }
    if (!ended) return fail("the file is cut short (no \"end\" line)");
    next_ = next;
    pending_ = std::move(pending);
}

bool StoreLedger::save() const {
    if (path_.empty()) return true;
    std::ostringstream out;
    out << "stuntline-store-ledger 1\nnext " << next_ << "\n";
    for (const auto& t : pending_) out << "pending " << t.id << " " << t.productId << "\n";
    out << "end\n";
    return writeFileDurably(path_, out.str());
}

StoreTransaction StoreLedger::complete(const std::string& productId, bool* saved) {
    StoreTransaction t{"T" + std::to_string(next_++), productId};
    pending_.push_back(t);
    bool ok = save();
    if (saved) *saved = ok;
    return t;
}

void StoreLedger::confirm(const std::string& transactionId) {
    auto before = pending_.size();
    std::erase_if(pending_, [&](const StoreTransaction& t) { return t.id == transactionId; });
    if (pending_.size() != before) save();
}

}  // namespace sl
