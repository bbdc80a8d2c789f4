#include "ui/focus.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/record.h"
#include "ui/claim.h"
#include "ui/focus_state.h"

namespace ui {

namespace {

FocusState& st() {
    return platform::record<FocusState>();
}

// How far the interval a0..a1 lies after b0..b1: negative before it, 0 where they overlap.
double gap(double a0, double a1, double b0, double b1) {
    if (a1 < b0) return a1 - b0;
    if (b1 < a0) return a0 - b1;
    return 0;
}

// Which way from the origin the offset points, by its longer axis.
NavMove quadrant(double dx, double dy) {
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? NavMove::Right : NavMove::Left;
    return dy > 0 ? NavMove::Down : NavMove::Up;
}

int indexOf(const std::vector<FocusItem>& items, FocusId id) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The nearest item lying `move` from `from`, by the gap between the boxes first and the
// distance of their centres between equal gaps, as Dear ImGui scores its candidates.
FocusId nearest(const std::vector<FocusItem>& items, const Rect& from, NavMove move) {
    FocusId best = 0;
    double bestBox = std::numeric_limits<double>::infinity();
    double bestCenter = bestBox;
    for (const FocusItem& c : items) {
        const Rect& r = c.rect;
        double dbx = gap(r.x, r.x + r.w, from.x, from.x + from.w);
        // Rows that touch still lie above and below each other.
        const double dby =
            gap(r.y + 0.2 * r.h, r.y + 0.8 * r.h, from.y + 0.2 * from.h, from.y + 0.8 * from.h);
        // Of two items apart on both axes, the one closer to a straight line wins.
        if (dbx != 0 && dby != 0) dbx = dbx / 1000 + (dbx > 0 ? 1 : -1);
        const double dcx = (r.x + r.w / 2) - (from.x + from.w / 2);
        const double dcy = (r.y + r.h / 2) - (from.y + from.h / 2);
        const double box = std::fabs(dbx) + std::fabs(dby);
        const double center = std::fabs(dcx) + std::fabs(dcy);
        NavMove way = NavMove::None;
        if (dbx != 0 || dby != 0) {
            way = quadrant(dbx, dby);
        } else if (dcx != 0 || dcy != 0) {
            way = quadrant(dcx, dcy);
        }
        if (way != move) continue;
        if (box < bestBox || (box == bestBox && center < bestCenter)) {
            best = c.id;
            bestBox = box;
            bestCenter = center;
        }
    }
    return best;
}

bool isActKey(int key) {
    return key == SDLK_RETURN || key == SDLK_RETURN2 || key == SDLK_KP_ENTER || key == SDLK_SPACE;
}

// The pointer is judged by where the frames saw it, not by the frame's motion: the loop may
// learn of a motion a turn before the frame that draws it.
bool mouseUsed(FocusState& s, const Input& in) {
    const bool moved = in.mouseX != s.pointerX || in.mouseY != s.pointerY;
    s.pointerX = in.mouseX;
    s.pointerY = in.mouseY;
    return moved || in.mousePressed || in.mouseReleased || in.rightPressed || in.wheel != 0;
}

// The controls of the deepest layer among items.
std::vector<FocusItem> topLayer(const std::vector<FocusItem>& items, int* top) {
    *top = -1;
    for (const FocusItem& i : items) *top = std::max(*top, i.layer);
    std::vector<FocusItem> out;
    for (const FocusItem& i : items) {
        if (i.layer == *top) out.push_back(i);
    }
    return out;
}

// Where the focus stands when the control it held is gone: the layer's last focus, else its
// preferred control, else the first one while the ring shows.
FocusId settle(const FocusState& s, const std::vector<FocusItem>& layer, int top) {
    if (indexOf(layer, s.focused) >= 0) return s.focused;
    const auto held = s.held.find(top);
    if (held != s.held.end() && indexOf(layer, held->second) >= 0) return held->second;
    for (const FocusItem& i : layer) {
        if (i.preferred) return i.id;
    }
    return s.ringShown && !layer.empty() ? layer.front().id : 0;
}

FocusId add(const std::string& name, const Rect& rect, bool preferred, bool range = false) {
    FocusState& s = st();
    // Held controls still take the pointer, under ids of their own: a card painted into a cache
    // leaves the names of its chips to the chips the focus takes.
    const bool held = s.holds > 0 || !keysReach();
    FocusId id = focusId(name, held ? focusId("held", s.scope) : s.scope);
    const int seen = (held ? s.heldRegistered : s.registered)[id]++;
    if (seen > 0) id = focusId(std::to_string(seen), id);
    if (held) return id;
    s.items.push_back(FocusItem{id, rect, claimLayer(), preferred, s.area, s.scope, range});
    return id;
}

}  // namespace

NavMove navMoveForKey(int keycode, bool shift) {
    switch (keycode) {
        case SDLK_TAB:
            return shift ? NavMove::Previous : NavMove::Next;
        case SDLK_LEFT:
            return NavMove::Left;
        case SDLK_RIGHT:
            return NavMove::Right;
        case SDLK_UP:
            return NavMove::Up;
        case SDLK_DOWN:
            return NavMove::Down;
        default:
            return NavMove::None;
    }
}

FocusId navigate(const std::vector<FocusItem>& items, FocusId from, NavMove move) {
    if (items.empty() || move == NavMove::None) return from;
    const int n = static_cast<int>(items.size());
    const int at = indexOf(items, from);
    const bool backward = move == NavMove::Previous || move == NavMove::Left || move == NavMove::Up;
    if (at < 0) return backward ? items.back().id : items.front().id;
    if (move == NavMove::Next) return items[(at + 1) % n].id;
    if (move == NavMove::Previous) return items[(at + n - 1) % n].id;
    const FocusId to = nearest(items, items[at].rect, move);
    return to != 0 ? to : from;
}

FocusId focusId(const std::string& name, FocusId scope) {
    // FNV-1a over the scope's bytes and then the name's.
    FocusId h = 14695981039346656037ULL;
    auto mix = [&h](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ULL;
    };
    for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(scope >> (8 * i)));
    for (char c : name) mix(static_cast<unsigned char>(c));
    return h == 0 ? 1 : h;
}

