#include "soak/soak_trials.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/app.h"
#include "app/game_setup.h"
#include "core/first_run.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/player_controller.h"
#include "platform/engine/durable_file.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "platform/engine/save_writer.h"
#include "platform/packages/packages.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "scenes/monetization_panels.h"
#include "scenes/service_objects.h"
#include "scenes/ui_kit.h"
#include "services/gpg_enable.h"
#include "services/gpg_manager.h"
#include "support/file_faults.h"
#include "support/test_game.h"

namespace sl::soak {
namespace {

constexpr const char* kPack = "com.stuntline.coins3000";
// What one kPack purchase adds to "earn". The trials divide by it to count deliveries, so 9000
// coins mean three, and a remainder is a failure.
constexpr int kPackCoins = 3000;
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<EngineHost> game(const std::string& dir, unsigned seed) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = seed;
    return createGameEngine(options);
}

void frames(EngineHost& e, double seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n) e.Frame(kFrame);
}

bool click(Engine& e, const std::string& name) {
    for (auto& o : e.objects())
        if (o->alive() && o->activeInHierarchy() && o->name() == name)
            if (Button* b = o->get<Button>(); b && b->pressable()) {
                // Returns straight after the click, because the handler may change the object list
                // this loop is walking.
                b->click();
                return true;
            }
    return false;
}

IAPButton* packButton(Engine& e) {
    for (IAPButton* b : e.FindObjectsOfType<IAPButton>(true))
        if (b->productId == kPack) return b;
    return nullptr;
}

// The shop and the sign-in button on the service objects: the three save files in a small scene.
void shopScene(Engine& e) {
    addServiceObjects(e);
    GameObject& canvas = kit::canvas(e, "Canvas");
    buildCoinPacks(kit::panel(canvas, "BuyCoinsPanel", {Anchor::Center, Vec2(0.f), Vec2(1200.f, 640.f)}));
    addGamesSignIn(canvas, {Anchor::TopLeft, Vec2(120.f, -60.f), Vec2(200.f, 70.f)});
}

// A bare engine with the shop. `windowed`: its frames never wait for the disk, as in the windowed game.
std::unique_ptr<EngineHost> shop(const std::string& dir, bool windowed, unsigned seed) {
    EngineConfig config;
    config.headless = !windowed;
    config.dataDir = dir;
    config.seed = seed;
    auto e = std::make_unique<EngineHost>(config);
    e->scenes().Register("Shop", shopScene);
    e->StartWith(0);
    e->Frame(kFrame);
    return e;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A child process that plays until it is killed; what it writes to `report` reaches the parent.
struct Player {
    // Above 0 while there is a child to kill and reap. It stays -1 when the pipe cannot be made,
    // and fd does too.
    pid_t pid = -1;
    int fd = -1;
    std::string output;

    template <class Play>
    explicit Player(Play play) {
        // The pipe comes before the fork so that both processes hold it, and each then closes the
        // end it does not use. If the parent kept the write end open, its reads would not see end
        // of file after the child's death.
        int p[2];
        if (::pipe(p) != 0) return;
        pid = ::fork();
        // The alarm ends the child after 60 s if nobody kills it. Should play() return, _exit
        // leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent.
        if (pid == 0) {
            ::close(p[0]);
            ::alarm(60);
            play(p[1]);
            _exit(0);
        }
        ::close(p[1]);
        fd = p[0];
    }
    // Also covers the early exits where killNow() was not reached. Waiting after the kill keeps
    // the child from staying behind as a zombie and makes sure it has stopped writing to the data
    // folder.
    ~Player() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (fd >= 0) ::close(fd);
    }
    // Reads what the child reports for up to `limit` seconds; false when it ended first.
    bool readFor(double limit) {
        auto start = std::chrono::steady_clock::now();
        char buffer[4096];
        for (;;) {
            double left = limit - seconds(start);
            if (left <= 0) return true;
            struct pollfd p {
                fd, POLLIN, 0
            };
            // The cast cuts off fractions, so the added millisecond keeps a remainder such as
            // 0.0004 s from becoming a poll of 0 ms that spins.
            int n = ::poll(&p, 1, static_cast<int>(left * 1000) + 1);
            // A timeout and an interrupted poll both go round again, and the time left decides
            // when to stop.
            if (n <= 0) continue;
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A read of 0 means that the write end is closed, so the child is gone. What it sent
            // earlier is already in `output`.
            if (got <= 0) return false;
            output.append(buffer, static_cast<size_t>(got));
        }
    }
    // Looks for the character anywhere in the output, so lines sent before the ready line must not
    // contain it. A child that ended may still have sent it with its last bytes, hence the second
    // look after a failed read.
    bool waitFor(char c, double limit) {
        auto start = std::chrono::steady_clock::now();
        while (output.find(c) == std::string::npos && seconds(start) < limit)
            if (!readFor(0.01)) return output.find(c) != std::string::npos;
        return output.find(c) != std::string::npos;
    }
    // SIGKILL: no destructor, no save, no flush.
    void killNow() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The child is reaped and its number may go to another process, so the destructor must not
        // signal it again.
        pid = -1;
        readFor(0);
        // Bytes written before the kill are still in the pipe. They are read up to end of file,
        // since the last reports decide which state the disk must hold.
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<size_t>(got));
    }
};

