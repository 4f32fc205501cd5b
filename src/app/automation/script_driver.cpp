#include "app/automation/script_driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/automation/object_list.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sl {
namespace {

// The \r is in the set so that a script with Windows line ends reads the same. Text of nothing but
// these characters gives an empty string.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The number must reach the end of the text: "12" passes, "12x" and "" do not. A failed parse may
// still have written to out, so callers test the result first.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == 0;
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod accepts "inf" and "nan" and turns 1e999 into infinity; isfinite refuses them, so they
    // cannot become a wait, a slider value or a float pref.
    return *end == 0 && std::isfinite(out);
}

using R = ScriptDriver::Result;
using Line = ScriptDriver::Line;

// Looks up the stored type first so that the matching getter is used. The text goes into the
// messages of failed expectations.
std::string describe(const PrefsStore& prefs, const std::string& key) {
    auto type = prefs.typeOf(key);
    if (!type) return "absent";
    switch (*type) {
        case PrefsStore::Type::Int:
            return "int " + std::to_string(prefs.GetInt(key));
        case PrefsStore::Type::Float:
            return "float " + std::to_string(prefs.GetFloat(key));
        case PrefsStore::Type::String:
            return "string \"" + prefs.GetString(key) + "\"";
    }
    return "?";
}

// Waits a frame at a time until an active object `name` exists, for at most `left` more frames.
ScriptDriver::Result pollUntilActive(ScriptDriver& d, std::string name, long long left) {
    // The look comes before the deadline, so a limit of 0 still checks once, and a limit of 2
    // checks now and after each of the next two frames. Passing here can just mean "still
    // waiting": the new wait carries the next check, and a timeout is reported when that runs.
    if (d.engine().Find(name)) return R::pass();
    if (left <= 0) return R::fail("\"" + name + "\" did not become active in time");
    d.waitFrames(1, [&d, name, left] { return pollUntilActive(d, name, left - 1); });
    return R::pass();
}

// Waiting: a time, a number of frames, or until an object is active.
void addWaitCommands(ScriptDriver& driver) {
    driver.addCommand("wait", [](ScriptDriver& d, const Line& l) {
        double s;
        if (l.words.size() != 2 || !parseDouble(l.words[1], s) || s < 0) return R::fail("wait needs SECONDS");
        d.waitFrames(d.framesFor(s));
        return R::pass();
    });
    driver.addCommand("frames", [](ScriptDriver& d, const Line& l) {
        long long n;
        if (l.words.size() != 2 || !parseInt(l.words[1], n) || n < 0) return R::fail("frames needs N");
        d.waitFrames(n);
        return R::pass();
    });
    driver.addCommand("until", [](ScriptDriver& d, const Line& l) {
        double s;
        if (l.words.size() != 4 || l.words[1] != "active" || !parseDouble(l.words[3], s) || s < 0)
            return R::fail("until active NAME SECONDS");
        return pollUntilActive(d, l.words[2], d.framesFor(s));
    });
}

R click(ScriptDriver& d, const Line& l) {
    if (l.rest.empty()) return R::fail("click needs NAME");
    for (auto& o : d.engine().objects()) {
        if (!o->alive() || !o->activeInHierarchy() || o->name() != l.rest) continue;
        if (Button* b = o->get<Button>(); b && b->pressable()) {
            b->click();
            return R::pass();
        }
    }
    return R::fail("no active, pressable button named \"" + l.rest + "\"");
}

R slide(ScriptDriver& d, const Line& l) {
    double v;
    if (l.words.size() != 3 || !parseDouble(l.words[2], v)) return R::fail("slider needs NAME VALUE");
    for (auto& o : d.engine().objects()) {
        if (!o->alive() || !o->activeInHierarchy() || o->name() != l.words[1]) continue;
        if (Slider* s = o->get<Slider>()) {
            s->setValue(static_cast<float>(v));
            return R::pass();
        }
    }
    return R::fail("no active slider named \"" + l.words[1] + "\"");
}

ScriptDriver::Handler controlCommand(bool press) {
    return [press](ScriptDriver& d, const Line& l) {
        DrivingControl c;
        if (l.words.size() != 2 || !parseDrivingControl(l.words[1], c))
            return R::fail("expected a control: throttle, brake, left, right or nitro");
        d.engine().input().setScriptControl(c, press);
        return R::pass();
    };
}

