// slots [--settings FILE]... [--set KEY=VALUE]... [--headless] [--script FILE]
//       [--screenshot FILE] [--frames N]
//
// The game. By default it opens the desktop window and runs until the window
// is closed. For local work:
//   --settings FILE   a JSON object whose values override the settings
//   --set KEY=VALUE   one setting (repeatable; after the files)
//   --headless        no window: frames of a fixed 1/60 s, drawn off screen
//                     only for screenshots
//   --script FILE     runs the stage script, then ends; the exit status says
//                     whether every line held (the first failing line is
//                     printed)
//   --screenshot FILE a PNG of the last frame when the run ends
//   --frames N        ends after N frames
// Headless without --script or --frames it runs until interrupted.
//
// Exit status: 0 done, 1 the start or the script failed (or a picture could
// not be written, or no window can be opened), 2 bad arguments.

#include "app/framework/command/Command.h"
#include "app/game/GameApp.h"
#include "app/network/UserInterface.h"
#include "config/Settings.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlMainLoop.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageScript.h"
#include "init/Entry.h"
#include "qz/AudioLoader.h"
#include "qz/PlatformService.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> gStop{false};
extern "C" void onStopSignal(int) { gStop = true; }

struct Options {
    std::vector<std::string> settingsFiles;
    std::vector<std::string> assignments;
    bool headless = false;
    std::string script;
    std::string screenshot;
    std::optional<long> frames;
};

