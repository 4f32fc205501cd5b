/*
 * Restarts its countdown on each enable, dropping any hide still pending.
 */
#include "gameplay/hide_after.h"

namespace sl {

void HideAfter::OnEnable() {
    CancelInvoke();
    Invoke(&HideAfter::hide, seconds);
}

void HideAfter::hide() {
    gameObject().SetActive(false);
}

}  // namespace sl