void say(int fd, const std::string& line) {
    // Text and newline go out in one write. A pipe takes a line this short whole, so a kill does
    // not leave half a number for the parent to parse.
    std::string l = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, l.data(), l.size());
}

// What the next start finds: it plays the main menu until the store has nothing left to do.
struct NextStart {
    bool ran = false;
    // Purchases the ledger has recorded in all, and the coins after the held ones were delivered.
    // Both are compared in units of kPackCoins.
    long completed = 0, earn = 0;
    long held = 0,
         heldGranted = 0;  // transactions the ledger still held at the start, and how many were granted
    std::string problems;  // log lines about damaged saves
};

// Plays the start in a child process, so a crash comes back as an exit code and the parent's state
// stays out of it. The result travels through a file: one line with four numbers, then the log
// lines that count as problems.
NextStart startAgain(const std::string& dir) {
    test::TempDir results;
    std::string file = results.str() + "/next";
    NextStart r;
    r.ran = test::inChild([&] {
                log::setCapture(true);
                auto e = game(dir, 1);
                startGame(*e, "Main");
                InAppStore& store = Packages::of(*e).store();
                // Counted before the frames below run, because they deliver and confirm what is
                // held. A held transaction that the prefs already know as granted means that the
                // kill fell between its grant and its confirmation.
                long held = static_cast<long>(store.ledger().pending().size()), heldGranted = 0;
                for (const StoreTransaction& t : store.ledger().pending())
                    heldGranted += e->prefs().granted(t.id);
                // Runs at least 30 frames, then goes on until the store is idle, and gives up at
                // 600 frames, which is 10 s of game time.
                for (int f = 0; f < 600 && (f < 30 || store.busy()); ++f) e->Frame(kFrame);
                std::ostringstream out;
                out << store.ledger().completedCount() << " " << e->prefs().GetInt("earn") << " " << held
                    << " " << heldGranted << "\n";
                // Finishing a save that a kill cut short is an expected result, so that line is
                // dropped. Any other captured line makes the trial fail.
                std::istringstream logged(log::takeCaptured());
                for (std::string line; std::getline(logged, line);)
                    if (line.find("finished the save that was under way") == std::string::npos)
                        out << line << "\n";
                test::writeFile(file, out.str());
                return 0;
            }) == 0;
    std::istringstream in(test::readFile(file));
    in >> r.completed >> r.earn >> r.held >> r.heldGranted;
    // Consumes the newline after the four numbers, which would otherwise make the problem text
    // non-empty. The next call has '\0' as its delimiter and so takes all remaining lines at once.
    std::getline(in, r.problems);
    std::getline(in, r.problems, '\0');
    return r;
}

// The seed named here drives the child's own choices. The delay before the kill is drawn from the
// suite's generator instead.
std::string trialName(const char* what, int trial, unsigned seed) {
    return std::string(what) + " trial " + std::to_string(trial) + " (seed " + std::to_string(seed) + ")";
}

}  // namespace

bool longRun() {
    const char* v = std::getenv("STUNTLINE_SOAK");
    // Unset, empty and "0" mean the short run, and any other text means the long one.
    return v && *v && std::string(v) != "0";
}

std::string Figures::summary() const {
    std::ostringstream out;
    out << name << ": " << trials << " trials";
    if (purchases) out << ", " << purchases << " purchases";
    if (restarts) out << ", " << restarts << " restarts";
    if (statesOnDisk) out << ", " << statesOnDisk << " progress states on disk";
    if (scenesVisited) out << ", " << scenesVisited << " scenes visited";
    if (arrived) out << " (" << arrived << " arrived)";
    if (refused) out << ", " << refused << " copies refused";
    if (restoredBackups) out << ", " << restoredBackups << " backups restored";
    if (killedBeforeGrant || killedBeforeConfirmation)
        out << " (" << killedBeforeGrant << " kills between a purchase and its grant, "
            << killedBeforeConfirmation << " between a grant and its confirmation)";
    out << ", " << losses << " losses, " << doubleDeliveries << " double deliveries, " << damaged
        << " damaged, " << failures.size() << " failures";
    return out.str();
}

