#pragma once
// The automation driver: plays a script of one command a line between the engine's frames.
// It stops at the first failed command with "FAIL line N: ..." and, at the end, prints
// "N passed, M failed" (expectations counted).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

class ScriptDriver {
public:
    // What a command did: ok, or a failure message.
    struct Result {
        bool ok = true;
        std::string message;
        static Result pass() { return {}; }
        static Result fail(std::string m) { return {false, std::move(m)}; }
    };
    struct Line {
        int number;
        std::vector<std::string> words;  // words[0] is the command
        std::string rest;                // everything after the command word, trimmed
        // The text after the first `n` words, trimmed.
        std::string after(size_t n) const;
    };
    using Handler = std::function<Result(ScriptDriver&, const Line&)>;

    ScriptDriver(Engine& engine, double frameTime);

    // Reads commands from `text` (`#` starts a comment).
    void load(const std::string& text);
    bool loadFile(const std::string& path, std::string& error);
    // Adds or replaces a command.
    void addCommand(const std::string& name, Handler handler);

    // Runs commands until one needs frames to pass; false once the script is over.
    bool beforeFrame();
    bool failed() const { return failed_; }
    int exitCode() const { return failed_ ? 1 : 0; }
    int passed() const { return passed_; }

    // For commands that span frames: wait `frames`, then run `then` (may be empty).
    void waitFrames(long long frames, std::function<Result()> then = {});
    long long framesFor(double seconds) const;
    Engine& engine() { return engine_; }
    void countExpectation() { ++passed_; }

private:
    void addBuiltins();
    void finish();
    Result run(const Line& line);

    Engine& engine_;
    double frameTime_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    long long waiting_ = 0;
    std::function<Result()> afterWait_;
    int afterWaitLine_ = 0;
    std::map<std::string, Handler> commands_;
    bool failed_ = false;
    bool finished_ = false;
    int passed_ = 0;
};

}  // namespace sl
