/*
 * Checks the gate once at Start; empty icon entries are skipped.
 */
#include "services/marketing_icon_script.h"

#include "services/service_calls.h"

namespace sl {

void MarketingIconScript::Start() {
    if (!ads::ShowAdsForTimeCheck()) return;
    for (auto& icon : marketingICONS)
        if (icon) icon->SetActive(true);
}

}  // namespace sl