namespace {

// A child buys coin packs as fast as the store lets it (the real main menu with its frames waiting
// for the disk, or a windowed-style engine whose frames race the writer) and is killed after a
// random moment; with `damageProgress` one byte of the progress file is damaged after the kill. The
// next start must hold 3000 coins for every purchase the store recorded.
Figures buyAndKill(const char* name, int trials, unsigned seed, bool damageProgress) {
    Figures f;
    f.name = name;
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial, ++f.trials) {
        unsigned trialSeed = rng();
        bool windowed = trial % 2 == 1;
        test::TempDir dir;
        {
            Player buyer([&](int report) {
                std::mt19937 r(trialSeed);
                std::unique_ptr<EngineHost> e =
                    windowed ? shop(dir.str(), true, trialSeed) : game(dir.str(), trialSeed);
                if (windowed) first_run::mainMenuBasics(e->prefs());  // the shop is the main menu's
                if (!windowed) startGame(*e, "Main");
                e->Frame(kFrame);
                IAPButton* pack = packButton(*e);
                InAppStore& store = Packages::of(*e).store();
                say(report, "r");
                for (;;) {
                    if (!store.sheetShowing() && store.ledger().pending().size() < 3) {
                        store.setNextAnswer(StoreAnswer::Buy);
                        store.purchase(kPack, pack);
                    }
                    for (int n = static_cast<int>(r() % 3); n >= 0; --n) e->Frame(kFrame);
                }
            });
            if (!buyer.waitFor('r', 30)) {
                f.failures.push_back(trialName("buying", trial, trialSeed) + ": the buyer did not start");
                continue;
            }
            // Long enough, at times, for the backup to hold purchases whose record has gone.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % (damageProgress ? 400000 : 40000)));
            buyer.killNow();
        }
        std::string progress = dir.str() + "/prefs.dat";
        if (damageProgress && durable::exists(progress)) {
            std::string bytes = test::readFile(progress);
            bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
            test::writeFile(progress, bytes);
        }
        NextStart next = startAgain(dir.str());
        if (!next.ran) {
            f.failures.push_back(trialName("buying", trial, trialSeed) + ": the next start failed");
            continue;
        }
        f.purchases += next.completed;
        f.killedBeforeGrant += next.held > next.heldGranted;
        f.killedBeforeConfirmation += next.heldGranted > 0;
        bool restored = next.problems.find("restored the backup") != std::string::npos;
        f.restoredBackups += restored;
        long delivered = next.earn / kPackCoins;
        f.arrived += std::min(delivered, next.completed);
        if (delivered > next.completed) f.doubleDeliveries += delivered - next.completed;
        if (delivered < next.completed) f.losses += next.completed - delivered;
        // The damage done on purpose is logged; any other is a failure.
        bool damagedByItself = !damageProgress && !next.problems.empty();
        f.damaged += damagedByItself;
        if (delivered != next.completed || next.earn % kPackCoins != 0 || damagedByItself)
            f.failures.push_back(trialName("buying", trial, trialSeed) + ": " +
                                 std::to_string(next.completed) + " purchases recorded, earn " +
                                 std::to_string(next.earn) + "; " + next.problems);
    }
    return f;
}

}  // namespace

Figures killWhileBuying(int trials, unsigned seed) {
    return buyAndKill("kill -9 while buying", trials, seed, false);
}

Figures killWhileBuyingThenRestoreTheBackup(int trials, unsigned seed) {
    return buyAndKill("kill -9 while buying, then the progress file damaged", trials, seed, true);
}

