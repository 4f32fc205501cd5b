#pragma once
// Cross-promotion icons that appear from their own release date on (local midnight at its start).
// An invalid date shows nothing. Icons are never hidden again here.
#include <vector>

#include "platform/engine/date_time.h"
#include "platform/engine/engine.h"

namespace sl {

class MarketingScript : public Component {
public:
    std::vector<Ref<GameObject>> marketingICONS;
    int Day = 1, Month = 1, Year = 2019;
    DateTime releaseDate = DateTime::minValue();

    void Start() override;
};

}  // namespace sl
