/*
 * Keeps a test player's sign-in, scores and achievements, and draws the dialog, views and pop-up
 * for them over the game. Activation has to come before a sign-in can succeed, and reports and
 * views need a signed-in player. An accepted dialog is saved as consent, which a later launch
 * loads and uses to sign in without asking. The dialog and the views each take one hold on the
 * suspension and give it back on closing; the pop-up takes none.
 */
#include "platform/packages/game_services.h"

#include <sstream>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"
#include "platform/engine/save_writer.h"
#include "platform/packages/admob_client.h"
#include "platform/packages/overlay_ui.h"

namespace sl {
namespace {

constexpr std::string_view kMagic = "STLACCNT";
constexpr const char* kHeader = "stuntline-games-account 1";

}  // namespace

GameServices::GameServices(Engine& engine, AppSuspension& suspension, LoadTimer& timer,
                           const std::string& dataDir)
    : engine_(engine), suspension_(suspension), timer_(timer) {
    // Without a save writer or a data folder the path stays empty. That keeps the account in
    // memory only, and save() relies on it before it uses the writer.
    if (engine.saveWriter() && !dataDir.empty()) {
        path_ = dataDir + "/games_account.dat";
        load();
    }
}

void GameServices::load() {
    durable::ReadResult file = durable::read(path_, kMaxBytes);
    // No file is the normal first launch, so nothing is logged or set aside.
    if (file.status == durable::ReadStatus::Missing) return;
    std::string problem = file.problem;
    bool ok = false;
    if (file.status == durable::ReadStatus::Ok) {
        std::string_view bytes = file.bytes;
        // Plain text begins with kHeader, whose first letters are lower case, so it cannot be
        // mistaken for the magic.
        if (bytes.substr(0, kMagic.size()) == kMagic) {
            auto framed = durable::unframe(bytes, kMagic, &problem);
            // The version is judged only when the frame could be opened; otherwise the problem
            // reported by unframe stands.
            if (framed && framed->version != 1) problem = "is in an unknown format";
            ok = framed && framed->version == 1 && parse(std::string(framed->payload), problem);
        } else {
            ok = parse(file.bytes, problem);
        }
    }
    if (ok) return;
    consent_ = false;
    unlocked_.clear();
    best_.clear();
    std::string error;
    auto kept = durable::setAside(path_, &error);
    log::error("games: ", path_, " ", problem, "; ",
               kept ? "kept as " + *kept : "could not be set aside (" + error + ")", "; signing in afresh");
}

// Every line must be one the account writes; anything else means the file is damaged.
bool GameServices::parse(const std::string& text, std::string& problem) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word, extra;
        words >> word;
        // Starts false, so a blank line or an unknown first word counts as damage.
        bool good = false;
        if (number == 1) {
            good = line == kHeader;
        } else if (word == "consent") {
            good = !(words >> extra);
            consent_ = true;
        } else if (word == "unlocked") {
            std::string id;
            good = (words >> id) && !(words >> extra);
            if (good) unlocked_.insert(id);
        } else if (word == "score") {
            std::string board;
            long long score = 0;
            // The extra read has to fail. "score b 12x" gives 12 and then finds "x", so the line
            // is refused, as is a number too large for the type.
            good = (words >> board >> score) && !(words >> extra);
            if (good) best_[board] = score;
        }
        if (!good) {
            problem = number == 1 ? "line 1: is not a game-services account"
                                  : "line " + std::to_string(number) + ": is damaged";
            return false;
        }
    }
    if (number == 0) problem = "is empty";
    // A file holding only the header is valid and means an account with nothing in it; one without
    // any line is not.
    return number > 0;
}

// Writes the whole account each time, in the line format parse() accepts, so a new kind of line
// has to be added in both.
void GameServices::save() const {
    if (path_.empty()) return;
    std::ostringstream out;
    out << kHeader << "\n";
    if (consent_) out << "consent\n";
    for (const auto& id : unlocked_) out << "unlocked " << id << "\n";
    for (const auto& [board, score] : best_) out << "score " << board << " " << score << "\n";
    // The job owns copies of the path and the text, so later changes to the account cannot alter a
    // write that is still waiting.
    engine_.saveWriter()->submit(path_, [path = path_, text = out.str()] {
        durable::WriteResult r = durable::write(path, durable::frame(kMagic, 1, text));
        if (!r.ok) log::error("games: ", r.error);
        return r.ok;
    });
}