namespace {

// One copy of the game as a player starts it: it takes the data folder (or is refused: "x"), opens the
// main menu and buys `packs` coin packs, or idles there for `idleSeconds` and then changes a setting
// (so it saves). Before it quits (saving what is unsaved) it reports the purchases its store took.
void playCopy(int report, const std::string& dir, unsigned seed, int packs, double idleSeconds) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = seed;
    if (!useDataDir(options)) return say(report, "x");
    say(report, "r");
    auto e = createGameEngine(options);
    startGame(*e, "Main");
    e->Frame(kFrame);
    InAppStore& store = Packages::of(*e).store();
    IAPButton* pack = packButton(*e);
    const long before = store.ledger().completedCount();
    for (int bought = 0; bought < packs; ++bought) {
        store.setNextAnswer(StoreAnswer::Buy);
        store.purchase(kPack, pack);
        for (int n = 0; n < 60 && store.busy(); ++n) e->Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the other copy's turn
    }
    for (auto start = std::chrono::steady_clock::now(); seconds(start) < idleSeconds;) {
        e->Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (idleSeconds > 0) e->prefs().SetFloat("Music", 0.25f);
    say(report, "t " + std::to_string(store.ledger().completedCount() - before));
}

}  // namespace

// Two copies of the game on one data folder: two buyers started together, or one idle in the main
// menu while a second buys (and buys again once the idle one has quit). Every purchase a copy took
// must be in the coins of the next start, and of the two copies at once one must have been refused.
Figures twoCopies(int trials, unsigned seed) {
    Figures f;
    f.name = "two copies on one data folder";
    std::mt19937 rng(seed);
    constexpr int kPacks = 10;
    for (int trial = 0; trial < trials; ++trial, ++f.trials) {
        unsigned trialSeed = rng();
        bool bothBuy = trial % 2 == 0;
        test::TempDir dir;
        std::string said;
        {
            Player first([&](int report) {
                playCopy(report, dir.str(), trialSeed, bothBuy ? kPacks : 0, bothBuy ? 0 : 0.6);
            });
            if (!bothBuy) first.waitFor('r', 30);
            Player second([&](int report) { playCopy(report, dir.str(), trialSeed + 1, kPacks, 0); });
            while (first.readFor(30)) {
            }
            while (second.readFor(30)) {
            }
            said = first.output + second.output;
        }
        if (!bothBuy) {
            // The buyer tries again once the idle copy has quit.
            Player again([&](int report) { playCopy(report, dir.str(), trialSeed + 2, kPacks, 0); });
            while (again.readFor(30)) {
            }
            said += again.output;
        }
        long taken = 0, refused = 0;
        std::istringstream in(said);
        for (std::string word; in >> word;) {
            if (word == "x") ++refused;
            long n = 0;
            if (word == "t" && in >> n) taken += n;
        }
        NextStart next = startAgain(dir.str());
        std::string label = trialName(bothBuy ? "two buyers" : "an idle copy and a buyer", trial, trialSeed);
        if (!next.ran) {
            f.failures.push_back(label + ": the next start failed");
            continue;
        }
        long arrived = next.earn / kPackCoins;
        f.purchases += taken;
        f.arrived += std::min(arrived, taken);
        f.refused += refused;
        if (arrived < taken) f.losses += taken - arrived;
        if (arrived > taken) f.doubleDeliveries += arrived - taken;
        if (arrived != taken || refused != 1 || taken != kPacks)
            f.failures.push_back(label + ": " + std::to_string(taken) + " purchases taken, " +
                                 std::to_string(arrived) + " arrived, " + std::to_string(refused) +
                                 " copies refused");
    }
    return f;
}

