/*
 * Compares its own date with the device's local clock once, at Start.
 */
#include "services/marketing_script.h"

namespace sl {

void MarketingScript::Start() {
    auto date = DateTime::midnight(Year, Month, Day);
    if (!date) return;
    releaseDate = *date;
    // A time equal to the release midnight already passes; one second earlier returns here.
    if (releaseDate > engine().device().localNow()) return;
    for (auto& icon : marketingICONS)
        if (icon) icon->SetActive(true);
}

}  // namespace sl
