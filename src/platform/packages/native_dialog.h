#pragma once
// The native two-button dialog, drawn by our UI ("NativeDialog" with "DialogYes" and "DialogNo").
// The first button opens the attached link and reports acceptance, the second reports refusal; the
// dialog is removed after either press. The game keeps running under it.
#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace sl {

class NativeDialog {
public:
    explicit NativeDialog(Engine& engine) : engine_(engine) {}

    void show(const std::string& title, const std::string& message, const std::string& yes,
              const std::string& no, const std::string& link, std::function<void(bool accepted)> done = {});
    bool showing() const { return static_cast<bool>(dialog_); }
    // Presses a button of the open dialog.
    void press(bool yes);
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    // Listeners of every completion, as the plug-in's completion report.
    std::function<void(bool accepted)> onComplete;

private:
    Engine& engine_;
    Ref<GameObject> dialog_;
    std::string title_, message_, link_;
    std::function<void(bool)> done_;
};

}  // namespace sl