// A child finishes and claims levels (the completion step writes coins, score, stars and unlocks)
// and is killed after a random moment. After every frame it reports the hash of the whole store
// ("S") and which report the disk has reached ("D"); the file left behind must be one of the
// reported states, at least as new as the last one reported on disk.
Figures killWhilePlaying(int trials, unsigned seed) {
    Figures f;
    f.name = "kill -9 while playing (saving, claiming)";
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial, ++f.trials) {
        unsigned trialSeed = rng();
        test::TempDir dir;
        std::string output;
        {
            Player player([&](int report) {
                std::mt19937 r(trialSeed);
                auto e = game(dir.str(), trialSeed);
                PrefsStore& p = e->prefs();
                p.SetInt("speed0", 100);
                p.SetInt("accel0", 20000);
                p.SetFloat("steering0", 30.f);
                p.SetInt("Nitro0", 180);
                p.SetInt("TutStates", 16);
                // versions[i] is the store's version at the i-th "S" line, counted from 0, and
                // onDisk is how many of those states the file has reached. A "D" line carries
                // onDisk - 1, the index of the newest one.
                std::vector<uint64_t> versions;
                uint32_t last = 0;
                size_t onDisk = 0;
                auto frame = [&] {
                    e->Frame(kFrame);
                    // The parent encodes and hashes the loaded file in the same way, so equal
                    // content gives equal hashes.
                    std::string bytes = encodePrefs(p);
                    uint32_t hash = durable::crc32(bytes.data(), bytes.size());
                    // Frames that change nothing send nothing. The empty check lets the first
                    // state out whatever its hash, since `last` starts at 0 without standing for a
                    // state.
                    if (versions.empty() || hash != last) {
                        versions.push_back(p.version());
                        last = hash;
                        say(report, "S " + std::to_string(hash));
                    }
                    // Relies on versions rising from report to report. With versions 5, 8 and 11
                    // and a durable version of 9, `reached` stops at 2 and the line sent is "D 1".
                    size_t reached = onDisk;
                    while (reached < versions.size() && versions[reached] <= e->prefsFile()->durableVersion())
                        ++reached;
                    if (reached != onDisk) say(report, "D " + std::to_string((onDisk = reached) - 1));
                };
                startGame(*e, "LevelsScene");
                // Gives the parent at least one state to compare with before it hears that the
                // player is ready.
                frame();
                say(report, "r");
                for (;;) {
                    // Fetched again each round, because the LoadScene below replaces the scene and
                    // its controller.
                    GamePlayController_Zell* c = GamePlayController_Zell::instance.get();
                    if (c && c->car) {
                        // Stands in for the finish line: handing a tagged object to the car's
                        // trigger handler completes the level without driving it. The waits that
                        // follow are 0.6, 2 and 1.1 s of game time.
                        GameObject& zone = e->CreateObject("Zone");
                        zone.setTag("Finish");
                        c->car->get<playercontroller>()->OnTriggerEnter(zone);
                        for (int n = 0; n < 36; ++n) frame();
                        // A time from 15 to 74, so that rounds can end with different awards.
                        c->timer = 15.f + static_cast<float>(r() % 60);
                        for (int n = 0; n < 120; ++n) frame();
                        click(*e, "Claim");
                        for (int n = 0; n < 66; ++n) frame();
                    }
                    e->scenes().LoadScene(r() % 2 ? "LevelsScene" : "ImpossibleStunts");
                    for (int n = static_cast<int>(r() % 30) + 1; n > 0; --n) frame();
                }
            });
            if (!player.waitFor('r', 30)) {
                f.failures.push_back(trialName("playing", trial, trialSeed) + ": the player did not start");
                continue;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400000));
            player.killNow();
            output = player.output;
        }
        std::vector<uint32_t> states;
        // Stays -1 when nothing was reported as on disk. Later "D" lines overwrite earlier ones,
        // and the lone "r" matches neither branch below.
        long reached = -1;
        std::istringstream in(output);
        for (std::string kind; in >> kind;) {
            if (kind == "S") {
                uint32_t h = 0;
                in >> h;
                states.push_back(h);
            } else if (kind == "D") {
                in >> reached;
            }
        }
        f.statesOnDisk += reached + 1;
        // Loads the file without an engine, so that no start-up code can change the progress
        // before it is hashed.
        SaveWriter writer(SaveWriter::Mode::Inline);
        PrefsFile file(writer, dir.str());
        PrefsStore loaded;
        log::setCapture(true);
        PrefsLoadOutcome outcome = file.load(loaded);
        log::setCapture(false);
        std::string bytes = encodePrefs(loaded);
        uint32_t hash = durable::crc32(bytes.data(), bytes.size());
        bool found = false;
        // The kill can fall after a save but before its "D" line, so the disk may be ahead of the
        // last report. With ten states and "D 6", a match with any of states 6 to 9 is accepted,
        // while one with state 5 alone is a loss.
        for (size_t i = reached < 0 ? 0 : static_cast<size_t>(reached); i < states.size() && !found; ++i)
            found = states[i] == hash;
        bool fresh = outcome == PrefsLoadOutcome::Fresh;
        if (outcome == PrefsLoadOutcome::LoadedBackup || outcome == PrefsLoadOutcome::DamagedStartedFresh)
            ++f.damaged;
        // Finding no progress is right only if no state was reported as on disk. In other cases
        // the loaded hash must be among the accepted states.
        if (fresh ? reached >= 0 : !found) {
            ++f.losses;
            f.failures.push_back(trialName("playing", trial, trialSeed) + ": the disk holds none of the " +
                                 std::to_string(states.size()) + " states from report " +
                                 std::to_string(reached) + " on");
        }
    }
    return f;
}

