#include "platform/engine/inspector.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace kel {

double shortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

json triple(Vec3 v) { return json::array({shortest(v.x), shortest(v.y), shortest(v.z)}); }

json colliderOf(const SceneObject& o) {
    if (const auto* box = o.get<BoxCollider>()) {
        const Rect b = box->worldBox();
        return {{"box", json::array({shortest(b.x), shortest(b.y), shortest(b.w), shortest(b.h)})}};
    }
    if (const auto* circle = o.get<CircleCollider>()) {
        const Vec2 c = circle->worldCentre();
        return {{"circle", json::array({shortest(c.x), shortest(c.y), shortest(circle->worldRadius())})}};
    }
    return nullptr;
}

ordered_json describe(const SceneObject& o) {
    ordered_json d;
    d["id"] = o.id();
    d["name"] = o.name();
    d["tag"] = o.tag();
    d["active"] = o.activeSelf();
    d["parent"] = o.parent() ? json(o.parent()->id()) : json(nullptr);
    d["pos"] = triple(o.position());
    d["scale"] = triple(o.localScale());
    const auto* r = o.get<SpriteRenderer>();
    if (r && r->sprite) {
        d["sprite"] = r->sprite->name();
        d["rect"] = json::array({shortest(r->sprite->rect.w), shortest(r->sprite->rect.h)});
    } else {
        d["sprite"] = nullptr;
        d["rect"] = nullptr;
    }
    d["order"] = r ? json(r->order) : json(nullptr);
    d["color"] = r ? json::array({shortest(r->color.r), shortest(r->color.g), shortest(r->color.b),
                                  shortest(r->color.a)})
                   : json(nullptr);
    if (auto b = r ? r->bounds() : std::nullopt)
        d["bounds"] = json::array({shortest(b->minX), shortest(b->minY), shortest(b->maxX), shortest(b->maxY)});
    else
        d["bounds"] = nullptr;
    d["collider"] = colliderOf(o);
    json fields = json::object();
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const ScriptComponent*>(c.get())) s->describe(fields);
    d["fields"] = fields;
    return d;
}

}  // namespace

ordered_json inspect(const Engine& engine) {
    ordered_json line;
    line["event"] = "dump";
    line["scene"] = engine.sceneName();
    ordered_json objects = ordered_json::array();
    for (const SceneObject* o : engine.liveObjects()) objects.push_back(describe(*o));
    line["objects"] = std::move(objects);
    return line;
}

}  // namespace kel
