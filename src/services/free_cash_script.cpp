/*
 * Rereads "earn" every frame, so a payout shows in the open popup without any notification.
 */
#include "services/free_cash_script.h"

namespace sl {

void FreeCashScript::Update() {
    if (TotalCoinsText) TotalCoinsText->text = std::to_string(engine().prefs().GetInt("earn"));
}

void FreeCashScript::CloseFreeCashPopup() {
    if (FreeCashPopup) FreeCashPopup->SetActive(false);
}

}  // namespace sl
