#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ads_sdk.h"
#include "platform/engine/asset_store.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/file_system.h"
#include "platform/engine/input.h"
#include "platform/engine/object_handle.h"
#include "platform/engine/overlay.h"
#include "platform/engine/random_source.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/trace.h"

namespace kel {

class Engine;

// Builds a scene's content: its objects, templates, sprites, colliders and scripts.
using SceneDesign = std::function<void(Engine&)>;

// One sprite to draw: a rectangle of a texture (texture pixels, rows from the bottom)
// stretched over a world rectangle, tinted. The texture is owned by the sprite or the
// overlay that drew it; `textureVersion` is its committed version at the time.
struct DrawItem {
    const Texture* texture = nullptr;
    std::uint64_t textureVersion = 0;
    Rect source;
    Bounds world;
    bool flipX = false;
    bool flipY = false;
    Color color;
    int order = 0;
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct EngineSetup {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string assetDirectory;
    ImageDecoder decodeImage;
    std::shared_ptr<AudioDevice> audio;
    std::string dataDirectory;
    std::shared_ptr<FileSystem> files;     // the device's own when not given
    std::function<std::uint32_t()> ticks;  // milliseconds since start
    std::optional<std::uint64_t> seed;
    // The frame count the engine goes on from: a run that starts a new engine (as a
    // headless `restart` does) keeps counting its frames.
    long firstFrame = 0;
    // Whether a scene's assets are at hand. A scene load waits, frame after frame, until
    // they are, while the running scene goes on (the page fetches a game's pictures on
    // first entry). Every scene is ready when not given.
    std::function<bool(const std::string& scene)> sceneReady;
};

// The runtime: the current scene and its objects, the frame loop and the services
// that scripts reach through their object.
//
// One frame, step(), runs in this order:
//   1. a scene load asked for outside a frame (the first scene, say) is applied;
//   2. the clock advances and the frame's input is taken (overlays see it first and
//      may keep it from the scene);
//   3. start() of every script that has not started yet, in the order the scripts
//      were attached (scripts attached during this pass start in it too);
//   4. pointer press and release on colliders are reported, and a pressed back key
//      goes to the scene's back control (BackControl);
//   5. update() of every started script, in attachment order;
//   6. timed routines whose wait is over are resumed, in the order they were started;
//   7. objects destroyed during the frame are removed (their scripts' onDestroyed()
//      first); then a scene load asked for during the frame takes effect: every
//      object not kept across scene loads is destroyed and the new scene is built.
//      Its scripts start in the next frame.
//
// While the app is paused (in the background) a step only counts the frame: no
// clock, input, script, routine or sound runs, so game time stands still.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes.
    void registerScene(const std::string& name, SceneDesign design);
    bool hasScene(const std::string& name) const { return designs_.count(name) != 0; }
    // Takes effect after the current frame; throws std::invalid_argument for an unknown name.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Called at every scene load once the screen has the size of the new scene,
    // before the scene's design is built.
    void whenSceneLoads(std::function<void(Engine&)> call) { sceneLoadCalls_.push_back(std::move(call)); }

    // Objects. Live objects take part in frames; templates only serve to be cloned.
    SceneObject& createObject(const std::string& name);
    SceneObject& createTemplate(const std::string& name);
    // A live copy of `original` with all its components and children, at (0, 0, 0).
    SceneObject& clone(const SceneObject& original);
    // Marks the object and its children; they go at the end of the frame.
    void destroy(SceneObject& object);
    void keepAcrossSceneLoads(SceneObject& object);
    // Live objects in creation order.
    std::vector<SceneObject*> liveObjects() const;
    SceneObject* find(const std::string& name) const;
    ObjectHandle handle(const SceneObject& object) const;

    void startRoutine(SceneObject& owner, Routine routine);

    // Touch targets: live objects with a collider and a script that takes touches now.
    // Each has a hit area, its collider's area grown to at least kTouchTargetDp each
    // way and split from its neighbours' (see hitAreas()), so that a touch reaches at
    // most one target. The areas of a frame are taken when a touch begins in it,
    // before any script runs.
    static constexpr float kTouchTargetDp = 48;
    // The target whose hit area holds the world point, if any.
    SceneObject* touchTargetAt(Vec2 world) const;
    // Every target with its hit area as the scene stands now, in creation order.
    struct TouchTarget {
        const SceneObject* object;
        Bounds art;
        Bounds hitArea;
    };
    std::vector<TouchTarget> touchTargets() const;

    // Services.
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Trace& trace() { return trace_; }
    RandomSource& random() { return random_; }
    AudioDevice& audio() { return *audio_; }
    AssetStore& assets() { return assets_; }
    // The ads SDK; throws std::logic_error when none was given.
    AdsSdk& ads();
    void setAds(std::shared_ptr<AdsSdk> ads) { ads_ = std::move(ads); }
    void addOverlay(std::shared_ptr<Overlay> overlay) { overlays_.push_back(std::move(overlay)); }
    const std::vector<std::shared_ptr<Overlay>>& overlays() const { return overlays_; }
    const std::string& dataDirectory() const { return dataDirectory_; }
    FileSystem& files() { return *files_; }
    // The screen the current scene lays out in and is drawn to, in pixels.
    int screenWidth() const { return camera_.screenWidth(); }
    int screenHeight() const { return camera_.screenHeight(); }
    // The screen size for the scenes to come. The running scene is built again in it at
    // the start of the first frame in which no finger is down and every started script
    // is ready for it (ScriptComponent::readyForNewScreen()); until then it keeps its own.
    void setScreen(int width, int height) { nextScreen_ = {width, height}; }