namespace {

// A folder with all three save files: progress with a backup from before a confirmed purchase, a
// purchase the store still holds, and a signed-in account.
struct Healthy {
    test::TempDir dir;
    Healthy() {
        {
            auto e = shop(dir.str(), false, 1);
            click(*e, "SignIn");
            click(*e, "SignInAccept");
            e->prefs().SetInt("earn", 4242);
            e->SavePrefsNow();
            e->prefs().SetInt("earn", 4343);
            e->SavePrefsNow();
            InAppStore& store = Packages::of(*e).store();
            store.setNextAnswer(StoreAnswer::Buy);
            store.purchase(kPack, packButton(*e));  // confirmed: the backup is from before it
            for (int n = 0; n < 60 && store.busy(); ++n) e->Frame(kFrame);
            store.setNextAnswer(StoreAnswer::Buy);
            store.purchase(kPack, packButton(*e));
        }  // closed before the second purchase was delivered
    }
};

struct Case {
    std::string file;  // the name planted in the data folder
    test::Plant plant;
    std::string label() const { return file + " as " + test::plantName(plant); }
};

// What a start over damaged files must show, by the file that was damaged.
struct Expected {
    long earn;
    bool signedIn;
    bool logged;  // the file is named in the log and set aside
};

Expected expectedFor(const std::string& file) {
    // The confirmed purchase, the held one and the one bought in the run. Progress restored from the
    // backup gets the confirmed one again.
    const long all = 4343 + 3 * kPackCoins;
    if (file == "prefs.dat" || file == "prefs.dat.bak") return {all, true, true};
    if (file == "store_ledger.dat") return {all - kPackCoins, true, true};  // the held one is kept aside
    if (file == "games_account.dat") return {all, false, true};
    return {all, true, false};  // a temp name: nothing is read from it
}

// The game started over a damaged copy of the healthy folder: it buys a pack and signs in, so
// every file is read and written. Several run side by side.
struct StartOver {
    Case c;
    std::string label;
    // The game's data, the child's report and the target of planted links are kept in separate
    // folders. `victim` is built from `outside`, so it has to be declared after it.
    test::TempDir dir, results, outside;
    std::string victim = outside.str() + "/victim";
    int pid = -1;
    std::chrono::steady_clock::time_point started;

    StartOver(const Healthy& healthy, Case what, std::string name, const std::string* bytes = nullptr)
        : c(std::move(what)), label(std::move(name)) {
        // Each run spoils a copy of its own, so the healthy folder stays fit for the next one and
        // runs can go side by side.
        std::filesystem::copy(healthy.dir.path, dir.path, std::filesystem::copy_options::recursive);
        std::filesystem::permissions(results.path,
                                     std::filesystem::perms::all);  // an unprivileged child reports too
        test::writeFile(victim, "outside");
        std::string path = dir.str() + "/" + c.file;
        if (bytes)
            test::writeFile(path, *bytes);
        else
            test::plant(c.plant, path, test::readFile(path), victim);
    }

    void launch() {
        test::ChildOptions options;
        options.timeoutSeconds = 20;
        // A privileged process can read a file whatever its mode bits say, so this fault needs a
        // child without privileges.
        options.unprivileged = c.plant == test::Plant::Unreadable;
        options.ownFolder = dir.str();
        started = std::chrono::steady_clock::now();
        std::string folder = dir.str(), file = results.str() + "/r";
        pid = test::startChild(
            [folder, file] {
                log::setCapture(true);
                auto e = shop(folder, false, 1);
                // 24 frames in which the held purchase can be delivered before the new one is
                // made.
                frames(*e, 0.4);
                GameServices& games = Packages::of(*e).games();
                if (games.signInShowing()) games.setSignInAnswer(false);  // no account: the player declines
                Packages::of(*e).store().setNextAnswer(StoreAnswer::Buy);
                Packages::of(*e).store().purchase(kPack, packButton(*e));
                frames(*e, 0.2);
                bool signedIn = games.IsAuthenticated();
                // Gives the account something to save, since check() wants games_account.dat
                // written again when the player is signed in.
                games.ReportProgress("stuntline_achievement_3", 100.0, {});
                e->SavePrefsNow();
                test::writeFile(file, std::to_string(e->prefs().GetInt("earn")) + " " +
                                          std::to_string(signedIn) + "\n" + log::takeCaptured());
                return 0;
            },
            options);
    }

