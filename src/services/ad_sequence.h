#pragma once
// One numbered ad sequence: a ring of network slots walked by a cursor, a failover slot tried when
// the chosen one cannot show, and an optional skip of the first request of a run.
#include <vector>

#include "services/ad_network.h"

namespace sl {

struct AdSequence {
    int count = 0;  // index of the next entry to show
    std::vector<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    bool skipFirst = true;
    bool isFirst = true;

    int Count() const { return count; }
    void Count(int value) { count = value; }
    // Reads isFirst and clears it.
    bool IsFirst() {
        bool was = isFirst;
        isFirst = false;
        return was;
    }
};

}  // namespace sl
