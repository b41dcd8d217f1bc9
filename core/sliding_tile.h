#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/pull_click_event_args.h"
#include "platform/engine/event.h"
#include "platform/engine/scene_object.h"

// A tile of a sliding board (or its empty cell): its number and cell. Every frame a
// single touch that begins inside its hit area raises its click, unless the object is
// the empty cell (tag "Empty") or the board is out of play (won).
class SlidingTile : public kel::ScriptComponent {
public:
    using ClickEventHandler = kel::Event<SlidingTile, PullClickEventArgs>;
    ClickEventHandler clickEventHandler;

    void start() override { pullTag = object().tag(); }
    void update() override;
    void describe(nlohmann::json& fields) const override;
    bool takesTouches() const override { return inPlay_ && pullTag != "Empty"; }
    void leavePlay() { inPlay_ = false; }

    const std::string& getName() const { return pullName; }
    void setName(std::string name) { pullName = std::move(name); }
    int getNum() const { return num; }
    void setNum(int value) { num = value; }
    void setGridValues(int column_, int row_) {
        column = column_;
        row = row_;
    }
    int getColumn() const { return column; }
    int getRow() const { return row; }

protected:
    explicit SlidingTile(std::string initialTag) : pullTag(std::move(initialTag)) {}

    int num = 0;
    int column = -1;
    int row = -1;
    std::string pullName;
    std::string pullTag;

private:
    bool inPlay_ = true;
};
