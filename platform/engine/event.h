#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace kel {

// An ordered list of listeners. Raising calls each listener in subscription order
// with (source, args). A listener is identified by its target object and member
// function, so that unsubscribing removes the last equal entry. A copy of an event
// (as in a cloned component) starts with no listeners.
template <class Source, class Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    template <class Target>
    void subscribe(Target* target, void (Target::*method)(Source&, Args&)) {
        listeners_.push_back({target, toKey(method), [target, method](Source& s, Args& a) {
                                  (target->*method)(s, a);
                              }});
    }

    template <class Target>
    void unsubscribe(Target* target, void (Target::*method)(Source&, Args&)) {
        const auto key = toKey(method);
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->target == target && it->method == key) {
                listeners_.erase(std::next(it).base());
                return;
            }
        }
    }

    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    // Listeners may subscribe or unsubscribe while the event is raised; the call
    // goes to the listeners present when raising began.
    void raise(Source& source, Args& args) const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) l.call(source, args);
    }

private:
    // A member function's bytes, in place: a pyramid subscribes to thousands of items as
    // it is built.
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static Key toKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "a member function pointer larger than two words");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Listener {
        const void* target;
        Key method;
        std::function<void(Source&, Args&)> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace kel
