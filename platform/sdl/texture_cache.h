#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/texture.h"

namespace kel {

// What a drawer made of each texture it drew (a surface, a GPU texture), kept while
// the texture lives. Entry is movable and holds the made thing; the drawer fills it.
template <class Entry>
class TextureCache {
public:
    struct Slot {
        std::weak_ptr<const Texture> source;
        std::uint64_t version = 0;
        Entry entry;
    };

    // The slot of `texture`, and whether it must be (re)made: a new texture, a new
    // version of it, or another texture at the address of a dead one.
    std::pair<Slot&, bool> find(const Texture& texture) {
        Slot& slot = slots_[&texture];
        const bool current = slot.version == texture.version() && !slot.source.expired();
        if (!current) {
            slot.entry = Entry{};
            slot.source = texture.weak_from_this();
            slot.version = texture.version();
        }
        return {slot, !current || !slot.entry};
    }

    // Drops the slots of textures that are gone.
    void forgetDead() {
        std::erase_if(slots_, [](const auto& kv) { return kv.second.source.expired(); });
    }

    template <class F>
    void forEach(F&& f) {
        for (auto& [key, slot] : slots_) f(slot.entry);
    }

private:
    std::unordered_map<const Texture*, Slot> slots_;
};

}  // namespace kel