R hold(ScriptDriver& d, const Line& l) {
    DrivingControl c;
    double s;
    if (l.words.size() != 3 || !parseDrivingControl(l.words[1], c) || !parseDouble(l.words[2], s) || s < 0)
        return R::fail("hold needs CONTROL SECONDS");
    d.engine().input().setScriptControl(c, true);
    Engine* e = &d.engine();
    d.waitFrames(d.framesFor(s), [e, c] {
        e->input().setScriptControl(c, false);
        return R::pass();
    });
    return R::pass();
}

// What a player does: buttons, sliders, the driving controls, or the autopilot.
void addInputCommands(ScriptDriver& driver) {
    driver.addCommand("click", click);
    driver.addCommand("slider", slide);
    driver.addCommand("press", controlCommand(true));
    driver.addCommand("release", controlCommand(false));
    driver.addCommand("hold", hold);
    driver.addCommand("autopilot", [](ScriptDriver& d, const Line& l) {
        if (l.words.size() != 2 || (l.words[1] != "on" && l.words[1] != "off"))
            return R::fail("autopilot needs on or off");
        d.engine().input().setAutopilot(l.words[1] == "on");
        return R::pass();
    });
}

R setPref(PrefsStore& prefs, const Line& l) {
    const std::string& key = l.words[2];
    const std::string& type = l.words[3];
    std::string value = l.after(4);
    if (type == "int") {
        long long n;
        if (!parseInt(value, n)) return R::fail("not an int: " + value);
        prefs.SetInt(key, static_cast<int>(n));
    } else if (type == "float") {
        double f;
        if (!parseDouble(value, f)) return R::fail("not a float: " + value);
        prefs.SetFloat(key, static_cast<float>(f));
    } else if (type == "string") {
        prefs.SetString(key, value);
    } else {
        return R::fail("pref type must be int, float or string");
    }
    return R::pass();
}

void addPrefCommands(ScriptDriver& driver) {
    driver.addCommand("pref", [](ScriptDriver& d, const Line& l) {
        auto& prefs = d.engine().prefs();
        if (l.words.size() >= 2 && l.words[1] == "del" && l.words.size() == 3) {
            prefs.DeleteKey(l.words[2]);
            return R::pass();
        }
        if (l.words.size() < 4 || l.words[1] != "set") return R::fail("pref set KEY int|float|string VALUE");
        return setPref(prefs, l);
    });
}

// The record of package calls, and the device's clock.
void addRecordCommands(ScriptDriver& driver) {
    driver.addCommand("trace", [](ScriptDriver& d, const Line& l) {
        if (l.rest != "clear") return R::fail("trace clear");
        d.engine().trace().clear();
        return R::pass();
    });
    driver.addCommand("clock", [](ScriptDriver& d, const Line& l) {
        auto t = DateTime::parse(l.after(2));
        if (l.words.size() < 2 || l.words[1] != "set" || !t) return R::fail("clock set YYYY-MM-DD HH:MM:SS");
        d.engine().device().setLocalNow(*t);
        return R::pass();
    });
}

// Looking at the scene: its objects listed, or a picture (which the renderer's set-up provides).
void addSceneCommands(ScriptDriver& driver) {
    driver.addCommand("screenshot", [](ScriptDriver&, const Line&) {
        return R::fail(
            "screenshots need the renderer: run without --headless (SDL_VIDEODRIVER=offscreen works)");
    });
    driver.addCommand("list", [](ScriptDriver& d, const Line& l) {
        if (l.words.size() != 2 || (l.words[1] != "objects" && l.words[1] != "buttons"))
            return R::fail("list needs objects or buttons");
        const auto kind = l.words[1] == "objects" ? ObjectListKind::Objects : ObjectListKind::Buttons;
        std::fputs(listSceneObjects(d.engine(), kind).c_str(), stdout);
        std::fflush(stdout);
        return R::pass();
    });
}

R expectPref(Engine& e, const Line& l) {
    const std::string& key = l.words[2];
    std::string want = l.after(3);
    auto type = e.prefs().typeOf(key);
    if (want == "absent")
        return type ? R::fail(key + " is " + describe(e.prefs(), key) + ", expected absent") : R::pass();
    if (!type) return R::fail(key + " is absent, expected " + want);
    if (*type == PrefsStore::Type::Int) {
        long long n;
        return parseInt(want, n) && n == e.prefs().GetInt(key)
                   ? R::pass()
                   : R::fail(key + " is " + describe(e.prefs(), key) + ", expected " + want);
    }
    if (*type == PrefsStore::Type::Float) {
        double f;
        return parseDouble(want, f) && std::fabs(f - e.prefs().GetFloat(key)) <= 1e-4
                   ? R::pass()
                   : R::fail(key + " is " + describe(e.prefs(), key) + ", expected " + want);
    }
    return want == e.prefs().GetString(key)
               ? R::pass()
               : R::fail(key + " is " + describe(e.prefs(), key) + ", expected \"" + want + "\"");
}

