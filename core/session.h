#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kel {
class Engine;
}

// The board being played, kept beside the progress files in
// <data directory>/Kelvoro/session.json, so that a game that was killed in the
// background (or a page that was reloaded) opens again where it was. The file is
// compact UTF-8 JSON: {"version":1,"scene":NAME,"mute":BOOL,"board":{...}}, where the
// board is the play scene's own value. It is replaced, as the progress files are,
// through a temporary file and a rename, and it goes when the game ends or is left.
struct SessionFile {
    static constexpr const char* FILE = "session.json";
    static constexpr int VERSION = 1;
};

// The most a session file is read of: a longer one cannot be used.
inline constexpr std::size_t kMaxSessionFileBytes = 64 * 1024;

// The exact text of a session.
std::string sessionText(const std::string& scene, bool mute, const nlohmann::json& board);

// Replaces the session with this board of `scene` (the mute flag comes from the game
// model). A file system error costs one line on standard error (the first of a process
// only), never the game; a session file that could not be read at start-up is kept as
// it is.
void writeSession(kel::Engine& engine, const std::string& scene, const nlohmann::json& board);
// Removes the session, unless it is one kept because it could not be read.
void removeSession(kel::Engine& engine);

// How a play scene comes back: checks a saved board against the progress files and,
// when it can be played, sets the GameModel fields that the scene's select scene would
// have set. Returns why the board cannot be played, or "" when it can. It changes
// nothing when it refuses the board.
using SessionCheck = std::function<std::string(kel::Engine& engine, const nlohmann::json& board)>;
// Makes `scene` one that a session can open.
void addResumableScene(const std::string& scene, SessionCheck check);

// At start-up: the scene to open. A session that can be used gives its play scene,
// with the screen metrics, the mute flag and the monetization manager set up as after
// the main menu. Anything else gives the main menu: a session that cannot be used
// costs one line on standard error; one that exists but cannot be read is kept until
// a later start-up reads it, any other is replaced by the next save.
std::string openingScene(kel::Engine& engine);

struct ResumedSession {
    nlohmann::json board;
    bool mute = false;
};
// Hands a play scene's board over to its next build (in a new screen shape), as a
// session at start-up does.
void handOverSession(const std::string& scene, nlohmann::json board, bool mute);
// The session that opened `scene` (or was handed over to it), handed out once: its controller rebuilds the board
// from it instead of dealing a new one.
std::optional<ResumedSession> takeResumedSession(const std::string& scene);

// Keeps the session file in step with one play scene's board.
class SessionKeeper {
public:
    explicit SessionKeeper(std::string scene) : scene_(std::move(scene)) {}

    // The board changed: it is saved in the first frame from this one on in which no
    // touch begins (such frames have other work to do).
    void changed() { pending_ = !ended_; }
    // Called every frame with the board's encoder; saves a pending change when it may.
    template <class Encode>
    void frame(kel::Engine& engine, Encode&& encode) {
        if (pending_ && !touchBegins(engine)) saveNow(engine, encode());
    }
    // Saves at once (when the app goes to the background, say), unless the game ended.
    void saveNow(kel::Engine& engine, const nlohmann::json& board);
    // The game is over or left on purpose: the file goes and nothing more is saved.
    void end(kel::Engine& engine);
    bool pending() const { return pending_; }

private:
    static bool touchBegins(const kel::Engine& engine);

    std::string scene_;
    bool pending_ = false;
    bool ended_ = false;
};
