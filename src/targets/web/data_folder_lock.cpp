// The browser's hold on its data folder. The page (web/page.js) takes a Web Lock before it reads the
// saves from IndexedDB and starts the game, so by the time the game asks, this tab holds the folder.
// Another tab's "Play here" asks this one to hand it over: it saves, writes nothing more, and the
// page copies the folder to IndexedDB before it lets the lock go.
#include <emscripten.h>

#include "platform/engine/engine.h"
#include "targets/target.h"

namespace sl {
namespace {

bool gHandedOver = false;

}  // namespace

bool holdDataFolder(const std::string&, std::string& error) {
    if (EM_ASM_INT({ return Module.holdsDataFolder ? 1 : 0; })) return true;
    error = "Stuntline is open in another tab";
    return false;
}

bool dataFolderHandedOver() {
    return gHandedOver;
}

}  // namespace sl

extern "C" {

// Another tab plays on from here: what is unsaved is saved now, and nothing is written after it.
EMSCRIPTEN_KEEPALIVE void web_hand_over() {
    if (sl::Engine* e = sl::Engine::current()) e->SavePrefsNow();
    sl::gHandedOver = true;
}

}  // extern "C"
