/*
 * Logs a line when an object tagged "Player" enters the trigger.
 */
#include "gameplay/gift_collector.h"

#include "platform/engine/log.h"

namespace sl {

void GiftCollector_Zell::OnTriggerEnter(GameObject& other) {
    if (other.compareTag("Player")) log::debug("gift touched by ", other.name());
}

}  // namespace sl