int usage() {
    std::cerr << "usage: slots [--settings FILE]... [--set KEY=VALUE]... [--headless] [--script FILE]\n"
                 "             [--screenshot FILE] [--frames N]\n";
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--settings" && hasValue) {
            o.settingsFiles.emplace_back(argv[++i]);
        } else if (arg == "--set" && hasValue) {
            o.assignments.emplace_back(argv[++i]);
        } else if (arg == "--script" && hasValue) {
            o.script = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            try {
                std::size_t used = 0;
                const std::string text = argv[++i];
                const long n = std::stol(text, &used);
                if (used != text.size() || n < 0 || n > 100000000) return false;
                o.frames = n;
            } catch (const std::exception&) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Draws into the window's renderer and shows every frame, so a script run in
// the window can be watched.
class PresentingRenderer : public engine::Renderer {
public:
    PresentingRenderer(engine::SdlMainLoop& loop, engine::SdlWindow& window) : loop_(loop), window_(window) {}
    void beginFrame() override { loop_.renderer().beginFrame(); }
    void drawNode(const engine::Node& node, const engine::DrawState& state) override {
        loop_.renderer().drawNode(node, state);
    }
    void pushClip(const engine::Rect& r) override { loop_.renderer().pushClip(r); }
    void popClip() override { loop_.renderer().popClip(); }
    void endFrame() override {
        loop_.renderer().endFrame();
        window_.present();
        window_.pollEvents();
    }

private:
    engine::SdlMainLoop& loop_;
    engine::SdlWindow& window_;
};

// The local game server's test controls live beside its game address
// (".../game" -> ".../admin/<control>"); SERVER_ADMIN_URL names them when
// the server is elsewhere. A script waits for the answer: the control must
// be in place before the script's next step.
std::string serverControl(const std::string& control, const std::string& json) {
    auto& settings = app::Settings::instance();
    std::string base = settings.getString("SERVER_ADMIN_URL", "");
    if (base.empty()) {
        const std::string game = settings.getString("GAME_CONFIG_URL", "");
        const std::string tail = "/game";
        if (game.size() <= tail.size() || game.compare(game.size() - tail.size(), tail.size(), tail) != 0) {
            return "no local game server (GAME_CONFIG_URL does not end in /game; set SERVER_ADMIN_URL)";
        }
        base = game.substr(0, game.size() - tail.size()) + "/admin";
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = base + "/" + control;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = json;
    // A client of its own, so the game's transfers stay on the frame's poll.
    engine::HttpClient client;
    std::optional<engine::HttpResponse> answer;
    client.send(std::move(request), [&answer](const engine::HttpResponse& r) { answer = r; });
    while (!answer) {
        client.poll();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!answer->completed) return answer->error;
    if (!answer->statusBetween(200, 299)) return "HTTP " + std::to_string(answer->status) + " " + answer->body;
    return {};
}

engine::StageScript::Hooks scriptHooks(const std::function<bool(const std::string&)>& shoot) {
    engine::StageScript::Hooks hooks;
    hooks.screenshot = shoot;
    hooks.output = [](const std::string& text) { std::cout << text << std::flush; };
    hooks.sceneName = [] { return app::Command::getCurScene().name; };
    hooks.moduleOpen = [](const std::string& name) { return app::Command::getModule(name) != nullptr; };
    // As a lobby tile does; the machine's scene opens with the reply.
    hooks.enterMachine = [](long id) {
        app::UserInterface::enterMachine(id);
        return true;
    };
    hooks.serverControl = serverControl;
    return hooks;
}

int runScript(const std::string& file, const engine::StageScript::Hooks& hooks) {
    engine::Stage stage;
    const auto result = engine::StageScript::runFile(stage, file, hooks);
    if (!result.ok) {
        if (result.line > 0) std::cerr << "slots: script " << file << " failed at " << result.error << "\n";
        else std::cerr << "slots: " << result.error << "\n";
        return 1;
    }
    std::cerr << "slots: script " << file << ": " << result.commands << " commands held\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage();

    auto& settings = app::Settings::instance();
    std::string error;
    for (const auto& f : options.settingsFiles) {
        if (!settings.loadFile(f, error)) {
            std::cerr << "slots: " << error << "\n";
            return 2;
        }
    }
    for (const auto& a : options.assignments) {
        if (!settings.applyAssignment(a, error)) {
            std::cerr << "slots: " << error << "\n";
            return 2;
        }
    }
#ifdef SLOTS_RUNTIME_DIR
    if (settings.getString("RES_ROOT").empty() && std::filesystem::is_directory(SLOTS_RUNTIME_DIR)) {
        settings.set("RES_ROOT", SLOTS_RUNTIME_DIR);
    }
#endif
    if (!qz::PlatformService::selectByName(settings.getString("bridge", "desktop"))) return 2;

    // A free-running game ends its frame and shuts down cleanly on a stop
    // signal; a script run keeps the default, so it can be interrupted.
    if (options.script.empty()) {
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
    }

    auto& director = engine::Director::getInstance();
    director.setFixedDeltaTime(1.0 / 60);
    int status = 0;

    if (options.headless) {
        // Made before the tree, so labels measure with the fonts they are
        // drawn with.
        std::unique_ptr<engine::OffscreenRenderer> offscreen;
        if (!options.screenshot.empty() || !options.script.empty()) {
            offscreen = std::make_unique<engine::OffscreenRenderer>();
        }
        auto shoot = [&offscreen](const std::string& path) {
            auto scene = engine::Director::getInstance().getRunningScene();
            if (!offscreen || !offscreen->ok() || !scene) return false;
            offscreen->draw(*scene);
            return offscreen->savePng(path);
        };
        if (!app::Entry::start()) return 1;
        if (!options.script.empty()) {
            status = runScript(options.script, scriptHooks(shoot));
        } else {
            const auto frame = std::chrono::duration<double>(1.0 / 60);
            const bool report = settings.get("REPORT_FIRST_FRAME").truthy();
            for (long i = 0; !gStop && (!options.frames || i < *options.frames); ++i) {
                const auto begin = std::chrono::steady_clock::now();
                director.mainLoop();
                // The start-up benchmark waits for this line.
                if (report && i == 0) std::cout << "first frame: " << app::Command::getCurScene().name << std::endl;
                if (!options.frames) std::this_thread::sleep_until(begin + frame);
            }
        }
        if (!options.screenshot.empty() && !shoot(options.screenshot)) {
            std::cerr << "slots: cannot write " << options.screenshot << "\n";
            status = 1;
        }
    } else {
        engine::FontLibrary fonts;
        engine::SdlWindow::Options wo;
        wo.title = "Slots";
        auto window = engine::SdlWindow::open(wo, fonts);
        if (!window) {
            std::cerr << "slots: no window can be opened here; use --headless\n";
            return 1;
        }
        director.setFixedDeltaTime(std::nullopt);
        // The window plays sound; headless runs stay silent.
        qz::AudioLoader::getInstance().setBackend(std::make_shared<engine::SdlMixerAudioBackend>());
        engine::SdlMainLoop loop(*window, director);
        auto shoot = [](const std::string& path) {
            auto scene = engine::Director::getInstance().getRunningScene();
            return scene && engine::saveScreenshot(*scene, path);
        };
        if (!app::Entry::start()) return 1;
        if (!options.script.empty()) {
            auto presenting = std::make_shared<PresentingRenderer>(loop, *window);
            director.setRenderer(presenting);
            status = runScript(options.script, scriptHooks(shoot));
            director.setRenderer(nullptr);
        } else {
            const auto interval = std::chrono::duration<double>(director.getAnimationInterval());
            std::uint64_t n = 0;
            while (!gStop && (!options.frames || n < static_cast<std::uint64_t>(*options.frames))) {
                const auto begin = std::chrono::steady_clock::now();
                if (!loop.frame()) break;
                ++n;
                std::this_thread::sleep_until(begin + interval);
            }
        }
        if (!options.screenshot.empty() && !shoot(options.screenshot)) {
            std::cerr << "slots: cannot write " << options.screenshot << "\n";
            status = 1;
        }
        qz::AudioLoader::getInstance().setBackend(nullptr);  // the device closes with the window
    }
    engine::Director::reset();
    app::Command::reset();
    app::GameApp::reset();
    return status;
}
