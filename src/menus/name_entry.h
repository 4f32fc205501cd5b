#pragma once
// Typing a name without a keyboard: the on-screen keys of a panel add letters, digits and spaces,
// take the last one back, and finish or drop the entry. A real keyboard types into it too
// (Backspace, Enter to finish, Escape to drop). The name it begins with stands as if selected: the
// first key typed replaces it, a first rub-out clears it.
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/ui/text.h"

namespace sl {

class NameEntry : public Component {
public:
    size_t maxLength = 24;
    Ref<Text> field;          // shows the name being typed
    Event<std::string> done;  // the name, when finished with something typed
    Event<> dropped;

    void begin(const std::string& name);
    void Update() override;

    void type(const std::string& text);
    // An on-screen key: a letter starts a word in capitals and goes on in small letters.
    void key(char c);
    void erase();
    void finish();
    void drop();
    const std::string& text() const { return text_; }

private:
    void show();
    std::string text_;
    bool fresh_ = false;  // still the name it began with
};

}  // namespace sl
