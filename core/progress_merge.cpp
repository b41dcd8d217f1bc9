/*
 * Decides which of two competing levels survives a save. A file's name selects its rule, and
 * mergedLevel applies that rule to the stored level, this save's level and their common base.
 * storedProgressWins parses whole texts and then asks mergedLevel, so both entry points reach the
 * same decision.
 */
#include "core/progress_merge.h"

#include <algorithm>
#include <iterator>

#include "core/progress_files.h"

namespace {

const ProgressRule kRules[] = {
    {ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 0},
    {ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, ProgressFiles::IMAGE_PICTURES},
    {ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, ProgressFiles::NUMIM_PICTURES},
};

bool onCycle(int level, int cycle) { return level >= 1 && level <= cycle; }

// Steps forward from `base` to `level` on the cycle 1..cycle.
int stepsFrom(int base, int level, int cycle) { return ((level - base) % cycle + cycle) % cycle; }

}  // namespace

const ProgressRule* progressRuleFor(const std::string& fileName) {
    const auto it = std::find_if(std::begin(kRules), std::end(kRules),
                                 [&](const ProgressRule& r) { return fileName == r.file; });
    // The pointer leads into the static table, so callers may keep it and must not free it.
    return it == std::end(kRules) ? nullptr : &*it;
}

int mergedLevel(const ProgressRule& rule, std::optional<int> stored, int ours, std::optional<int> base) {
    if (!stored) return ours;
    if (rule.cycle == 0) return std::max(*stored, ours);
    if (base && *stored == *base) return ours;
    if (base && ours == *base) return *stored;
    // On a cycle of 12 with base 11, stored 1 is two steps on and ours 12 only one, so the lower
    // number wins.
    if (base && onCycle(*base, rule.cycle) && onCycle(*stored, rule.cycle) && onCycle(ours, rule.cycle))
        return stepsFrom(*base, *stored, rule.cycle) > stepsFrom(*base, ours, rule.cycle) ? *stored : ours;
    // Without a base, or with a level off the cycle, steps cannot be compared.
    return std::max(*stored, ours);
}

bool storedProgressWins(const std::string& fileName, const std::string& stored, const std::string& ours,
                        const std::optional<std::string>& base) {
    const ProgressRule* rule = progressRuleFor(fileName);
    if (!rule || stored == ours) return false;
    const std::optional<int> storedLevel = readProgressLevel(stored, rule->key);
    const std::optional<int> ourLevel = readProgressLevel(ours, rule->key);
    // A text that is no JSON object cannot win; a missing key reads as 0 and still takes part.
    if (!storedLevel || !ourLevel) return false;
    const std::optional<int> baseLevel = base ? readProgressLevel(*base, rule->key) : std::nullopt;
    return mergedLevel(*rule, storedLevel, *ourLevel, baseLevel) != *ourLevel;
}
