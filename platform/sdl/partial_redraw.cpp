#include "platform/sdl/partial_redraw.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/draw_geometry.h"

namespace kel {

namespace {

void add(std::vector<SDL_Rect>& areas, const SDL_Rect& r, const SDL_Rect& frame) {
    SDL_Rect inside;
    if (SDL_IntersectRect(&r, &frame, &inside)) areas.push_back(inside);
}

// Overlapping rectangles joined into their bounding one until none overlap, so that
// no pixel is drawn (or shown) twice.
void merge(std::vector<SDL_Rect>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (SDL_HasIntersection(&areas[i], &areas[j])) {
                    SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
}

// Where a frame of `after` can differ from one of `before`, both with the same first
// item. Items alike at both ends of the lists keep their order; between them, lists of
// one length are compared item by item (a pixel that no changed item covers, before or
// after, is covered by the same items in the same order), and lists of other lengths
// give every item between.
std::vector<SDL_Rect> changedAreas(const std::vector<PartialRedraw::Drawn>& before,
                                   const std::vector<PartialRedraw::Drawn>& after, const SDL_Rect& frame) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    std::vector<SDL_Rect> areas;
    const std::size_t oldEnd = before.size() - tail, newEnd = after.size() - tail;
    if (oldEnd - head == newEnd - head) {
        for (std::size_t i = head; i < oldEnd; ++i)
            if (!(before[i] == after[i])) {
                add(areas, before[i].dest, frame);
                add(areas, after[i].dest, frame);
            }
    } else {
        for (std::size_t i = head; i < oldEnd; ++i) add(areas, before[i].dest, frame);
        for (std::size_t i = head; i < newEnd; ++i) add(areas, after[i].dest, frame);
    }
    merge(areas);
    return areas;
}

}  // namespace

std::vector<SDL_Rect> PartialRedraw::changes(const std::vector<DrawItem>& items, const Camera& camera,
                                             const Viewport& view, bool whole) {
    const PixelSize window = view.window();
    std::vector<Drawn> now;
    now.reserve(items.size());
    for (const DrawItem& item : items) {
        const ScreenCopy c = screenCopy(item, camera, view);
        now.push_back({item, coverage_ == Coverage::Touched ? c.reach : c.dest});
    }
    whole = whole || window.width != lastWidth_ || window.height != lastHeight_ || last_.empty() || now.empty() ||
            !(last_.front() == now.front());
    std::vector<SDL_Rect> areas;
    if (whole)
        areas.push_back({0, 0, window.width, window.height});
    else
        areas = changedAreas(last_, now, frameRect(view));
    last_ = std::move(now);
    lastWidth_ = window.width;
    lastHeight_ = window.height;
    return areas;
}

}  // namespace kel