R expectScene(Engine& e, const Line& l) {
    const std::string& active = e.scenes().activeSceneName();
    return active == l.words[2] ? R::pass()
                                : R::fail("scene is \"" + active + "\", expected \"" + l.words[2] + "\"");
}

R expectActive(Engine& e, const Line& l) {
    std::string name = l.after(2);
    return e.Find(name) ? R::pass() : R::fail("no active object named \"" + name + "\"");
}

R expectInactive(Engine& e, const Line& l) {
    std::string name = l.after(2);
    if (e.Find(name)) return R::fail("\"" + name + "\" is active");
    return e.FindIncludingInactive(name) ? R::pass() : R::fail("no object named \"" + name + "\"");
}

R expectText(Engine& e, const Line& l) {
    const std::string& name = l.words[2];
    std::string want = l.after(3);
    GameObject* o = e.Find(name);
    if (!o) o = e.FindIncludingInactive(name);
    Text* t = o ? o->get<Text>() : nullptr;
    if (!t) return R::fail("no text label named \"" + name + "\"");
    return t->text == want ? R::pass()
                           : R::fail(name + " shows \"" + t->text + "\", expected \"" + want + "\"");
}

R expectTimescale(Engine& e, const Line& l) {
    double v;
    float now = e.time().timeScale;
    return parseDouble(l.words[2], v) && std::fabs(v - now) <= 1e-4
               ? R::pass()
               : R::fail("time scale is " + std::to_string(now) + ", expected " + l.words[2]);
}

R expectCalled(Engine& e, const Line& l) {
    int count = e.trace().count(l.words[2]);
    long long want = -1;
    if (l.words.size() == 4 && !parseInt(l.words[3], want)) return R::fail("expect called EVENT [N]");
    if (want < 0) return count > 0 ? R::pass() : R::fail(l.words[2] + " was not called");
    return count == want ? R::pass()
                         : R::fail(l.words[2] + " was called " + std::to_string(count) + " times, expected " +
                                   std::to_string(want));
}

R expectNotCalled(Engine& e, const Line& l) {
    int count = e.trace().count(l.words[2]);
    return count == 0 ? R::pass() : R::fail(l.words[2] + " was called " + std::to_string(count) + " times");
}

// The kinds of `expect`: the word that names each, how many words its line may have, its check.
struct Expectation {
    const char* what;
    bool (*fits)(size_t words);
    R (*check)(Engine&, const Line&);
};
const Expectation kExpectations[] = {
    {"pref", [](size_t n) { return n >= 4; }, expectPref},
    {"scene", [](size_t n) { return n == 3; }, expectScene},
    {"active", [](size_t n) { return n >= 3; }, expectActive},
    {"inactive", [](size_t n) { return n >= 3; }, expectInactive},
    {"text", [](size_t n) { return n >= 3; }, expectText},
    {"timescale", [](size_t n) { return n == 3; }, expectTimescale},
    {"called", [](size_t n) { return n == 3 || n == 4; }, expectCalled},
    {"not-called", [](size_t n) { return n == 3; }, expectNotCalled},
};

// Checks: a passed one counts.
R expect(ScriptDriver& d, const Line& l) {
    if (l.words.size() < 2) return R::fail("expect what?");
    const std::string& what = l.words[1];
    R r = R::fail("unknown expectation \"" + what + "\"");
    for (const Expectation& kind : kExpectations)
        if (what == kind.what && kind.fits(l.words.size())) r = kind.check(d.engine(), l);
    if (r.ok) d.countExpectation();
    return r;
}

}  // namespace

// Gives the text from word n on with its inner spacing kept, which joining words would lose. The
// search starts at word 1 because rest already lacks word 0: for "pref set name string a  b",
// after(4) strips "set", "name" and "string" and leaves "a  b". With no word n the result is
// empty.
std::string ScriptDriver::Line::after(size_t n) const {
    std::string text = rest;
    for (size_t i = 1; i < n && i < words.size(); ++i) {
        size_t pos = text.find(words[i]);
        if (pos == std::string::npos) return {};
        text = trim(text.substr(pos + words[i].size()));
    }
    return text;
}

