/*
 * Maps between text positions and pixels on a laid-out page. Each routine scans page.places, which
 * come line by line, and reads x coordinates from page.edges at a place's edge index. CaretAt
 * turns a position into a caret spot, LineAt turns a y into a line, BoundaryOnLine turns an x on a
 * line back into a position, and SpanBands turns a range into one rectangle per line; none changes
 * the page.
 */
#include "layout/PagePlaces.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quirel {

CaretPlace CaretAt(const PagePlaces& page, std::size_t pos)
{
    const auto& places = page.places;
    // The first place that ends after pos; a place of no bytes counts as ending after its start.
    const auto found = std::find_if(places.begin(), places.end(),
        [pos](const PagePlaces::Place& place) { return pos < place.start + std::max<std::size_t>(place.length, 1); });
    if (found == places.end()) {
        // Past every place, only the position right after the last place's bytes gets a caret, at
        // that place's last edge; any other position yields an empty CaretPlace.
        if (places.empty() || pos != places.back().start + places.back().length) return {};
        const auto& last = places.back();
        return { true, page.edges[static_cast<std::size_t>(last.edge + last.edgeCount - 1)], last.y, last.height,
            last.line };
    }
    // A pos in a gap before found->start snaps to its first edge. Example: start 10, pos 12 gives
    // inside 2, the third edge, capped at edgeCount - 1.
    const std::size_t inside = pos > found->start ? pos - found->start : 0;
    const auto edge = std::min<std::size_t>(inside, static_cast<std::size_t>(found->edgeCount - 1));
    return { true, page.edges[static_cast<std::size_t>(found->edge) + edge], found->y, found->height, found->line };
}

int LineAt(const PagePlaces& page, int y)
{
    // Lines come in order from the top; a line's top is the highest cell on it.
    int result = -1;
    int line = -1;
    int top = 0;
    // Keeps the last line whose top is at or above y; the first line is taken even when y lies
    // above it, and -1 comes only from a page without places.
    const auto close = [&] {
        if (line >= 0 && (result < 0 || top <= y)) result = line;
    };
    for (const auto& place : page.places) {
        if (place.line != line) {
            close();
            line = place.line;
            top = place.y;
        }
        top = std::min(top, place.y);
    }
    close();
    return result;
}

std::size_t BoundaryOnLine(const PagePlaces& page, int line, int x, std::size_t textSize)
{
    // With no place on the line this stays the text's end; on equal distances the earliest edge is
    // kept, since only a strictly closer one replaces it.
    std::size_t best = textSize;
    int bestDistance = std::numeric_limits<int>::max();
    const bool goesOn = line + 1 < page.LineCount();
    const PagePlaces::Place* last = nullptr;
    for (const auto& place : page.places)
        if (place.line == line) last = &place;
    for (const auto& place : page.places) {
        if (place.line != line) continue;
        // A line-end place offers only its first edge, the spot before the break.
        const int edges = place.lineEnd ? 1 : place.edgeCount;
        for (int i = 0; i < edges; ++i) {
            // A line the text wraps from ends before its last byte: its end is the next line's start.
            if (goesOn && &place == last && !place.lineEnd && i == edges - 1 && i > 0) continue;
            const int distance = std::abs(page.edges[static_cast<std::size_t>(place.edge + i)] - x);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = place.start + static_cast<std::size_t>(i);
            }
        }
    }
    return best;
}

std::vector<PageRect> SpanBands(const PagePlaces& page, std::size_t from, std::size_t to)
{
    constexpr int kLineEndWidth = 6;
    std::vector<PageRect> bands;
    int line = -1;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool any = false;
    const auto close = [&] {
        // The band is at least one pixel wide and spans the whole line's height.
        if (any) bands.push_back({ left, top, std::max(1, right - left), bottom - top });
        any = false;
    };
    for (const auto& place : page.places) {
        if (place.line != line) {
            close();
            line = place.line;
            top = place.y;
            bottom = place.y + place.height;
        }
        top = std::min(top, place.y);
        bottom = std::max(bottom, place.y + place.height);
        const std::size_t end = place.start + std::max<std::size_t>(place.length, 1);
        // Skipped places have already widened top and bottom, so a partly selected line still gets
        // a full-height band.
        if (end <= from || place.start >= to) continue;
        const auto edgeAt = [&](std::size_t pos) {
            const auto inside = std::min<std::size_t>(
                pos - std::min(pos, place.start), static_cast<std::size_t>(place.edgeCount - 1));
            return page.edges[static_cast<std::size_t>(place.edge) + inside];
        };
        const int x0 = edgeAt(std::max(from, place.start));
        // A line end has no width of its own, so it shows as a 6-pixel block after its edge.
        const int x1 = place.lineEnd ? x0 + kLineEndWidth : edgeAt(std::min(to, end));
        left = any ? std::min(left, x0) : x0;
        right = any ? std::max(right, x1) : x1;
        any = true;
    }
    close();
    return bands;
}

} // namespace quirel