    // App switches: pause() when the app goes to the background, resume() on return.
    // Sounds pause with it.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // The app asks to be closed (the back key on its first screen); the back end
    // decides: a phone closes the app, a desktop window stays open.
    void requestClose() { closeRequested_ = true; }
    bool closeRequested() const { return closeRequested_; }

    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    long frameCount() const { return frame_; }

    void step(FrameInput input, float deltaTime);
    // A scene was loaded by the last step and its scripts start in the next one: its
    // objects do not stand where they will yet, so a window does not show this frame.
    bool sceneStarting() const { return sceneStarting_; }
    // Every visible sprite, in drawing order (ties in attachment order), then the overlays.
    // The list is kept between calls: it is rebuilt in place and sorted again only when
    // renderers come or go or a drawing order changed.
    const std::vector<DrawItem>& drawList() const;
    // Counts the calls of drawList() whose result differed from the one before.
    std::uint64_t drawListVersion() const { return drawListVersion_; }
    // Frame time until the next frame can change anything without new input: 0 while a
    // scene load or a script start is pending or a routine waits for the next frame; the
    // wait of the earliest timed routine or overlay timer; infinity when only input can.
    double secondsUntilDue() const;
    // Called by SceneObject when an object is switched on or off or changes parent.
    void activityChanged() { startsPending_ = true; }

    // Called by SceneObject when a component is attached.
    void componentAdded(SceneObject& object, Component& component);

private:
    struct OrderedRenderer {
        SpriteRenderer* renderer;
        std::uint64_t attachment;
    };
    struct ScheduledRoutine {
        ObjectHandle owner;
        Routine routine;
        double wakeAt = 0;
        long wakeFrame = 0;
    };

    SceneObject& makeObject(const std::string& name, bool isTemplate);
    SceneObject& cloneInto(const SceneObject& original, SceneObject* parent);
    void schedule(ScheduledRoutine& r);
    void applySceneLoad();
    bool rebuildsForNewScreen(const FrameInput& coming);
    bool pendingSceneReady() const;
    void runStarts();
    SceneObject* topColliderAt(Vec2 world) const;
    void dispatchPointer();
    void dispatchBack();
    void runUpdates();
    void runRoutines();
    void removeDestroyed();
    bool isLive(const SceneObject& o) const { return !o.isTemplate() && !o.isDestroyed(); }
    bool drawOrderHolds() const;
    void sortDrawOrder() const;

    Camera camera_;
    Input input_;
    Trace trace_;
    RandomSource random_;
    std::shared_ptr<AudioDevice> audio_;
    AssetStore assets_;
    std::string dataDirectory_;
    std::shared_ptr<FileSystem> files_;
    std::shared_ptr<AdsSdk> ads_;
    std::vector<std::shared_ptr<Overlay>> overlays_;

    std::pair<int, int> nextScreen_;
    std::vector<std::function<void(Engine&)>> sceneLoadCalls_;
    bool paused_ = false;
    bool closeRequested_ = false;

    std::map<std::string, SceneDesign> designs_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::function<bool(const std::string&)> sceneReady_;
    bool releaseDue_ = false;  // the store lets go of the last scene's pictures next frame
    bool backForComingScene_ = false;  // pressed while a scene load waited for its files
    bool sceneStarting_ = false;

    int nextId_ = 1;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<std::shared_ptr<SceneObject>> templates_;
    std::vector<SceneObject*> destroyQueue_;
    // The object beside its script, so that a frame reads both without waiting on one,
    // and whether the script updates only when a touch begins.
    struct AttachedScript {
        ScriptComponent* script;
        SceneObject* object;
        bool onTouchOnly;
    };
    std::vector<AttachedScript> scripts_;
    std::vector<OrderedRenderer> renderers_;  // in attachment order
    std::uint64_t nextAttachment_ = 0;
    mutable std::vector<OrderedRenderer> drawOrder_;
    mutable bool drawOrderStale_ = true;
    mutable std::vector<DrawItem> drawItems_;
    mutable std::vector<DrawItem> overlayItems_;
    mutable std::uint64_t drawListVersion_ = 0;
    bool startsPending_ = false;
    std::vector<Collider*> colliders_;
    mutable std::vector<TouchTarget> frameTargets_;
    mutable long frameTargetsAt_ = -1;  // the frame they were taken in
    std::vector<std::unique_ptr<ScheduledRoutine>> routines_;
    ObjectHandle pressed_;

    float deltaTime_ = 0;
    double time_ = 0;
    long frame_ = 0;
};

}  // namespace kel