// Tries the cheapest way first: not activated fails at once, already signed in succeeds at once,
// earlier consent succeeds after a short delay, and otherwise the dialog decides. The callback can
// therefore run before this returns.
void GameServices::Authenticate(std::function<void(bool)> done) {
    if (!activated_) {
        if (done) done(false);
        return;
    }
    if (authenticated_) {
        if (done) done(true);
        return;
    }
    if (consent_) {
        // The callback holds this object's pointer, so the object must still exist when the timer
        // fires.
        timer_.after(0.3f, [this, done] {
            authenticated_ = true;
            if (done) done(true);
            welcome();
        });
        return;
    }
    if (dialog_) {  // one dialog at a time; the newer caller hears the answer
        pending_ = std::move(done);
        return;
    }
    pending_ = std::move(done);
    GameObject& canvas = overlay::canvas(engine_);
    GameObject& shade = overlay::box(canvas, "SignInDialog", Anchor::Stretch, Vec2(0.f), Vec2(0.f),
                                     Color::hex(0x000000, 0.6f));
    GameObject& card = overlay::box(shade, "SignInCard", Anchor::Center, Vec2(0.f), Vec2(680.f, 340.f),
                                    Color::hex(0xFFFFFF));
    overlay::text(card, "SignInTitle", "Sign in to Play Games", Anchor::Top, Vec2(0.f, -60.f),
                  Vec2(640.f, 56.f), 36.f, Color::hex(0x1B2A4A))
        .bold = true;
    overlay::text(card, "SignInMessage", "Save achievements and compare scores (test account)", Anchor::Top,
                  Vec2(0.f, -130.f), Vec2(640.f, 44.f), 24.f, Color::hex(0x5A5A6A));
    overlay::button(card, "SignInAccept", "Continue", Anchor::Bottom, Vec2(140.f, 70.f), Vec2(240.f, 76.f),
                    Color::hex(0x1B7A3E))
        .onClick.add([this] { answer(true); });
    overlay::button(card, "SignInDecline", "Cancel", Anchor::Bottom, Vec2(-140.f, 70.f), Vec2(240.f, 76.f),
                    Color::hex(0x8A8A9A))
        .onClick.add([this] { answer(false); });
    dialog_ = Ref<GameObject>(shade);
    suspension_.hold();
    // A preset answer is used only after dialog_ is set and the hold is taken, because answer()
    // ignores a missing dialog and releases that hold.
    if (nextAnswer_) {
        bool a = *nextAnswer_;
        // Cleared before answering, so it serves one dialog even if the callback asks to sign in
        // again.
        nextAnswer_.reset();
        answer(a);
    }
}

void GameServices::setSignInAnswer(bool accept) {
    if (dialog_)
        answer(accept);
    else
        nextAnswer_ = accept;
}

void GameServices::answer(bool accept) {
    // A second answer to a closed dialog ends here, which keeps releases matched with holds.
    if (!dialog_) return;
    engine_.Destroy(*dialog_);
    dialog_.reset();
    suspension_.release();
    // A refusal stores nothing, so the next Authenticate asks again.
    if (accept) {
        consent_ = true;
        authenticated_ = true;
        save();
    }
    // Taken out and emptied before the call, since the callback may start a new sign-in that sets
    // pending_ itself.
    auto done = std::move(pending_);
    pending_ = {};
    if (done) done(accept);
    if (accept) welcome();
}

void GameServices::welcome() {
    // A pop-up still on screen is replaced, so two never stack and the countdown starts over.
    if (popup_) engine_.Destroy(*popup_);
    bool bottom = gravity_ == kGravityBottom;
    // At the bottom it sits above the strip a standard banner takes, so neither hides the other.
    float fromBottom = AdSize::Banner().referenceSize().y + 12.f + 44.f;
    GameObject& popup =
        overlay::box(overlay::canvas(engine_), "GamesSignedIn", bottom ? Anchor::Bottom : Anchor::Top,
                     Vec2(0.f, bottom ? fromBottom : -50.f), Vec2(420.f, 64.f), Color::hex(0x202124, 0.92f));
    overlay::text(popup, "GamesSignedInText", "Signed in to Play Games", Anchor::Stretch, Vec2(0.f),
                  Vec2(12.f, 6.f), 24.f, Color::hex(0x3DDC84));
    popup_ = Ref<GameObject>(popup);
    popupSeconds_ = 2.5f;
}

