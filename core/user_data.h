#pragma once

// Progress of the picture swap puzzle, as stored under "imgage_puzzle_level".
class UserData {
public:
    int imgage_puzzle_level() const { return imgage_puzzle_level_; }
    void imgage_puzzle_level(int value) { imgage_puzzle_level_ = value; }

private:
    int imgage_puzzle_level_ = 0;
};

// Progress and current choice of the number-picture puzzle.
class NumImUserData {
public:
    int max_level() const { return max_level_; }
    void max_level(int value) { max_level_ = value; }
    int level() const { return level_; }
    void level(int value) { level_ = value; }
    int grid_size() const { return grid_size_; }
    void grid_size(int value) { grid_size_ = value; }
    int selected_img_index() const { return selected_img_index_; }
    void selected_img_index(int value) { selected_img_index_ = value; }

private:
    int max_level_ = 9;
    int level_ = 0;
    int grid_size_ = 0;
    int selected_img_index_ = 0;
};
