/*
 * Runs a scene frame by frame and turns its renderers into a list to draw. step() takes a frame in
 * a fixed order: scene load, overlays, input, starts, pointer, back key, updates, routines,
 * removal. Objects live in objects_ and templates_, while scripts_, renderers_ and colliders_ hold
 * plain pointers into them, filled by componentAdded() and cleared of dead entries by
 * removeDestroyed(). For that reason destroy() and loadScene() only leave a note, which step()
 * acts on between callbacks, so the lists keep their entries while they are walked.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/back_control.h"
#include "platform/engine/hit_areas.h"

namespace kel {

namespace {

std::function<std::uint32_t()> steadyTicks() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        // The count is cut to 32 bits, so it wraps to 0 after about 49.7 days.
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
    };
}

// A frame's routine phase counts a wait as over within this margin, so that
// thirty frames of 1/60 s end a half-second wait despite rounding.
constexpr double kWaitEpsilon = 1e-6;

}  // namespace

Engine::Engine(EngineSetup setup)
    : random_(setup.ticks ? setup.ticks : steadyTicks(), setup.seed),
      audio_(std::move(setup.audio)),
      assets_(std::move(setup.assetDirectory), std::move(setup.decodeImage)),
      dataDirectory_(std::move(setup.dataDirectory)),
      files_(setup.files ? std::move(setup.files) : std::make_shared<LocalFileSystem>()) {
    // step(), pause() and resume() use audio_ without a check, so a missing device is refused
    // here.
    if (!audio_) throw std::invalid_argument("the engine needs an audio device");
    camera_.setScreen(setup.screenWidth, setup.screenHeight);
    // Starts equal to the camera's size, so that rebuildsForNewScreen() sees no change until the
    // screen really takes another shape.
    nextScreen_ = {setup.screenWidth, setup.screenHeight};
    frame_ = setup.firstFrame;
    trace_.setFrame(frame_);
    sceneReady_ = std::move(setup.sceneReady);
}

Engine::~Engine() {
    // Routines and the lists of plain pointers are emptied before the objects they refer to,
    // whatever order the members are declared in.
    routines_.clear();
    scripts_.clear();
    renderers_.clear();
    colliders_.clear();
    objects_.clear();
    templates_.clear();
}

AdsSdk& Engine::ads() {
    if (!ads_) throw std::logic_error("no ads SDK was given to the engine");
    return *ads_;
}

void Engine::registerScene(const std::string& name, SceneDesign design) {
    designs_[name] = std::move(design);
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) throw std::invalid_argument("no scene named " + name);
    // The running scene stays until step() reaches one of its two load points. A second call
    // before then replaces the first.
    pendingScene_ = name;
}

SceneObject& Engine::makeObject(const std::string& name, bool isTemplate) {
    auto object = std::make_shared<SceneObject>(*this, nextId_++, name);
    object->template_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(object);
    return *object;
}

SceneObject& Engine::createObject(const std::string& name) { return makeObject(name, false); }
SceneObject& Engine::createTemplate(const std::string& name) { return makeObject(name, true); }

SceneObject& Engine::cloneInto(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = makeObject(original.name(), false);
    copy.tag_ = original.tag_;
    copy.active_ = original.active_;
    copy.localScale_ = original.localScale_;
    // The top of the copy starts at the origin, wherever the original stands; descendants keep
    // their places relative to their parents. Scale and the active flag are copied at every level.
    copy.localPosition_ = parent ? original.localPosition_ : Vec3{};
    copy.setParent(parent);
    copy.components_.reserve(original.components_.size());
    for (const auto& c : original.components_) copy.attach(c->clone());
    for (const SceneObject* child : original.children_) cloneInto(*child, &copy);
    return copy;
}

SceneObject& Engine::clone(const SceneObject& original) { return cloneInto(original, nullptr); }

void Engine::destroy(SceneObject& object) {
    // Queued once at most, even when a child is destroyed first and its parent later in the same
    // frame. The flag hides the object from find(), updates and drawing at once, but its memory
    // stays until removeDestroyed(), so references held by running callbacks remain good. A parent
    // is queued before its children, and onDestroyed() runs in that order.
    if (object.destroyed_) return;
    object.destroyed_ = true;
    destroyQueue_.push_back(&object);
    for (SceneObject* child : object.children_) destroy(*child);
}

void Engine::keepAcrossSceneLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    // applySceneLoad() looks at this mark on roots only, so keeping any object keeps the whole
    // tree it belongs to.
    root->survives_ = true;
}

std::vector<SceneObject*> Engine::liveObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

SceneObject* Engine::find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name() == name) return o.get();
    return nullptr;
}

ObjectHandle Engine::handle(const SceneObject& object) const {
    return ObjectHandle(std::const_pointer_cast<SceneObject>(object.shared_from_this()));
}

void Engine::componentAdded(SceneObject& object, Component& component) {
    // What a template holds stays out of the engine's lists, so it is not started, drawn or hit.
    if (object.isTemplate()) return;
    if (auto* s = component.asScript()) {
        scripts_.push_back({s, &object, s->updatesOnlyWhenATouchBegins()});
        startsPending_ = true;
    }
    if (auto* r = component.asRenderer()) {
        // The rising attachment number settles the order of renderers that share a draw order: the
        // later one is drawn after the earlier.
        renderers_.push_back({r, nextAttachment_++});
        drawOrderStale_ = true;
    }
    if (auto* c = component.asCollider()) colliders_.push_back(c);
}

void Engine::schedule(ScheduledRoutine& r) {
    const float wait = r.routine.waitSeconds();
    // A routine runs again in the next frame at the earliest, even with no wait. With time_ at
    // 2.0, a wait of 0.5 gives a wakeAt of 2.5; a wakeAt of 0 means no timed wait, which
    // secondsUntilDue() reads as due at once.
    r.wakeFrame = frame_ + 1;
    r.wakeAt = wait > 0 ? time_ + wait : 0;
}

void Engine::startRoutine(SceneObject& owner, Routine routine) {
    routine.rethrowIfFailed();
    if (routine.done()) return;
    auto r = std::make_unique<ScheduledRoutine>();
    r->owner = handle(owner);
    r->routine = std::move(routine);
    schedule(*r);
    routines_.push_back(std::move(r));
}

namespace {

bool touchBegins(const Input& input) {
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == TouchPhase::Began) return true;
    return false;
}

std::optional<Bounds> artOf(const SceneObject& o) {
    // A box is preferred when an object has both shapes. worldBox() gives centre and size, so a
    // box at x 3 with width 2 becomes the edges 2 and 4.
    if (const auto* box = o.get<BoxCollider>()) {
        const Rect b = box->worldBox();
        return Bounds{b.x - b.w / 2, b.y - b.h / 2, b.x + b.w / 2, b.y + b.h / 2};
    }
    if (const auto* circle = o.get<CircleCollider>()) {
        const Vec2 c = circle->worldCentre();
        const float r = circle->worldRadius();
        return Bounds{c.x - r, c.y - r, c.x + r, c.y + r};
    }
    return std::nullopt;
}

}  // namespace

std::vector<Engine::TouchTarget> Engine::touchTargets() const {
    std::vector<TouchTarget> targets;
    std::vector<Bounds> arts;
    const SceneObject* last = nullptr;
    for (const AttachedScript& s : scripts_) {
        const SceneObject& o = *s.object;
        // Several scripts in a row on one object give one target. The object is remembered only
        // once its target is added, so a first script that takes no touches does not hide a second
        // one that does.
        if (&o == last || !s.script->started_ || o.destroyed_ || !o.activeInHierarchy() || !s.script->takesTouches())
            continue;
        const auto art = artOf(o);
        if (!art) continue;
        last = &o;
        targets.push_back({&o, *art, {}});
        arts.push_back(*art);
    }
    // The areas are matched to the targets by index below, so targets and arts must grow together
    // and be sorted only afterwards.
    const std::vector<Bounds> areas = hitAreas(arts, camera_.unitsOfDp(kTouchTargetDp), camera_.worldBounds());
    for (std::size_t i = 0; i < targets.size(); ++i) targets[i].hitArea = areas[i];
    // touchTargetAt() returns the first match, so where two areas hold the same point, the object
    // made earlier wins.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const TouchTarget& a, const TouchTarget& b) { return a.object->id() < b.object->id(); });
    return targets;
}

SceneObject* Engine::touchTargetAt(Vec2 world) const {
    // The targets are worked out at most once a frame for callers here, then reused. An object
    // destroyed since then is still in the list, hence the check of its flag below.
    if (frameTargetsAt_ != frame_) {
        frameTargets_ = touchTargets();
        frameTargetsAt_ = frame_;
    }
    for (const TouchTarget& t : frameTargets_)
        if (holds(t.hitArea, world) && !t.object->destroyed_) return const_cast<SceneObject*>(t.object);
    return nullptr;
}

void Engine::pause() {
    if (paused_) return;
    for (const AttachedScript& s : scripts_)
        if (s.script->started_ && !s.object->destroyed_ && s.object->activeInHierarchy()) s.script->onPause();
    paused_ = true;
    audio_->pause();
}

void Engine::resume() {
    if (!paused_) return;
    paused_ = false;
    audio_->resume();
}

void Engine::step(FrameInput input, float deltaTime) {
    ++frame_;
    trace_.setFrame(frame_);
    // Frames are counted while paused but time_ stands still, so a timed wait has as much left
    // after resume() as it had before.
    if (paused_) return;
    // The scene loaded before the last frame has asked for its pictures and drawn them.
    if (releaseDue_) {
        releaseDue_ = false;
        assets_.releaseUnused();
    }
    // A load already asked for goes first: applySceneLoad() takes up the new screen size for any
    // scene, so no separate rebuild is needed.
    if (!pendingScene_ && rebuildsForNewScreen(input)) pendingScene_ = sceneName_;
    if (pendingScene_ && pendingSceneReady()) applySceneLoad();
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    audio_->advance(deltaTime);
    // Once an overlay claims the input, the overlays after it and the scene get a stripped one
    // that keeps only the pointer's position.
    for (const auto& overlay : overlays_)
        if (overlay->frame(input, camera_, deltaTime)) input = FrameInput{{}, input.pointer, false};
    input_.beginFrame(std::move(input));

    // Starts come before the pointer and the back key, since touchTargets() and dispatchBack()
    // pass over scripts that have not started.
    runStarts();
    // Taken before any script reacts to the touch, so that what one script moves in this frame
    // does not shift the areas another one asks about.
    if (input_.pointerPressedThisFrame() || touchBegins(input_)) {
        frameTargets_ = touchTargets();
        frameTargetsAt_ = frame_;
    }
    if (sceneStarting_) {
        sceneStarting_ = false;
        if (trace_.enabled()) trace_.event("scene", {{"name", sceneName_}});
    }
    dispatchPointer();
    dispatchBack();
    runUpdates();
    runRoutines();
    removeDestroyed();
    // A load asked for during this frame is applied here if its files are ready; otherwise the
    // next step() tries again at its start.
    if (pendingScene_ && pendingSceneReady()) applySceneLoad();
}

// Needs a pending scene, as it reads the name unchecked. Without a sceneReady callback, a load is
// ready at once.
bool Engine::pendingSceneReady() const { return !sceneReady_ || sceneReady_(*pendingScene_); }

void Engine::runStarts() {
    // Only a script attached or an object switched on since the last pass can start.
    if (!startsPending_) return;
    // Cleared before the loop, so that a request made inside a start() is not lost. The loop goes
    // by index and reads the size anew each time, because a start() may attach scripts; those are
    // started in this same pass.
    startsPending_ = false;
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        ScriptComponent* s = scripts_[i].script;
        const SceneObject& o = *scripts_[i].object;
        if (s->started_ || o.destroyed_ || !o.activeInHierarchy()) continue;
        s->started_ = true;
        s->start();
    }
}

SceneObject* Engine::topColliderAt(Vec2 world) const {
    SceneObject* top = nullptr;
    int topOrder = 0;
    for (Collider* c : colliders_) {
        SceneObject& o = c->object();
        if (o.destroyed_ || !o.activeInHierarchy() || !c->containsPoint(world)) continue;
        const auto* r = o.get<SpriteRenderer>();
        const int order = r ? r->order : 0;
        // At equal orders the collider attached later wins. With orders 5, 5 and 2 the second is
        // chosen; an object without a sprite counts as order 0.
        if (!top || order >= topOrder) {
            top = &o;
            topOrder = order;
        }
    }
    return top;
}

void Engine::dispatchPointer() {
    if (input_.pointerPressedThisFrame()) {
        const Vec3 w = camera_.screenToWorld({input_.pointerPosition().x, input_.pointerPosition().y, 0});
        // A touch target's hit area first; otherwise the topmost collider.
        SceneObject* top = touchTargetAt({w.x, w.y});
        if (!top) top = topColliderAt({w.x, w.y});
        pressed_ = top ? handle(*top) : ObjectHandle{};
        if (top)
            for (const auto& c : top->components())
                if (auto* s = c->asScript()) s->onPointerPressed();
    }
    // The release goes to the object that took the press, wherever the pointer is by now. A press
    // and release within one frame are both delivered, press first.
    if (input_.pointerReleasedThisFrame()) {
        SceneObject* o = pressed_.get();
        pressed_ = {};
        if (o)
            for (const auto& c : o->components())
                if (auto* s = c->asScript()) s->onPointerReleased();
    }
}

void Engine::dispatchBack() {
    if (!input_.backPressedThisFrame() && !backForComingScene_) return;
    // A press while a scene load waits for its files is the coming scene's: it is kept
    // until that scene has started (a scene that only passes on to another keeps it going).
    if (pendingScene_ && (backForComingScene_ || !pendingSceneReady())) {
        backForComingScene_ = true;
        return;
    }
    backForComingScene_ = false;
    // The newest object is asked first and the search ends at the first active one with a
    // BackControl, so a control made later takes the key from those before it.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        SceneObject& o = **it;
        if (o.destroyed_ || !o.activeInHierarchy() || !o.get<BackControl>()) continue;
        for (const auto& c : o.components())
            if (auto* s = c->asScript(); s && s->started_) s->onBackKey();
        return;
    }
}

void Engine::runUpdates() {
    const bool touchBegan = touchBegins(input_);
    // Scripts attached during this loop have not started yet and are left for the next frame.
    // Nothing is erased before removeDestroyed(), so the indices hold.
    const std::size_t count = scripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (scripts_[i].onTouchOnly && !touchBegan) continue;
        ScriptComponent* s = scripts_[i].script;
        const SceneObject& o = *scripts_[i].object;
        if (!s->started_ || o.destroyed_ || !o.activeInHierarchy()) continue;
        s->update();
    }
}

void Engine::runRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each routine has its own allocation, so r stays valid when the resumed routine starts
        // another and routines_ grows. Finished ones are erased after the loop for the sake of the
        // indices.
        ScheduledRoutine& r = *routines_[i];
        if (r.routine.done() || !r.owner) continue;
        if (frame_ < r.wakeFrame || time_ + kWaitEpsilon < r.wakeAt) continue;
        r.routine.resume();
        if (!r.routine.done()) schedule(r);
    }
    std::erase_if(routines_, [](const auto& r) { return r->routine.done() || !r->owner; });
}

void Engine::removeDestroyed() {
    if (destroyQueue_.empty()) return;
    frameTargetsAt_ = -1;  // taken again when next asked
    // onDestroyed() may destroy more objects; they join the queue and go too.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        for (const auto& c : destroyQueue_[i]->components())
            if (auto* s = c->asScript()) s->onDestroyed();
    destroyQueue_.clear();

    // These lists are cleaned before objects_ lets go of the objects, because the tests read the
    // destroyed flag through plain pointers into them.
    std::erase_if(scripts_, [](const AttachedScript& s) { return s.object->destroyed_; });
    if (std::erase_if(renderers_, [](const OrderedRenderer& r) { return r.renderer->object().destroyed_; }))
        drawOrderStale_ = true;
    std::erase_if(colliders_, [](Collider* c) { return c->object().destroyed_; });
    std::erase_if(routines_, [](const auto& r) { return !r->owner; });
    // A destroyed child is detached from a parent that stays, whose children_ holds plain
    // pointers. Under a destroyed parent, both go together.
    for (const auto& o : objects_)
        if (o->destroyed_ && o->parent_ && !o->parent_->destroyed_) o->setParent(nullptr);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

bool Engine::rebuildsForNewScreen(const FrameInput& coming) {
    if (sceneName_.empty() || nextScreen_ == std::pair{camera_.screenWidth(), camera_.screenHeight()}) return false;
    if (coming.pointerDown || !coming.touches.empty()) return false;  // a finger is on the screen
    const auto live = [](const AttachedScript& s) {
        return s.script->started_ && !s.object->destroyed_ && s.object->activeInHierarchy();
    };
    // Everyone is asked before anyone hands over, so a single refusal leaves no script half way
    // through the change.
    for (const AttachedScript& s : scripts_)
        if (live(s) && !s.script->readyForNewScreen()) return false;
    for (std::size_t i = 0; i < scripts_.size(); ++i)
        if (live(scripts_[i])) scripts_[i].script->onNewScreen();
    return true;
}

void Engine::applySceneLoad() {
    // The name is copied and the request cleared first, so that the design run below can ask for
    // another scene itself.
    const std::string name = *pendingScene_;
    pendingScene_.reset();
    // Only roots are looked at, as destroy() takes their descendants along.
    for (const auto& o : objects_)
        if (!o->parent_ && !o->survives_) destroy(*o);
    removeDestroyed();
    // Templates go after the onDestroyed() calls made just above, and before the new design makes
    // its own.
    templates_.clear();
    // The size must be set before the design runs, so that the scene is built for the screen it
    // will be shown on.
    camera_.setScreen(nextScreen_.first, nextScreen_.second);
    sceneName_ = name;
    assets_.beginScene();
    releaseDue_ = true;
    for (const auto& call : sceneLoadCalls_) call(*this);
    designs_.at(name)(*this);
    sceneStarting_ = true;
}

// A renderer's order can change without the engine being told, so the last result is checked in
// one pass over neighbours, which costs less than sorting in every frame.
bool Engine::drawOrderHolds() const {
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        const OrderedRenderer& a = drawOrder_[i - 1];
        const OrderedRenderer& b = drawOrder_[i];
        if (a.renderer->order > b.renderer->order) return false;
        if (a.renderer->order == b.renderer->order && a.attachment > b.attachment) return false;
    }
    return true;
}

void Engine::sortDrawOrder() const {
    drawOrderStale_ = false;
    // Sprites share orders (a pyramid's thousands of items, one order a row, a few hundred
    // rows): each goes straight to its order's run, in attachment order (a counting sort).
    // Orders spread wider than that take a comparison sort.
    constexpr std::int64_t kCountedRange = 1024;
    if (renderers_.empty()) {
        drawOrder_.clear();
        return;
    }
    int lowest = renderers_.front().renderer->order, highest = lowest;
    for (const OrderedRenderer& r : renderers_) {
        lowest = std::min(lowest, r.renderer->order);
        highest = std::max(highest, r.renderer->order);
    }
    // Widened to 64 bits first, since the distance between two far apart orders may not fit in an
    // int.
    if (static_cast<std::int64_t>(highest) - lowest >= kCountedRange) {
        // renderers_ is in attachment order and the sort is stable, which gives equal orders the
        // sequence drawOrderHolds() expects.
        drawOrder_ = renderers_;
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const OrderedRenderer& a, const OrderedRenderer& b) {
            return a.renderer->order < b.renderer->order;
        });
        return;
    }
    // Orders 3, 5, 3 are counted one slot up as 0, 2, 0, 1 and summed to 0, 2, 2, 3: the items of
    // order 3 go to places 0 and 1, that of order 5 to place 2. Each slot then moves on as its run
    // fills.
    std::vector<std::size_t> runStart(static_cast<std::size_t>(highest - lowest) + 2, 0);
    for (const OrderedRenderer& r : renderers_) ++runStart[static_cast<std::size_t>(r.renderer->order - lowest) + 1];
    for (std::size_t k = 1; k < runStart.size(); ++k) runStart[k] += runStart[k - 1];
    drawOrder_.resize(renderers_.size());
    for (const OrderedRenderer& r : renderers_) drawOrder_[runStart[static_cast<std::size_t>(r.renderer->order - lowest)]++] = r;
}

const std::vector<DrawItem>& Engine::drawList() const {
    // The flag must be tested first: after a removal drawOrder_ still points to renderers that are
    // gone, and drawOrderHolds() would follow them.
    if (drawOrderStale_ || !drawOrderHolds()) sortDrawOrder();
    bool changed = false;
    std::size_t n = 0;
    // Items are written over last time's, slot by slot, so the version rises only when one differs
    // or the count changes.
    const auto put = [&](const DrawItem& item) {
        if (n < drawItems_.size()) {
            if (!(drawItems_[n] == item)) {
                drawItems_[n] = item;
                changed = true;
            }
        } else {
            drawItems_.push_back(item);
            changed = true;
        }
        ++n;
    };
    for (const OrderedRenderer& entry : drawOrder_) {
        const SpriteRenderer* r = entry.renderer;
        const SceneObject& o = r->object();
        if (!r->sprite || !r->sprite->texture || o.isDestroyed() || !o.activeInHierarchy()) continue;
        if (r->color.a <= 0) continue;
        const Vec3 s = o.worldScale();
        if (s.x == 0 || s.y == 0) continue;
        const Texture* texture = r->sprite->texture.get();
        put({texture, texture->version(), r->sprite->rect, *r->bounds(), s.x < 0, s.y < 0, r->color, r->order});
    }
    overlayItems_.clear();
    for (const auto& overlay : overlays_) overlay->draw(overlayItems_, camera_);
    // Overlay items follow the sprites whatever their order, and go through the same comparison.
    for (const DrawItem& item : overlayItems_) put(item);
    if (n != drawItems_.size()) {
        drawItems_.resize(n);
        changed = true;
    }
    if (changed) ++drawListVersion_;
    return drawItems_;
}

// How long the caller can wait before a load, start, routine or overlay needs a step; infinity
// when none does. The update() calls of scripts are not taken into account.
double Engine::secondsUntilDue() const {
    if (pendingScene_ || sceneStarting_ || startsPending_) return 0;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& r : routines_) {
        if (r->routine.done() || !r->owner) continue;
        if (r->wakeAt <= 0) return 0;
        due = std::min(due, r->wakeAt - time_);
    }
    for (const auto& overlay : overlays_) due = std::min(due, overlay->secondsUntilDue());
    // runRoutines() ends a wait this margin early, so it is taken off here too: 0.5 s left gives
    // 0.499999. A wait already over gives 0, not a negative time.
    return std::max(0.0, due - kWaitEpsilon);
}

}  // namespace kel
