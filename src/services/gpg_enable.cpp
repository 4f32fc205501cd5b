#include "services/gpg_enable.h"

#include "core/prefs_keys.h"
#include "services/gpg_manager.h"

namespace sl {

void Gpgenable::Start() {
    if (engine().prefs().GetInt(pref_keys::kGPGLoggedIn) == 1) {
        if (GPGManager* games = GPGManager::Instance()) games->GPGSignIn();
        if (signin) signin->SetActive(false);
    } else if (signin) {
        signin->SetActive(true);
    }
}

}  // namespace sl
