#pragma once
#include <optional>
#include <string>

// How a save combines with what another tab or process stored since this one last
// read or wrote the file, so that progress only goes forward.
//
// The pyramid level only rises: the higher level wins. The picture levels count
// unlocked pictures and go round a cycle (after the last picture only the first is
// unlocked again), so a lower level can be the player's own step: the level this
// game last read or wrote (the base) tells. When the stored level is still the base,
// nobody else saved and this save stands, lowered or not; when this save did not
// change the base, the other save stands; when both changed it, the one further
// along the cycle from the base wins. Other files: the last save wins.
struct ProgressRule {
    const char* file;
    const char* key;
    int cycle;  // levels 1..cycle go round; 0 for a level that only rises
};

// The rule of a progress file by its name; nullptr for a file that has none.
const ProgressRule* progressRuleFor(const std::string& fileName);

// The level to store: `ours` is this save's, `stored` what the file holds now
// (nullopt when it holds no level), `base` the level this game last read or wrote.
int mergedLevel(const ProgressRule& rule, std::optional<int> stored, int ours, std::optional<int> base);

// Whether the stored text wins over this save's (the same rule, on whole file texts;
// `base` is the text last read or written, nullopt when none).
bool storedProgressWins(const std::string& fileName, const std::string& stored, const std::string& ours,
                        const std::optional<std::string>& base);
