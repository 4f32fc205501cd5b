/*
 * Hides the linked panel on request, or does nothing without one.
 */
#include "menus/close_panel.h"

namespace sl {

void closepanel::CLosepanel() {
    if (panel) panel->SetActive(false);
}

}  // namespace sl
