#include "menus/name_entry.h"

namespace sl {

void NameEntry::begin(const std::string& name) {
    text_ = name.substr(0, maxLength);
    fresh_ = true;
    show();
}

void NameEntry::Update() {
    const Input& in = engine().input();
    if (!in.typedText().empty()) type(in.typedText());
    if (in.GetKeyDown(Key::Backspace)) erase();
    if (in.GetKeyDown(Key::Enter)) finish();
    if (in.GetKeyDown(Key::Escape)) drop();
}

void NameEntry::type(const std::string& text) {
    if (fresh_) text_.clear();
    fresh_ = false;
    // Printable ASCII only: every letter the game's fonts draw at any size.
    for (char c : text)
        if (c >= 0x20 && c < 0x7f && text_.size() < maxLength) text_.push_back(c);
    show();
}

void NameEntry::key(char c) {
    const bool wordStart = fresh_ || text_.empty() || text_.back() == ' ';
    if (c >= 'A' && c <= 'Z' && !wordStart) c = static_cast<char>(c - 'A' + 'a');
    type(std::string(1, c));
}

void NameEntry::erase() {
    if (fresh_) text_.clear();
    fresh_ = false;
    if (!text_.empty()) text_.pop_back();
    show();
}

void NameEntry::finish() {
    size_t first = text_.find_first_not_of(' '), last = text_.find_last_not_of(' ');
    if (first == std::string::npos) return;
    done.raise(text_.substr(first, last - first + 1));
}

void NameEntry::drop() {
    dropped.raise();
}

void NameEntry::show() {
    if (field) field->text = text_ + "_";
}

}  // namespace sl
