#include "services/free_cash_script.h"

#include "core/prefs_keys.h"

namespace sl {

void FreeCashScript::Update() {
    if (TotalCoinsText) TotalCoinsText->text = std::to_string(engine().prefs().GetInt(pref_keys::kEarn));
}

void FreeCashScript::CloseFreeCashPopup() {
    if (FreeCashPopup) FreeCashPopup->SetActive(false);
}

}  // namespace sl