void beginFocusFrame(Ctx& ctx, bool newScreen) {
    FocusState& s = st();
    if (newScreen) s = FocusState{};
    s.shown.swap(s.items);
    s.items.clear();
    s.registered.clear();
    s.heldRegistered.clear();
    s.scope = 0;
    s.area = nullptr;
    s.activated = 0;
    s.steps = 0;
    s.reveal = false;
    Input& in = ctx.input;
    if (mouseUsed(s, in)) s.ringShown = false;

    int top = -1;
    const std::vector<FocusItem> layer = topLayer(s.shown, &top);
    if (layer.empty()) return;
    // A dialog opened over the focus: it comes back there when the dialog closes.
    if (s.focused != 0 && s.focusedLayer < top) s.held[s.focusedLayer] = s.focused;
    for (auto it = s.held.begin(); it != s.held.end();) {
        it = it->first > top ? s.held.erase(it) : std::next(it);
    }
    s.focused = settle(s, layer, top);
    s.focusedLayer = top;

    in.takeKeys([&](int key, bool shifted, bool repeated) {
        const NavMove move = navMoveForKey(key, shifted);
        const int at = indexOf(layer, s.focused);
        if ((move == NavMove::Left || move == NavMove::Right) && at >= 0 && layer[at].range) {
            s.steps += move == NavMove::Right ? 1 : -1;
            s.ringShown = true;
        } else if (move != NavMove::None) {
            s.focused = navigate(layer, s.focused, move);
            s.ringShown = true;
            s.reveal = true;
        } else if (isActKey(key) && s.focused != 0) {
            // Held down, the key acts once.
            if (!repeated) s.activated = s.focused;
        } else {
            // Enter without a focus keeps its meaning elsewhere, such as a dialog's first frame,
            // drawn before the focus knew of its buttons.
            return false;
        }
        return true;
    });
}

FocusId focusable(const std::string& name, const Rect& rect) {
    return add(name, rect, false);
}

FocusId preferredFocusable(const std::string& name, const Rect& rect) {
    return add(name, rect, true);
}

FocusId rangeFocusable(const std::string& name, const Rect& rect) {
    return add(name, rect, false, true);
}

int focusSteps(FocusId id) {
    FocusState& s = st();
    if (id == 0 || s.holds > 0 || !keysReach() || s.focused != id) return 0;
    return std::exchange(s.steps, 0);
}

bool focusRingShows(FocusId id) {
    const FocusState& s = st();
    return s.ringShown && s.holds == 0 && keysReach() && id != 0 && s.focused == id;
}

bool focusActivated(FocusId id) {
    FocusState& s = st();
    if (id == 0 || s.holds > 0 || !keysReach() || s.activated != id) return false;
    s.activated = 0;
    return true;
}

void focusClicked(FocusId id) {
    FocusState& s = st();
    if (id == 0 || s.holds > 0 || !keysReach()) return;
    s.focused = id;
    s.focusedLayer = claimLayer();
}

FocusHold::FocusHold(bool active) : active_(active) {
    if (active_) ++st().holds;
}

FocusHold::~FocusHold() {
    if (active_) --st().holds;
}

FocusScope::FocusScope(const std::string& name) : outer_(st().scope), id_(focusId(name, outer_)) {
    st().scope = id_;
}

bool FocusScope::holdsFocus() const {
    const FocusState& s = st();
    const int at = indexOf(s.shown, s.focused);
    return at >= 0 && s.shown[at].scope == id_;
}

FocusScope::~FocusScope() {
    st().scope = outer_;
}

FocusArea::FocusArea(const double* scroll) : outer_(st().area) {
    st().area = scroll;
}

FocusArea::~FocusArea() {
    st().area = outer_;
}

void revealFocus(const Rect& visible, double* scroll) {
    FocusState& s = st();
    if (!s.reveal) return;
    const int at = indexOf(s.shown, s.focused);
    if (at < 0 || s.shown[at].area != scroll) return;
    const Rect& r = s.shown[at].rect;
    // A little room around it, so its ring is not cut by the area's edge.
    const double margin = 12;
    if (r.y - margin < visible.y) {
        *scroll -= visible.y - (r.y - margin);
    } else if (r.y + r.h + margin > visible.y + visible.h) {
        *scroll += r.y + r.h + margin - (visible.y + visible.h);
    }
}

}  // namespace ui