ScriptDriver::ScriptDriver(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {
    addBuiltins();
}

// Adds to the lines already loaded instead of replacing them, with numbering starting again at 1
// for each text.
void ScriptDriver::load(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number in a FAIL message is the line's
        // place in the text.
        ++number;
        // A # starts a comment wherever it stands on the line, so a value in a script cannot
        // contain one.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw = raw.substr(0, hash);
        std::string line = trim(raw);
        if (line.empty()) continue;
        Line l{number, {}, {}};
        std::istringstream words(line);
        std::string w;
        while (words >> w) l.words.push_back(w);
        l.rest = trim(line.substr(l.words[0].size()));
        lines_.push_back(std::move(l));
    }
}

bool ScriptDriver::loadFile(const std::string& path, std::string& error) {
    std::ostringstream text;
    if (path == "-") {
        // Reads standard input to its end before anything runs, so a script cannot be typed in
        // step by step.
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(path);
        if (!in) {
            error = "cannot read script " + path;
            return false;
        }
        text << in.rdbuf();
    }
    load(text.str());
    return true;
}

void ScriptDriver::addCommand(const std::string& name, Handler handler) {
    // A later registration under the same name replaces the earlier one, built-ins included.
    commands_[name] = std::move(handler);
}

long long ScriptDriver::framesFor(double seconds) const {
    // Rounds to the nearest frame: at 1/60 s a frame, 0.5 s is 30 frames, while 0.005 s is 0.3 of
    // a frame and becomes no wait at all. Negative times count as 0.
    return std::max<long long>(0, std::llround(seconds / frameTime_));
}

// There is one wait at a time: a second call overwrites the count and the continuation of the
// first.
void ScriptDriver::waitFrames(long long frames, std::function<Result()> then) {
    waiting_ = frames;
    afterWait_ = std::move(then);
    // next_ already points past the line being run, so the line that asked for the wait is next_ -
    // 1. It is kept because the continuation may fail many frames later. It is 0 when no line has
    // run yet.
    afterWaitLine_ = next_ > 0 ? lines_[next_ - 1].number : 0;
}

ScriptDriver::Result ScriptDriver::run(const Line& line) {
    auto it = commands_.find(line.words[0]);
    if (it == commands_.end()) return R::fail("unknown command \"" + line.words[0] + "\"");
    return it->second(*this, line);
}

void ScriptDriver::finish() {
    // beforeFrame() can end the script in several places; this guard keeps the summary to one
    // printing.
    if (finished_) return;
    finished_ = true;
    // The failed figure is 0 or 1, since the script stops at its first failure.
    std::printf("%d passed, %d failed\n", passed_, failed_ ? 1 : 0);
    std::fflush(stdout);
}

// True means "run a frame, then ask again"; false means the script is over, and stays so on later
// calls. Lines that ask for no wait run one after another ahead of the same frame.
bool ScriptDriver::beforeFrame() {
    if (finished_) return false;
    for (;;) {
        // A wait of 2 lets two calls return true; the third call finds the count at 0 and goes on
        // to the continuation or the next line.
        if (waiting_ > 0) {
            --waiting_;
            return true;
        }
        if (afterWait_) {
            // Moved out and cleared before the call, because the continuation may itself call
            // waitFrames(), as pollUntilActive() does. Clearing it afterwards would throw away the
            // wait just set.
            auto then = std::move(afterWait_);
            afterWait_ = {};
            Result r = then();
            if (!r.ok) {
                std::printf("FAIL line %d: %s\n", afterWaitLine_, r.message.c_str());
                failed_ = true;
                finish();
                return false;
            }
            // Back to the top, since the continuation may have started a new wait that must be
            // counted before the next line runs.
            continue;
        }
        // A quit request ends the script between lines without counting as a failure; the lines
        // left are not run.
        if (next_ >= lines_.size() || engine_.quitRequested()) {
            finish();
            return false;
        }
        // next_ moves on before the command runs, which waitFrames() relies on for its line
        // number. The reference points into lines_, so a handler must not load more script while
        // it runs.
        const Line& line = lines_[next_++];
        Result r = run(line);
        if (!r.ok) {
            std::printf("FAIL line %d: %s\n", line.number, r.message.c_str());
            failed_ = true;
            finish();
            return false;
        }
    }
}

void ScriptDriver::addBuiltins() {
    addWaitCommands(*this);
    addInputCommands(*this);
    addPrefCommands(*this);
    addRecordCommands(*this);
    addSceneCommands(*this);
    addCommand("expect", expect);
}

}  // namespace sl