// With ticks of 1 second the 2.5 seconds go to 1.5, 0.5 and -0.5, so the pop-up leaves on the
// third.
void GameServices::tick(float seconds) {
    if (!popup_) return;
    popupSeconds_ -= seconds;
    if (popupSeconds_ > 0.f) return;
    engine_.Destroy(*popup_);
    popup_.reset();
}

void GameServices::ReportScore(long long score, const std::string& leaderboardId,
                               std::function<void(bool)> done) {
    bool ok = authenticated_ && !leaderboardId.empty();
    // The count check comes first so that any first score is stored. With -5 on a new board,
    // best_[...] alone would insert 0 and refuse it. A lower or equal score changes nothing, yet
    // still reports success.
    if (ok && (!best_.count(leaderboardId) || score > best_[leaderboardId])) {
        best_[leaderboardId] = score;
        save();
    }
    if (done) done(ok);
}

void GameServices::ReportProgress(const std::string& achievementId, double progress,
                                  std::function<void(bool)> done) {
    bool ok = authenticated_ && !achievementId.empty();
    // Progress below 100 is accepted but not kept. The insert tells whether the unlock is new, so
    // repeated reports cause no further writes.
    if (ok && progress >= 100.0 && unlocked_.insert(achievementId).second) save();
    if (done) done(ok);
}

// A board without a score gives 0, and looking it up adds no entry that save() would then write.
long long GameServices::bestScore(const std::string& leaderboardId) const {
    auto it = best_.find(leaderboardId);
    return it == best_.end() ? 0 : it->second;
}

void GameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!authenticated_) return;
    openView("GamesLeaderboard", "Leaderboard - all time",
             {"1.  You   " + std::to_string(bestScore(leaderboardId))});
}

void GameServices::ShowAchievementsUI() {
    if (!authenticated_) return;
    std::vector<std::string> rows;
    int number = 0;
    // Rows come from the defined achievements, so an unlocked id outside that list stays in the
    // account but is not shown.
    for (const auto& id : catalogue_)
        rows.push_back(std::to_string(++number) + ".  " + id +
                       (unlocked(id) ? "   [unlocked]" : "   [locked]"));
    openView("GamesAchievements", "Achievements", rows);
}

void GameServices::openView(const std::string& name, const std::string& title,
                            const std::vector<std::string>& rows) {
    // The old view gives its hold back before the new one takes its own.
    if (view_) closeView();
    GameObject& canvas = overlay::canvas(engine_);
    GameObject& root =
        overlay::box(canvas, name, Anchor::Stretch, Vec2(0.f), Vec2(0.f), Color::hex(0x202124));
    overlay::text(root, name + "Title", title, Anchor::Top, Vec2(0.f, -40.f), Vec2(1000.f, 50.f), 34.f).bold =
        true;
    float rowHeight = rows.size() > 12 ? 24.f : 40.f;
    float column = rows.size() > 12 ? 600.f : 1000.f;
    // Over 12 rows are split into two columns, the left taking the odd one: 25 rows make 13 and
    // 12.
    size_t perColumn = rows.size() > 12 ? (rows.size() + 1) / 2 : rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        float x = rows.size() > 12 ? (i < perColumn ? -310.f : 310.f) : 0.f;
        // Positions restart in the second column: with 13 per column, row index 12 sits at -100 -
        // 12 * 26 = -412 and index 13 is back at -100. With no rows the loop does not run, so the
        // remainder never divides by zero.
        float y = -100.f - static_cast<float>(i % perColumn) * (rowHeight + 2.f);
        // The colour is chosen from the row's text, so the "[unlocked]" wording must match the one
        // in ShowAchievementsUI.
        Color c =
            rows[i].find("[unlocked]") != std::string::npos ? Color::hex(0x3DDC84) : Color::hex(0xB0B0B8);
        overlay::text(root, name + "Row" + std::to_string(i + 1), rows[i], Anchor::Top, Vec2(x, y),
                      Vec2(column, rowHeight), rowHeight * 0.75f, c);
    }
    overlay::button(root, "GamesClose", "X", Anchor::TopRight, Vec2(-60.f, -60.f), Vec2(72.f, 72.f),
                    Color::hex(0x3A3A48))
        .onClick.add([this] { closeView(); });
    view_ = Ref<GameObject>(root);
    suspension_.hold();
}

void GameServices::closeView() {
    // Closing twice must not release a hold that belongs to another screen.
    if (!view_) return;
    engine_.Destroy(*view_);
    view_.reset();
    suspension_.release();
}

}  // namespace sl
