/*
 * Saves the board in play to one file and brings it back at start-up. openingScene reads and
 * checks that file, then parks the accepted board in a single pending slot, from which the play
 * scene takes it once; handOverSession fills the same slot without touching the file. Scenes must
 * be registered before openingScene runs, or their sessions are refused. A file that failed to
 * read sets a flag that both writeSession and removeSession respect. SessionKeeper decides when
 * one scene's changes are written and stops for good once the game ends.
 */
#include "core/session.h"

#include <iostream>
#include <map>
#include <utility>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/safe_file_write.h"
#include "platform/engine/engine.h"

namespace {

const std::string kSessionMark = "\xEF\xBB\xBF";

// Built on first use, so a scene can register even while other globals are still being
// initialized.
std::map<std::string, SessionCheck>& resumableScenes() {
    static std::map<std::string, SessionCheck> scenes;
    return scenes;
}

// What start-up left for the play scene it opened.
struct Pending {
    std::string scene;
    ResumedSession session;
};
// Holds one session at most: a newer one replaces any not yet taken.
std::optional<Pending>& pending() {
    static std::optional<Pending> p;
    return p;
}

// A session file that exists but could not be read at start-up: saves leave it alone
// (and say so once).
bool& keptUnread() {
    static bool kept = false;
    return kept;
}
bool& keptReported() {
    static bool reported = false;
    return reported;
}
// A save that failed: the next ones fail alike, so one line tells it.
bool& failureReported() {
    static bool reported = false;
    return reported;
}

std::string sessionDirectory(const kel::Engine& engine) { return engine.dataDirectory() + GameModel::data_dir_path; }
std::string sessionPath(const kel::Engine& engine) { return sessionDirectory(engine) + "/" + SessionFile::FILE; }

// Why the text cannot be used, or "" with the session filled in.
std::string readSession(kel::Engine& engine, const std::string& text, std::string& scene, ResumedSession& out) {
    const std::string_view body =
        text.compare(0, kSessionMark.size(), kSessionMark) == 0 ? std::string_view(text).substr(3) : text;
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "it holds no JSON object";
    const auto version = root.find("version");
    // Compared as long long because narrowing to int could make a wrong number match: 4294967297
    // would typically become 1. A version written as 1.0 is a float and is refused.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != SessionFile::VERSION)
        return "its format version is not known";
    const auto name = root.find("scene");
    if (name == root.end() || !name->is_string()) return "it names no scene";
    const auto check = resumableScenes().find(name->get<std::string>());
    if (check == resumableScenes().end()) return "its scene is not one a game is played in";
    const auto mute = root.find("mute");
    const auto board = root.find("board");
    if (mute == root.end() || !mute->is_boolean() || board == root.end() || !board->is_object())
        return "it holds no board";
    // Runs after the other checks because an accepting check sets game model fields; nothing after
    // it can refuse the session.
    if (std::string why = check->second(engine, *board); !why.empty()) return why;
    scene = check->first;
    out.board = *board;
    out.mute = mute->get<bool>();
    return {};
}

}  // namespace

std::string sessionText(const std::string& scene, bool mute, const nlohmann::json& board) {
    // The ordered type keeps the members in the order they are added here, where the plain one
    // would sort them by name.
    nlohmann::ordered_json root;
    root["version"] = SessionFile::VERSION;
    root["scene"] = scene;
    root["mute"] = mute;
    root["board"] = board;
    return root.dump();
}

void writeSession(kel::Engine& engine, const std::string& scene, const nlohmann::json& board) {
    const std::string path = sessionPath(engine);
    kel::FileSystem& files = engine.files();
    // The flag counts only while the file is still there; once it is gone, saving resumes.
    if (keptUnread() && files.exists(path)) {
        if (!std::exchange(keptReported(), true))
            std::cerr << "kelvoro: session not saved: " << path << " could not be read and is kept as it is\n";
        return;
    }
    keptUnread() = false;
    // A session may be lost to a power cut (the board then starts afresh), and it is
    // saved after every move: it does not wait for the device.
    const kel::FileError error = replaceFileSafely(files, sessionDirectory(engine), path,
                                                   sessionText(scene, GameModel::is_mute(), board), Durability::Cached);
    // The error is tested first, so a successful save does not use up the one report.
    if (error && !std::exchange(failureReported(), true))
        std::cerr << "kelvoro: session not saved: " << *error << '\n';
}

void removeSession(kel::Engine& engine) {
    const std::string path = sessionPath(engine);
    if (keptUnread() && engine.files().exists(path)) return;
    engine.files().remove(path);
}

void addResumableScene(const std::string& scene, SessionCheck check) { resumableScenes()[scene] = std::move(check); }

std::string openingScene(kel::Engine& engine) {
    // Forgets what an earlier call in the same process left, including which reports were already
    // printed.
    pending().reset();
    keptUnread() = false;
    keptReported() = false;
    failureReported() = false;
    const std::string path = sessionPath(engine);
    kel::FileSystem& files = engine.files();
    if (!files.exists(path)) return GameScenes::SELECT_SCENE;
    const kel::FileRead read = files.readAll(path, kMaxSessionFileBytes);
    if (read.error) {
        // Set only for a failed read. A file that was read but refused leaves the flag clear, so
        // the next save may replace it.
        keptUnread() = true;
        std::cerr << "kelvoro: session not read, opening the menu and keeping the file: " << *read.error << '\n';
        return GameScenes::SELECT_SCENE;
    }
    std::string scene;
    ResumedSession session;
    // No error and no bytes means the file went over the read limit.
    const std::string why = read.bytes ? readSession(engine, *read.bytes, scene, session) : "it is longer than 64 KiB";
    if (!why.empty()) {
        std::cerr << "kelvoro: session not resumed, opening the menu: " << path << ": " << why << '\n';
        return GameScenes::SELECT_SCENE;
    }
    GameModel::setScreenMetrics(engine.screenWidth(), engine.screenHeight());
    GameModel::is_mute(session.mute);
    GameModel::monetizationManager(engine.handle(monetizationManagerObject(engine)));
    // The scene name is copied, not moved, because it is still returned below.
    pending() = Pending{scene, std::move(session)};
    return scene;
}

void handOverSession(const std::string& scene, nlohmann::json board, bool mute) {
    pending() = Pending{scene, ResumedSession{std::move(board), mute}};
}

std::optional<ResumedSession> takeResumedSession(const std::string& scene) {
    // A session meant for another scene stays in the slot for that scene to take.
    if (!pending() || pending()->scene != scene) return std::nullopt;
    ResumedSession session = std::move(pending()->session);
    pending().reset();
    return session;
}

void SessionKeeper::saveNow(kel::Engine& engine, const nlohmann::json& board) {
    // Cleared whether or not the write succeeds, so a failed save is tried again only after the
    // next change.
    pending_ = false;
    if (!ended_) writeSession(engine, scene_, board);
}

void SessionKeeper::end(kel::Engine& engine) {
    pending_ = false;
    // Never cleared again: later changed and saveNow calls do nothing, so the removed file cannot
    // come back through this keeper.
    ended_ = true;
    removeSession(engine);
}

bool SessionKeeper::touchBegins(const kel::Engine& engine) {
    const kel::Input& input = engine.input();
    // Only a touch that starts in this frame delays the save; a finger held or moving does not.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == kel::TouchPhase::Began) return true;
    return false;
}
