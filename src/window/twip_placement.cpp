#include "window/twip_placement.h"

#include "model/twips.h"
#include "platform/window_system.h"

#include <QWidget>

bool TwipPlacement::still_placed() const {
    return placed_ && window_.pos() == placed_at_;
}

float TwipPlacement::left() const {
    return still_placed() ? left_twips_ : to_twips(window_.pos().x());
}

float TwipPlacement::top() const {
    return still_placed() ? top_twips_ : to_twips(window_.pos().y());
}

void TwipPlacement::set_left(float twips) {
    move_to(twips, top());
}

void TwipPlacement::set_top(float twips) {
    move_to(left(), twips);
}

void TwipPlacement::move_to(float left, float top) {
    left_twips_ = left;
    top_twips_ = top;
    window_.move(to_pixels(left_twips_), to_pixels(top_twips_));
    placed_at_ = window_.pos();
    placed_ = true;
    flush_window_system();
}

float TwipPlacement::outer_width() const {
    return to_twips(window_.frameGeometry().width());
}

float TwipPlacement::outer_height() const {
    return to_twips(window_.frameGeometry().height());
}

void TwipPlacement::make_visible() {
    window_.show();
}

void TwipPlacement::show_in_front() {
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void TwipPlacement::make_invisible() {
    window_.hide();
}
