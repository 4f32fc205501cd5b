#include "upgrades/upgrade_view_host.h"

namespace sl {

Ref<UpgradeViewHost> UpgradeViewHost::current;

}  // namespace sl
