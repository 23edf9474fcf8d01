/*
 * Walks a path string once from left to right and replays it as cairo path calls. One loop picks
 * the command letter, and each command then reads just the numbers it needs from the shared read
 * position, so the data is checked only as it is used. The current point, the start of the subpath
 * and the last control point carry over between commands; relative coordinates, closing and smooth
 * curves are worked out from them. Bad data throws partway through, when the part before it is
 * already in the cairo path.
 */
#include "PathData.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ArtError.h"

namespace artgen {
namespace {

struct Point {
    double x = 0, y = 0;
};

class PathReader {
public:
    PathReader(cairo_t* cairo, const std::string& data) : cairo_(cairo), data_(data) {}

    void read() {
        char command = 0;
        // The separators are skipped before the end is tested, so trailing blanks finish the loop
        // instead of asking for another command.
        while (skipSeparators(), position_ < data_.size()) {
            char c = data_[position_];
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                ++position_;
            } else if (command == 0 || command == 'Z' || command == 'z') {
                // Z reads no numbers, so repeating it here would never move the position forward
                // and the loop would not end.
                fail("has a number where a command should be");
            } else if (command == 'M' || command == 'm') {
                command = command == 'M' ? 'L' : 'l';  // extra pairs after a move are lines
            }
            run(command);
        }
    }

private:
    [[noreturn]] void fail(const std::string& problem) const {
        throw ArtError("path \"" + data_ + "\" " + problem);
    }

    void skipSeparators() {
        while (
            position_ < data_.size() &&
            (std::isspace(static_cast<unsigned char>(data_[position_])) || data_[position_] == ','))
            ++position_;
    }

    double readNumber() {
        skipSeparators();
        const char* start = data_.c_str() + position_;
        char* end = nullptr;
        // strtod stops at the first character that cannot continue the number, so "10-5" reads as
        // 10 and then -5 without a separator.
        double value = std::strtod(start, &end);
        if (end == start)
            fail("needs a number at \"" + data_.substr(position_) + "\"");
        position_ += static_cast<size_t>(end - start);
        return value;
    }

    // Leaves current_ alone, so all the points of a relative curve count from where the curve
    // starts, not from one another.
    Point readPoint(bool relative) {
        double x = readNumber();
        double y = readNumber();
        return relative ? Point{current_.x + x, current_.y + y} : Point{x, y};
    }

    void run(char command) {
        const bool relative = std::islower(static_cast<unsigned char>(command));
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M':
                current_ = start_ = readPoint(relative);
                cairo_move_to(cairo_, current_.x, current_.y);
                control_ = current_;
                break;
            case 'L':
                lineTo(readPoint(relative));
                break;
            case 'H':
                lineTo({readNumber() + (relative ? current_.x : 0), current_.y});
                break;
            case 'V':
                lineTo({current_.x, readNumber() + (relative ? current_.y : 0)});
                break;
            case 'C': {
                // Declarators are evaluated from left to right, which keeps the points in data
                // order; function arguments would give no such promise.
                Point c1 = readPoint(relative), c2 = readPoint(relative), end = readPoint(relative);
                curveTo(c1, c2, end);
                break;
            }
            case 'S': {
                Point c2 = readPoint(relative), end = readPoint(relative);
                curveTo(reflectedControl(), c2, end);
                break;
            }
            case 'Q': {
                // Read in order: the control point comes first in the data.
                Point control = readPoint(relative);
                quadTo(control, readPoint(relative));
                break;
            }
            case 'T':
                quadTo(reflectedControl(), readPoint(relative));
                break;
            case 'Z':
                cairo_close_path(cairo_);
                current_ = control_ = start_;
                break;
            default:
                fail(std::string("has the unknown command \"") + command + "\"");
        }
    }

    // Mirrors the last control point through the current point: control (8, 4) seen from (10, 0)
    // gives (12, -4). After a move, line or close both points are equal, so the result is the
    // current point itself.
    Point reflectedControl() const {
        return {2 * current_.x - control_.x, 2 * current_.y - control_.y};
    }

    void lineTo(Point p) {
        cairo_line_to(cairo_, p.x, p.y);
        current_ = control_ = p;
    }

    void curveTo(Point c1, Point c2, Point end) {
        cairo_curve_to(cairo_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
        control_ = c2;
        current_ = end;
    }

    // A quadratic Bézier is the cubic whose controls sit two thirds of the way to its control.
    void quadTo(Point control, Point end) {
        Point c1{current_.x + 2.0 / 3 * (control.x - current_.x),
                 current_.y + 2.0 / 3 * (control.y - current_.y)};
        Point c2{end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y)};
        cairo_curve_to(cairo_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
        // Keeps the quadratic control, not the cubic ones, because a following T has to reflect
        // this point.
        control_ = control;
        current_ = end;
    }

    cairo_t* cairo_;
    const std::string& data_;
    size_t position_ = 0;
    Point current_, start_, control_;
};

}  // namespace

void appendPathData(cairo_t* cairo, const std::string& data) {
    PathReader(cairo, data).read();
}

}  // namespace artgen