    // What went wrong, or "".
    std::string check() {
        int code = test::waitChild(pid);
        // Measured until this child is collected, so it includes the time spent checking earlier
        // runs of the same batch.
        double took = seconds(started);
        if (code == 124) return "hung";
        if (code != 0) return "the game ended with " + std::to_string(code);
        if (took > 15) return "took " + std::to_string(took) + " s";
        std::istringstream in(test::readFile(results.str() + "/r"));
        long earn = 0;
        int signedIn = 0;
        in >> earn >> signedIn;
        std::string logged((std::istreambuf_iterator<char>(in)), {});
        Expected want = expectedFor(c.file);
        std::string path = dir.str() + "/" + c.file;
        std::ostringstream problems;
        if (earn != want.earn) problems << "earn " << earn << ", expected " << want.earn << "; ";
        if (signedIn != static_cast<int>(want.signedIn))
            problems << (signedIn ? "signed in; " : "not signed in; ");
        // The space or colon after the path matters: a line about prefs.dat.bak must not pass for
        // one about prefs.dat.
        if (want.logged && logged.find(path + " ") == std::string::npos &&
            logged.find(path + ":") == std::string::npos)
            problems << "no log line names it; ";
        if (want.logged && !durable::exists(path + ".damaged")) problems << "not set aside; ";
        // A save that followed a planted link would have replaced this text.
        if (test::readFile(victim) != "outside") problems << "a file outside the data folder was written; ";
        for (const char* save : {"prefs.dat", "store_ledger.dat", "games_account.dat"}) {
            if (!want.signedIn && std::string(save) == "games_account.dat") continue;  // nothing to write
            durable::ReadResult r = durable::read(dir.str() + "/" + save, 1u << 20);
            if (r.status != durable::ReadStatus::Ok || r.bytes.rfind("STL", 0) != 0)
                problems << save << " was not saved afresh; ";
            if (durable::exists(dir.str() + "/" + save + ".tmp")) problems << save << ".tmp left behind; ";
        }
        // The log is added only to a problem, because an empty result is what marks a pass.
        if (!problems.str().empty()) problems << "log: " << logged;
        return problems.str();
    }
};

std::vector<Case> fixedCases() {
    std::vector<Case> cases;
    for (const char* file : {"prefs.dat", "prefs.dat.bak", "store_ledger.dat", "games_account.dat"})
        for (test::Plant p : test::allPlants()) cases.push_back({file, p});
    // Temporary names are written and not read, so the cases kept for them are those that can
    // misdirect or block a write: links, a pipe and a folder.
    for (const char* temp : {"prefs.dat.tmp", "store_ledger.dat.tmp", "games_account.dat.tmp"})
        for (test::Plant p :
             {test::Plant::LinkOutside, test::Plant::LinkToDevZero, test::Plant::Fifo, test::Plant::Folder})
            cases.push_back({temp, p});
    return cases;
}

// Random damage to a file's bytes: flips, a cut, inserted or appended junk.
std::string damage(std::string bytes, std::mt19937& rng) {
    int kind = static_cast<int>(rng() % 4);
    // Without this, the remainders by size() below would divide by zero.
    if (bytes.empty()) return "x";
    // The mask is 1 to 255, so a single flip does change its byte, though two flips of the same
    // byte can cancel out.
    if (kind == 0)
        for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n)
            bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
    if (kind == 1) bytes.resize(rng() % bytes.size());
    if (kind == 2) bytes.insert(rng() % bytes.size(), std::string(1 + rng() % 8, static_cast<char>(rng())));
    if (kind == 3) bytes += std::string(1 + rng() % 64, static_cast<char>(rng()));
    return bytes;
}

}  // namespace

Figures damagedAndSpecialFiles(int randomDamages, unsigned seed) {
    Figures f;
    f.name = "damaged and special save files";
    Healthy healthy;
    std::mt19937 rng(seed);
    std::vector<std::unique_ptr<StartOver>> runs;
    for (const Case& c : fixedCases()) runs.push_back(std::make_unique<StartOver>(healthy, c, c.label()));
    for (int n = 0; n < randomDamages; ++n)
        for (const char* file : {"prefs.dat", "store_ledger.dat", "games_account.dat"}) {
            std::string good = test::readFile(healthy.dir.str() + "/" + file), bad = damage(good, rng);
            // Damage that cancelled itself leaves a healthy file, which would not be logged or set
            // aside as check() expects.
            if (bad == good) continue;
            runs.push_back(std::make_unique<StartOver>(
                healthy, Case{file, test::Plant::Garbage},
                std::string(file) + " with random damage " + std::to_string(n), &bad));
        }
    // hardware_concurrency() may return 0. The bounds give 2 runs at a time for 0 to 5 threads, 6
    // for 12, and no more than 8.
    const size_t sideBySide = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 2));
    for (size_t first = 0; first < runs.size(); first += sideBySide) {
        size_t last = std::min(runs.size(), first + sideBySide);
        // The whole batch starts before the first check, which waits for its child. Launching and
        // checking in one loop would run them one after another.
        for (size_t i = first; i < last; ++i) runs[i]->launch();
        for (size_t i = first; i < last; ++i) {
            ++f.trials;
            std::string problem = runs[i]->check();
            if (!problem.empty()) f.failures.push_back(runs[i]->label + ": " + problem);
        }
        for (size_t i = first; i < last; ++i) runs[i].reset();
    }
    return f;
}

namespace {

std::vector<Button*> pressable(Engine& e) {
    // While a package's screen covers the game (store sheet, ad, sign-in, dialog), only its buttons
    // can be reached.
    GameObject* overlay = e.suspended() ? e.FindIncludingInactive("PackagesCanvas") : nullptr;
    std::vector<Button*> out;
    for (auto& o : e.objects()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        Button* b = o->get<Button>();
        if (!b || !b->pressable()) continue;
        if (overlay) {
            // Buttons sit at different depths, so the topmost parent is what tells whether one
            // belongs to the package screen.
            GameObject* root = o.get();
            while (root->parent()) root = root->parent();
            if (root != overlay) continue;
        }
        out.push_back(b);
    }
    return out;
}

std::vector<Slider*> sliders(Engine& e) {
    std::vector<Slider*> out;
    for (Slider* s : e.FindObjectsOfType<Slider>())
        if (s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

}  // namespace

Figures monkeyPlayer(long actions, unsigned seed) {
    Figures f;
    f.name = "monkey player";
    std::mt19937 rng(seed);
    test::TempDir dir;
    std::unique_ptr<EngineHost> e = game(dir.str(), rng());
    startGame(*e, "");
    int tutorial = -1;
    std::set<int> scenes;
    auto fail = [&](const std::string& what) {
        if (f.failures.size() < 20)
            f.failures.push_back("action " + std::to_string(f.trials) + " (seed " + std::to_string(seed) +
                                 "): " + what);
    };
    auto restart = [&] {
        e->SavePrefsNow();
        auto before = e->prefs().entries();
        e.reset();
        e = game(dir.str(), rng());
        if (e->prefs().entries() != before) fail("the progress changed across a restart");
        startGame(*e, "");
        ++f.restarts;
    };
    for (; f.trials < actions; ++f.trials) {
        unsigned roll = rng() % 100;
        if (roll < 45) {
            std::vector<Button*> buttons = pressable(*e);
            if (!buttons.empty()) buttons[rng() % buttons.size()]->click();
            frames(*e, kFrame * static_cast<double>(1 + rng() % 20));
        } else if (roll < 65) {
            for (int c = 0; c < static_cast<int>(DrivingControl::Count); ++c)
                e->input().setScriptControl(static_cast<DrivingControl>(c), rng() % 3 == 0);
            frames(*e, kFrame * static_cast<double>(10 + rng() % 110));
        } else if (roll < 70) {
            e->input().setAutopilot(rng() % 2 == 0);
        } else if (roll < 73) {
            std::vector<Slider*> s = sliders(*e);
            if (!s.empty()) {
                Slider& one = *s[rng() % s.size()];
                one.setValue(one.minValue +
                             (one.maxValue - one.minValue) * static_cast<float>(rng() % 101) / 100.f);
            }
        } else if (roll < 98) {
            frames(*e, kFrame * static_cast<double>(1 + rng() % 180));
        } else {
            restart();
        }
        if (e->quitRequested()) restart();
        scenes.insert(e->scenes().activeSceneIndex());
        PrefsStore& p = e->prefs();
        if (p.GetInt("earn") < 0) fail("\"earn\" is " + std::to_string(p.GetInt("earn")));
        for (const char* key : {"Unlock", "Unlock1"})
            if (p.HasKey(key) && (p.GetInt(key) < 0 || p.GetInt(key) > 19))
                fail(std::string("\"") + key + "\" is " + std::to_string(p.GetInt(key)));
        if (p.HasKey("TutStates")) {
            if (p.GetInt("TutStates") < tutorial)
                fail("\"TutStates\" went back from " + std::to_string(tutorial) + " to " +
                     std::to_string(p.GetInt("TutStates")));
            tutorial = std::max(tutorial, p.GetInt("TutStates"));
        }
    }
    restart();
    f.purchases = Packages::of(*e).store().ledger().completedCount();
    f.scenesVisited = static_cast<long>(scenes.size());
    return f;
}

}  // namespace sl::soak
